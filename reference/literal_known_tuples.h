#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern::reference {

// The known-count tuple programmes step by step: per pulse index a table over
// every start, the local best fit of the pulse's member recomputed at every
// start of every window for every rotation, count and tuple, the predecessor
// range rescanned for every start and again in the backtrack. Same arguments,
// checks, messages and results as their namesakes in halvern.
int detectKnownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                      std::span<const std::int32_t> tuple, std::uint16_t proceeding, std::uint16_t Tmin,
                      std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains, SeriesHeader& series);

int detectTuplesAllCounts(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                          std::span<const std::int32_t> tuple, std::uint16_t proceeding, std::uint16_t Tmin,
                          std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains, SeriesHeader& series);

int recognizeKnownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                         std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> tuples,
                         std::int32_t count, std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax,
                         std::uint16_t level, ChainsHeader* chains, SeriesHeader& series);

int recognizeTuplesAllCounts(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                             std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> tuples,
                             std::int32_t count, std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax,
                             std::uint16_t level, ChainsHeader* chains, SeriesHeader& series);

} // namespace halvern::reference
