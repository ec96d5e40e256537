#pragma once

// Least costs by brute force in 64-bit arithmetic, for tiny instances: every
// fragment of every etalon at every start, and every admissible placement.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "model/pulse_header.h"
#include "model/series_header.h"

namespace halvern::testing {

constexpr std::int64_t kNoPlacement = std::numeric_limits<std::int64_t>::max();

// The least cost of one copy of any of `list` at each start 0..N-L: the whole
// pulse, or a fragment keeping more than `level` percent of the energy.
inline std::vector<std::int64_t> leastSingleCosts(std::span<const PulseHeader> etalons,
                                                  std::span<const std::uint16_t> list, std::uint16_t level,
                                                  const SeriesHeader& series) {
    const std::size_t L = series.wImpulseSize, N = series.dwSeriesSize;
    const auto& x = series.lpNoisyData;
    std::vector<std::int64_t> least;
    for (std::size_t m = 0; m + L <= N; ++m) {
        std::int64_t best = kNoPlacement;
        for (std::uint16_t c : list) {
            const auto& s = etalons[c - 1u].lpData;
            std::int64_t E = 0;
            for (std::size_t i = 0; i < L; ++i) E += s[i] * s[i];
            const std::int64_t thr = E * level / 100;
            for (std::size_t f = 0; f < L; ++f) {
                std::int64_t kept = 0, cost = 0;
                for (std::size_t l = f; l < L; ++l) {
                    kept += s[l] * s[l];
                    cost += s[l] * (s[l] - 2 * std::int64_t{x[m + l]});
                    if (kept > thr || (f == 0 && l == L - 1)) best = std::min(best, cost);
                }
            }
        }
        least.push_back(best);
    }
    return least;
}

// Least summed cost of `count` pulses from pulse k on, pulse k within
// [lo(k), hi(k)] and Tmin..Tmax after `previous` (unless k = 0).
template <typename Window>
std::int64_t leastPlacement(const std::vector<std::int64_t>& single, std::size_t k, std::size_t count,
                            std::int64_t previous, std::int64_t Tmin, std::int64_t Tmax, Window window) {
    if (k == count) return 0;
    const auto [lo, hi] = window(k);
    std::int64_t best = kNoPlacement;
    for (std::int64_t m = std::max<std::int64_t>(lo, 0); m <= hi && m < static_cast<std::int64_t>(single.size()); ++m) {
        if (k > 0 && (m - previous < Tmin || m - previous > Tmax)) continue;
        const std::int64_t rest = leastPlacement(single, k + 1, count, m, Tmin, Tmax, window);
        if (rest != kNoPlacement) best = std::min(best, single[m] + rest);
    }
    return best;
}

// Known count: M pulses inside the record's stored windows.
inline std::int64_t leastKnownCount(const std::vector<std::int64_t>& single, const SeriesHeader& series,
                                    std::int64_t Tmin, std::int64_t Tmax) {
    auto window = [&](std::size_t k) {
        return std::pair<std::int64_t, std::int64_t>{series.lpWindowFrom[k], series.lpWindowTo[k]};
    };
    return leastPlacement(single, 0, series.wImpulseQuantity, 0, Tmin, Tmax, window);
}

// Unknown count: any count j of the record's range, by the placement rules
// alone: the first start at most Tmax - L, the last at least N - Tmax.
inline std::int64_t leastUnknownCount(const std::vector<std::int64_t>& single, const SeriesHeader& series,
                                      std::int64_t Tmin, std::int64_t Tmax) {
    const std::int64_t N = series.dwSeriesSize, L = series.wImpulseSize;
    std::int64_t best = kNoPlacement;
    for (std::size_t j = series.wMinPulses; j <= series.wMaxPulses; ++j) {
        auto window = [&](std::size_t k) {
            const std::int64_t lo = k + 1 == j ? N - Tmax : 0;
            const std::int64_t hi = k == 0 ? Tmax - L : N - L;
            return std::pair<std::int64_t, std::int64_t>{lo, hi};
        };
        best = std::min(best, leastPlacement(single, 0, j, 0, Tmin, Tmax, window));
    }
    return best;
}

} // namespace halvern::testing
