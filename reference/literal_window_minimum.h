#pragma once

#include <cstdint>
#include <span>

namespace halvern::reference {

// Least of cost[p] over p in [m - Tmax, m - Tmin] that lie in [lo, hi]: the
// cheapest predecessor of a pulse at m. From 999999, strictly smaller
// replaces, so equal costs keep the lower start; -1 as position when none was below.
inline std::int32_t windowMinimum(std::span<const std::int32_t> cost, std::int64_t lo, std::int64_t hi, std::int64_t m,
                                  std::int64_t Tmin, std::int64_t Tmax, std::int64_t& position) {
    std::int32_t best = 999999;
    position = -1;
    for (std::int64_t p = m - Tmax; p <= m - Tmin; ++p) {
        if (p < lo || p > hi) continue;
        if (cost[static_cast<std::size_t>(p)] < best) {
            best = cost[static_cast<std::size_t>(p)];
            position = p;
        }
    }
    return best;
}

} // namespace halvern::reference
