#include "processing/programmes/unknown_detection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "processing/kernels/kernel_path.h"
#include "processing/searches/region_search.h"
#include "reference/literal_regions.h"
#include "reference/literal_unknown_detection.h"
#include "tests/processing/exhaustive_search.h"
#include "tests/processing/programme_runs.h"
#include "tests/processing/unknown_instances.h"

namespace halvern {
namespace {

using testing::Instance;
using testing::Settings;
using DetectionRun = testing::ProgrammeRun<std::int32_t>;

const testing::Programme<std::int32_t> kFast = detectUnknownPulses;
const testing::Programme<std::int32_t> kLiteral = reference::detectUnknownPulses;

DetectionRun run(const testing::Programme<std::int32_t>& detect, const Instance& in, std::uint16_t slots = 10,
                 std::uint16_t rowLength = 30) {
    return testing::runProgramme(detect, in, slots, rowLength);
}

// Changes what the processing assumes about the count: the series keeps its
// pulses while the record's range or the distance bounds are other ones.
void reshapeAssumptions(int variant, std::mt19937& rng, Instance& in) {
    SeriesHeader& s = *in.series;
    const std::uint16_t M = s.wImpulseQuantity;
    switch (variant) {
    case 0: s.wMinPulses = s.wMaxPulses = M; break;                  // a single count
    case 1: s.wMinPulses = static_cast<std::uint16_t>(M + 1); break; // the true count below the range
    case 2: s.wMaxPulses = static_cast<std::uint16_t>(std::max(M, std::uint16_t{1}) - 1); break;
    case 3:
        in.Tmin = static_cast<std::uint16_t>(in.Tmin + std::uniform_int_distribution<int>(1, 4)(rng));
        in.Tmax = static_cast<std::uint16_t>(in.Tmax - std::uniform_int_distribution<int>(0, 2)(rng));
        break;
    default: break;
    }
}

TEST(UnknownDetection, FastMatchesLiteralOnSmallRandomInstances) {
    std::mt19937 rng(41);
    int found = 0, nothing = 0;
    for (int trial = 0; trial < 400; ++trial) {
        Instance in = testing::randomSmallInstance(rng, trial);
        ASSERT_TRUE(in.series) << trial;
        reshapeAssumptions(trial % 8, rng, in);
        const auto slots = static_cast<std::uint16_t>(1 + trial % 12);
        const auto rowLength = static_cast<std::uint16_t>(trial % 3 == 0 ? 1 : in.series->wMaxPulses);
        DetectionRun fast;
        ASSERT_EQ(testing::runDifference(kFast, kLiteral, in, slots, rowLength, &fast), "") << "trial " << trial;
        ++(fast.result >= 0 ? found : nothing);
    }
    // Both outcomes are covered.
    EXPECT_GT(found, 150);
    EXPECT_GT(nothing, 20);
}

TEST(UnknownDetection, FastMatchesLiteralAtTheStartUpSize) {
    std::mt19937 rng(6);
    const std::uint16_t levels[] = {100, 75, 0, 99};
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        Instance in = testing::startUpInstance(rng, i % 2 ? 75 : 100, levels[i]);
        if (i == 3) in.candidates = {12};
        ASSERT_EQ(testing::runDifference(kFast, kLiteral, in, 10, 30), "") << "level " << in.level;
    }
}

TEST(UnknownDetection, LiteralFindsTheLeastCostOverEveryCount) {
    std::mt19937 rng(78);
    int checked = 0;
    for (int trial = 0; trial < 400; ++trial) {
        Instance in;
        if (!testing::tinyInstance(rng, trial, 2, in)) continue;
        const DetectionRun literal = run(kLiteral, in, 1, in.series->wImpulseQuantity);
        const auto single = testing::leastSingleCosts(in.etalons, in.candidates, in.level, *in.series);
        const std::int64_t least = testing::leastUnknownCount(single, *in.series, in.Tmin, in.Tmax);
        ASSERT_NE(least, testing::kNoPlacement) << trial;
        EXPECT_EQ(literal.chains->distance[0], least) << trial;
        const std::uint16_t count = literal.series.wFoundQuantity;
        EXPECT_GE(count, in.series->wMinPulses) << trial;
        EXPECT_LE(count, in.series->wMaxPulses) << trial;
        ++checked;
    }
    EXPECT_GT(checked, 150);
}

// Windows that do not merge into few intervals: every one must stay in its
// set, so that the programmes still find the least cost and offer every end.
TEST(UnknownDetection, FindsTheLeastCostWhereWindowsStaySeparate) {
    std::mt19937 rng(3);
    Settings s;
    s.N = 200;
    s.L = 20;
    s.Tmin = 20;
    s.Tmax = 22;
    s.M = 9;
    for (int trial = 0; trial < 4; ++trial) {
        Instance in;
        s.M = static_cast<std::uint16_t>(9 + trial % 2);
        ASSERT_TRUE(testing::synthesise(s, rng, in));
        in.candidates = {static_cast<std::uint16_t>(1 + trial), 11};
        in.level = 100;
        for (const auto* detect : {&kFast, &kLiteral}) {
            const DetectionRun r = run(*detect, in, 40, 10);
            const auto single = testing::leastSingleCosts(in.etalons, in.candidates, in.level, *in.series);
            EXPECT_EQ(r.chains->distance[0], testing::leastUnknownCount(single, *in.series, in.Tmin, in.Tmax));
            // Both ends of omega_last, 178 and 180, end a chain.
            std::vector<int> ends;
            for (int i = 0; i < r.chains->wPretenders; ++i)
                ends.push_back(r.chains->positions[i][r.chains->lengths[i] - 1]);
            std::sort(ends.begin(), ends.end());
            EXPECT_EQ(ends, (std::vector<int>{178, 180}));
        }
    }
}

// A series with every pulse at a known place, for the fixed cases below.
Instance defaultInstance() {
    std::mt19937 rng(1);
    return testing::startUpInstance(rng, 100, 100);
}

TEST(UnknownDetection, EveryEndOfOmegaLastIsOfferedAndRanked) {
    Instance in = defaultInstance();
    in.candidates = {3};
    for (const auto* detect : {&kFast, &kLiteral}) {
        const DetectionRun all = run(*detect, in, 200, 30);
        ASSERT_EQ(all.chains->wPretenders, 162);
        std::vector<bool> ended(162);
        for (int i = 0; i < 162; ++i) {
            const int end = all.chains->positions[i][all.chains->lengths[i] - 1];
            ASSERT_TRUE(end >= 1019 && end <= 1180) << end;
            ended[end - 1019] = true;
            if (i > 0) {
                ASSERT_LE(all.chains->distance[i - 1], all.chains->distance[i]);
                // An end of equal cost stays behind the lower one.
                if (all.chains->distance[i - 1] == all.chains->distance[i]) {
                    EXPECT_LT(all.chains->positions[i - 1][all.chains->lengths[i - 1] - 1], end);
                }
            }
        }
        EXPECT_EQ(std::count(ended.begin(), ended.end(), true), 162);
        // Ten slots keep the ten cheapest of them.
        const DetectionRun ten = run(*detect, in, 10, 30);
        ASSERT_EQ(ten.chains->wPretenders, 10);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(ten.chains->distance[i], all.chains->distance[i]);
            EXPECT_EQ(ten.chains->positions[i], all.chains->positions[i]);
        }
        // Chain 0 is the found placement and the result is its end.
        ASSERT_EQ(ten.series.wFoundQuantity, ten.chains->lengths[0]);
        EXPECT_EQ(ten.chains->wSeekingPulsesQuantity, ten.chains->lengths[0]);
        for (int k = 0; k < ten.series.wFoundQuantity; ++k) {
            EXPECT_EQ(ten.series.lpFoundPositions[k], ten.chains->positions[0][k]);
            EXPECT_EQ(ten.series.lpFoundEtalons[k], 3);
            EXPECT_EQ(ten.series.lpFoundCutFrom[k], 0);
            EXPECT_EQ(ten.series.lpFoundCutTo[k], 19);
        }
        EXPECT_EQ(ten.result, ten.chains->positions[0][ten.series.wFoundQuantity - 1]);
    }
}

