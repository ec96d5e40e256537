#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern {

// The text the repeat estimate shows before its search: the tuple (etalon
// numbers minus 1), the series' own subset (minus 1), per pulse the order in
// which the members are tried, and per pulse the candidate list. Built
// without a length limit.
std::string repeatEstimateText(std::span<const std::int32_t> tuple, std::span<const std::uint16_t> candidates,
                               const SeriesHeader& series);

// Known-count detection of a tuple series in which pulse b may be any member
// of the tuple, the members tried from member b mod n onward cyclically, so
// that on equal costs the member that continues the tuple in order wins.
// First shows repeatEstimateText in a box captioned "getPulseEstAsRepeats";
// the candidates serve that text only. Then detects exactly as
// detectKnownPulses does (stored windows of M = wImpulseQuantity pulses, one
// chain offered to `chains` when given, the found fields written; nothing
// found, also with an empty tuple or M = 0, sets wFoundQuantity to 0).
// Returns 1 when the search ran, 0 after a reported lack of memory (before
// the text is shown) or a refused input (a member outside the alphabet or
// shorter than the etalon length, a series or record too small for what it
// claims), both records then untouched.
int getPulseEstAsRepeats(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                         std::span<const std::uint16_t> candidates, std::span<const std::int32_t> tuple,
                         std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                         SeriesHeader& series);

} // namespace halvern
