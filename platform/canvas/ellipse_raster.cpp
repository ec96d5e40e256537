#include "platform/canvas/ellipse_raster.h"

#include <cmath>
#include <cstdint>

namespace halvern::platform {
namespace {

constexpr std::int64_t kMaxSide = std::int64_t{1} << 30;

// The largest r >= 0 with r * r <= n.
std::uint64_t isqrt(std::uint64_t n) {
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(n)));
    while (static_cast<unsigned __int128>(r) * r > n) --r;
    while (static_cast<unsigned __int128>(r + 1) * (r + 1) <= n) ++r;
    return r;
}

} // namespace

// With W and H the box's width and height, a pixel (x, y) is inside when
// u^2 H^2 + v^2 W^2 <= W^2 H^2 for its doubled centre offsets
// u = 2x + 1 - (left + right) and v = 2y + 1 - (top + bottom).
std::optional<Span> ellipseRowSpan(int left, int top, int right, int bottom, int y) {
    const std::int64_t w = std::int64_t{right} - left;
    const std::int64_t h = std::int64_t{bottom} - top;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    if (y < top || y >= bottom) return std::nullopt;

    const std::int64_t v = 2 * std::int64_t{y} + 1 - (std::int64_t{top} + bottom);
    const auto h2 = static_cast<std::uint64_t>(h * h);
    const auto v2 = static_cast<std::uint64_t>(v * v);
    if (v2 > h2) return std::nullopt;
    // u^2 <= W^2 (H^2 - v^2) / H^2, floored: exact for whole u^2.
    const unsigned __int128 k = static_cast<unsigned __int128>(w * w) * (h2 - v2);
    std::uint64_t u = isqrt(static_cast<std::uint64_t>(k / h2));

    // u must share the parity of the centre offsets of this box's columns.
    const std::int64_t sum = std::int64_t{left} + right - 1;
    if ((static_cast<std::int64_t>(u) - sum) % 2 != 0) {
        if (u == 0) return std::nullopt;
        --u;
    }
    const auto su = static_cast<std::int64_t>(u);
    return Span{static_cast<int>((sum - su) / 2), static_cast<int>((sum + su) / 2)};
}

} // namespace halvern::platform
