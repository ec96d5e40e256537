#include "processing/searches/block_minimum.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace halvern {
namespace {

// Against a plain ascending scan of the row as it stands, on rows that are
// written at m right after m's range is read (as the chain programmes do),
// visiting ascending positions with gaps, with ties, ranges cut at 0, and
// every `start` relation.
TEST(BlockMinimum, MatchesAPlainScan) {
    std::mt19937 rng(17);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int trial = 0; trial < 300; ++trial) {
        const int near = pick(1, 6), far = pick(near - 1, 30), n = pick(1, 200);
        const int spread = trial % 3 == 0 ? 2 : 1000; // few distinct values give ties
        std::vector<std::int32_t> row(n), plain(n);
        for (auto& v : row) v = pick(-spread, spread);
        plain = row;
        BlockMinimum window;
        window.reset(near, far);
        const std::int32_t start = trial % 2 ? 0 : 99999999;
        for (int m = pick(0, 5); m < n; m += pick(1, trial % 4 == 0 ? 12 : 2)) {
            std::int32_t best = start, at = -2;
            for (int p = m - far; p <= m - near; ++p)
                if (p >= 0 && plain[p] < best) best = plain[p], at = p;
            std::int32_t value = 0, position = 0;
            const bool found = window.below(row.data(), m, start, value, position);
            ASSERT_EQ(found, at >= 0) << trial << " at " << m;
            if (found) {
                ASSERT_EQ(value, best) << trial << " at " << m;
                ASSERT_EQ(position, at) << trial << " at " << m;
            }
            row[m] = plain[m] = pick(-spread, spread);
        }
    }
}

} // namespace
} // namespace halvern
