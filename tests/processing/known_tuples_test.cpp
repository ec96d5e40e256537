/*
 * Checks four tuple programmes, detection and recognition, each in a fixed-count and an all-counts
 * form. Each fast form is compared with its literal reference on random instances, and its kept
 * cost is compared with an exhaustive least cost on tiny series. Fixed cases on a 600-sample,
 * 10-pulse series cover rotations, grouping, empty and refused inputs, and tie rules. detectWith
 * and recognizeWith adapt each programme's arguments from a TupleInstance to one TupleProgramme
 * signature. kProgrammes pairs every fast form with its literal one, and its flags tell the checks
 * which tuples and pulse counts apply.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "processing/programmes/known_detection.h"
#include "processing/programmes/known_tuple_detection.h"
#include "processing/programmes/known_tuple_recognition.h"
#include "reference/literal_known_tuples.h"
#include "tests/processing/tuple_exhaustive.h"
#include "tests/processing/tuple_instances.h"

namespace halvern {
namespace {

using testing::pick;
using testing::RecordingWindow;
using testing::TupleInstance;
using testing::TupleProgramme;

template <auto Detect>
int detectWith(platform::MessageSink& w, const TupleInstance& in, ChainsHeader* chains, SeriesHeader& series,
               std::uint32_t&) {
    return Detect(w, in.etalons, in.tuple, in.proceeding, in.Tmin, in.Tmax, in.level, chains, series);
}

template <auto Recognize>
int recognizeWith(platform::MessageSink& w, const TupleInstance& in, ChainsHeader* chains, SeriesHeader& series,
                  std::uint32_t&) {
    // Recognition takes the stored tuples in.reserve, their declared sizes in.sizes and the number
    // of stored tuples.
    return Recognize(w, in.etalons, in.sizes, in.reserve, static_cast<std::int32_t>(in.reserve.size()), in.proceeding,
                     in.Tmin, in.Tmax, in.level, chains, series);
}

struct Programme {
    const char* name;
    TupleProgramme fast, literal;
    // allCounts lets the pulse count range from wMinPulses to wMaxPulses; recognition means the
    // search runs over in.reserve rather than in.tuple.
    bool allCounts, recognition;
};

const Programme kProgrammes[] = {
    {"detectKnownTuples", detectWith<detectKnownTuples>, detectWith<reference::detectKnownTuples>, false, false},
    {"detectTuplesAllCounts", detectWith<detectTuplesAllCounts>, detectWith<reference::detectTuplesAllCounts>, true,
     false},
    {"recognizeKnownTuples", recognizeWith<recognizeKnownTuples>, recognizeWith<reference::recognizeKnownTuples>, false,
     true},
    {"recognizeTuplesAllCounts", recognizeWith<recognizeTuplesAllCounts>,
     recognizeWith<reference::recognizeTuplesAllCounts>, true, true},
};

const Programme& programme(const char* name) {
    for (const Programme& p : kProgrammes)
        if (std::string(p.name) == name) return p;
    // An unknown name throws invalid_argument, so a misspelt name in a test fails loudly.
    throw std::invalid_argument(name);
}

// A small tuple series with a tuple of 1, 2, 3 members, up to the pulse count
// or beyond it, placed back to back or shifted, and a reserve around it.
TupleInstance randomInstance(std::mt19937& rng, int trial, int maxTuple) {
    // Synthesis may fail for a drawn setting; the loop draws again until it succeeds.
    for (;;) {
        TupleInstance in;
        testing::Settings s = testing::smallSettings(rng);
        // The tuple size cycles with trial % 5 through 1, 2, 3, a random size up to M, and M to M
        // + 2, then is capped by maxTuple. For example, trial 4 with M = 6 draws 6 to 8 members,
        // which the all-counts forms cap to 4.
        const int sizes[] = {1, 2, 3, pick(rng, 1, s.M), s.M + pick(rng, 0, 2)};
        const int size = std::min(sizes[trial % 5], maxTuple);
        // The placement mode cycles with trial % 3.
        const std::uint16_t modes[] = {SubsetComplete, SubsetShiftedComplete, SubsetSingleRandom};
        if (!testing::synthesise(s, rng, in, testing::PlacedTuple{testing::randomTuple(rng, size), modes[trial % 3]}))
            continue;
        if (trial % 9 == 4) testing::makeLoudEtalons(rng, in.etalons);
        if (trial % 7 == 3) testing::replaceSamples(testing::Samples::FlatZero, rng, in);
        in.level = testing::randomLevel(rng);
        // Every fourth trial uses proceeding 1, which tries only the tuple's first rotation.
        in.proceeding = static_cast<std::uint16_t>(trial % 4 == 0 ? 1 : 2);
        testing::randomReserve(rng, in.tuple, maxTuple, in);
        if (trial % 8 == 7) in.Tmin = static_cast<std::uint16_t>(in.Tmin + 1); // some runs then find nothing
        return in;
    }
}

TEST(KnownTuples, FastMatchesLiteralOnRandomInstances) {
    for (const Programme& p : kProgrammes) {
        // The all-counts forms use their own seed and fewer trials, since each of them searches a
        // range of counts.
        std::mt19937 rng(p.allCounts ? 211 : 101);
        const int trials = p.allCounts ? 150 : 300;
        int found = 0;
        for (int trial = 0; trial < trials; ++trial) {
            const TupleInstance in = randomInstance(rng, trial, p.allCounts ? 4 : 40);
            // The chains record cycles between no slots, 3 and 10, and its rows hold the series'
            // largest pulse count.
            const std::uint16_t slots = trial % 5 == 0 ? 0 : trial % 5 == 1 ? 3 : 10;
            const testing::ProgrammeRun<int> fast = testing::runTuples(p.fast, in, slots, in.series->wMaxPulses);
            const testing::ProgrammeRun<int> literal = testing::runTuples(p.literal, in, slots, in.series->wMaxPulses);
            ASSERT_EQ(testing::runsDifference(fast, literal), "") << p.name << " trial " << trial;
            found += fast.series.wFoundQuantity > 0;
        }
        // More than half of the trials must find a placement and at least one must not, so both
        // paths are exercised.
        EXPECT_GT(found, trials / 2) << p.name;
        EXPECT_LT(found, trials) << p.name;
    }
}

// Tiny series: the cost of the kept placement is the least over every
// placement, rotation (phase), tuple and, for the all-counts forms, count.
TEST(KnownTuples, KeepTheLeastCostOfEveryPlacementOnTinySeries) {
    std::mt19937 rng(7);
    int checked = 0;
    // Only instances that synthesise count toward the 120 checked; the others are skipped.
    for (int trial = 0; checked < 120; ++trial) {
        const testing::Settings s = testing::tinySettings(rng);
        const PulseCountBounds b = testing::countBounds(s);
        TupleInstance in;
        if (!testing::synthesise(s, rng, in,
                                 testing::PlacedTuple{testing::randomTuple(rng, pick(rng, 1, 3)), SubsetComplete}))
            continue;
        in.level = static_cast<std::uint16_t>(trial % 2 ? 75 : 100);
        in.proceeding = static_cast<std::uint16_t>(trial % 3 == 0 ? 1 : 2);
        testing::randomReserve(rng, in.tuple, 3, in);
        const std::span<const std::int16_t> x(in.series->lpNoisyData.data(), s.N);
        for (const Programme& p : kProgrammes) {
            // Recognition forms take the least cost over every stored tuple, and detection forms
            // over their one tuple.
            const auto tuples = p.recognition ? in.reserve : std::vector<std::vector<std::int32_t>>{in.tuple};
            std::optional<std::int64_t> least;
            for (const auto& tuple : tuples) {
                std::vector<std::vector<std::int64_t>> fits;
                for (std::int32_t e : tuple)
                    fits.push_back(testing::literalFits(in.etalons, static_cast<std::uint16_t>(e), in.level, x, s.L));
                // proceeding 1 tries rotation 0 only, otherwise one rotation per member; an empty
                // tuple has none, so least stays empty.
                const std::size_t rotations = tuple.empty() ? 0 : in.proceeding == 1 ? 1 : tuple.size();
                // Fixed-count forms place exactly M pulses; all-counts forms try every count in
                // the series' bounds.
                for (std::size_t j = p.allCounts ? b.wMinPulses : s.M; j <= (p.allCounts ? b.wMaxPulses : s.M); ++j) {
                    for (std::size_t r = 0; r < rotations; ++r) {
                        testing::PlacementRules rules{s.N, s.L, s.Tmin, s.Tmax, j, 999999, 9999999};
                        testing::ExhaustivePlacements all(
                            rules, [&](std::size_t k, std::int64_t t) { return fits[(k + r) % tuple.size()][t]; });
                        const auto cost = all.least();
                        if (cost && (!least || *cost < *least)) least = cost;
                    }
                }
            }
            const testing::ProgrammeRun<int> fast = testing::runTuples(p.fast, in, 10, b.wMaxPulses);
            // The fast form must find something exactly when some placement exists, and its best
            // chain must cost the exhaustive least.
            ASSERT_EQ(fast.series.wFoundQuantity > 0, least.has_value()) << p.name << " trial " << trial;
            if (least) {
                EXPECT_EQ(fast.chains->distance[0], *least) << p.name << " trial " << trial;
            }
        }
        ++checked;
    }
}

// The tuple is placed with the given mode at level 100; each caller adjusts proceeding and level.
TupleInstance defaultInstance(std::vector<std::int32_t> tuple, std::uint16_t mode = SubsetComplete) {
    std::mt19937 rng(5);
    testing::Settings s;
    s.N = 600;
    s.M = 10;
    TupleInstance in;
    EXPECT_TRUE(testing::synthesise(s, rng, in, testing::PlacedTuple{tuple, mode}));
    in.level = 100;
    return in;
}

TEST(KnownTuples, ProceedingCompleteTriesOnlyTheFirstMember) {
    TupleInstance in = defaultInstance({3, 7, 9}, SubsetShiftedComplete);
    // With proceeding 1 only the rotation starting at member 3 is tried, so there is one chain. 10
    // pulses in groups of 3 make 4 groups (3 + 3 + 3 + 1), and the first group ends at pulse 3.
    in.proceeding = 1;
    const testing::ProgrammeRun<int> r = testing::runTuples(programme("detectKnownTuples").fast, in, 10, 30);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.chains->wPretenders, 1);
    EXPECT_EQ(r.series.wFoundQuantity, 10);
    EXPECT_EQ(r.series.lpFoundEtalons[0], 3);
    EXPECT_EQ(r.series.wTupleGroups, 4);
    EXPECT_EQ(r.series.lpGroupLast[0], 3);
    // With proceeding 2 each of the 3 rotations gives a chain.
    in.proceeding = 2;
    EXPECT_EQ(testing::runTuples(programme("detectKnownTuples").fast, in, 10, 30).chains->wPretenders, 3);
}

TEST(KnownTuples, EqualRotationsKeepTheEarlierOne) {
    // Both members are the same etalon: every rotation costs the same.
    TupleInstance in = defaultInstance({5, 5});
    const testing::ProgrammeRun<int> r = testing::runTuples(programme("detectKnownTuples").fast, in, 10, 30);
    ASSERT_EQ(r.chains->wPretenders, 2);
    EXPECT_EQ(r.chains->distance[0], r.chains->distance[1]);
    EXPECT_EQ(r.series.lpGroupLast[0], 2); // rotation 0: [1, 2], [3, 4], ...
    EXPECT_EQ(r.series.wTupleGroups, 5);
}

TEST(KnownTuples, OneMemberTupleIsDetectionWithThatCandidate) {
    TupleInstance in = defaultInstance({4});
    in.level = 75;
    const testing::ProgrammeRun<int> tuples = testing::runTuples(programme("detectKnownTuples").fast, in, 10, 30);
    SeriesHeader series = *in.series;
    RecordingWindow window;
    const std::uint16_t candidate[] = {4};
    // Plain detection of candidate 4, without a chains record, gives the reference found record.
    // Its group fields are taken from the tuple run, so that only the placement is compared.
    detectKnownPulses(window, in.etalons, candidate, in.Tmin, in.Tmax, in.level, nullptr, series);
    EXPECT_EQ(testing::foundDifference(tuples.series,
                                       [&] {
                                           SeriesHeader s = series;
                                           s.wTupleGroups = tuples.series.wTupleGroups;
                                           s.lpGroupFirst = tuples.series.lpGroupFirst;
                                           s.lpGroupLast = tuples.series.lpGroupLast;
                                           return s;
                                       }()),
              "");
    EXPECT_EQ(tuples.series.wTupleGroups, 10); // every pulse its own group
}

TEST(KnownTuples, AllCountsKeepsTheCountOfTheBestPlacement) {
    TupleInstance in = defaultInstance({1, 3});
    const testing::ProgrammeRun<int> r = testing::runTuples(programme("detectTuplesAllCounts").fast, in, 10, 30);
    // The all-counts form records the largest count as wQuanPulses and reports the count of its
    // best chain, at least wMinPulses.
    EXPECT_EQ(r.chains->wQuanPulses, in.series->wMaxPulses);
    EXPECT_EQ(r.series.wFoundQuantity, r.chains->lengths[0]);
    EXPECT_EQ(r.chains->wSeekingPulsesQuantity, r.chains->lengths[0]);
    EXPECT_GE(r.series.wFoundQuantity, in.series->wMinPulses);
}

TEST(KnownTuples, EmptyTupleOrNoStoredTupleFindsNothing) {
    for (const Programme& p : kProgrammes) {
        for (std::uint16_t proceeding : {1, 2}) {
            TupleInstance in = defaultInstance({2, 6});
            in.tuple.clear();
            // With proceeding 1 two stored tuples without members, with 2 no stored tuple.
            in.reserve = {{}, {}};
            in.sizes = {0, -3};
            if (proceeding == 2) {
                in.reserve.clear();
                in.sizes.clear();
            }
            in.proceeding = proceeding;
            // A preset group count of 7 must be reset to 0 by a run that finds nothing.
            in.series->wTupleGroups = 7;
            const testing::ProgrammeRun<int> r = testing::runTuples(p.fast, in, 10, 30);
            // Finding nothing is not a refusal: detection returns 1, recognition 0, and no message
            // is shown.
            EXPECT_EQ(r.result, p.recognition ? 0 : 1) << p.name;
            EXPECT_EQ(r.series.wFoundQuantity, 0) << p.name;
            EXPECT_EQ(r.series.wTupleGroups, 0) << p.name;
            EXPECT_EQ(r.series.wRecognizedSubset, 0) << p.name;
            EXPECT_EQ(r.chains->wPretenders, 0) << p.name;
            EXPECT_EQ(r.chains->wSeekingPulsesQuantity, 0) << p.name;
            EXPECT_TRUE(r.boxes.empty()) << p.name;
        }
    }
}

TEST(KnownTuples, RefuseMembersOutsideTheAlphabetAndShortRows) {
    struct Fault {
        std::vector<std::int32_t> members;
        std::int32_t size;
        const char* text;
    };
    const Fault faults[] = {
        {{2, 0}, 2, "Etalon 0 is not in the alphabet."},         {{21}, 1, "Etalon 21 is not in the alphabet."},
        {{65537, 3}, 2, "Etalon 65537 is not in the alphabet."}, {{-4}, 1, "Etalon -4 is not in the alphabet."},
        {{2, 3}, 3, "Tuple 1 holds fewer than 3 members."},
    };
    for (const Programme& p : kProgrammes) {
        for (const Fault& f : faults) {
            // Detection forms take no declared sizes, so faults whose size differs from the member
            // count apply only to recognition.
            if (!p.recognition && f.size != static_cast<std::int32_t>(f.members.size())) continue;
            TupleInstance in = defaultInstance({2, 6});
            in.tuple = f.members;
            in.reserve = {f.members};
            in.sizes = {f.size};
            const testing::ProgrammeRun<int> r = testing::runTuples(p.fast, in, 10, 30);
            EXPECT_EQ(r.result, 0) << p.name << " " << f.text;
            ASSERT_EQ(r.boxes.size(), 1u) << p.name;
            EXPECT_EQ(r.boxes[0].text, f.text) << p.name;
            EXPECT_EQ(r.boxes[0].caption, std::string(" ") + p.name + " ") << p.name;
            // A refusal leaves the found record as it was and stores no chain.
            EXPECT_EQ(testing::foundDifference(r.series, *in.series), "") << p.name;
            EXPECT_EQ(r.chains->wPretenders, 0) << p.name;
        }
    }
}

TEST(KnownTuples, RefuseARecordWithoutRoomForTheGroups) {
    for (const Programme& p : kProgrammes) {
        TupleInstance in = defaultInstance({2, 6});
        in.reserve = {in.tuple};
        in.sizes = {2};
        // 10 pulses in groups of 2 need 5 group entries, but lpGroupLast holds 3.
        in.series->lpGroupLast.resize(3);
        const testing::ProgrammeRun<int> r = testing::runTuples(p.fast, in, 10, 30);
        EXPECT_EQ(r.result, 0) << p.name;
        ASSERT_EQ(r.boxes.size(), 1u) << p.name;
        EXPECT_EQ(r.series.wFoundQuantity, in.series->wFoundQuantity) << p.name;
    }
}

TEST(KnownTuples, RecognitionKeepsTheEarlierOfEqualTuples) {
    TupleInstance in = defaultInstance({3, 8, 12});
    // Tuples 2 to 4 are rotations of the placed members, while tuple 1 is not. The result is the
    // 1-based index of the first of the equal tuples.
    in.reserve = {{10, 11}, {3, 8, 12}, {3, 8, 12}, {8, 12, 3}};
    in.sizes = {2, 3, 3, 3};
    for (const char* name : {"recognizeKnownTuples", "recognizeTuplesAllCounts"}) {
        const testing::ProgrammeRun<int> r = testing::runTuples(programme(name).fast, in, 10, 30);
        EXPECT_EQ(r.result, 2) << name;
        EXPECT_EQ(r.series.wRecognizedSubset, 2) << name;
        // Every phase of tuples 2, 3 and 4 is some rotation of the same members: the
        // best cost appears three times, tuple 2's chain first.
        EXPECT_EQ(r.chains->distance[0], r.chains->distance[1]) << name;
        EXPECT_EQ(r.chains->distance[1], r.chains->distance[2]) << name;
        EXPECT_LT(r.chains->distance[2], r.chains->distance[3]) << name;
        // The winning chain starts with member 3, and its first group ends at pulse 3.
        EXPECT_EQ(r.series.lpFoundEtalons[0], 3) << name;
        EXPECT_EQ(r.series.lpGroupLast[0], 3) << name;
    }
}

} // namespace
} // namespace halvern
