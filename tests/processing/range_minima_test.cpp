#include "processing/searches/range_minima.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace halvern {
namespace {

// Against a plain ascending scan of the row as it stands, with the row used
// as the layered search uses it: runs of at most Tmin ascending positions
// with gaps between them, each run's ranges taken before the run's positions
// are written; ties from few distinct values, ranges cut at 0, single-position
// ranges (Tmin = Tmax), and passes started anywhere.
TEST(RangeMinima, MatchesAPlainScan) {
    std::mt19937 rng(23);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int trial = 0; trial < 400; ++trial) {
        const int Tmin = pick(1, 8), Tmax = trial % 5 == 0 ? Tmin : pick(Tmin, 40), n = pick(1, 300);
        const int spread = trial % 3 == 0 ? 2 : 100000;
        std::vector<std::int32_t> row(n);
        for (auto& v : row) v = pick(-spread, spread);
        RangeMinima minima;
        minima.reserve(static_cast<std::size_t>(n), Tmin, Tmax);
        for (int pass = 0; pass < 2; ++pass) {
            int m0 = pick(0, std::min(n - 1, 2 * Tmax));
            minima.restart(m0);
            while (m0 < n) {
                const int m1 = std::min(n - 1, m0 + pick(1, Tmin) - 1);
                const int first = std::max(m0, Tmin);
                if (first <= m1) {
                    std::vector<std::int32_t> value(m1 - first + 1), position(m1 - first + 1);
                    minima.extend(row.data(), m1 - Tmin);
                    minima.ranges(first, m1, value.data(), position.data());
                    for (int m = first; m <= m1; ++m) {
                        int at = std::max(0, m - Tmax);
                        for (int p = at; p <= m - Tmin; ++p)
                            if (row[p] < row[at]) at = p;
                        ASSERT_EQ(value[m - first], row[at]) << trial << " at " << m;
                        ASSERT_EQ(position[m - first], at) << trial << " at " << m;
                    }
                }
                for (int m = m0; m <= m1; ++m) row[m] = pick(-spread, spread);
                m0 = m1 + 1 + (pick(0, 3) == 0 ? pick(1, 2 * Tmax) : 0);
            }
        }
    }
}

} // namespace
} // namespace halvern
