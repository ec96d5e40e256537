#pragma once

#include <cstdint>
#include <vector>

#include "display/statistics/statistics_layout.h"
#include "display/statistics/statistics_plot.h"
#include "display/statistics/statistics_text_room.h"
#include "platform/api/canvas.h"
#include "platform/api/drawing_state.h"
#include "simulation/restore_error_header.h"

namespace halvern {

// The "Symbol" face at the weight the statistics view writes its formula
// line and its axes in.
platform::Font statisticsSymbolFont(int height);

// The axis font's height with the axis labels measured in it: fA, or the
// largest height below it, down to the readable floor, at which the labels,
// where the plot puts them in that font, are readable: every noise label
// within its spacing, and every label box free in the room (inside the view's
// border, clear of the plot's frame, the alphabet box and each other). When
// no such height is, the floor with the labels thinned: the first and the
// last of each axis (and the axis name) kept, the others left out where they
// would meet a label kept or leave the room. The labels are measured on a
// canvas of their own, so no paint sees the trial fonts.
AxisLabelsInFont axisLabelsInFont(const StatisticsLayout& g, const RestoreErrorHeader& errors, std::uint64_t T, int lh,
                                  const TextRoom& room);

} // namespace halvern
