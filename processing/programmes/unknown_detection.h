#pragma once

#include <cstdint>
#include <span>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern {

// Detects pulses when their count is unknown: any count from the record's
// wMinPulses to its wMaxPulses, each pulse any of the candidates (1-based
// etalon numbers) whole or cut to a fragment keeping more than `level`
// percent of its energy. One dynamic programme runs over the admissible
// start sets; every start of omega_last ends a chain that is offered to
// `chains` (opened first), and chain 0, the cheapest, becomes the record's
// found placement.
// Returns the start of the cheapest end when its cost is below 9999999, -1
// when there is none (also with no candidates, no admissible count or a
// series shorter than one pulse), and 0 after a reported lack of memory or a
// refused input (no chains record, a candidate outside the alphabet or
// shorter than the etalon length, a record too small for what it claims),
// with both records then untouched.
std::int32_t detectUnknownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                                 std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                                 std::uint16_t level, ChainsHeader* chains, SeriesHeader& series);

} // namespace halvern
