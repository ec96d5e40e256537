#pragma once

#include <cstdint>
#include <span>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern {

// Detects a tuple series of known pulse count M = wImpulseQuantity: pulse b
// copies member (b + r) mod n of the tuple (1-based etalon numbers, member 0
// first), whole or cut to a fragment keeping more than `level` percent of
// its energy, inside window(b, M), consecutive starts Tmin..Tmax apart. Every
// rotation r is tried (only r = 0 with proceeding 1); each placement found is
// offered to `chains` (when given, opened for M pulses first), and the
// cheapest (the earliest rotation on a tie) becomes the record's found
// placement with its tuple occurrences (groups). Finding nothing (also with
// an empty tuple or M = 0) sets wFoundQuantity and wTupleGroups to 0.
// Returns 1 when the search ran, 0 after a reported lack of memory or a
// refused input (a member outside the alphabet or shorter than the etalon
// length, a series or record too small for what it claims), both records
// then untouched.
int detectKnownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                      std::span<const std::int32_t> tuple, std::uint16_t proceeding, std::uint16_t Tmin,
                      std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains, SeriesHeader& series);

// detectKnownTuples run for every pulse count j = wMinPulses..wMaxPulses of
// the record (windows window(b, j)), counts ascending and rotations within
// each; the cheapest placement over all of them (the earliest on a tie) is
// kept with its count j, which also becomes the chains record's
// wSeekingPulsesQuantity. The chains record is opened for wMaxPulses pulses.
int detectTuplesAllCounts(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                          std::span<const std::int32_t> tuple, std::uint16_t proceeding, std::uint16_t Tmin,
                          std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains, SeriesHeader& series);

} // namespace halvern
