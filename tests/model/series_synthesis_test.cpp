/*
 * Tests the fixed-count and random-count synthesis routines on records from getCutOffSeriesHeader.
 * The checks cover exact starts, windows, cut ranges and samples under default seeds, identical
 * output from equal start states, generator advancement matching skipCutOffSeries, subset
 * employment modes, and etalon substitution. The Synthesis fixture holds the window, seeds, record
 * and a sequence of etalon 1, which the tests share and reset. The rejection tests require that
 * bad settings, making levels, counts, short sequences and failed allocations each show a warning
 * box and leave the record, seeds and sequence as they were, across all five routines.
 */
#include "model/series_synthesis.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/noise.h"
#include "tests/model/model_test_support.h"
#include "tests/support/failing_allocation.h"

namespace halvern {
namespace {

using testing::draws;
using testing::kDefaultSettings;
using testing::RecordingWindow;
using testing::sameSeeds;
using testing::sameSeries;
using testing::sharedAlphabet;
using testing::TestRequest;

// Returns the first n values, since the arrays are reserved larger than a series uses.
std::vector<std::int16_t> firstOf(const std::vector<std::int16_t>& values, std::size_t n) {
    return {values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n)};
}

struct Synthesis : ::testing::Test {
    RecordingWindow w;
    ModelSeeds seeds;
    std::unique_ptr<SeriesHeader> record;
    // Sixty entries of etalon 1 cover every count the tests ask for.
    std::vector<std::uint16_t> sequence = std::vector<std::uint16_t>(60, 1);

