#pragma once

// Random inputs of the chain searches alone: windows, distance bounds and fit
// tables, and the comparison of two searches' chains.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "model/pulse_window.h"
#include "processing/kernels/fit_table.h"
#include "processing/records/chain.h"

namespace halvern::testing {

// Random chain searches: windows of a pulse count between the distance
// rules (sometimes searched with other bounds, so that traces break), and
// fit costs from small to penalty-sized, with ties.
struct ChainCase {
    std::vector<PulseWindow> windows;
    std::uint16_t Tmin = 0, Tmax = 0;
    std::vector<FitTable> fits;
};

inline ChainCase randomChainCase(std::mt19937& rng, int trial, std::size_t candidates) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    ChainCase c;
    const int L = pick(1, 4), Tmin = pick(L, L + 4), Tmax = pick(Tmin, Tmin + 12), M = pick(1, 60);
    const int N = pick((M - 1) * Tmin + L, std::max((M - 1) * Tmin + L, M * Tmax));
    for (int k = 0; k < M; ++k) c.windows.push_back(pulseWindow(k, M, N, L, Tmin, Tmax));
    c.Tmin = static_cast<std::uint16_t>(trial % 5 == 4 ? Tmin + 2 : Tmin);
    c.Tmax = static_cast<std::uint16_t>(Tmax);
    const int spread = trial % 3 == 0 ? 3 : 2000000;
    c.fits.resize(candidates);
    for (std::size_t k = 0; k < candidates; ++k) {
        c.fits[k].resize(fitStarts(N, L));
        for (std::size_t m = 0; m < c.fits[k].starts(); ++m) {
            c.fits[k].cost[m] = pick(-spread / 4, spread);
            c.fits[k].etalonNumber[m] = static_cast<std::int16_t>(k + 1);
            c.fits[k].cutFrom[m] = static_cast<std::int16_t>(pick(0, L - 1));
            c.fits[k].cutTo[m] = static_cast<std::int16_t>(L - 1);
        }
    }
    return c;
}

inline void expectSameChain(bool foundA, const Chain& a, bool foundB, const Chain& b, int trial) {
    ASSERT_EQ(foundA, foundB) << trial;
    if (!foundA) return;
    EXPECT_EQ(a.distance, b.distance) << trial;
    EXPECT_EQ(a.positions, b.positions) << trial;
    EXPECT_EQ(a.pulsesList, b.pulsesList) << trial;
    EXPECT_EQ(a.cutFrom, b.cutFrom) << trial;
}

} // namespace halvern::testing
