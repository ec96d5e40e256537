#pragma once

#include <cstdint>
#include <span>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern::reference {

// Unknown-count recognition step by step: per candidate the local best fit
// of that etalon recomputed at every position, the predecessor ranges
// rescanned, every end traced and offered. Same arguments, checks, messages
// and results as halvern::recognizeUnknownPulses.
std::uint16_t recognizeUnknownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                                     std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                                     std::uint16_t level, ChainsHeader* chains, SeriesHeader& series);

} // namespace halvern::reference