// The linking rules on hand-made regions and local costs, for both versions:
// a first-or-later start continues only a chain of negative cost; a
// later-only start continues the cheapest one in reach, or carries 99999999
// when none is; a predecessor in a region not yet visited still counts as
// unreached.
struct LinkCase {
    const char* what;
    std::vector<std::pair<int, int>> firstOnly, firstOrLater, laterOnly;
    std::vector<std::int32_t> D;
    int at;
    std::int32_t Q, back;
};

TEST(UnknownDetection, LinkingRules) {
    const std::vector<std::int32_t> D = {10, -10, 7, 7, -3, 5, 5, 4};
    const std::vector<std::int32_t> later = {-20, 0, -1, 0, 0, 5, 0, 0};
    const std::vector<LinkCase> cases = {
        {"positive predecessor opens a chain", {{0, 0}}, {{4, 4}}, {}, D, 4, -3, -2},
        {"predecessor of cost 0 opens a chain", {{1, 1}}, {{5, 5}}, {}, later, 5, 5, -2},
        {"negative predecessor is continued", {{1, 1}}, {{5, 5}}, {}, D, 5, -5, 1},
        {"equal costs go to the lower start", {{2, 3}}, {}, {{6, 6}}, D, 6, 12, 2},
        {"cheapest of the range wins", {{2, 2}, {4, 4}}, {}, {{6, 6}}, D, 6, 2, 4},
        {"later-only without a predecessor", {}, {}, {{0, 0}}, D, 0, 99999999 + 10, -2},
        {"later-only continues later-only", {{0, 0}}, {}, {{3, 3}, {6, 6}}, D, 6, 10 + 7 + 5, 3},
        // Position 2 would give -21 + 5, but it is visited after position 5.
        {"unvisited later-only predecessor", {{0, 0}}, {{5, 5}}, {{2, 2}}, later, 5, 5, -2},
    };
    const std::uint16_t Tmin = 2, Tmax = 4;
    for (const LinkCase& c : cases) {
        PositionRegions regions;
        auto fill = [](IntervalList& list, const std::vector<std::pair<int, int>>& intervals) {
            getIntervalList(list, 4);
            for (auto [a, b] : intervals)
                addInterval(list, static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b));
        };
        fill(regions[kFirstOnly], c.firstOnly);
        fill(regions[kFirstOrLater], c.firstOrLater);
        fill(regions[kLaterOnly], c.laterOnly);
        RegionTables fast;
        fast.reserve(c.D.size());
        searchRegions(regions, c.D, Tmin, Tmax, fast);
        reference::RegionArrays literal;
        literal.reset(c.D.size(), 1);
        literal.D = c.D;
        reference::visitRegions(regions, Tmin, Tmax, literal);
        EXPECT_EQ(fast.Q[c.at], c.Q) << c.what;
        EXPECT_EQ(fast.back[c.at], c.back) << c.what;
        EXPECT_EQ(literal.Q, fast.Q) << c.what;
        EXPECT_EQ(literal.back, fast.back) << c.what;
    }
}

