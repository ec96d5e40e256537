#pragma once

#include <functional>

#include "platform/api/geometry.h"

namespace halvern::platform {

// Calls plot for every pixel of the line from (x0, y0) to (x1, y1), the start
// included and the end excluded, in drawing order. The line steps one pixel
// along its major axis (x when |dx| >= |dy|) and, at step i, moves
// round(i * |minor| / |major|) pixels along the other, a half rounding away
// from the start. Only steps whose major coordinate lies in [lo, hi) along
// that axis are visited, so a line running far outside the visible area costs
// nothing there.
void rasterizeLine(int x0, int y0, int x1, int y1, const Rect& visible, const std::function<void(int, int)>& plot);

} // namespace halvern::platform
