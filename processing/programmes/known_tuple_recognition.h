#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern {

// Recognises which stored tuple a tuple series of known pulse count
// M = wImpulseQuantity is made of. Tuple t (t < count) is the first sizes[t]
// entries of tuples[t], 1-based etalon numbers. For each tuple in order and
// each phase r (only r = 0 with proceeding 1), the least-cost placement in
// which pulse b copies member (b + r) mod size, whole or cut to a fragment
// keeping more than `level` percent of its energy, pulse b inside its stored
// window, consecutive starts Tmin..Tmax apart, is offered to `chains` (when
// given, opened for M pulses first). The cheapest placement (the earliest
// tuple and phase on a tie) becomes the record's found placement with its
// groups, and its tuple's 1-based number the record's wRecognizedSubset and
// the result; 0 when nothing was found (also with no tuples), after a
// reported lack of memory, or after a refused input (a tuple longer than its
// row, a member outside the alphabet or shorter than the etalon length, a
// series or record too small for what it claims), both records then untouched.
int recognizeKnownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                         std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> tuples,
                         std::int32_t count, std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax,
                         std::uint16_t level, ChainsHeader* chains, SeriesHeader& series);

// recognizeKnownTuples run, within each tuple, for every pulse count
// j = wMinPulses..wMaxPulses of the record with the computed windows
// window(b, j), counts ascending and phases within each. The kept count
// becomes wFoundQuantity and the chains record's wSeekingPulsesQuantity; the
// chains record is opened for wMaxPulses pulses.
int recognizeTuplesAllCounts(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                             std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> tuples,
                             std::int32_t count, std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax,
                             std::uint16_t level, ChainsHeader* chains, SeriesHeader& series);

} // namespace halvern
