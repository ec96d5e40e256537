/*
 * Checks recognizeUnknownPulses by running the fast and the literal builds side by side on random,
 * start-up-sized and hand-shaped instances. A brute force over every admissible count, taken one
 * candidate at a time, fixes the expected winner and its least cost. The chains record must rank
 * every (candidate, end) pair against the others, and one candidate alone must find what
 * detectUnknownPulses finds. Further cases pin down ties, a best cost of exactly 9999999, stale
 * slots, paths that find nothing, and refused inputs that must leave both records untouched.
 */
#include "processing/programmes/unknown_recognition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <tuple>
#include <vector>

#include "processing/programmes/unknown_detection.h"
#include "reference/literal_unknown_recognition.h"
#include "tests/processing/exhaustive_search.h"
#include "tests/processing/programme_runs.h"
#include "tests/processing/unknown_instances.h"

namespace halvern {
namespace {

using testing::Instance;
using testing::Settings;
using RecognitionRun = testing::ProgrammeRun<std::uint16_t>;

// Every test runs both builds, so the fast and literal versions share each expectation.
const testing::Programme<std::uint16_t> kFast = recognizeUnknownPulses;
const testing::Programme<std::uint16_t> kLiteral = reference::recognizeUnknownPulses;

// By default there are 10 chain slots with rows of 30 pulses, which is enough for the start-up
// instances' chains.
RecognitionRun run(const testing::Programme<std::uint16_t>& recognize, const Instance& in, std::uint16_t slots = 10,
                   std::uint16_t rowLength = 30) {
    return testing::runProgramme(recognize, in, slots, rowLength);
}

TEST(UnknownRecognition, FastMatchesLiteralOnSmallRandomInstances) {
    std::mt19937 rng(61);
    int recognised = 0, none = 0;
    for (int trial = 0; trial < 300; ++trial) {
        Instance in = testing::randomSmallInstance(rng, trial);
        ASSERT_TRUE(in.series) << trial;
        SeriesHeader& series = *in.series;
        // Case 0 pins the range to the true count, case 1 puts the true count below the range, and
        // case 2 narrows the distance bounds; the other five of every eight trials keep the
        // instance's own assumptions.
        switch (trial % 8) { // what the processing assumes about the count
        case 0: series.wMinPulses = series.wMaxPulses = series.wImpulseQuantity; break;
        case 1: series.wMinPulses = static_cast<std::uint16_t>(series.wImpulseQuantity + 1); break;
        case 2: in.Tmin = static_cast<std::uint16_t>(in.Tmin + 2); break;
        default: break;
        }
        // The record keeps stale rows and costs, which must stay the same in both.
        const auto slots = static_cast<std::uint16_t>(1 + trial % 12);
        // Every third trial uses rows of one pulse, shorter than most chains, so that rows must
        // widen. The other trials leave two entries past the longest admissible chain, where stale
        // values must agree between the builds.
        const auto rowLength = static_cast<std::uint16_t>(trial % 3 == 0 ? 1 : series.wMaxPulses + 2);
        RecognitionRun fast;
        ASSERT_EQ(testing::runDifference(kFast, kLiteral, in, slots, rowLength, &fast), "") << "trial " << trial;
        // Trials are tallied by outcome so that the final checks can prove both a recognition and
        // no result occur often.
        ++(fast.result != kNoEtalon ? recognised : none);
    }
    EXPECT_GT(recognised, 100);
    EXPECT_GT(none, 20);
}

TEST(UnknownRecognition, FastMatchesLiteralAtTheStartUpSize) {
    std::mt19937 rng(8);
    for (const std::uint16_t level : {100, 75}) {
        const Instance in = testing::startUpInstance(rng, level, level);
        ASSERT_EQ(testing::runDifference(kFast, kLiteral, in, 10, 30), "") << "level " << in.level;
    }
}

// Each candidate's brute-force least cost over every count is compared, and the literal build must
// pick the same winner and store that cost in slot 0.
TEST(UnknownRecognition, LiteralFindsTheCheapestCandidateOverEveryCount) {
    std::mt19937 rng(80);
    int checked = 0;
    for (int trial = 0; trial < 400; ++trial) {
        Instance in;
        if (!testing::tinyInstance(rng, trial, 3, in)) continue;
        std::int64_t least = testing::kNoPlacement;
        std::uint16_t winner = kNoEtalon;
        for (std::uint16_t c : in.candidates) {
            const std::uint16_t one[] = {c};
            const auto single = testing::leastSingleCosts(in.etalons, one, in.level, *in.series);
            const std::int64_t cost = testing::leastUnknownCount(single, *in.series, in.Tmin, in.Tmax);
            // Strict < keeps the earlier candidate when two costs tie, matching the recognition's
            // tie rule.
            if (cost < least) least = cost, winner = c;
        }
        const RecognitionRun literal = run(kLiteral, in, 3, in.series->wImpulseQuantity);
        // A least cost of 9999999 or more yields kNoEtalon, yet slot 0 still holds that cost and
        // the winner's number.
        ASSERT_EQ(literal.result, least < 9999999 ? winner : kNoEtalon) << trial;
        EXPECT_EQ(literal.chains->distance[0], least) << trial;
        EXPECT_EQ(literal.chains->pulsesList[0][0], winner) << trial;
        ++checked;
    }
    EXPECT_GT(checked, 150);
}

// This is the start-up series with three candidates, numbered 2, 7 and 13, in that order.
Instance defaultInstance() {
    std::mt19937 rng(1);
    Instance in = testing::startUpInstance(rng, 100, 100);
    in.candidates = {2, 7, 13};
    return in;
}

// The record ranks every (candidate, end) pair against the others: the same
// as merging each candidate's own ends, earlier candidates first on equal costs.
TEST(UnknownRecognition, ChainsOfEveryCandidateCompeteInOneRecord) {
    const Instance in = defaultInstance();
    // Each entry is a cost, the candidate, and the start of the chain's last pulse.
    std::vector<std::tuple<std::int32_t, std::uint16_t, std::int16_t>> ends; // cost, etalon, end start
    for (std::uint16_t c : in.candidates) {
        Instance one = defaultInstance();
        one.candidates = {c};
        // Given 200 slots, detection alone keeps all 162 ends of one candidate, so each
        // candidate's full ranking is collected.
        const testing::ProgrammeRun<std::int32_t> alone =
            testing::runProgramme<std::int32_t>(detectUnknownPulses, one, 200, 30);
        ASSERT_EQ(alone.chains->wPretenders, 162);
        for (int i = 0; i < 162; ++i)
            ends.emplace_back(alone.chains->distance[i], c, alone.chains->positions[i][alone.chains->lengths[i] - 1]);
    }
    // The stable sort orders by cost only, so equal costs keep candidate order 2, 7, 13 and,
    // within a candidate, detection's own order. The first 10 entries are what 10 slots must keep.
    std::stable_sort(ends.begin(), ends.end(), [](auto a, auto b) { return std::get<0>(a) < std::get<0>(b); });
    for (const auto* recognize : {&kFast, &kLiteral}) {
        const RecognitionRun r = run(*recognize, in);
        ASSERT_EQ(r.chains->wPretenders, 10);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(r.chains->distance[i], std::get<0>(ends[i])) << i;
            EXPECT_EQ(r.chains->pulsesList[i][0], std::get<1>(ends[i])) << i;
            EXPECT_EQ(r.chains->positions[i][r.chains->lengths[i] - 1], std::get<2>(ends[i])) << i;
        }
        EXPECT_EQ(r.result, std::get<1>(ends[0]));
        // wQuanPulses is set to the series' impulse count, while the seeking count and the found
        // pulses follow chain 0.
        EXPECT_EQ(r.chains->wQuanPulses, in.series->wImpulseQuantity);
        EXPECT_EQ(r.chains->wSeekingPulsesQuantity, r.chains->lengths[0]);
        ASSERT_EQ(r.series.wFoundQuantity, r.chains->lengths[0]);
        // Every found pulse carries the winning etalon and sits where chain 0 puts it.
        for (int k = 0; k < r.series.wFoundQuantity; ++k) {
            EXPECT_EQ(r.series.lpFoundEtalons[k], r.result);
            EXPECT_EQ(r.series.lpFoundPositions[k], r.chains->positions[0][k]);
        }
    }
}

// With a single candidate, recognition must return that candidate's number and write the same
// found pulses as detection.
TEST(UnknownRecognition, OneCandidateFindsWhatDetectionFinds) {
    Instance in = defaultInstance();
    in.candidates = {7};
    in.level = 75;
    const testing::ProgrammeRun<std::int32_t> detected =
        testing::runProgramme<std::int32_t>(detectUnknownPulses, in, 10, 30);
    for (const auto* recognize : {&kFast, &kLiteral}) {
        const RecognitionRun r = run(*recognize, in);
        EXPECT_EQ(r.result, 7);
        EXPECT_EQ(testing::foundDifference(r.series, detected.series), "");
    }
}

TEST(UnknownRecognition, EqualCandidatesGoToTheFirst) {
    Instance in = defaultInstance();
    // Index 10 is etalon 11 and index 3 is etalon 4, so the two candidates give identical costs
    // everywhere, and 11, listed first, must win.
    in.etalons[10].lpData = in.etalons[3].lpData;
    in.candidates = {11, 4};
    for (const auto* recognize : {&kFast, &kLiteral}) {
        const RecognitionRun r = run(*recognize, in, 400, 30);
        EXPECT_EQ(r.result, 11);
        // The 400 slots hold both candidates' 162 ends, making 324 chains.
        ASSERT_EQ(r.chains->wPretenders, 2 * 162);
        // Every cost comes twice, and candidate 11's chain stays ahead of 4's.
        int ahead = 0;
        for (int i = 0; i < r.chains->wPretenders; ++i) {
            const int etalon = r.chains->pulsesList[i][0];
            // The running balance of 11s minus 4s never going negative means each chain of 4 comes
            // after a chain of 11 with the same cost.
            ahead += etalon == 11 ? 1 : -1;
            EXPECT_GE(ahead, 0) << i;
            if (i > 0 && r.chains->distance[i - 1] == r.chains->distance[i]) {
                EXPECT_FALSE(r.chains->pulsesList[i - 1][0] == 4 && etalon == 11) << i;
            }
        }
    }
}

TEST(UnknownRecognition, BestEndOfExactlyTheLimitIsNoResultButStillRanked) {
    // In the one-sample instance every copy of etalon 5 costs exactly 9999999, so there is no
    // result, yet the found pulse is still written with etalon 5.
    const Instance in = testing::limitCostInstance(5);
    for (const auto* recognize : {&kFast, &kLiteral}) {
        const RecognitionRun r = run(*recognize, in);
        EXPECT_EQ(r.result, kNoEtalon);
        EXPECT_EQ(r.chains->distance[0], 9999999);
        ASSERT_EQ(r.series.wFoundQuantity, 1);
        EXPECT_EQ(r.series.lpFoundEtalons[0], 5);
    }
}

TEST(UnknownRecognition, KeepsTheRecordsStaleCostsAndRows) {
    // One admissible count of one pulse: 31 ends, in a record of 40 slots.
    Instance in = testing::onePulseInstance(2);
    in.candidates = {1};
    // This comparison record is built with the same 40 slots, rows of 3 and seed 1 as the run's
    // record.
    const auto stale = testing::staleChains(40, 3, 1);
    for (const auto* recognize : {&kFast, &kLiteral}) {
        const RecognitionRun r = run(*recognize, in, 40, 3);
        ASSERT_EQ(r.chains->wPretenders, 31);
        // Only 31 of the 40 slots receive a chain, and the costs in slots 31..39 must stay
        // untouched.
        for (int i = 31; i < 40; ++i) EXPECT_EQ(r.chains->distance[i], stale->distance[i]) << i;
        // Rows move between slots as chains are inserted, so each entry past a
        // chain's one pulse is some slot's stale entry, never a cleared one.
        std::vector<std::int16_t> staleEntries;
        // Entry 1 lies past every chain's single pulse, so it can only ever hold a stale value.
        for (const auto& row : stale->positions) staleEntries.push_back(row[1]);
        for (int i = 0; i < 31; ++i) {
            EXPECT_EQ(r.chains->lengths[i], 1);
            EXPECT_NE(std::find(staleEntries.begin(), staleEntries.end(), r.chains->positions[i][1]),
                      staleEntries.end())
                << i;
        }
    }
}

TEST(UnknownRecognition, NothingFoundPaths) {
    const std::vector<std::pair<const char*, std::function<void(Instance&)>>> cases = {
        {"no candidates", [](Instance& in) { in.candidates.clear(); }},
        {"no admissible count",
         [](Instance& in) { in.series->wMaxPulses = static_cast<std::uint16_t>(in.series->wMinPulses - 1); }},
        {"series shorter than one pulse", [](Instance& in) { in.series->dwSeriesSize = 3; }},
    };
    for (const auto& [what, breakIt] : cases) {
        Instance in = defaultInstance();
        // The found count is preset to 5 so that nothingFoundDifference can tell whether the run
        // changed it.
        in.series->wFoundQuantity = 5;
        breakIt(in);
        for (const auto* recognize : {&kFast, &kLiteral}) {
            const RecognitionRun r = run(*recognize, in);
            EXPECT_EQ(testing::nothingFoundDifference(r, in, kNoEtalon), "") << what;
            // Unlike detection, the record's pulse count is still set to the series' impulse count
            // even when nothing is found.
            EXPECT_EQ(r.chains->wQuanPulses, in.series->wImpulseQuantity) << what;
        }
    }
}

TEST(UnknownRecognition, RefusedInputsLeaveTheRecordsAlone) {
    // Candidate numbers must lie in 1..20, each etalon must be long enough, the series must fit
    // its samples, and the chains must fit rows of 30; each of these cases breaks one of those
    // rules.
    const std::vector<std::pair<const char*, std::function<void(Instance&)>>> cases = {
        {"etalon 0", [](Instance& in) { in.candidates = {0}; }},
        {"etalon 21", [](Instance& in) { in.candidates.push_back(21); }},
        {"short etalon", [](Instance& in) { in.etalons[6].lpData.resize(3), in.etalons[6].wSize = 3; }},
        {"series longer than its samples", [](Instance& in) { in.series->dwSeriesSize = 40000; }},
        {"chains longer than the record holds", [](Instance& in) { in.Tmin = 20; }},
    };
    for (const auto& [what, breakIt] : cases) {
        Instance in = defaultInstance();
        breakIt(in);
        // A slot count of 0 means runProgramme passes no chains record at all.
        for (const std::uint16_t slots : {10, 0}) { // also without a chains record
            for (const auto* recognize : {&kFast, &kLiteral}) {
                const RecognitionRun r = run(*recognize, in, slots, 30);
                // 0 is the result a refused call must return, together with a message naming
                // recognizeUnknownPulses.
                const std::uint16_t failure = 0;
                EXPECT_EQ(testing::refusalDifference(r, in, " recognizeUnknownPulses ", failure, slots, 30), "")
                    << what;
            }
        }
    }
}

} // namespace
} // namespace halvern
