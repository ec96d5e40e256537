/*
 * Runs the fast recognizeKnownPulses against the literal reference version and checks it against
 * fixed expectations. Random small instances and start-up sized ones go through both programmes,
 * and the harness must report no difference. The fixed cases on one start-up instance check
 * several rules: chains ranked by cost, ties won by the earlier candidate, nothing-found runs
 * returning -1, and refused inputs leaving the records alone, both with and without a chains
 * record. Every fixed case runs through the local run helper, which defaults to 10 chain slots and
 * rows of 30.
 */
#include "processing/programmes/known_recognition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "reference/literal_known_recognition.h"
#include "tests/processing/programme_runs.h"

namespace halvern {
namespace {

using testing::Instance;
using RecognitionRun = testing::ProgrammeRun<int>;

// Both forms share one Programme signature, so every check can run either one through the same
// harness.
const testing::Programme<int> kFast = recognizeKnownPulses;
const testing::Programme<int> kLiteral = reference::recognizeKnownPulses;

// slots and rowLength give the chains record its shape; a slots value of 0 runs without a chains
// record.
RecognitionRun run(const testing::Programme<int>& recognize, const Instance& in, std::uint16_t slots = 10,
                   std::uint16_t rowLength = 30) {
    return testing::runProgramme(recognize, in, slots, rowLength);
}

TEST(KnownRecognition, FastMatchesLiteralOnSmallRandomInstances) {
    std::mt19937 rng(51);
    int recognised = 0, none = 0;
    // Each trial counts as recognised when the fast result is positive, so that both outcomes can
    // be shown to occur.
    for (int trial = 0; trial < 400; ++trial) {
        Instance in = testing::randomSmallInstance(rng, trial);
        ASSERT_TRUE(in.series) << trial;
        const std::uint16_t M = in.series->wImpulseQuantity;
        // Sometimes bounds other than the stored windows', so that traces break and penalties enter.
        if (trial % 6 == 5) {
            // Tmin rises by 1 to 3 and Tmax falls by 0 to 2 on every sixth trial.
            in.Tmin = static_cast<std::uint16_t>(in.Tmin + std::uniform_int_distribution<int>(1, 3)(rng));
            in.Tmax = static_cast<std::uint16_t>(in.Tmax - std::uniform_int_distribution<int>(0, 2)(rng));
        }
        // Every tenth trial runs without a chains record; the others get 1 to 12 slots, e.g. trial
        // 11 gets 1 + 11 % 12 = 12. On every third trial the rows hold half the pulse count.
        const std::uint16_t slots = trial % 10 == 0 ? 0 : static_cast<std::uint16_t>(1 + trial % 12);
        const auto rowLength = static_cast<std::uint16_t>(trial % 3 == 0 ? M / 2 : M);
        RecognitionRun fast;
        ASSERT_EQ(testing::runDifference(kFast, kLiteral, in, slots, rowLength, &fast), "") << "trial " << trial;
        ++(fast.result > 0 ? recognised : none);
    }
    EXPECT_GT(recognised, 150);
    EXPECT_GT(none, 20);
}

TEST(KnownRecognition, FastMatchesLiteralAtTheStartUpSize) {
    std::mt19937 rng(7);
    for (const std::uint16_t level : {100, 75}) {
        // The making level and the search level are the same here.
        const Instance in = testing::startUpInstance(rng, level, level);
        ASSERT_EQ(testing::runDifference(kFast, kLiteral, in, 10, 30), "") << "level " << in.level;
    }
}

// A series with every pulse at a known place, for the fixed cases below.
Instance defaultInstance() {
    std::mt19937 rng(1);
    return testing::startUpInstance(rng, 75, 75);
}

TEST(KnownRecognition, ChainsRankEveryCandidateAndOnlyLeadersCarryStarts) {
    Instance in = defaultInstance();
    // Each candidate's cost, from a run with it alone.
    std::vector<std::pair<std::int32_t, std::uint16_t>> costs;
    // Each candidate alone, with one slot and rows of 18, must be the result and fill every pulse
    // of its chain; its chain distance is recorded as its cost.
    for (std::uint16_t c = 1; c <= 20; ++c) {
        Instance one = defaultInstance();
        one.candidates = {c};
        const RecognitionRun r = run(kFast, one, 1, 18);
        ASSERT_EQ(r.result, c);
        ASSERT_EQ(r.chains->wPretenders, 1);
        for (int k = 0; k < 18; ++k) EXPECT_EQ(r.chains->pulsesList[0][k], c);
        costs.emplace_back(r.chains->distance[0], c);
    }
    // stable_sort keeps equal costs in candidate order 1 to 20, which matches the rule that the
    // earlier of equal candidates ranks first.
    std::stable_sort(costs.begin(), costs.end(), [](auto a, auto b) { return a.first < b.first; });
    for (const auto* recognize : {&kFast, &kLiteral}) {
        const RecognitionRun r = run(*recognize, in, 10, 30);
        ASSERT_EQ(r.result, costs[0].second);
        // With every candidate searched and 10 slots, the ten cheapest fill the slots in cost
        // order, each with its lone-run cost.
        ASSERT_EQ(r.chains->wPretenders, 10);
        EXPECT_EQ(r.chains->wQuanPulses, 18);
        EXPECT_EQ(r.chains->wSeekingPulsesQuantity, 18);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(r.chains->distance[i], costs[i].first) << i;
            EXPECT_EQ(r.chains->lengths[i], 18);
            EXPECT_EQ(r.chains->pulsesList[i][0], costs[i].second) << i;
        }
        // Chain 0 is the found placement; every found etalon is the result.
        ASSERT_EQ(r.series.wFoundQuantity, 18);
        for (int k = 0; k < 18; ++k) {
            EXPECT_EQ(r.series.lpFoundEtalons[k], r.result);
            EXPECT_EQ(r.series.lpFoundPositions[k], r.chains->positions[0][k]);
            EXPECT_EQ(r.series.lpFoundCutFrom[k], r.chains->cutFrom[0][k]);
            EXPECT_EQ(r.series.lpFoundCutTo[k], r.chains->cutTo[0][k]);
        }
        // A candidate carries starts only if it was strictly cheaper than every
        // candidate before it in the list.
        for (int i = 0; i < 10; ++i) {
            const std::uint16_t c = costs[i].second;
            // before ends as the least cost among candidates numbered below c; candidate 1 keeps
            // the starting value.
            std::int32_t before = 9999999;
            for (const auto& [cost, other] : costs)
                if (other < c) before = std::min(before, cost);
            const bool zero = std::all_of(r.chains->positions[i].begin(), r.chains->positions[i].begin() + 18,
                                          [](std::int16_t p) { return p == 0; });
            // Positions stay all zero exactly when the candidate was not strictly cheaper than
            // every lower-numbered one.
            EXPECT_EQ(zero, !(costs[i].first < before)) << i;
        }
    }
}

TEST(KnownRecognition, EqualCandidatesGoToTheFirst) {
    Instance in = defaultInstance();
    // Etalon 9 gets etalon 5's samples, so both cost the same; 9 comes first in the list and must
    // win, while 5's chain keeps no starts because it is not strictly cheaper.
    in.etalons[8].lpData = in.etalons[4].lpData;
    in.candidates = {9, 5};
    for (const auto* recognize : {&kFast, &kLiteral}) {
        const RecognitionRun r = run(*recognize, in);
        EXPECT_EQ(r.result, 9);
        ASSERT_EQ(r.chains->wPretenders, 2);
        EXPECT_EQ(r.chains->distance[0], r.chains->distance[1]);
        EXPECT_EQ(r.chains->pulsesList[1][0], 5);
        EXPECT_TRUE(std::all_of(r.chains->positions[1].begin(), r.chains->positions[1].begin() + 18,
                                [](std::int16_t p) { return p == 0; }));
    }
}

// Each case leaves no candidate a placement: the result is -1 with no
// message, no chain is stored and no pulse found, and the found arrays keep
// what they held.
TEST(KnownRecognition, NothingFoundPaths) {
    const std::vector<std::pair<const char*, std::function<void(Instance&)>>> cases = {
        {"no pulses", [](Instance& in) { in.series->wImpulseQuantity = 0; }},
        {"no candidates", [](Instance& in) { in.candidates.clear(); }},
        {"series shorter than one pulse", [](Instance& in) { in.series->dwSeriesSize = 10; }},
        {"empty last window", [](Instance& in) { in.series->lpWindowFrom[17] = 1190; }},
        {"no predecessor in reach", [](Instance& in) { in.Tmax = static_cast<std::uint16_t>(in.Tmin - 1); }},
    };
    for (const auto& [what, breakIt] : cases) {
        Instance in = defaultInstance();
        // Two candidates, so the failure must hold for each of them, not just one.
        in.candidates = {4, 9};
        // The found arrays are filled with 77 and the count is set to 5, so that a run which
        // leaves them untouched can be told apart from one that clears them.
        std::fill(in.series->lpFoundPositions.begin(), in.series->lpFoundPositions.end(), 77);
        in.series->wFoundQuantity = 5;
        breakIt(in);
        for (const auto* recognize : {&kFast, &kLiteral}) {
            EXPECT_EQ(testing::nothingFoundDifference(run(*recognize, in), in, -1), "") << what;
        }
    }
}

TEST(KnownRecognition, RefusedInputsLeaveTheRecordsAlone) {
    const std::vector<std::pair<const char*, std::function<void(Instance&)>>> cases = {
        {"etalon 0", [](Instance& in) { in.candidates.push_back(0); }},
        {"etalon 21",
         [](Instance& in) {
             // The bad member comes after a valid one, so the check must cover the whole list
             // before any search.
             in.candidates = {3, 21};
         }},
        {"short etalon", [](Instance& in) { in.etalons[2].lpData.resize(5), in.etalons[2].wSize = 5; }},
        {"series longer than its samples", [](Instance& in) { in.series->dwSeriesSize = 5000; }},
        {"more pulses than the record holds", [](Instance& in) { in.series->wImpulseQuantity = 31; }},
    };
    for (const auto& [what, breakIt] : cases) {
        Instance in = defaultInstance();
        breakIt(in);
        for (const std::uint16_t slots : {10, 0}) { // with and without a chains record
            for (const auto* recognize : {&kFast, &kLiteral}) {
                const RecognitionRun r = run(*recognize, in, slots, 30);
                // A refusal expects result -1, the programme name between spaces as the caption,
                // and records shaped by the same slots and rows.
                EXPECT_EQ(testing::refusalDifference(r, in, " recognizeKnownPulses ", -1, slots, 30), "") << what;
            }
        }
    }
}

} // namespace
} // namespace halvern
