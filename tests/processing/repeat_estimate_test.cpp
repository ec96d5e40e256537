/*
 * Tests getPulseEstAsRepeats. It is compared with the reference version on random tuple series and
 * must match it on result, messages, found fields and chains record. Further tests check the exact
 * message text and that a long text is shown whole. Others check that a one-member tuple behaves
 * as known-pulse detection and that members with equal data alternate in tuple order. They also
 * check that each pulse carries the fit from its rotated member list, that the least cost equals
 * an exhaustive search on tiny series, and that empty or foreign tuples are handled.
 */
#include "processing/programmes/repeat_estimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "processing/programmes/known_detection.h"
#include "reference/literal_repeat_estimate.h"
#include "tests/processing/tuple_exhaustive.h"
#include "tests/processing/tuple_instances.h"

namespace halvern {
namespace {

using testing::pick;
using testing::RecordingWindow;
using testing::TupleInstance;

// Fits the estimate to the signature runTuples calls; the trailing trace flag is not read.
int estimate(platform::MessageSink& w, const TupleInstance& in, ChainsHeader* chains, SeriesHeader& series,
             std::uint32_t&) {
    return getPulseEstAsRepeats(w, in.etalons, in.candidates, in.tuple, in.Tmin, in.Tmax, in.level, chains, series);
}

int literalEstimate(platform::MessageSink& w, const TupleInstance& in, ChainsHeader* chains, SeriesHeader& series,
                    std::uint32_t&) {
    return reference::getPulseEstAsRepeats(w, in.etalons, in.candidates, in.tuple, in.Tmin, in.Tmax, in.level, chains,
                                           series);
}

// A series with the given tuple placed back to back, candidates 1 and 5 and level 75; a failed
// synthesis fails the test but the instance is still returned.
TupleInstance instance(std::mt19937& rng, const testing::Settings& s, std::vector<std::int32_t> tuple) {
    TupleInstance in;
    EXPECT_TRUE(testing::synthesise(s, rng, in, testing::PlacedTuple{tuple, SubsetComplete}));
    in.candidates = {1, 5};
    in.level = 75;
    return in;
}

// A small tuple series with an empty tuple, one of 1, 2 or 3 members, or one
// up to the pulse count or beyond it, placed back to back, shifted or at
// random; now and then loud etalons, flat samples or two members alike.
TupleInstance randomInstance(std::mt19937& rng, int trial) {
    // Settings are redrawn until synthesis succeeds, so every returned instance has a series.
    for (;;) {
        const testing::Settings s = testing::smallSettings(rng);
        // The fifth size asks for up to two members more than there are pulses; the last, 0, is
        // synthesised with a one-member tuple and cleared afterwards.
        const int sizes[] = {1, 2, 3, pick(rng, 1, s.M), s.M + pick(rng, 0, 2), 0};
        const int size = sizes[trial % 6];
        const std::uint16_t modes[] = {SubsetComplete, SubsetShiftedComplete, SubsetSingleRandom};
        TupleInstance in;
        if (!testing::synthesise(s, rng, in,
                                 testing::PlacedTuple{testing::randomTuple(rng, std::max(size, 1)), modes[trial % 3]}))
            continue;
        if (size == 0) in.tuple.clear();
        if (trial % 9 == 4) testing::makeLoudEtalons(rng, in.etalons);
        if (trial % 7 == 3) testing::replaceSamples(testing::Samples::FlatZero, rng, in);
        // Gives the last member the samples of the first, so two members tie; with a single member
        // the etalon is copied onto itself.
        if (trial % 5 == 1 && !in.tuple.empty())
            in.etalons[in.tuple.back() - 1].lpData = in.etalons[in.tuple[0] - 1].lpData;
        in.candidates = testing::randomCandidates(rng);
        in.level = testing::randomLevel(rng);
        if (trial % 8 == 7) in.Tmin = static_cast<std::uint16_t>(in.Tmin + 1); // some runs then find nothing
        return in;
    }
}

// Slot counts of 0, 3 and 10 rotate with the trial, so the chains record is both absent and of
// differing sizes.
TEST(RepeatEstimate, FastMatchesLiteralOnRandomInstances) {
    std::mt19937 rng(31);
    const int trials = 300;
    int found = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const TupleInstance in = randomInstance(rng, trial);
        const std::uint16_t slots = trial % 5 == 0 ? 0 : trial % 5 == 1 ? 3 : 10;
        const std::uint16_t M = in.series->wImpulseQuantity;
        const testing::ProgrammeRun<int> fast = testing::runTuples(estimate, in, slots, M);
        const testing::ProgrammeRun<int> literal = testing::runTuples(literalEstimate, in, slots, M);
        ASSERT_EQ(testing::runsDifference(fast, literal), "") << "trial " << trial;
        found += fast.series.wFoundQuantity > 0;
    }
    // More than half of the trials, but not all of them, must find pulses, so both the found and
    // the nothing-found paths are compared.
    EXPECT_GT(found, trials / 2);
    EXPECT_LT(found, trials);
}

// With 2 pulses and subset 4, 7, 9, the text lists the members less one (3 6 8) twice. It then
// gives each pulse's rotated order (pulse 2 starts at 7) and the candidates once per pulse.
TEST(RepeatEstimate, TextListsTupleSubsetOrdersAndCandidates) {
    SeriesHeader series;
    series.wImpulseQuantity = 2;
    series.lpSubset = {4, 7, 9, 0};
    series.wSubsetSize = 3;
    const std::int32_t tuple[] = {4, 7, 9};
    const std::uint16_t candidates[] = {1, 5};
    EXPECT_EQ(repeatEstimateText(tuple, candidates, series), "Tuples subset [3]:\n 3  6  8 \n\n"
                                                             "Selected subset list [3]:\n 3  6  8 \n"
                                                             " 1:  4  7  9 \n 2:  7  9  4 \n"
                                                             " 1:  1  5 \n 2:  1  5 \n");
}

// Thirty pulses and twenty candidates make a text of over 1500 characters, which must appear in
// one message and not be cut.
TEST(RepeatEstimate, LongTextIsShownWhole) {
    std::mt19937 rng(2);
    testing::Settings s;
    s.M = 30;
    TupleInstance in = instance(rng, s, {3, 5, 7, 9, 11});
    in.candidates.clear();
    std::string candidateLine = " 30: ";
    for (std::uint16_t n = 1; n <= 20; ++n) {
        in.candidates.push_back(n);
        candidateLine.append(" ").append(std::to_string(n)).append(" ");
    }
    const testing::ProgrammeRun<int> r = testing::runTuples(estimate, in, 10, 30);
    ASSERT_EQ(r.boxes.size(), 1u);
    const std::string& text = r.boxes[0].text;
    EXPECT_GT(text.size(), 1500u);
    // One header line, the member line and a blank line, the second header, the subset line, then
    // 30 order lines and 30 candidate lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 2 + 1 + 1 + 30 + 30);
    EXPECT_TRUE(text.ends_with(candidateLine + "\n"));
    EXPECT_EQ(r.boxes[0].caption, "getPulseEstAsRepeats");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.series.wFoundQuantity, 30);
}