// Regions of random runs over 0..N-1: each run lies in none or in one of the
// three, so that later-only starts also come before first-or-later ones.
PositionRegions randomRegions(std::mt19937& rng, int N) {
    PositionRegions regions;
    for (IntervalList& list : regions) getIntervalList(list, 4);
    for (int from = 0; from < N;) {
        const int to = std::min(N - 1, from + std::uniform_int_distribution<int>(0, 24)(rng));
        const int region = std::uniform_int_distribution<int>(0, 6)(rng);
        if (region >= 1 && region <= 3)
            addInterval(regions[region == 1   ? kFirstOnly
                                : region == 2 ? kFirstOrLater
                                              : kLaterOnly],
                        static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to));
        else if (region > 3)
            addInterval(regions[kLaterOnly], static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to));
        from = to + 1;
    }
    return regions;
}

// The search and the offers of every end of omega_last against the literal
// ones on random regions and local costs (now and then near the limits of
// 32 bits, where sums wrap), on both builds of the search, into stale records
// that may hold chains already: with rows that hold every chain the offers
// are ranked first and only the kept rows traced, with shorter rows each
// chain goes in turn and widens them. The tables and the records must come
// out equal, the rows' entries past each chain included, and a search again
// over tables of an earlier one must give the tables of a fresh one.
TEST(UnknownDetection, RegionSearchAndOffersMatchTheLiteralOnes) {
    std::mt19937 rng(29);
    auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const KernelPath was = kernelPath();
    for (int trial = 0; trial < 400; ++trial) {
        setKernelPath(trial % 2 ? KernelPath::Wide : KernelPath::Plain);
        const int N = draw(20, 400);
        const auto Tmin = static_cast<std::uint16_t>(draw(0, trial % 3 ? 12 : 60));
        const auto Tmax = static_cast<std::uint16_t>(std::max(0, Tmin + draw(-1, trial % 3 ? 40 : 9)));
        const PositionRegions regions = randomRegions(rng, N);
        IntervalList omega_last;
        getIntervalList(omega_last, 4);
        addInterval(omega_last, static_cast<std::uint16_t>(draw(0, N - 1)), static_cast<std::uint16_t>(N - 1));
        std::vector<std::int32_t> D(static_cast<std::size_t>(N));
        const bool nearLimits = trial % 5 == 0;
        for (std::int32_t& d : D) {
            d = draw(-60, trial % 4 == 0 ? 5 : 40);
            if (nearLimits && draw(0, 3) == 0)
                d = draw(0, 1) ? std::numeric_limits<std::int32_t>::max() - draw(0, 2)
                               : std::numeric_limits<std::int32_t>::min() + draw(0, 2);
        }
        RegionTables fast;
        fast.reserve(D.size());
        searchRegions(regions, D, Tmin, Tmax, fast);
        reference::RegionArrays literal;
        literal.reset(D.size(), 20);
        literal.D = D;
        FitTable fits;
        fits.resize(D.size());
        for (std::size_t p = 0; p < D.size(); ++p) {
            literal.etalon[p] = draw(0, 19);
            literal.from[p] = draw(0, 5);
            literal.to[p] = draw(14, 19);
            fits.etalonNumber[p] = static_cast<std::int16_t>(literal.etalon[p] + 1);
            fits.cutFrom[p] = static_cast<std::int16_t>(literal.from[p]);
            fits.cutTo[p] = static_cast<std::int16_t>(literal.to[p]);
        }
        reference::visitRegions(regions, Tmin, Tmax, literal);
        ASSERT_EQ(fast.Q, literal.Q) << trial;
        ASSERT_EQ(fast.back, literal.back) << trial;
        // The same search after one of other costs over these tables.
        RegionTables again;
        again.reserve(D.size());
        std::vector<std::int32_t> other(D.size());
        for (std::int32_t& d : other) d = draw(-60, 5);
        searchRegions(regions, other, Tmin, Tmax, again);
        searchRegions(regions, D, Tmin, Tmax, again, true);
        ASSERT_EQ(again.Q, fast.Q) << trial;
        ASSERT_EQ(again.back, fast.back) << trial;
        ASSERT_EQ(again.pulses, fast.pulses) << trial;
        const auto slots = static_cast<std::uint16_t>(draw(1, 12));
        const auto rowLength =
            static_cast<std::uint16_t>(trial % 3 == 0 ? draw(1, 4) : (N - 1) / std::max<int>(Tmin, 1) + 1);
        const auto seed = static_cast<unsigned>(trial);
        std::unique_ptr<ChainsHeader> a = testing::staleChains(slots, rowLength, seed);
        std::unique_ptr<ChainsHeader> b = testing::staleChains(slots, rowLength, seed);
        Chain scratch;
        offerRegionChains(*a, omega_last, fast, fits, scratch);
        reference::offerEveryEnd(*b, omega_last, literal, 0);
        ASSERT_EQ(testing::chainsDifference(*a, *b), "") << "trial " << trial;
    }
    setKernelPath(was);
}

