#include "processing/programmes/known_detection.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "processing/records/chain.h"
#include "reference/literal_known_detection.h"
#include "tests/processing/processing_compare.h"
#include "tests/processing/programme_runs.h"

namespace halvern {
namespace {

using testing::Instance;
using testing::RecordingWindow;
using testing::Settings;

using KnownRun = testing::ProgrammeRun<int>;

const testing::Programme<int> kFast = detectKnownPulses;
const testing::Programme<int> kLiteral = reference::detectKnownPulses;

TEST(KnownDetection, FastMatchesLiteralOnSmallRandomInstances) {
    std::mt19937 rng(31);
    int found = 0, nothing = 0;
    for (int trial = 0; trial < 400; ++trial) {
        Instance in = testing::randomSmallInstance(rng, trial);
        ASSERT_TRUE(in.series) << trial;
        // Mostly the series' own bounds, sometimes others (a zero Tmin lets a
        // pulse follow at the same start), so that some runs find nothing.
        if (trial % 6 == 4) in.Tmin = 0;
        if (trial % 6 == 5) {
            in.Tmin = static_cast<std::uint16_t>(in.Tmin + 3);
            in.Tmax = static_cast<std::uint16_t>(in.Tmax - 1);
        }
        const std::uint16_t M = in.series->wImpulseQuantity;
        const std::uint16_t slots = trial % 10 == 0 ? 0 : static_cast<std::uint16_t>(1 + trial % 4);
        const std::uint16_t rowLength = trial % 3 == 0 ? static_cast<std::uint16_t>(M / 2) : M;
        KnownRun fast;
        ASSERT_EQ(testing::runDifference(kFast, kLiteral, in, slots, rowLength, &fast), "") << "trial " << trial;
        ++(fast.series.wFoundQuantity > 0 ? found : nothing);
    }
    // Both outcomes are covered.
    EXPECT_GT(found, 100);
    EXPECT_GT(nothing, 10);
}

TEST(KnownDetection, FastMatchesLiteralAtTheStartUpSize) {
    std::mt19937 rng(5);
    const std::uint16_t levels[] = {100, 75, 50, 1, 0, 99};
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        Instance in = testing::startUpInstance(rng, static_cast<std::uint16_t>(i % 2 ? 75 : 100), levels[i]);
        ASSERT_TRUE(in.series) << i;
        if (i == 5) in.candidates = {7};
        ASSERT_EQ(testing::runDifference(kFast, kLiteral, in, 10, 30), "") << "level " << in.level;
    }
}

// Series long enough that the search prunes by its bound: the same
// placement at both levels, and with other distance bounds (so that traces
// break or ranges shrink).
TEST(KnownDetection, FastMatchesLiteralOnSeriesLongEnoughToPrune) {
    std::mt19937 rng(37);
    struct Case {
        std::uint16_t level;
        int TminRaised, TmaxLowered;
    };
    const Case cases[] = {{100, 0, 0}, {75, 0, 0}, {75, 3, 0}, {75, 0, 60}};
    for (const Case& c : cases) {
        Settings s;
        s.N = 3000;
        s.M = 45;
        s.makingLevel = 75;
        Instance in;
        ASSERT_TRUE(testing::synthesise(s, rng, in));
        for (std::uint16_t n = 1; n <= 20; ++n) in.candidates.push_back(n);
        in.level = c.level;
        in.Tmin = static_cast<std::uint16_t>(in.Tmin + c.TminRaised);
        in.Tmax = static_cast<std::uint16_t>(in.Tmax - c.TmaxLowered);
        ASSERT_EQ(testing::runDifference(kFast, kLiteral, in, 10, 50), "")
            << "level " << c.level << " Tmin +" << c.TminRaised << " Tmax -" << c.TmaxLowered;
    }
}

// A series with every pulse at a known place, for the fixed cases below.
Instance defaultInstance(std::uint16_t makingLevel = 100) {
    std::mt19937 rng(1);
    Instance in = testing::startUpInstance(rng, makingLevel, 100);
    EXPECT_TRUE(in.series);
    return in;
}

TEST(KnownDetection, PlacementKeepsEveryRuleAndFillsOneChain) {
    Instance in = defaultInstance(75);
    in.level = 75;
    KnownRun r = testing::runProgramme(kFast, in, 10, 30);
    ASSERT_EQ(r.result, 1);
    const SeriesHeader& found = r.series;
    ASSERT_EQ(found.wFoundQuantity, 18);
    for (int k = 0; k < 18; ++k) {
        EXPECT_GE(found.lpFoundPositions[k], found.lpWindowFrom[k]);
        EXPECT_LE(found.lpFoundPositions[k], found.lpWindowTo[k]);
        if (k > 0) {
            const int gap = found.lpFoundPositions[k] - found.lpFoundPositions[k - 1];
            EXPECT_TRUE(gap >= in.Tmin && gap <= in.Tmax) << k;
        }
        EXPECT_EQ(r.chains->positions[0][k], found.lpFoundPositions[k]);
        EXPECT_EQ(r.chains->pulsesList[0][k], found.lpFoundEtalons[k]);
        EXPECT_EQ(r.chains->cutFrom[0][k], found.lpFoundCutFrom[k]);
        EXPECT_EQ(r.chains->cutTo[0][k], found.lpFoundCutTo[k]);
    }
    EXPECT_EQ(r.chains->wPretenders, 1);
    EXPECT_EQ(r.chains->lengths[0], 18);
    EXPECT_EQ(r.chains->wQuanPulses, 18);
    EXPECT_EQ(r.chains->wSeekingPulsesQuantity, 18);
    EXPECT_LT(r.chains->distance[0], 0);
    for (int i = 1; i < 10; ++i) EXPECT_EQ(r.chains->distance[i], 0);
    // Without a chains record the search and the series record are the same.
    KnownRun without = testing::runProgramme(kFast, in, 0, 0);
    EXPECT_EQ(testing::foundDifference(without.series, r.series), "");
}

TEST(KnownDetection, OneCandidateAtLevel100PlacesItWhole) {
    Instance in = defaultInstance(75);
    in.candidates = {4};
    in.level = 100;
    KnownRun r = testing::runProgramme(kFast, in, 10, 30);
    ASSERT_EQ(r.series.wFoundQuantity, 18);
    for (int k = 0; k < 18; ++k) {
        EXPECT_EQ(r.series.lpFoundEtalons[k], 4);
        EXPECT_EQ(r.series.lpFoundCutFrom[k], 0);
        EXPECT_EQ(r.series.lpFoundCutTo[k], 19);
    }
}

// Each case breaks the instance so that the search finds nothing: the run
// still succeeds, reports no pulse and offers no chain, and the found arrays
// keep what they held.
TEST(KnownDetection, NothingFoundPaths) {
    const std::vector<std::pair<const char*, std::function<void(Instance&)>>> cases = {
        {"no pulses", [](Instance& in) { in.series->wImpulseQuantity = 0; }},
        {"no candidates", [](Instance& in) { in.candidates.clear(); }},
        {"empty last window", [](Instance& in) { in.series->lpWindowFrom[17] = 1190; }},
        {"window past the series end",
         [](Instance& in) { in.series->lpWindowFrom[17] = 1181, in.series->lpWindowTo[17] = 1500; }},
        {"no predecessor in reach", [](Instance& in) { in.Tmax = static_cast<std::uint16_t>(in.Tmin - 1); }},
    };
    for (const auto& [what, breakIt] : cases) {
        Instance in = defaultInstance();
        std::fill(in.series->lpFoundPositions.begin(), in.series->lpFoundPositions.end(), 77);
        in.series->wFoundQuantity = 5;
        breakIt(in);
        for (const testing::Programme<int>& detect : {kFast, kLiteral}) {
            KnownRun r = testing::runProgramme(detect, in, 10, 30);
            EXPECT_EQ(r.result, 1) << what;
            EXPECT_TRUE(r.boxes.empty()) << what;
            EXPECT_EQ(r.series.wFoundQuantity, 0) << what;
            EXPECT_EQ(r.series.lpFoundPositions, in.series->lpFoundPositions) << what;
            EXPECT_EQ(r.chains->wPretenders, 0) << what;
            EXPECT_EQ(r.chains->wSeekingPulsesQuantity, 0) << what;
            EXPECT_EQ(r.chains->wQuanPulses, in.series->wImpulseQuantity) << what;
        }
    }
}

// Inputs that would index past an array are refused with a message before
// either record is touched.
TEST(KnownDetection, RefusedInputsLeaveTheRecordsAlone) {
    const std::vector<std::pair<const char*, std::function<void(Instance&)>>> cases = {
        {"etalon 0", [](Instance& in) { in.candidates.push_back(0); }},
        {"etalon 21", [](Instance& in) { in.candidates = {21}; }},
        {"short etalon", [](Instance& in) { in.etalons[2].lpData.resize(5), in.etalons[2].wSize = 5; }},
        {"series longer than its samples", [](Instance& in) { in.series->dwSeriesSize = 5000; }},
        {"etalon longer than the series", [](Instance& in) { in.series->wImpulseSize = 1300; }},
        {"more pulses than the record holds", [](Instance& in) { in.series->wImpulseQuantity = 31; }},
    };
    for (const auto& [what, breakIt] : cases) {
        Instance in = defaultInstance();
        breakIt(in);
        for (const testing::Programme<int>& detect : {kFast, kLiteral}) {
            const KnownRun r = testing::runProgramme(detect, in, 10, 30);
            EXPECT_EQ(testing::refusalDifference(r, in, " detectKnownPulses ", 0, 10, 30), "") << what;
        }
    }
}

TEST(KnownDetection, OnePulseIsTheCheapestStartOfItsWindow) {
    Instance in;
    std::mt19937 rng(9);
    Settings s;
    s.N = 50;
    s.M = 1;
    ASSERT_TRUE(testing::synthesise(s, rng, in));
    in.candidates = {1, 2};
    for (const testing::Programme<int>& detect : {kFast, kLiteral}) {
        KnownRun r = testing::runProgramme(detect, in, 2, 1);
        ASSERT_EQ(r.series.wFoundQuantity, 1);
        EXPECT_EQ(r.chains->lengths[0], 1);
    }
}

TEST(KnownDetection, EqualCostsGoToTheLowerStart) {
    // A flat zero series and the rectangle at level 0: every start costs the
    // same, its cheapest fragment being the first single sample (60 * 60).
    // Each pulse takes the lowest start its successor allows.
    Instance in = defaultInstance();
    std::fill(in.series->lpNoisyData.begin(), in.series->lpNoisyData.end(), 0);
    in.candidates = {1};
    in.level = 0;
    KnownRun r = testing::runProgramme(kFast, in, 1, 18);
    ASSERT_EQ(r.series.wFoundQuantity, 18);
    EXPECT_EQ(r.chains->distance[0], 18 * 3600);
    EXPECT_EQ(r.series.lpFoundCutFrom[5], 0);
    EXPECT_EQ(r.series.lpFoundCutTo[5], 0);
    // The end is the lowest start of the last window; each earlier pulse is
    // then the lowest start within Tmax of the next that stays in its window.
    EXPECT_EQ(r.series.lpFoundPositions[17], std::max<int>(in.series->lpWindowFrom[17], 0));
    for (int k = 16; k >= 0; --k) {
        const int lowest = std::max<int>(in.series->lpWindowFrom[k], r.series.lpFoundPositions[k + 1] - in.Tmax);
        EXPECT_EQ(r.series.lpFoundPositions[k], lowest) << k;
    }
}

} // namespace
} // namespace halvern