// A tuple of one member must leave the same found fields and chains record as detectKnownPulses
// run with that member as the only candidate on a fresh 10-slot record.
TEST(RepeatEstimate, OneMemberIsDetectionWithThatCandidate) {
    std::mt19937 rng(4);
    for (int trial = 0; trial < 30; ++trial) {
        const testing::Settings s = testing::smallSettings(rng);
        TupleInstance in = instance(rng, s, {pick(rng, 1, 20)});
        in.level = testing::randomLevel(rng);
        const testing::ProgrammeRun<int> r = testing::runTuples(estimate, in, 10, s.M);
        SeriesHeader series = *in.series;
        RecordingWindow window;
        std::unique_ptr<ChainsHeader> chains;
        getChainsHeader(window, 10, s.M, chains);
        const std::uint16_t candidate[] = {static_cast<std::uint16_t>(in.tuple[0])};
        detectKnownPulses(window, in.etalons, candidate, in.Tmin, in.Tmax, in.level, chains.get(), series);
        EXPECT_EQ(testing::foundDifference(r.series, series), "") << trial;
        EXPECT_EQ(testing::chainsDifference(*r.chains, *chains), "") << trial;
    }
}

// Etalon 12 gets the samples of etalon 6, so both fit every start equally. Pulse k tries members
// from k mod 2 on, so the tie goes to 6 at even pulses and 12 at odd ones.
TEST(RepeatEstimate, EqualMembersAlternateInTupleOrder) {
    std::mt19937 rng(8);
    testing::Settings s;
    s.N = 600;
    s.M = 10;
    TupleInstance in = instance(rng, s, {6, 12});
    in.etalons[11].lpData = in.etalons[5].lpData;
    const testing::ProgrammeRun<int> r = testing::runTuples(estimate, in, 10, 30);
    ASSERT_EQ(r.series.wFoundQuantity, 10);
    for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(r.series.lpFoundEtalons[k], k % 2 ? 12 : 6) << k;
}