    // Arguments follow the header routine's order N, L, Tmin, Tmax, then count q and making level
    // e; count 20 is the largest the bad-settings table accepts.
    bool build(std::uint32_t N, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t q,
               std::uint16_t e) {
        return getCutOffSeries(w, seeds,
                               TestRequest(sequence)
                                   .withSettings({.count = 20, .L = L, .Tmin = Tmin, .Tmax = Tmax, .N = N})
                                   .withQ(q)
                                   .withE(e),
                               record);
    }
    // The defaults with 18 pulses; level 100 keeps every pulse whole, as the cut ranges below
    // show.
    bool buildDefault(std::uint16_t e = 100) { return build(1200, 20, 40, 181, 18, e); }
};

TEST_F(Synthesis, DefaultSeriesOfWholePulses) {
    ASSERT_TRUE(buildDefault());
    EXPECT_TRUE(w.boxes.empty());
    const SeriesHeader& r = *record;
    EXPECT_EQ(r.wImpulseQuantity, 18);
    // The first twelve starts are spaced exactly Tmin apart; the rest are fixed by the default
    // seeds.
    EXPECT_EQ(firstOf(r.lpPositions, 18), (std::vector<std::int16_t>{0, 40, 80, 120, 160, 200, 240, 280, 320, 360, 400,
                                                                     440, 481, 521, 568, 727, 875, 1032}));
    // The expected windows fit from[k] = max(40k, 1200 − (18 − k)·181) and to[k] = min(181(k + 1)
    // − 20, 1180 − 40(17 − k)), for example from[15] = 657 and to[3] = min(704, 620) = 620; unlike
    // the walk's windows, they do not depend on the drawn starts.
    std::vector<std::int16_t> from(18), to(18);
    for (int k = 0; k < 15; ++k) from[k] = static_cast<std::int16_t>(40 * k);
    from[15] = 657, from[16] = 838, from[17] = 1019;
    to[0] = 161, to[1] = 342, to[2] = 523;
    for (int k = 3; k < 18; ++k) to[k] = static_cast<std::int16_t>(620 + 40 * (k - 3));
    EXPECT_EQ(firstOf(r.lpWindowFrom, 18), from);
    EXPECT_EQ(firstOf(r.lpWindowTo, 18), to);
    EXPECT_EQ(firstOf(r.lpCutFrom, 18), std::vector<std::int16_t>(18, 0));
    // The cut range 0..19 is the whole 20-sample pulse.
    EXPECT_EQ(firstOf(r.lpCutTo, 18), std::vector<std::int16_t>(18, 19));
    // Generator states after this series; any change in the order or number of draws changes them.
    EXPECT_EQ(seeds.wSeedPosition, 19992);
    EXPECT_EQ(seeds.wSeedCutFrom, 2831);
    EXPECT_EQ(seeds.wSeedCutTo, 28131);
}

TEST_F(Synthesis, RecordsEverythingASeriesTells) {
    ASSERT_TRUE(buildDefault());
    const SeriesHeader& r = *record;
    EXPECT_EQ(r.dwSeriesSize, 1200u);
    EXPECT_EQ(r.wTmin, 40);
    EXPECT_EQ(r.wTmax, 181);
    EXPECT_EQ(r.wImpulseSize, 20);
    EXPECT_EQ(r.wMinPulses, 6);
    EXPECT_EQ(r.wMaxPulses, 30);
    // The record keeps the noise level 0, the amplitude 128 and the etalon range 0..19.
    EXPECT_EQ(r.wNoiseLevel, 0);
    EXPECT_EQ(r.wAmplitude, 128);
    EXPECT_EQ(r.wDefFirst, 0);
    EXPECT_EQ(r.wDefLast, 19);
    EXPECT_EQ(r.wPulsesQuantity, 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r.lpPulsesList[i], &sharedAlphabet()[i]);
    EXPECT_EQ(r.lpFirstPulse, &sharedAlphabet()[0]);
    EXPECT_EQ(firstOf(r.lpEtalonNumbers, 18), std::vector<std::int16_t>(18, 1));
    // Detection fields start reset: no etalon found, position −1, empty cut ranges.
    EXPECT_EQ(firstOf(r.lpFoundEtalons, 18), std::vector<std::int16_t>(18, 0));
    EXPECT_EQ(firstOf(r.lpFoundPositions, 18), std::vector<std::int16_t>(18, -1));
    EXPECT_EQ(firstOf(r.lpFoundCutFrom, 18), std::vector<std::int16_t>(18, 0));
    EXPECT_EQ(firstOf(r.lpFoundCutTo, 18), std::vector<std::int16_t>(18, 0));
    // Rectangles of level 60 at every start, zeros between, observed = pure.
    std::vector<std::int16_t> expected(1200, 0);
    // Starts are at least 40 apart and pulses are 20 long, so the pulses never overlap and setting
    // samples builds the expected data.
    for (int k = 0; k < 18; ++k)
        for (int i = 0; i < 20; ++i) expected[r.lpPositions[k] + i] = 60;
    EXPECT_EQ(firstOf(r.lpPureData, 1200), expected);
    EXPECT_EQ(firstOf(r.lpNoisyData, 1200), expected);
}

TEST_F(Synthesis, DefaultSeriesOfCutOffPulses) {
    // Making level 75 cuts pulses, yet the starts match the level-100 series, so the cut draws
    // leave the position generator alone.
    ASSERT_TRUE(buildDefault(75));
    const SeriesHeader& r = *record;
    EXPECT_EQ(firstOf(r.lpPositions, 18), (std::vector<std::int16_t>{0, 40, 80, 120, 160, 200, 240, 280, 320, 360, 400,
                                                                     440, 481, 521, 568, 727, 875, 1032}));
    EXPECT_EQ(firstOf(r.lpCutFrom, 18),
              (std::vector<std::int16_t>{1, 2, 2, 4, 0, 3, 4, 0, 3, 4, 2, 3, 4, 4, 4, 4, 2, 4}));
    EXPECT_EQ(firstOf(r.lpCutTo, 18),
              (std::vector<std::int16_t>{19, 18, 18, 19, 18, 18, 19, 18, 19, 19, 19, 18, 19, 19, 19, 19, 19, 19}));
    // Only the kept samples are written.
    EXPECT_EQ(r.lpPureData[r.lpPositions[0]], 0);
    EXPECT_EQ(r.lpPureData[r.lpPositions[0] + 1], 60);
    EXPECT_EQ(r.lpPureData[r.lpPositions[1] + 19], 0);
}

TEST_F(Synthesis, SameStartStatesGiveTheSameSeries) {
    ModelSeeds other;
    std::unique_ptr<SeriesHeader> second;
    std::vector<std::uint16_t> otherSequence(60, 1);
    for (int run = 0; run < 5; ++run) {
        // Two independent seed sets start from the same defaults, so every series and its noise
        // must match, run after run.
        ASSERT_TRUE(getUnfixedCutOffSeries(w, seeds, TestRequest(sequence).withE(75), record));
        ASSERT_TRUE(getUnfixedCutOffSeries(w, other, TestRequest(otherSequence).withE(75), second));
        addNoise(w, 20, 128, *record, seeds.wSeedNoise);
        addNoise(w, 20, 128, *second, other.wSeedNoise);
        EXPECT_TRUE(sameSeries(*record, *second)) << "run " << run;
    }
    // Equal series must also leave the generators equal.
    EXPECT_TRUE(sameSeeds(seeds, other));
}

// Skipping a series leaves the generators where making it leaves them, for
// every count and making level and from whatever start states.
TEST_F(Synthesis, SkippingASeriesAdvancesTheGeneratorsAsMakingItDoes) {
    const struct {
        std::uint32_t N;
        std::uint16_t L, Tmin, Tmax, q, e;
    } cases[] = {{1200, 20, 40, 181, 6, 75}, {1200, 20, 40, 181, 30, 75}, {1200, 20, 40, 181, 18, 100},
                 {300, 20, 40, 80, 3, 0},    {300, 20, 40, 80, 8, 50},    {100, 10, 5, 30, 3, 75}};
    for (const auto& c : cases) {
        for (int run = 0; run < 3; ++run) {
            // Skipping on a copy must reach the states that a real build of count q reaches; each
            // run starts where the previous build left the seeds.
            ModelSeeds skipped = seeds;
            skipCutOffSeries(skipped, c.q);
            ASSERT_TRUE(build(c.N, c.L, c.Tmin, c.Tmax, c.q, c.e)) << c.N << " " << c.q;
            EXPECT_TRUE(sameSeeds(skipped, seeds)) << c.N << " " << c.q << " " << c.e;
        }
    }
}

TEST_F(Synthesis, WindowsOfASmallSeries) {
    // N 100, L 10, Tmin 20, Tmax 30, four pulses: bounds 90/20 + 1 = 5 and 110/30 − 1 → 3.
    ASSERT_TRUE(build(100, 10, 20, 30, 4, 100));
    EXPECT_EQ(record->wMinPulses, 3);
    EXPECT_EQ(record->wMaxPulses, 5);
    // Same window rule: from[3] = max(60, 100 − 30) = 70 and to[2] = min(80, 90 − 20) = 70.
    EXPECT_EQ(firstOf(record->lpWindowFrom, 4), (std::vector<std::int16_t>{0, 20, 40, 70}));
    EXPECT_EQ(firstOf(record->lpWindowTo, 4), (std::vector<std::int16_t>{20, 50, 70, 90}));
}

TEST_F(Synthesis, SubsetEmploymentModesInTheSequence) {
    struct Case {
        std::uint16_t mode;
        std::vector<std::uint16_t> expected;
    };
    const std::vector<std::uint16_t> ones(9, 1);
    const Case cases[] = {
        {1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 5, 7}}, {2, {3, 5, 7, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {3, {1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 5, 7}}, {4, {3, 5, 7, 3, 5, 7, 3, 5, 7, 3, 5, 7}},
        {5, {7, 3, 5, 7, 3, 5, 7, 3, 5, 7, 3, 5}}, {6, std::vector<std::uint16_t>(12, 1)},
    };
    // Subset {3, 5, 7}, employed at position 1 into a 12-entry sequence of ones.
    const std::vector<std::int32_t> subset = {3, 5, 7};
    for (const Case& c : cases) {
        ModelSeeds fresh;
        std::unique_ptr<SeriesHeader> r;
        std::vector<std::uint16_t> seq(12, 1);
        ASSERT_TRUE(getCutOffSeriesHeader(w, 20, 20, 40, 181, 600, r));
        // Fresh seeds and a fresh header for each mode. Under them, modes 1 and 3 put the subset
        // at the end, 2 at the start, 4 repeats it from the start, 5 repeats it starting from its
        // last entry, and 6 leaves the sequence alone.
        addSelectedSubsetToSeriesHeader(w, subset, 3, c.mode, 1, r.get());
        ASSERT_TRUE(getCutOffSeries(
            w, fresh,
            TestRequest(seq).withSettings({.count = 20, .L = 20, .Tmin = 40, .Tmax = 181, .N = 600}).withQ(12), r));
        // The sequence is rewritten in place, and its entries become the etalon numbers.
        EXPECT_EQ(seq, c.expected) << "mode " << c.mode;
        std::vector<std::int16_t> numbers(c.expected.begin(), c.expected.end());
        EXPECT_EQ(firstOf(r->lpEtalonNumbers, 12), numbers) << "mode " << c.mode;
        EXPECT_EQ(r->lpFirstPulse, &sharedAlphabet()[c.expected[0] - 1]);
    }
}

TEST_F(Synthesis, InvalidSequenceEntriesBecomeEtalonOne) {
    sequence[0] = 0;
    sequence[5] = 21;
    sequence[6] = 20;
    ASSERT_TRUE(buildDefault());
    // Entries outside 1..20 become 1 and are written back into the caller's sequence, unlike in
    // the walk; 20 is valid and kept.
    EXPECT_EQ(sequence[0], 1);
    EXPECT_EQ(sequence[5], 1);
    EXPECT_EQ(sequence[6], 20);
    EXPECT_EQ(record->lpEtalonNumbers[0], 1);
    EXPECT_EQ(record->lpEtalonNumbers[5], 1);
    EXPECT_EQ(record->lpEtalonNumbers[6], 20);
}

// Expected rejection text: series size, pulse length and bounds, each with the record's value in
// brackets, then the requested count.
std::string rejection(std::uint16_t heldL, std::uint16_t q) {
    return "Несовместимые входные параметры!\n\ndwSeriesSize: 1200 [1200]\nwImpulseSize: 20 [" + std::to_string(heldL) +
           "]\nwMinPulses: 6 [6]\nwMaxPulses: 30 [30]\nwImpulseQuantity: " + std::to_string(q) + "\n\n";
}

TEST_F(Synthesis, InfeasibleCountIsRejectedWithTheRecordLeftWhole) {
    ASSERT_TRUE(buildDefault());
    const SeriesHeader before = *record;
    const ModelSeeds seedsBefore = seeds;
    const std::vector<std::uint16_t> sequenceBefore = sequence;
    // 31 is above 30, and 5 and 0 are below 6; none of them may change the record, seeds or
    // sequence.
    for (std::uint16_t q : {std::uint16_t{31}, std::uint16_t{5}, std::uint16_t{0}}) {
        w.boxes.clear();
        EXPECT_FALSE(build(1200, 20, 40, 181, q, 100));
        ASSERT_EQ(w.boxes.size(), 1u);
        EXPECT_EQ(w.boxes[0].text, rejection(20, q));
        EXPECT_EQ(w.boxes[0].caption, " makeExtSeries ");
        EXPECT_EQ(w.boxes[0].style, platform::MbIconWarning);
        EXPECT_TRUE(sameSeries(*record, before));
        EXPECT_TRUE(sameSeeds(seeds, seedsBefore));
        EXPECT_EQ(sequence, sequenceBefore);
    }
}

TEST_F(Synthesis, RejectionListsWhatTheRecordHolds) {
    // With no record yet, the bracketed pulse length is 0 and no record is made.
    EXPECT_FALSE(build(1200, 20, 40, 181, 31, 100));
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_EQ(w.boxes[0].text, rejection(0, 31));
    EXPECT_EQ(record, nullptr);

    w.boxes.clear();
    ASSERT_TRUE(getCutOffSeriesHeader(w, 20, 20, 40, 181, 1200, record));
    // A fresh header also shows 0, because only a synthesis sets the pulse length; the seeds stay
    // at their defaults.
    EXPECT_FALSE(makeExtSeries(w, seeds, TestRequest(sequence).withQ(31), *record));
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_EQ(w.boxes[0].text, rejection(0, 31));
    EXPECT_TRUE(sameSeeds(seeds, ModelSeeds{}));
}

TEST_F(Synthesis, MakeExtSeriesRefusesARecordSizedForLess) {
    ASSERT_TRUE(getCutOffSeriesHeader(w, 20, 20, 40, 181, 600, record));
    const SeriesHeader before = *record;
    // A record reserved for 600 samples cannot take the default 1200.
    EXPECT_FALSE(makeExtSeries(w, seeds, TestRequest(sequence), *record));
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_EQ(w.boxes[0].caption, " makeExtSeries ");
    EXPECT_TRUE(sameSeries(*record, before));
    SeriesHeader empty;
    // A default-constructed record is refused too, with a second box.
    EXPECT_FALSE(makeExtSeries(w, seeds, TestRequest(sequence), empty));
    EXPECT_EQ(w.boxes.size(), 2u);
}

TEST_F(Synthesis, RandomCountIsDrawnAmongTheFeasibleOnes) {
    for (int run = 0; run < 20; ++run) {
        // Tmin = Tmax = 100 allows only 12 pulses: 1180/100 + 1 = 12 and 1220/100 − 1 → 12.
        ASSERT_TRUE(getUnfixedCutOffSeries(
            w, seeds, TestRequest(sequence).withSettings({.count = 20, .L = 20, .Tmin = 100, .Tmax = 100, .N = 1200}),
            record));
        EXPECT_EQ(record->wImpulseQuantity, 12);
    }
    for (int run = 0; run < 50; ++run) {
        const std::uint16_t countState = seeds.wSeedCount;
        ASSERT_TRUE(getUnfixedCutOffSeries(w, seeds, TestRequest(sequence), record));
        // One draw of the count generator gives 6 + (draw >> 2) % 25, spanning the 25 feasible
        // counts 6..30.
        EXPECT_EQ(record->wImpulseQuantity, 6 + (draws(countState, 1)[0] >> 2) % 25);
    }
    EXPECT_TRUE(w.boxes.empty());
}

TEST_F(Synthesis, NoFeasibleCountLeavesTheRecordAlone) {
    ASSERT_TRUE(buildDefault());
    const SeriesHeader before = *record;
    const ModelSeeds seedsBefore = seeds;
    // Tmin = Tmax = 21 gives min 58 above max 57; the routine returns false without a box.
    EXPECT_FALSE(getUnfixedCutOffSeries(
        w, seeds, TestRequest(sequence).withSettings({.count = 20, .L = 20, .Tmin = 21, .Tmax = 21, .N = 1200}),
        record));
    EXPECT_TRUE(w.boxes.empty());
    EXPECT_TRUE(sameSeries(*record, before));
    EXPECT_TRUE(sameSeeds(seeds, seedsBefore));
}

// Settings that would divide by zero, leave a range empty, index past the
// alphabet or an etalon, or overflow the 16-bit positions.
using BadSettings = SeriesSettings;
// Fields are count, L, Tmin, Tmax, N: zero Tmin or Tmax, Tmin above Tmax, L above Tmax or zero, N
// below L or past 16 bits, count 0 or past 20, and L 25.
const BadSettings kBadSettings[] = {
    {20, 20, 0, 181, 1200},   {20, 20, 40, 0, 1200},   {20, 20, 0, 0, 1200},    {20, 20, 190, 181, 1200},
    {20, 190, 40, 181, 1200}, {20, 0, 40, 181, 1200},  {20, 20, 40, 181, 10},   {20, 20, 40, 181, 40000},
    {0, 20, 40, 181, 1200},   {21, 20, 40, 181, 1200}, {20, 25, 40, 181, 1200},
};

TEST_F(Synthesis, EveryRoutineRefusesUnusableSettingsBeforeTouchingAnything) {
    using Routine = std::function<bool(const BadSettings&)>;
    Routine routines[] = {
        [&](const BadSettings& b) {
            return getCutOffSeries(w, seeds, TestRequest(sequence).withSettings(b).withQ(10), record);
        },
        [&](const BadSettings& b) {
            return getUnfixedCutOffSeries(w, seeds, TestRequest(sequence).withSettings(b), record);
        },
        [&](const BadSettings& b) {
            return makeExtSeries(w, seeds, TestRequest(sequence).withSettings(b).withQ(10), *record);
        },
        [&](const BadSettings& b) {
            return getCutOffSeriesWalk(w, seeds, TestRequest(sequence).withSettings(b).withQ(10), record);
        },
        [&](const BadSettings& b) {
            return makeExtSeriesWalk(w, seeds, TestRequest(sequence).withSettings(b).withQ(10), *record) != 0;
        },
    };
    // The walk routines report under the captions of their fixed-count counterparts.
    const char* captions[] = {" getCutOffSeries ", " getUnfixedCutOffSeries ", " makeExtSeries ", " getCutOffSeries ",
                              " makeExtSeries "};
    for (std::size_t i = 0; i < std::size(routines); ++i) {
        for (const BadSettings& b : kBadSettings) {
            ModelSeeds fresh;
            // Each check starts from default seeds and a fresh default build, so the snapshot is
            // the same every time.
            seeds = fresh;
            record.reset();
            ASSERT_TRUE(buildDefault());
            const SeriesHeader before = *record;
            const ModelSeeds seedsBefore = seeds;
            w.boxes.clear();
            EXPECT_FALSE(routines[i](b)) << i << ": " << b.count << " " << b.L << " " << b.Tmin << " " << b.Tmax;
            ASSERT_EQ(w.boxes.size(), 1u) << i;
            EXPECT_EQ(w.boxes[0].caption, captions[i]);
            EXPECT_EQ(w.boxes[0].style, platform::MbIconWarning);
            EXPECT_TRUE(sameSeries(*record, before)) << i;
            EXPECT_TRUE(sameSeeds(seeds, seedsBefore)) << i;
        }
    }
}

TEST_F(Synthesis, ShortSequenceIsRefused) {
    ASSERT_TRUE(buildDefault());
    const SeriesHeader before = *record;
    // Seventeen entries are fewer than the 18 pulses the default build asks for.
    std::vector<std::uint16_t> shortSequence(17, 1);
    w.boxes.clear();
    EXPECT_FALSE(getCutOffSeries(w, seeds, TestRequest(shortSequence), record));
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_EQ(w.boxes[0].caption, " getCutOffSeries ");
    EXPECT_TRUE(sameSeries(*record, before));
}

TEST_F(Synthesis, SubsetAtPositionZeroPlacesNothing) {
    ASSERT_TRUE(getCutOffSeriesHeader(w, 20, 20, 40, 181, 1200, record));
    const std::vector<std::int32_t> subset = {3, 5, 7};
    // Position 0: the subset is stored but never employed.
    addSelectedSubsetToSeriesHeader(w, subset, 3, 4, 0, record.get());
    ASSERT_TRUE(buildDefault());
    EXPECT_EQ(sequence, std::vector<std::uint16_t>(60, 1));
    // The subset generator is untouched.
    EXPECT_EQ(seeds.wSeedSubset, ModelSeeds{}.wSeedSubset);
}

TEST_F(Synthesis, HighMakingLevelsGiveWholePulsesWithoutOverflow) {
    // A loud alphabet: the highest making level times its energies exceeds
    // 32 bits; every pulse then stays whole.
    ModelSeeds alphabetSeeds;
    Alphabet loud;
    // The alphabet uses its own seeds, so the series seeds start at their defaults.
    ASSERT_TRUE(makeEtalons(w, alphabetSeeds, 32767, 20, 20, loud));
    ASSERT_TRUE(getCutOffSeries(w, seeds, TestRequest(sequence).withAlphabet(loud).withAmplitude(32767), record));
    EXPECT_EQ(firstOf(record->lpCutFrom, 18), std::vector<std::int16_t>(18, 0));
    EXPECT_EQ(firstOf(record->lpCutTo, 18), std::vector<std::int16_t>(18, 19));
    // lpPulsesList points into loud, so the record is released while loud still exists.
    record.reset();
}

TEST_F(Synthesis, EveryRoutineRefusesAMakingLevelAboveOneHundred) {
    using Routine = std::function<bool(std::uint16_t)>;
    const Routine routines[] = {
        [&](std::uint16_t e) { return getCutOffSeries(w, seeds, TestRequest(sequence).withE(e), record); },
        [&](std::uint16_t e) { return getUnfixedCutOffSeries(w, seeds, TestRequest(sequence).withE(e), record); },
        [&](std::uint16_t e) { return makeExtSeries(w, seeds, TestRequest(sequence).withE(e), *record); },
        [&](std::uint16_t e) { return getCutOffSeriesWalk(w, seeds, TestRequest(sequence).withE(e), record); },
        [&](std::uint16_t e) { return makeExtSeriesWalk(w, seeds, TestRequest(sequence).withE(e), *record) != 0; },
    };
    ASSERT_TRUE(buildDefault(80));
    const SeriesHeader before = *record;
    const ModelSeeds seedsBefore = seeds;
    for (std::size_t i = 0; i < std::size(routines); ++i) {
        // Values from just past the limit up to the 16-bit maximum; the message names each one.
        for (std::uint16_t e : {std::uint16_t{101}, std::uint16_t{29827}, std::uint16_t{40000}, std::uint16_t{65535}}) {
            w.boxes.clear();
            EXPECT_FALSE(routines[i](e)) << i << " " << e;
            ASSERT_EQ(w.boxes.size(), 1u) << i;
            EXPECT_EQ(w.boxes[0].text, "The making level must be 0..100 (it is " + std::to_string(e) + ").");
            EXPECT_EQ(w.boxes[0].style, platform::MbIconWarning);
            EXPECT_EQ(*record, before) << i;
            EXPECT_TRUE(sameSeeds(seeds, seedsBefore)) << i;
            EXPECT_EQ(sequence, std::vector<std::uint16_t>(60, 1));
        }
    }
}

TEST_F(Synthesis, EveryFailedAllocationIsReportedWithTheRecordAsItWas) {
    // A regrowth (a longer series) and a reuse (the same settings) reach
    // every allocation of synthesis and of the record.
    for (std::uint32_t N : {1200u, 2400u}) {
        for (bool walk : {false, true}) {
            // Arms a failure at the n-th allocation; the callback returns false when the run never
            // reached it, and true after checking a failed one.
            testing::failEachAllocation([&](std::size_t n) {
                ModelSeeds fresh;
                seeds = fresh;
                record.reset();
                // The rebuild happens before arming, so its allocations don't count toward n.
                EXPECT_TRUE(buildDefault(80));
                const SeriesHeader before = *record;
                const ModelSeeds seedsBefore = seeds;
                w.boxes.clear();
                testing::failAllocation(n);
                const bool made =
                    walk
                        ? getCutOffSeriesWalk(w, seeds,
                                              TestRequest(sequence)
                                                  .withSettings({.count = 20, .L = 20, .Tmin = 40, .Tmax = 181, .N = N})
                                                  .withE(80),
                                              record)
                        : build(N, 20, 40, 181, 18, 80);
                if (!testing::allocationFailed()) {
                    EXPECT_TRUE(made);
                    return false;
                }
                EXPECT_FALSE(made) << n;
                EXPECT_FALSE(w.boxes.empty()) << n;
                // A failure anywhere must leave the whole record equal to its snapshot.
                EXPECT_EQ(*record, before) << n;
                // Seeds are compared only for getCutOffSeries.
                if (!walk) {
                    EXPECT_TRUE(sameSeeds(seeds, seedsBefore)) << n;
                }
                return true;
            });
        }
    }
}

} // namespace
} // namespace halvern