TEST(UnknownDetection, OneAdmissibleCountOfOnePulse) {
    Instance in = testing::onePulseInstance(2);
    in.candidates = {1, 2, 9};
    ASSERT_EQ(in.series->wMinPulses, 1);
    ASSERT_EQ(in.series->wMaxPulses, 1);
    const auto single = testing::leastSingleCosts(in.etalons, in.candidates, 100, *in.series);
    const std::int64_t cheapest = *std::min_element(single.begin(), single.begin() + 31);
    for (const auto* detect : {&kFast, &kLiteral}) {
        const DetectionRun r = run(*detect, in, 40, 1);
        ASSERT_EQ(r.chains->wPretenders, 31);
        for (int i = 0; i < 31; ++i) EXPECT_EQ(r.chains->lengths[i], 1);
        ASSERT_EQ(r.series.wFoundQuantity, 1);
        EXPECT_EQ(r.chains->distance[0], cheapest);
        EXPECT_EQ(single[r.series.lpFoundPositions[0]], cheapest);
    }
}

TEST(UnknownDetection, EqualFitsGoToTheEarlierCandidate) {
    Instance in = defaultInstance();
    in.etalons[5].lpData = in.etalons[2].lpData;
    in.candidates = {6, 3};
    in.level = 75;
    for (const auto* detect : {&kFast, &kLiteral}) {
        const DetectionRun r = run(*detect, in);
        ASSERT_GT(r.series.wFoundQuantity, 0);
        for (int k = 0; k < r.series.wFoundQuantity; ++k) EXPECT_EQ(r.series.lpFoundEtalons[k], 6);
    }
}

