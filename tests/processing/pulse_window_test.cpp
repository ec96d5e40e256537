/*
 * Checks pulseWindow, the inclusive range of starts pulse k of j may take, on fixed settings, and
 * checks how PulseWindow counts its starts.
 */
#include "model/pulse_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvern {
namespace {

struct WindowCase {
    std::int64_t k, j, N, L, Tmin, Tmax, lo, hi;
};

TEST(PulseWindow, FormulaOnKnownSettings) {
    // Every row agrees with lo = max(0, k·Tmin, N − (j−k)·Tmax) and hi = min((k+1)·Tmax − L, N − L
    // − (j−k−1)·Tmin); for k 0 of 6, lo is 1200 − 6·181 = 114.
    const std::vector<WindowCase> cases = {
        {0, 1, 1200, 20, 40, 181, 1019, 161}, // empty: no single pulse fits
        {0, 6, 1200, 20, 40, 181, 114, 161},
        {5, 6, 1200, 20, 40, 181, 1019, 1066},
        {0, 1, 50, 20, 40, 181, 0, 30},
        {29, 30, 1200, 20, 40, 181, 1160, 1180},
        // Products beyond 32 bits stay exact.
        {65534, 65535, 4000000000, 20, 65535, 65535, 4294770690, 3999999980},
    };
    for (const auto& c : cases) {
        PulseWindow w = pulseWindow(c.k, c.j, c.N, c.L, c.Tmin, c.Tmax);
        EXPECT_EQ(w.lo, c.lo) << c.k << " of " << c.j;
        EXPECT_EQ(w.hi, c.hi) << c.k << " of " << c.j;
        EXPECT_EQ(w.empty(), c.lo > c.hi);
    }
}

TEST(PulseWindow, LengthCountsTheStartsAndAnEmptyWindowHasNone) {
    const struct {
        PulseWindow w;
        std::int64_t length;
    } cases[] = {{{5, 5}, 1}, {{0, 30}, 31}, {{-3, 2}, 6}, {{6, 5}, 0}, {{1019, 161}, 0}, {{}, 0}};
    for (const auto& c : cases) EXPECT_EQ(c.w.length(), c.length) << c.w.lo << ".." << c.w.hi;
}

} // namespace
} // namespace halvern
