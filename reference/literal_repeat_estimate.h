#pragma once

#include <cstdint>
#include <span>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern::reference {

// The repeat estimate step by step: its text composed piece by piece as
// sprintf formats them, then the literal known-count detection with the
// tuple's members as the candidates, pulse b trying them from member b mod n
// on. Same arguments, checks, messages and results as
// halvern::getPulseEstAsRepeats.
int getPulseEstAsRepeats(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                         std::span<const std::uint16_t> candidates, std::span<const std::int32_t> tuple,
                         std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                         SeriesHeader& series);

} // namespace halvern::reference