// The kept placement costs the least over every placement when pulse b may be
// any member, and each pulse carries the fit that trying the members from
// member b mod n on gives at its start.
TEST(RepeatEstimate, KeepsTheLeastCostAndTheRotatedFitOfEveryPulse) {
    std::mt19937 rng(13);
    for (int trial = 0; trial < 200; ++trial) {
        // Tiny settings alternate with small ones; only tiny ones also run the exhaustive search
        // below.
        const bool tiny = trial % 2 == 0;
        const testing::Settings s = tiny ? testing::tinySettings(rng) : testing::smallSettings(rng);
        TupleInstance in = instance(rng, s, testing::randomTuple(rng, pick(rng, 1, std::min<int>(s.M + 2, 6))));
        in.level = testing::randomLevel(rng);
        if (trial % 5 == 1) in.etalons[1].lpData = in.etalons[0].lpData; // ties between members
        const testing::ProgrammeRun<int> r = testing::runTuples(estimate, in, 10, s.M);
        const std::span<const std::int16_t> x(in.series->lpNoisyData.data(), s.N);
        const std::size_t n = in.tuple.size();
        std::vector<EnergyRow> rows;
        for (std::int32_t e : in.tuple)
            rows.push_back(reference::energyRow({in.etalons[e - 1].lpData.data(), s.L}, in.level));
        // For each found pulse b, the members are rotated to start at b mod n, and the reference
        // local fit at the found start must give the same etalon and cut.
        for (std::size_t b = 0; b < r.series.wFoundQuantity; ++b) {
            std::vector<std::uint16_t> list;
            std::vector<EnergyRow> listRows;
            for (std::size_t i = 0; i < n; ++i) {
                list.push_back(static_cast<std::uint16_t>(in.tuple[(b + i) % n]));
                listRows.push_back(rows[(b + i) % n]);
            }
            const reference::LocalFit fit = reference::localBestFit(
                in.etalons, list, listRows, x, static_cast<std::size_t>(r.series.lpFoundPositions[b]), s.L);
            EXPECT_EQ(r.series.lpFoundEtalons[b], list[fit.etalon]) << trial << " pulse " << b;
            EXPECT_EQ(r.series.lpFoundCutFrom[b], fit.from) << trial;
            EXPECT_EQ(r.series.lpFoundCutTo[b], fit.to) << trial;
        }
        // The exhaustive search grows quickly with the series, so it runs only on tiny settings.
        if (!tiny) continue;
        std::vector<std::vector<std::int64_t>> fits;
        for (std::int32_t e : in.tuple)
            fits.push_back(testing::literalFits(in.etalons, static_cast<std::uint16_t>(e), in.level, x, s.L));
        testing::PlacementRules rules{s.N, s.L, s.Tmin, s.Tmax, s.M, 999999, 9999999};
        // The cost ignores the pulse index and takes each start's least fit over all members, so
        // any member may serve at any pulse.
        const auto least = testing::ExhaustivePlacements(rules, [&](std::size_t, std::int64_t t) {
                               std::int64_t best = fits[0][t];
                               for (const auto& f : fits) best = std::min(best, f[t]);
                               return best;
                           }).least();
        // The estimate finds pulses exactly when some admissible placement exists, and the first
        // chain's distance is then the least total.
        ASSERT_EQ(r.series.wFoundQuantity > 0, least.has_value()) << trial;
        if (least) {
            EXPECT_EQ(r.chains->distance[0], *least) << trial;
        }
    }
}

// An empty tuple still yields result 1 with one message, but finds no pulse and ranks no chain.
TEST(RepeatEstimate, EmptyTupleFindsNothingAndAStrangerIsRefused) {
    std::mt19937 rng(9);
    testing::Settings s;
    s.N = 600;
    s.M = 10;
    TupleInstance in = instance(rng, s, {2});
    in.tuple.clear();
    testing::ProgrammeRun<int> r = testing::runTuples(estimate, in, 10, 30);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.series.wFoundQuantity, 0);
    EXPECT_EQ(r.chains->wPretenders, 0);
    // Member 22 is refused with result 0 and its own message, and the found fields stay as the
    // instance made them.
    in.tuple = {3, 22};
    r = testing::runTuples(estimate, in, 10, 30);
    EXPECT_EQ(r.result, 0);
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, "Etalon 22 is not in the alphabet.");
    EXPECT_EQ(testing::foundDifference(r.series, *in.series), "");
}

} // namespace
} // namespace halvern
