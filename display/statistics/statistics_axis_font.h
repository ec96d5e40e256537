#pragma once

#include <cstdint>

#include "display/statistics/statistics_layout.h"
#include "platform/api/drawing_state.h"
#include "simulation/restore_error_header.h"

namespace halvern {

// The "Symbol" face at the weight the statistics view writes its formula
// line and its axes in.
platform::Font statisticsSymbolFont(int height);

// The height of the axis font: fA, or the largest height below it at which
// the axis labels, where the plot puts them in that font, are readable:
// every error label within the room left of the plot (inside the graph
// area), every noise label within its spacing, and no label box crossing
// the plot's frame or another label's box. 1 when no height is. The labels
// are measured on a canvas of their own, so no paint sees the trial fonts.
int axisFontHeight(const StatisticsLayout& g, const RestoreErrorHeader& errors, std::uint64_t T, int lh);

} // namespace halvern
