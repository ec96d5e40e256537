#pragma once

#include <cstdint>
#include <span>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern {

// Recognises which single etalon the M = wImpulseQuantity pulses of the
// series are copies of: for each candidate (1-based etalon numbers) in turn
// the least-cost placement of M copies of it alone, pulse k inside its stored
// window, consecutive starts Tmin..Tmax apart, whole or cut to a fragment
// keeping more than `level` percent of its energy; the strictly cheapest
// candidate wins (the earlier one on a tie). Each candidate with a placement
// offers one chain to `chains` (when given, opened first); only a candidate
// that led when it was examined carries its starts and fragments, the others
// zeros. The winner's placement becomes the record's found placement.
// Returns the winning etalon number, or -1 when no candidate gave a
// placement (also with M = 0, no candidates or a series shorter than one
// pulse), after a reported lack of memory, or after a refused input (a
// candidate outside the alphabet or shorter than the etalon length, a record
// too small for what it claims), both records then untouched.
int recognizeKnownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                         std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                         std::uint16_t level, ChainsHeader* chains, SeriesHeader& series);

} // namespace halvern
