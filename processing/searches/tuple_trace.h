#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/api/message_box.h"
#include "processing/records/interval_list.h"
#include "processing/records/position_sets.h"

namespace halvern {

// The chain costs and back starts of each layer, indexed by start.
using LayerRows = std::span<const std::vector<std::int32_t>>;

// The trace of the first-only region after its pass: its intervals, then the
// mark of each of its starts on layer 0 (none without layers). A start's mark
// is its cost when negative and the least of the layer over the region (the
// first such start), " -" when negative otherwise, " +" when not negative,
// followed by its back start in brackets when that is 0 or more. `unreached`
// is the programme's unreached cost, where the search for the least starts.
std::string firstOnlyTrace(const IntervalList& region, LayerRows G, LayerRows back, std::int32_t unreached);

// The trace of the first-or-later region after its pass: its intervals, then
// for each of the first `layers` layers a numbered block with the marks of
// its starts.
std::string firstOrLaterTrace(const IntervalList& region, std::size_t layers, LayerRows G, LayerRows back,
                              std::int32_t unreached);

// Shows the two traces, in that order, each in a plain box captioned
// " About Halvern ".
void showRegionTraces(platform::MessageSink& window, const PositionRegions& regions, std::size_t layers, LayerRows G,
                      LayerRows back, std::int32_t unreached);

} // namespace halvern
