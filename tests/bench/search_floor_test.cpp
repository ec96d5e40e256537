#include "bench/floor/search_floor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "processing/kernels/wrapping.h"
#include "processing/searches/known_chain.h"

namespace halvern::bench {
namespace {

// The recurrence written as plainly as it reads, one candidate at a time.
std::vector<std::int32_t> plainEnds(const std::vector<PulseWindow>& windows, std::size_t K,
                                    const std::vector<std::int32_t>& fit, std::int64_t Tmin, std::int64_t Tmax) {
    std::vector<std::int32_t> ends(K, std::numeric_limits<std::int32_t>::max());
    if (windows.empty()) return ends;
    for (std::size_t c = 0; c < K; ++c) {
        std::vector<std::int32_t> prev, cost;
        for (std::size_t b = 0; b < windows.size(); ++b) {
            const PulseWindow& w = windows[b];
            cost.assign(w.size(), 0);
            for (std::int64_t t = w.lo; t <= w.hi; ++t) {
                const std::int32_t D = fit[static_cast<std::size_t>(t) * K + c];
                std::int32_t best = kNoPredecessor;
                if (b > 0)
                    for (std::int64_t p = std::max(t - Tmax, windows[b - 1].lo);
                         p <= std::min(t - Tmin, windows[b - 1].hi); ++p)
                        best = std::min(best, prev[static_cast<std::size_t>(p - windows[b - 1].lo)]);
                cost[static_cast<std::size_t>(t - w.lo)] = b == 0 ? D : wrapAdd(best, D);
            }
            prev.swap(cost);
        }
        for (const std::int32_t v : prev) ends[c] = std::min(ends[c], v);
    }
    return ends;
}

// Against the plain loop, at every register width this processor has, for
// one and eight candidates, on the programmes' windows of random settings
// (the start-up one among them) and on arbitrary windows, some empty; fit
// costs from few distinct values, moderate ones and ones near the ends of
// the 32-bit range, where sums wrap. Each floor runs twice, so that a run
// must leave its rows as it found them.
TEST(SearchFloor, EndMinimaMatchAPlainLoop) {
    std::mt19937 rng(41);
    auto pick = [&](std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
    };
    std::vector<FloorWidth> widths{FloorWidth::Plain};
    if (floorWidth() != FloorWidth::Plain) widths.push_back(FloorWidth::Wide);
    if (floorWidth() == FloorWidth::Widest) widths.push_back(FloorWidth::Widest);
    for (int trial = 0; trial < 120; ++trial) {
        std::int64_t N = 1200, L = 20, Tmin = 40, Tmax = 181, M = 18;
        if (trial > 0) {
            Tmin = pick(1, 50);
            Tmax = trial % 7 == 0 ? Tmin : pick(Tmin, Tmin + 100);
            M = pick(1, 14);
            L = pick(1, 30);
            N = pick(L + (M - 1) * Tmin, L + M * Tmax + 50);
        }
        const std::size_t starts = static_cast<std::size_t>(N - L + 1);
        std::vector<PulseWindow> windows(static_cast<std::size_t>(M));
        for (std::int64_t k = 0; k < M; ++k) {
            PulseWindow w = pulseWindow(k, M, N, L, Tmin, Tmax);
            if (trial % 5 == 4) w = {pick(0, N - L), pick(-1, N - L)}; // arbitrary, sometimes empty
            windows[static_cast<std::size_t>(k)] = {std::max<std::int64_t>(w.lo, 0), std::min(w.hi, N - L)};
        }
        for (const std::size_t K : {std::size_t{1}, std::size_t{8}}) {
            SearchFloor floor;
            floor.reserve(windows, K, starts, Tmin, Tmax);
            for (int run = 0; run < 2; ++run) {
                const std::int32_t spread = (trial + run) % 3 == 0 ? 3 : 1000000;
                std::vector<std::int32_t> fit(starts * K);
                for (auto& v : fit) {
                    v = static_cast<std::int32_t>(pick(-spread, spread));
                    if (trial % 11 == 3 && pick(0, 9) == 0)
                        v = static_cast<std::int32_t>(pick(0, 1)
                                                          ? std::numeric_limits<std::int32_t>::max() - pick(0, 5)
                                                          : std::numeric_limits<std::int32_t>::min() + pick(0, 5));
                }
                const std::vector<std::int32_t> expected = plainEnds(windows, K, fit, Tmin, Tmax);
                for (const FloorWidth width : widths) {
                    std::vector<std::int32_t> ends(K);
                    floor.run(width, fit, ends);
                    ASSERT_EQ(ends, expected) << trial << " K " << K << " width " << floorWidthName(width);
                }
            }
        }
    }
}

} // namespace
} // namespace halvern::bench
