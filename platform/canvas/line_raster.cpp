#include "platform/canvas/line_raster.h"

#include <algorithm>
#include <cstdint>

namespace halvern::platform {
namespace {

// Offset along the minor axis at step i: floor((2 i m + M) / (2 M)) with
// 0 <= m <= M, M > 0, in 128-bit arithmetic so no coordinate can overflow it.
std::int64_t minorOffset(std::int64_t i, std::int64_t minor, std::int64_t major) {
    __int128 num = static_cast<__int128>(2) * i * minor + major;
    return static_cast<std::int64_t>(num / (static_cast<__int128>(2) * major));
}

// The steps i in [0, count) whose coordinate start + sign * i lies in [lo, hi).
void visibleSteps(std::int64_t start, int sign, std::int64_t count, std::int64_t lo, std::int64_t hi,
                  std::int64_t& first, std::int64_t& last) {
    if (sign > 0) {
        first = std::max<std::int64_t>(0, lo - start);
        last = std::min<std::int64_t>(count, hi - start);
    } else {
        first = std::max<std::int64_t>(0, start - (hi - 1));
        last = std::min<std::int64_t>(count, start - lo + 1);
    }
}

} // namespace

void rasterizeLine(int x0, int y0, int x1, int y1, const Rect& visible, const std::function<void(int, int)>& plot) {
    const std::int64_t dx = std::int64_t{x1} - x0;
    const std::int64_t dy = std::int64_t{y1} - y0;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    const bool xMajor = adx >= ady;
    const std::int64_t major = xMajor ? adx : ady;
    if (major == 0) return;
    const std::int64_t minor = xMajor ? ady : adx;

    std::int64_t first = 0;
    std::int64_t last = 0;
    if (xMajor)
        visibleSteps(x0, sx, major, visible.left, visible.right, first, last);
    else
        visibleSteps(y0, sy, major, visible.top, visible.bottom, first, last);

    for (std::int64_t i = first; i < last; ++i) {
        const std::int64_t m = minorOffset(i, minor, major);
        const std::int64_t x = xMajor ? x0 + sx * i : x0 + sx * m;
        const std::int64_t y = xMajor ? y0 + sy * m : y0 + sy * i;
        plot(static_cast<int>(x), static_cast<int>(y));
    }
}

} // namespace halvern::platform
