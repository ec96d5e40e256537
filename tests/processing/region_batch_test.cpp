#include "processing/searches/region_batch.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "processing/records/chain.h"
#include "tests/processing/kernel_builds.h"

namespace halvern {
namespace {

using testing::kernelBuilds;
using testing::OnKernelBuild;

// Random regions: the starts cut into runs, each run in one of the three
// visited regions (and in their union) or in none.
PositionRegions randomRegions(std::mt19937& rng, std::size_t starts) {
    PositionRegions regions;
    for (IntervalList& list : regions) getIntervalList(list, 4);
    std::size_t m = 0;
    while (m < starts) {
        const std::size_t run = std::uniform_int_distribution<std::size_t>(1, 60)(rng);
        const std::size_t last = std::min(starts, m + run) - 1;
        const int region = std::uniform_int_distribution<int>(0, 3)(rng);
        if (region > 0)
            for (const RegionIndex list : {kAnyPulse, static_cast<RegionIndex>(region)})
                addInterval(regions[list], static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(last));
        m = last + 1;
    }
    return regions;
}

// Each candidate's tables from the batch equal those of its own search, for
// batches of one to eight columns, on every build: ties from few distinct
// costs, negative costs that link and costs near the unreached one, gaps of
// zero (Tmin 0) and of more than the reach (Tmax below Tmin).
TEST(RegionBatch, EachCandidateGetsTheTablesOfItsOwnSearch) {
    for (const testing::KernelBuild& build : kernelBuilds()) {
        const OnKernelBuild on(build);
        std::mt19937 rng(71);
        RegionBatch batch; // kept from trial to trial, as a thread keeps it, with the rows of the last
        for (int trial = 0; trial < 150; ++trial) {
            const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
            const auto starts = static_cast<std::size_t>(pick(1, 700));
            const auto Tmin = static_cast<std::uint16_t>(trial % 7 == 0 ? 0 : pick(1, 50));
            const auto Tmax = static_cast<std::uint16_t>(trial % 11 == 0 ? std::max(0, Tmin - 1) : pick(Tmin, 200));
            const PositionRegions regions = randomRegions(rng, starts);
            const int spread = trial % 3 == 0 ? 3 : 50000;
            std::vector<FitTable> costs(static_cast<std::size_t>(pick(1, 8)));
            for (FitTable& column : costs) {
                column.cost.resize(starts);
                for (std::int32_t& v : column.cost)
                    v = trial % 5 == 0 ? kUnreached - pick(0, 2) : pick(-spread, spread / 4);
            }
            batch.reserve(starts);
            batch.search(regions, costs, Tmin, Tmax);
            RegionTables fromBatch, own;
            fromBatch.reserve(starts);
            own.reserve(starts);
            for (std::size_t c = 0; c < costs.size(); ++c) {
                batch.tablesOf(c, fromBatch, c > 0);
                searchRegions(regions, costs[c].cost, Tmin, Tmax, own);
                ASSERT_EQ(fromBatch.Q, own.Q) << build.name << " trial " << trial << " candidate " << c;
                ASSERT_EQ(fromBatch.back, own.back) << build.name << " trial " << trial << " candidate " << c;
                ASSERT_EQ(fromBatch.pulses, own.pulses) << build.name << " trial " << trial << " candidate " << c;
            }
        }
    }
}

} // namespace
} // namespace halvern
