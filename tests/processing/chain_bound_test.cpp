#include "processing/searches/chain_bound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "processing/searches/known_chain.h"
#include "tests/processing/chain_cases.h"

namespace halvern {
namespace {

using testing::ChainCase;

// The largest cost magnitude at which no chain sum of M pulses can wrap.
std::int64_t largestSafe(std::size_t M) {
    return (std::int64_t{std::numeric_limits<std::int32_t>::max()} - 1 - kNoPredecessor) /
           static_cast<std::int64_t>(M + 1);
}

// Costs drawn from [-A, A / spread] with A reached at one start, A chosen
// from the pulse count so that sums come near the 32-bit wrap or pass it.
struct CostCase {
    const char* what;
    std::int64_t (*largest)(std::size_t M);
    std::int64_t spread;
    bool serves; // whether the bound may prune
};

const CostCase kCostCases[] = {
    {"small costs with ties", [](std::size_t) { return std::int64_t{3}; }, 1, true},
    {"matches and misses", [](std::size_t) { return std::int64_t{300000}; }, 4, true},
    {"penalty-sized", [](std::size_t) { return std::int64_t{kNoPredecessor}; }, 1, true},
    {"sums just inside the 32-bit range", largestSafe, 8, true},
    {"sums that could just wrap", [](std::size_t M) { return largestSafe(M) + 1; }, 8, false},
    {"sums that wrap", [](std::size_t) { return std::int64_t{1} << 30; }, 2, false},
};

void fillCosts(const CostCase& costs, std::size_t M, std::mt19937& rng, ChainCase& c) {
    const std::int64_t A = costs.largest(M);
    std::uniform_int_distribution<std::int64_t> cost(-A, A / costs.spread);
    for (FitTable& fits : c.fits) {
        for (std::int32_t& v : fits.cost) v = static_cast<std::int32_t>(cost(rng));
        fits.cost[cost(rng) & 1 ? 0 : fits.starts() - 1] = static_cast<std::int32_t>(-A);
    }
}

// Pruned by the bound or searched in full, the known-count search finds the
// same chain or the same failure, with one table for every pulse or a table
// per pulse; the bound serves exactly where no sum can wrap, and then leaves
// starts out.
TEST(ChainBound, PrunedSearchFindsWhatTheFullSearchFinds) {
    std::mt19937 rng(41);
    for (const CostCase& costs : kCostCases) {
        int pruned = 0, found = 0;
        for (int trial = 0; trial < 200; ++trial) {
            ChainCase c = testing::randomChainCase(rng, trial, 3);
            const std::size_t M = c.windows.size();
            fillCosts(costs, M, rng, c);
            std::vector<const FitTable*> pulseFits(M);
            for (std::size_t b = 0; b < M; ++b) pulseFits[b] = &c.fits[trial % 2 ? b % 3 : 0];
            KnownChainTables full, bounded;
            full.reserve(c.windows);
            bounded.reserve(c.windows);
            full.boundFrom = std::numeric_limits<std::size_t>::max();
            bounded.boundFrom = 0;
            Chain a, b;
            const bool foundA = findKnownChain(c.windows, c.Tmin, c.Tmax, pulseFits, full, a);
            const bool foundB = findKnownChain(c.windows, c.Tmin, c.Tmax, pulseFits, bounded, b);
            testing::expectSameChain(foundA, a, foundB, b, trial);
            found += foundA;

            const bool usable = c.Tmin <= c.Tmax && std::none_of(c.windows.begin(), c.windows.end(),
                                                                 [](const PulseWindow& w) { return w.empty(); });
            ChainBound probe;
            ASSERT_EQ(probe.build(c.windows, c.Tmin, c.Tmax, pulseFits, kWholeBackTableEntries), costs.serves && usable)
                << costs.what << " trial " << trial;
            if (!foundB || !costs.serves) continue;
            std::size_t live = 0, all = 0;
            for (std::size_t k = 0; k < M; ++k) {
                live += bounded.spans[k].size();
                all += c.windows[k].size();
            }
            pruned += live < all;
        }
        EXPECT_GT(found, 40) << costs.what;
        if (costs.serves) {
            EXPECT_GT(pruned, 20) << costs.what;
        }
    }
}

// A bound never exceeds what the cheapest continuation adds, nor a pulse's
// floor the cheapest chain from it: against an exhaustive backward programme
// over every start.
TEST(ChainBound, BoundsNeverExceedTheExactContinuation) {
    std::mt19937 rng(43);
    int checked = 0;
    for (int trial = 0; trial < 300; ++trial) {
        ChainCase c = testing::randomChainCase(rng, trial, 1);
        const std::size_t M = c.windows.size();
        fillCosts(kCostCases[1], M, rng, c);
        const std::vector<const FitTable*> pulseFits(M, &c.fits[0]);
        ChainBound bound;
        if (!bound.build(c.windows, c.Tmin, c.Tmax, pulseFits, kWholeBackTableEntries)) continue;
        const std::vector<std::int32_t>& D = c.fits[0].cost;
        // next[m]: the least cost pulses b + 1.. add after pulse b at m (none: the largest value).
        constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
        std::vector<std::int64_t> next(D.size(), 0), here(D.size());
        for (std::size_t b = M; b-- > 0;) {
            const PulseWindow& w = c.windows[b];
            std::int64_t cheapest = kNone;
            for (std::int64_t m = w.lo; m <= w.hi; ++m) {
                if (next[m] == kNone) continue;
                const std::int32_t after = bound.at(c.windows, b, m);
                EXPECT_LE(after == ChainBound::kNoFollower ? kNone : after, next[m]) << trial;
                cheapest = std::min(cheapest, D[m] + next[m]);
            }
            // The floor: no chain linking every pulse from pulse b on costs less.
            EXPECT_LE(bound.floor[b], cheapest) << trial;
            if (b == 0) break;
            std::fill(here.begin(), here.end(), kNone);
            const PulseWindow& before = c.windows[b - 1];
            for (std::int64_t p = before.lo; p <= before.hi; ++p)
                for (std::int64_t m = std::max(w.lo, p + c.Tmin); m <= std::min(w.hi, p + c.Tmax); ++m)
                    if (next[m] != kNone) here[p] = std::min(here[p], D[m] + next[m]);
            next.swap(here);
        }
        ++checked;
    }
    EXPECT_GT(checked, 150);
}

} // namespace
} // namespace halvern
