#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern::reference {

// The unknown-count tuple programmes step by step: the five layer tables over
// every start, the member's local best fit recomputed at every start of every
// layer, every predecessor range rescanned, the region traces shown right
// after their regions. Same arguments, checks, messages and results as their
// namesakes in halvern.
int detectUnknownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                        std::span<const std::int32_t> tuple, std::uint16_t proceeding, std::uint16_t Tmin,
                        std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains, SeriesHeader& series,
                        std::uint32_t& dwDebugRepeat);

int detectUnknownTuplesOld(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                           std::span<const std::int32_t> tuple, std::uint16_t proceeding, std::uint16_t Tmin,
                           std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains, SeriesHeader& series,
                           std::uint32_t& dwDebugRepeat);

int recognizeUnknownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                           std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> tuples,
                           std::int32_t count, std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax,
                           std::uint16_t level, ChainsHeader* chains, SeriesHeader& series,
                           std::uint32_t& dwDebugRepeat);

} // namespace halvern::reference
