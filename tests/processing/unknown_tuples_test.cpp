/*
 * Tests the tuple programmes: single-tuple detection, its older variant, and recognition over a
 * reserve of tuples. Each fast version is run beside its literal reference version on random and
 * fixed instances, and the two runs must match exactly, message-box traces included. detectWith
 * and recognizeWith bring the two calling signatures to one TupleProgramme shape fed from a
 * TupleInstance, so each Programme pairs a fast and a literal version. Further tests compare
 * one-member tuples with exhaustive placement costs and with single-etalon recognition. Others pin
 * exact trace text, the trace flag, the ranking of equal tuples, empty searches and refusals.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "processing/programmes/unknown_recognition.h"
#include "processing/programmes/unknown_tuple_detection.h"
#include "processing/programmes/unknown_tuple_recognition.h"
#include "processing/searches/layered_search.h"
#include "reference/literal_unknown_tuples.h"
#include "tests/processing/tuple_exhaustive.h"
#include "tests/processing/tuple_instances.h"

namespace halvern {
namespace {

using testing::pick;
using testing::RecordingWindow;
using testing::TupleInstance;
using testing::TupleProgramme;

// Adapts a detection programme to the TupleProgramme shape; only the instance's single tuple is
// passed, so sizes and reserve play no part.
template <auto Detect>
int detectWith(platform::MessageSink& w, const TupleInstance& in, ChainsHeader* chains, SeriesHeader& series,
               std::uint32_t& flag) {
    return Detect(w, in.etalons, in.tuple, in.proceeding, in.Tmin, in.Tmax, in.level, chains, series, flag);
}

// Adapts a recognition programme; the reserve count is taken from reserve.size(), so it can never
// disagree with the reserve vector itself.
template <auto Recognize>
int recognizeWith(platform::MessageSink& w, const TupleInstance& in, ChainsHeader* chains, SeriesHeader& series,
                  std::uint32_t& flag) {
    return Recognize(w, in.etalons, in.sizes, in.reserve, static_cast<std::int32_t>(in.reserve.size()), in.proceeding,
                     in.Tmin, in.Tmax, in.level, chains, series, flag);
}

// name labels failures; recognition tells tests to search the reserve rather than the tuple and to
// expect the recognition results (0 rather than 1 when nothing is found).
struct Programme {
    const char* name;
    TupleProgramme fast, literal;
    bool recognition;
};

const Programme kDetect{"detectUnknownTuples", detectWith<detectUnknownTuples>,
                        detectWith<reference::detectUnknownTuples>, false};
const Programme kDetectOld{"detectUnknownTuplesOld", detectWith<detectUnknownTuplesOld>,
                           detectWith<reference::detectUnknownTuplesOld>, false};
const Programme kRecognize{"recognizeUnknownTuples", recognizeWith<recognizeUnknownTuples>,
                           recognizeWith<reference::recognizeUnknownTuples>, true};
const Programme* const kProgrammes[] = {&kDetect, &kDetectOld, &kRecognize};

// Builds one random instance, drawing fresh settings until synthesise succeeds; every failed
// attempt still consumes rng draws, so it shifts all later trials.
TupleInstance randomInstance(std::mt19937& rng, int trial) {
    for (;;) {
        TupleInstance in;
        testing::Settings s = testing::smallSettings(rng);
        const PulseCountBounds b = testing::countBounds(s);
        // trial % 5 picks the tuple length; index 4 gives wMaxPulses plus 1 or 2, a tuple longer
        // than the series can hold (e.g. wMaxPulses 6 gives 7 or 8 members).
        const int sizes[] = {1, 2, 3, pick(rng, 1, s.M), b.wMaxPulses + pick(rng, 1, 2)};
        // trial % 3 picks the placement mode, so trial 4 gets an over-long tuple placed
        // SubsetShiftedComplete.
        const std::uint16_t modes[] = {SubsetComplete, SubsetShiftedComplete, SubsetMultipleRandom};
        if (!testing::synthesise(s, rng, in,
                                 testing::PlacedTuple{testing::randomTuple(rng, sizes[trial % 5]), modes[trial % 3]}))
            continue;
        // The moduli 9, 7 and 8 differ from 5 and 3, so loud etalons, flat-zero samples and a
        // raised Tmin fall on many combinations of size and mode.
        if (trial % 9 == 4) testing::makeLoudEtalons(rng, in.etalons);
        if (trial % 7 == 3) testing::replaceSamples(testing::Samples::FlatZero, rng, in);
        in.level = testing::randomLevel(rng);
        // proceeding alternates between 1 and 2 with the trial's parity.
        in.proceeding = static_cast<std::uint16_t>(1 + trial % 2);
        testing::randomReserve(rng, in.tuple, 6, in);
        // The Tmin handed to the programme becomes one above the Tmin the series was synthesised
        // with.
        if (trial % 8 == 7) in.Tmin = static_cast<std::uint16_t>(in.Tmin + 1);
        return in;
    }
}

// Seeds differ between recognition and detection, so the two kinds see different instances.
TEST(UnknownTuples, FastMatchesLiteralOnRandomInstancesTracesIncluded) {
    for (const Programme* p : kProgrammes) {
        std::mt19937 rng(p->recognition ? 409 : 307);
        int found = 0;
        for (int trial = 0; trial < 300; ++trial) {
            const TupleInstance in = randomInstance(rng, trial);
            // Every third trial gets only 3 chain slots instead of 10, and every fourth runs with
            // the trace flag set, so traces are compared too.
            const std::uint16_t slots = trial % 3 == 0 ? 3 : 10;
            const std::uint32_t flag = trial % 4 == 0 ? 1 : 0;
            const testing::ProgrammeRun<int> fast = testing::runTuples(p->fast, in, slots, in.series->wMaxPulses, flag);
            const testing::ProgrammeRun<int> literal =
                testing::runTuples(p->literal, in, slots, in.series->wMaxPulses, flag);
            // runsDifference gives an empty string exactly when the fast and literal runs agree.
            ASSERT_EQ(testing::runsDifference(fast, literal), "") << p->name << " trial " << trial;
            found += fast.series.wFoundQuantity > 0;
        }
        // Requiring strictly between 150 and 300 finds keeps the random instances from being all
        // empty or all found.
        EXPECT_GT(found, 150) << p->name;
        EXPECT_LT(found, 300) << p->name;
    }
}

// With one-member tuples the region rules give the least cost over every
// placement of every admissible count.
TEST(UnknownTuples, OneMemberTuplesKeepTheLeastCostOfEveryPlacement) {
    // For one-member tuples the reference cost is the least over every admissible placement, found
    // by brute force from per-start fit costs; it must equal the best chain's distance.
    std::mt19937 rng(17);
    int checked = 0;
    // The loop stops after 120 instances that synthesised; trial also counts the skipped ones, so
    // the level alternation follows trial, not checked.
    for (int trial = 0; checked < 120; ++trial) {
        const testing::Settings s = testing::tinySettings(rng);
        const PulseCountBounds b = testing::countBounds(s);
        TupleInstance in;
        if (!testing::synthesise(s, rng, in, testing::PlacedTuple{{pick(rng, 1, 20)}, SubsetComplete})) continue;
        in.level = static_cast<std::uint16_t>(trial % 2 ? 75 : 100);
        // The synthesised tuple sits between two random one-member tuples, so recognition must
        // pick the cheapest of three.
        in.reserve = {{pick(rng, 1, 20)}, in.tuple, {pick(rng, 1, 20)}};
        in.sizes = {1, 1, 1};
        const std::span<const std::int16_t> x(in.series->lpNoisyData.data(), s.N);
        for (const Programme* p : {&kDetect, &kRecognize}) {
            std::optional<std::int64_t> least;
            for (const auto& tuple : p->recognition ? in.reserve : std::vector<std::vector<std::int32_t>>{in.tuple}) {
                const auto fits =
                    testing::literalFits(in.etalons, static_cast<std::uint16_t>(tuple[0]), in.level, x, s.L);
                testing::PlacementRules rules{s.N, s.L, s.Tmin, s.Tmax, 0, kUnreached, kUnreached};
                const auto cost =
                    testing::ExhaustivePlacements(rules, [&](std::size_t, std::int64_t t) { return fits[t]; }).least();
                // Tuples with no admissible placement give no cost and are skipped; otherwise the
                // smallest cost is kept.
                if (cost && (!least || *cost < *least)) least = cost;
            }
            const testing::ProgrammeRun<int> fast = testing::runTuples(p->fast, in, 10, b.wMaxPulses);
            // At least one tuple must have a placement, or there is nothing to compare.
            ASSERT_TRUE(least.has_value()) << trial;
            EXPECT_EQ(fast.chains->distance[0], *least) << p->name << " trial " << trial;
        }
        ++checked;
    }
}

// A one-member tuple detected by detectUnknownTuples must match recognizeUnknownPulses given that
// single etalon: the same finds and cut bounds, with each find forming its own tuple group.
TEST(UnknownTuples, OneMemberTupleFindsWhatSingleEtalonRecognitionFinds) {
    std::mt19937 rng(3);
    for (int trial = 0; trial < 20; ++trial) {
        TupleInstance in;
        const testing::Settings s = testing::smallSettings(rng);
        ASSERT_TRUE(testing::synthesise(s, rng, in, testing::PlacedTuple{{pick(rng, 1, 20)}, SubsetComplete}));
        in.level = testing::randomLevel(rng);
        const testing::ProgrammeRun<int> tuples = testing::runTuples(kDetect.fast, in, 10, in.series->wMaxPulses);
        // A copy, so both programmes start from the same untouched series record.
        SeriesHeader series = *in.series;
        RecordingWindow window;
        std::unique_ptr<ChainsHeader> chains;
        getChainsHeader(window, 10, in.series->wMaxPulses, chains);
        const std::uint16_t candidate[] = {static_cast<std::uint16_t>(in.tuple[0])};
        recognizeUnknownPulses(window, in.etalons, candidate, in.Tmin, in.Tmax, in.level, chains.get(), series);
        ASSERT_EQ(tuples.series.wFoundQuantity, series.wFoundQuantity) << trial;
        for (std::size_t k = 0; k < series.wFoundQuantity; ++k) {
            EXPECT_EQ(tuples.series.lpFoundPositions[k], series.lpFoundPositions[k]) << trial;
            EXPECT_EQ(tuples.series.lpFoundCutFrom[k], series.lpFoundCutFrom[k]) << trial;
            EXPECT_EQ(tuples.series.lpFoundCutTo[k], series.lpFoundCutTo[k]) << trial;
        }
        EXPECT_EQ(tuples.series.wTupleGroups, series.wFoundQuantity) << trial;
    }
}

// N 30, L 4, Tmin 5, Tmax 12: omega_minus [0, 8], omega_tilda [5, 26],
// omega_last [18, 26]. The observed series holds the rectangle (60) at 2..5
// and its negation at 9..12; the tuple is the rectangle and its negation.
TupleInstance traceInstance() {
    TupleInstance in;
    RecordingWindow window;
    ModelSeeds seeds;
    in.etalons.assign(kEtalonsNumber, PulseHeader{});
    // A failure here is only recorded with EXPECT; the instance is still returned and used.
    EXPECT_TRUE(makeEtalons(window, seeds, 128, kEtalonsNumber, 4, in.etalons));
    EXPECT_TRUE(getCutOffSeriesHeader(window, kEtalonsNumber, 4, 5, 12, 30, in.series));
    // The impulse size is set to 4 to match L in the bounds the comment above gives.
    in.series->wImpulseSize = 4;
    std::fill_n(in.series->lpNoisyData.begin(), 30, 0);
    for (int i = 2; i <= 5; ++i) in.series->lpNoisyData[i] = 60;
    for (int i = 9; i <= 12; ++i) in.series->lpNoisyData[i] = -60;
    in.Tmin = 5;
    in.Tmax = 12;
    in.level = 100;
    in.tuple = {1, 2};
    // The reserve repeats the tuple around the one-member tuple (2), so recognition traces tuples
    // 1 and 3 alike; sizes match the member counts.
    in.reserve = {{1, 2}, {2}, {1, 2}};
    in.sizes = {2, 1, 2};
    return in;
}

// Layer 0 costs 0, -7200, -14400, -7200, 0 over the first-only region 0..4.
// In the first-or-later region 5..8 layer 0 has no chain of negative cost
// behind it and opens chains of positive cost; layer 1 is unreachable at 5,
// then continues 1 (cost 0), 2 (-14400) and 2 (-21600).
const char* const kFirstOnlyTrace = "omega_minus - omega_tilda:  [0..4] \n + - -14400 - +\n ";
const char* const kFirstOrLaterTrace =
    "omega_minus x omega_tilda:  [5..8] \nl=1\n  + + + +\n l=2\n  + +[1] -[2] -21600[2]\n ";

// Each programme, fast and literal, must show two boxes per searched tuple with the exact texts
// above: three tuples for recognition and one for detection.
TEST(UnknownTuples, TracesOnASmallFixedInstance) {
    const TupleInstance in = traceInstance();
    for (const Programme* p : kProgrammes) {
        for (const TupleProgramme& version : {p->fast, p->literal}) {
            const testing::ProgrammeRun<int> r = testing::runTuples(version, in, 10, 6, 1);
            const std::size_t tuples = p->recognition ? 3 : 1;
            ASSERT_EQ(r.boxes.size(), 2 * tuples) << p->name;
            for (std::size_t t = 0; t < tuples; ++t) {
                if (p->recognition && t == 1) continue; // the one-member tuple (2) has other costs
                EXPECT_EQ(r.boxes[2 * t].text, kFirstOnlyTrace) << p->name;
                EXPECT_EQ(r.boxes[2 * t + 1].text, kFirstOrLaterTrace) << p->name;
            }
            for (const auto& box : r.boxes) {
                EXPECT_EQ(box.caption, " About Halvern ");
                EXPECT_EQ(box.style, platform::MbOk);
            }
            // The trace flag is cleared once the traces have been shown.
            EXPECT_EQ(r.flag, 0u) << p->name;
        }
    }
}

// Any nonzero flag (7 here) traces and is then cleared; a flag of 0 shows nothing.
TEST(UnknownTuples, TraceFlagIsOneShotAndSurvivesARefusedCall) {
    TupleInstance in = traceInstance();
    for (const Programme* p : kProgrammes) {
        const testing::ProgrammeRun<int> traced = testing::runTuples(p->fast, in, 10, 6, 7);
        EXPECT_EQ(traced.flag, 0u);
        EXPECT_EQ(testing::runTuples(p->fast, in, 10, 6, 0).boxes.size(), 0u);
        // With Tmin 0 the call is refused; the flag stays at 1 and the only box is the refusal.
        in.Tmin = 0;
        const testing::ProgrammeRun<int> r = testing::runTuples(p->fast, in, 10, 6, 1);
        // Tmin is restored so the next programme gets a searchable instance.
        in.Tmin = 5;
        EXPECT_EQ(r.flag, 1u) << p->name;
        ASSERT_EQ(r.boxes.size(), 1u) << p->name;
        EXPECT_EQ(r.boxes[0].text, "Tmin must be at least 1.");
    }
}

// With Tmin 20 and Tmax 600 the first-or-later region is [20..580], so each layer line must hold
// 580 - 20 + 1 = 561 marks. This shows the long text is not cut short.
TEST(UnknownTuples, LongTracesAreShownWhole) {
    std::mt19937 rng(11);
    testing::Settings s;
    s.Tmin = 20;
    s.Tmax = 600;
    s.M = 8;
    TupleInstance in;
    ASSERT_TRUE(testing::synthesise(s, rng, in, testing::PlacedTuple{{3, 9, 14}, SubsetComplete}));
    in.level = 75;
    const testing::ProgrammeRun<int> fast = testing::runTuples(kDetect.fast, in, 10, in.series->wMaxPulses, 1);
    const testing::ProgrammeRun<int> literal = testing::runTuples(kDetect.literal, in, 10, in.series->wMaxPulses, 1);
    ASSERT_EQ(testing::runsDifference(fast, literal), "");
    ASSERT_EQ(fast.boxes.size(), 2u);
    const std::string& text = fast.boxes[1].text;
    EXPECT_GT(text.size(), 5000u);
    // Every start of the region [20, 580] has its mark on each of the three layers.
    const std::string head = "omega_minus x omega_tilda:  [20..580] \n";
    ASSERT_EQ(text.substr(0, head.size()), head);
    for (int l = 1; l <= 3; ++l) {
        const std::size_t from = text.find("l=" + std::to_string(l) + "\n ");
        // from + 4 skips "l=N\n" but keeps the leading space, so the first mark is counted; this
        // offset only holds for one-digit layer numbers.
        const std::size_t to = text.find("\n ", from + 4);
        ASSERT_NE(from, std::string::npos);
        const std::string line = text.substr(from + 4, to - from - 4);
        std::size_t marks = 0;
        // A mark is a space followed by + or -, which also counts marks carrying a cost or a
        // bracketed suffix.
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
            marks += line[i] == ' ' && (line[i + 1] == '+' || line[i + 1] == '-');
        EXPECT_EQ(marks, 561u) << l;
    }
    // The whole text ends with the same "\n " closing as the short traces.
    EXPECT_EQ(text.substr(text.size() - 2), "\n ");
}

// Costs c(A) > c(B) = c(C) with C a copy of B: tuple 2 is recognised and the
// record ranks the chains of tuples 2, 3 and 1, in that order.
TEST(UnknownTuples, EqualTuplesKeepTheEarlierAndRankBehindIt) {
    // Etalon numbers are 1-based while etalons is 0-based, so index 11 is etalon 12 and index 5 is
    // etalon 6.
    std::mt19937 rng(23);
    testing::Settings s;
    s.N = 600;
    s.M = 8;
    TupleInstance in;
    ASSERT_TRUE(testing::synthesise(s, rng, in, testing::PlacedTuple{{6}, SubsetComplete}));
    in.etalons[11].lpData = in.etalons[5].lpData; // etalon 12 is a copy of etalon 6
    in.reserve = {{1}, {6}, {12}};
    in.sizes = {1, 1, 1};
    in.level = 100;
    for (const TupleProgramme& version : {kRecognize.fast, kRecognize.literal}) {
        const testing::ProgrammeRun<int> r = testing::runTuples(version, in, 10, in.series->wMaxPulses);
        // Result 2 is the reserve position of {6}; its equal copy {12} ranks second, ahead of the
        // dearer {1}.
        EXPECT_EQ(r.result, 2);
        EXPECT_EQ(r.series.wRecognizedSubset, 2);
        ASSERT_EQ(r.chains->wPretenders, 3);
        EXPECT_EQ(r.chains->distance[0], r.chains->distance[1]);
        EXPECT_LT(r.chains->distance[1], r.chains->distance[2]);
        EXPECT_EQ(r.chains->pulsesList[0][0], 6);
        EXPECT_EQ(r.chains->pulsesList[1][0], 12);
        EXPECT_EQ(r.chains->pulsesList[2][0], 1);
        EXPECT_EQ(r.series.lpFoundEtalons[0], 6);
    }
}

// Each case leaves nothing to find; fast and literal must agree, and each field is checked for a
// rewrite.
TEST(UnknownTuples, NothingToSearchGivesTheNothingFoundResult) {
    struct Case {
        const Programme* p;
        std::vector<std::vector<std::int32_t>> tuples; // the tuple, or the reserve
        // shape 0 leaves the series as built; shape 2 makes the series 3 samples long, shorter
        // than its 4-sample pulse.
        int shape;                                     // 1: wMinPulses above wMaxPulses, 2: shorter than a pulse
        std::uint16_t pretenders, groups;
        std::int32_t cost;
    };
    // Detection leaves one pretender at kUnreached. The older detection also writes one group,
    // first 1 and last 0. An empty reserve ranks nobody at cost 0, and otherwise each reserve
    // tuple ranks at kUnreachedTuple.
    const Case cases[] = {
        {&kDetect, {{}}, 0, 1, 0, kUnreached},
        {&kDetect, {{1, 2}}, 1, 1, 0, kUnreached},
        {&kDetect, {{1, 2}}, 2, 1, 0, kUnreached},
        {&kDetectOld, {{1, 2}}, 1, 1, 1, kUnreached},
        {&kDetectOld, {{1, 2}}, 2, 1, 1, kUnreached},
        {&kRecognize, {}, 0, 0, 0, 0},
        {&kRecognize, {{}, {}}, 0, 2, 0, kUnreachedTuple},
        {&kRecognize, {{1, 2}, {2}}, 1, 2, 0, kUnreachedTuple},
        {&kRecognize, {{1, 2}, {2}}, 2, 2, 0, kUnreachedTuple},
    };
    for (const Case& c : cases) {
        TupleInstance in = traceInstance();
        if (c.shape == 1) in.series->wMinPulses = static_cast<std::uint16_t>(in.series->wMaxPulses + 1);
        if (c.shape == 2) in.series->dwSeriesSize = 3;
        in.tuple = c.tuples.empty() ? std::vector<std::int32_t>{} : c.tuples[0];
        in.reserve = c.tuples;
        in.sizes.clear();
        for (const auto& t : c.tuples) in.sizes.push_back(static_cast<std::int32_t>(t.size()));
        // The preset of 5 groups shows that every programme rewrites wTupleGroups.
        in.series->wTupleGroups = 5;
        const testing::ProgrammeRun<int> r = testing::runTuples(c.p->fast, in, 10, 6, 1);
        EXPECT_EQ(testing::runsDifference(r, testing::runTuples(c.p->literal, in, 10, 6, 1)), "") << c.p->name;
        EXPECT_EQ(r.result, c.p->recognition ? 0 : 1) << c.p->name;
        EXPECT_EQ(r.series.wFoundQuantity, 0) << c.p->name;
        EXPECT_EQ(r.series.wTupleGroups, c.groups) << c.p->name;
        if (c.groups == 1) {
            EXPECT_EQ(r.series.lpGroupFirst[0], 1);
            EXPECT_EQ(r.series.lpGroupLast[0], 0);
        }
        EXPECT_EQ(r.series.wRecognizedSubset, 0) << c.p->name;
        EXPECT_EQ(r.chains->wSeekingPulsesQuantity, 0) << c.p->name;
        ASSERT_EQ(r.chains->wPretenders, c.pretenders) << c.p->name;
        for (std::size_t i = 0; i < c.pretenders; ++i) {
            EXPECT_EQ(r.chains->distance[i], c.cost) << c.p->name;
            EXPECT_EQ(r.chains->lengths[i], 0) << c.p->name;
        }
        EXPECT_EQ(r.flag, 0u) << c.p->name;
    }
}

// Each bad input must be refused with one box of the given text. The series' found fields must
// stay as given, and no chain may be ranked.
TEST(UnknownTuples, RefuseWhatCannotBeSearched) {
    struct Fault {
        std::vector<std::int32_t> tuple;
        std::uint16_t Tmin;
        bool chains;
        const char* text;
    };
    const Fault faults[] = {
        {{1, 21}, 5, true, "Etalon 21 is not in the alphabet."},
        {{0}, 5, true, "Etalon 0 is not in the alphabet."},
        {{1, 2}, 0, true, "Tmin must be at least 1."},
        {{1, 2}, 5, false, "No chains record to rank the chains in."},
    };
    for (const Programme* p : kProgrammes) {
        for (const Fault& f : faults) {
            TupleInstance in = traceInstance();
            in.tuple = f.tuple;
            // The bad tuple sits behind a valid one, so recognition must check the whole reserve,
            // not just its first tuple.
            in.reserve = {{1}, f.tuple};
            in.sizes = {1, static_cast<std::int32_t>(f.tuple.size())};
            in.Tmin = f.Tmin;
            // Zero slots gives a run with no chains record, hence the check on r.chains below.
            const testing::ProgrammeRun<int> r = testing::runTuples(p->fast, in, f.chains ? 10 : 0, 6, 1);
            EXPECT_EQ(r.result, 0) << p->name << " " << f.text;
            ASSERT_EQ(r.boxes.size(), 1u) << p->name << " " << f.text;
            EXPECT_EQ(r.boxes[0].text, f.text) << p->name;
            EXPECT_EQ(testing::foundDifference(r.series, *in.series), "") << p->name;
            if (r.chains) {
                EXPECT_EQ(r.chains->wPretenders, 0) << p->name;
            }
        }
    }
}

} // namespace
} // namespace halvern
