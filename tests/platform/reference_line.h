#pragma once

#include <cstdlib>

#include "tests/platform/surface_probe.h"

namespace halvern::testing {

// The textbook incremental line: one step along the major axis, the minor
// coordinate advancing when the decision value is not negative (a half
// rounds away from the start). The end point is left out.
inline PixelSet referenceLine(int x0, int y0, int x1, int y1) {
    PixelSet out;
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const int sx = x1 < x0 ? -1 : 1;
    const int sy = y1 < y0 ? -1 : 1;
    if (dx >= dy) {
        int d = 2 * dy - dx;
        for (int x = x0, y = y0; x != x1; x += sx) {
            out.insert({x, y});
            if (d >= 0) {
                y += sy;
                d -= 2 * dx;
            }
            d += 2 * dy;
        }
    } else {
        int d = 2 * dx - dy;
        for (int y = y0, x = x0; y != y1; y += sy) {
            out.insert({x, y});
            if (d >= 0) {
                x += sx;
                d -= 2 * dy;
            }
            d += 2 * dx;
        }
    }
    return out;
}

} // namespace halvern::testing