TEST(UnknownDetection, BestEndOfExactlyTheLimitIsNotFoundButStillRanked) {
    const Instance in = testing::limitCostInstance(1);
    for (const auto* detect : {&kFast, &kLiteral}) {
        const DetectionRun r = run(*detect, in);
        EXPECT_EQ(r.result, -1);
        EXPECT_EQ(r.chains->distance[0], 9999999);
        EXPECT_EQ(r.series.wFoundQuantity, 1);
    }
}

// Each case leaves nothing to find: the result is -1 with no message, no
// chain is stored and no pulse found.
TEST(UnknownDetection, NothingFoundPaths) {
    const std::vector<std::pair<const char*, std::function<void(Instance&)>>> cases = {
        {"no candidates", [](Instance& in) { in.candidates.clear(); }},
        {"no admissible count",
         [](Instance& in) { in.series->wMinPulses = static_cast<std::uint16_t>(in.series->wMaxPulses + 1); }},
        {"series shorter than one pulse", [](Instance& in) { in.series->dwSeriesSize = 19; }},
        {"empty series", [](Instance& in) { in.series->dwSeriesSize = 0; }},
    };
    for (const auto& [what, breakIt] : cases) {
        Instance in = defaultInstance();
        in.series->wFoundQuantity = 5;
        breakIt(in);
        for (const auto* detect : {&kFast, &kLiteral}) {
            const DetectionRun r = run(*detect, in);
            EXPECT_EQ(testing::nothingFoundDifference(r, in, -1), "") << what;
            EXPECT_EQ(r.chains->wQuanPulses, 0) << what;
        }
    }
}

// Inputs that would index past an array, or that have nowhere to put their
// chains, are refused with a message before either record is touched.
TEST(UnknownDetection, RefusedInputsLeaveTheRecordsAlone) {
    const std::vector<std::pair<const char*, std::function<void(Instance&)>>> cases = {
        {"etalon 0", [](Instance& in) { in.candidates.push_back(0); }},
        {"etalon 21", [](Instance& in) { in.candidates = {21}; }},
        {"short etalon", [](Instance& in) { in.etalons[2].lpData.resize(5), in.etalons[2].wSize = 5; }},
        {"series longer than its samples", [](Instance& in) { in.series->dwSeriesSize = 5000; }},
        {"chains longer than the record holds", [](Instance& in) { in.Tmin = 30; }},
    };
    for (const auto& [what, breakIt] : cases) {
        Instance in = defaultInstance();
        breakIt(in);
        for (const std::uint16_t slots : {10, 0}) { // also without a chains record
            for (const auto* detect : {&kFast, &kLiteral}) {
                const DetectionRun r = run(*detect, in, slots, 30);
                EXPECT_EQ(testing::refusalDifference(r, in, " detectUnknownPulses ", 0, slots, 30), "") << what;
            }
        }
    }
}

} // namespace
} // namespace halvern
