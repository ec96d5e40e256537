#pragma once

#include <cstdint>
#include <span>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern::reference {

// Unknown-count detection step by step: the local best fit recomputed at
// every position, the predecessor range rescanned for every position, every
// end traced and offered. Same arguments, checks, messages and results as
// halvern::detectUnknownPulses.
std::int32_t detectUnknownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                                 std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                                 std::uint16_t level, ChainsHeader* chains, SeriesHeader& series);

} // namespace halvern::reference
