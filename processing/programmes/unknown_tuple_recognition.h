#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern {

// Recognises which stored tuple a series of unknown pulse count is made of.
// Tuple t (t < count) is the first sizes[t] entries of tuples[t], 1-based
// etalon numbers. For each tuple in order, the layered programme of
// detectUnknownTuples over the position sets of the record's counts (built
// once), with 999999999 as the unreached cost; each tuple's cheapest chain
// (an empty one of that cost when it has none) is offered to `chains`, which
// is opened first. The strictly cheapest tuple (the earlier on a tie) is
// recognised: its chain and groups become the record's found placement, its
// 1-based number the record's wRecognizedSubset and the result (0 when no
// tuple has a chain, also with no tuples). `proceeding` has no effect.
// While dwDebugRepeat is set, every tuple shows its two region traces in
// boxes captioned " About Halvern "; a completed call clears it.
// Returns 0 after a reported lack of memory (chains record already opened)
// or a refused input (no chains record, Tmin 0, a tuple longer than its row,
// a member outside the alphabet or shorter than the etalon length, a record
// too small for what it claims), the series record then untouched.
int recognizeUnknownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                           std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> tuples,
                           std::int32_t count, std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax,
                           std::uint16_t level, ChainsHeader* chains, SeriesHeader& series,
                           std::uint32_t& dwDebugRepeat);

} // namespace halvern
