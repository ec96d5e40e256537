#pragma once

#include <cstdint>
#include <span>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern::reference {

// Known-count recognition step by step: per candidate and pulse index a table
// over every start, the single-etalon local best fit recomputed at every
// start of every window, the predecessor range rescanned for every start and
// again in the trace. Same arguments, checks, messages and results as
// halvern::recognizeKnownPulses.
int recognizeKnownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                         std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                         std::uint16_t level, ChainsHeader* chains, SeriesHeader& series);

} // namespace halvern::reference
