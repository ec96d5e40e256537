/*
 * Checks the random-walk synthesis routines, where each pulse start is drawn inside a window that
 * opens Tmin and closes Tmax after the previous start, and the walk ends at the first draw past
 * the last admissible start. expectWalk replays the position generator from the seed a test chose,
 * so each window, each start and the stopping draw can be checked against the record. The tests
 * cover default and randomized settings over many seeds, a refused empty walk, invalid etalon
 * entries, fields the walk must leave alone, and count bounds. A RecordingWindow collects every
 * message box, so an empty list means no refusal was shown.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "model/pulse_count_bounds.h"
#include "model/series_synthesis.h"
#include "tests/model/model_test_support.h"

namespace halvern {
namespace {

using testing::draws;
using testing::kDefaultSettings;
using testing::RecordingWindow;
using testing::sameSeries;
using testing::sharedAlphabet;
using testing::TestRequest;

// Walk settings plus the expected first-start window and last admissible start; for the defaults
// the window is 0..Tmax−L = 0..161 and the last start is N−L = 1180.
struct Walk {
    std::uint16_t L, Tmin, Tmax;
    std::uint32_t N;
    std::int64_t firstFrom, firstTo, last; // first-start range and last admissible start
};

// Checks one walk against its rules and replays its position draws.
void expectWalk(const SeriesHeader& r, const Walk& walk, std::uint16_t positionState, std::uint16_t pulses) {
    // Every caller passes the record's own count, so the real constraint here is the bound against
    // wMaxPulses.
    ASSERT_EQ(r.wImpulseQuantity, pulses);
    ASSERT_LE(pulses, r.wMaxPulses);
    const std::vector<std::int16_t>& t = r.lpPositions;
    // Begins with the first-pulse window; after each placed start t the loop moves the next window
    // to [t+Tmin, t+Tmax].
    std::int64_t from = walk.firstFrom, to = walk.firstTo;
    for (int k = 0; k < pulses; ++k) {
        EXPECT_EQ(r.lpWindowFrom[k], from) << k;
        EXPECT_EQ(r.lpWindowTo[k], to) << k;
        EXPECT_GE(t[k], from);
        // A start is kept only at or before the last admissible start, so it is bounded by both
        // the window and walk.last.
        EXPECT_LE(t[k], std::min(to, walk.last));
        // The cut end indexes a sample inside the pulse, so it stays below the pulse length L.
        EXPECT_LT(r.lpCutTo[k], walk.L);
        from = t[k] + walk.Tmin;
        to = t[k] + walk.Tmax;
    }
    // Each placed start cost one draw; one more was drawn and found past the
    // last admissible start unless even the nearest next start lay past it.
    const bool drewBeyond = pulses == 0 || t[pulses - 1] + walk.Tmin <= walk.last;
    const int positionDraws = pulses + (drewBeyond ? 1 : 0);
    if (drewBeyond && pulses > 0) {
        // Starts consume draws in order, so the stopping draw is the positionDraws-th value from
        // the start state, mapped into the final window as from + (draw >> 2) mod (to − from + 1).
        const std::uint16_t next = draws(positionState, positionDraws).back();
        EXPECT_GT(from + (next >> 2) % (to - from + 1), walk.last);
    }
}

TEST(RandomWalk, DefaultSettingsOverManySeeds) {
    // Defaults: L 20, Tmin 40, Tmax 181, N 1200, first start 0..161, last admissible start 1180.
    const Walk walk{20, 40, 181, 1200, 0, 161, 1180};
    std::unique_ptr<SeriesHeader> record;
    RecordingWindow w;
    // Thirty entries of etalon 1 cover the largest feasible count of 30, so every pulse uses the
    // first alphabet entry.
    std::vector<std::uint16_t> sequence(30, 1);
    for (int run = 0; run < 300; ++run) {
        ModelSeeds seeds;
        // Multiplying by 211 spreads the 300 position seeds across most of the 16-bit range.
        seeds.wSeedPosition = static_cast<std::uint16_t>(run * 211);
        seeds.wSeedCutFrom = static_cast<std::uint16_t>(run);
        // Copied before the call, which advances the seeds, so expectWalk can replay from the
        // start state.
        const std::uint16_t positionState = seeds.wSeedPosition;
        ASSERT_TRUE(getCutOffSeriesWalk(w, seeds, TestRequest(sequence).withE(80), record));
        expectWalk(*record, walk, positionState, record->wImpulseQuantity);
        // Defaults never give an empty walk: the first start is at most 161 while the last
        // admissible one is 1180.
        EXPECT_GT(record->wImpulseQuantity, 0);
        EXPECT_EQ(record->lpFirstPulse, &sharedAlphabet()[0]);
    }
    EXPECT_TRUE(w.boxes.empty());
}

TEST(RandomWalk, RandomSettingsStayInsideTheSeries) {
    std::mt19937 rng(3);
    RecordingWindow w;
    int emptyWalks = 0;
    for (int trial = 0; trial < 1000; ++trial) {
        // Tmin ≤ Tmax and L ≤ min(Tmax, 20) keep the settings usable, and N ≥ L leaves room for
        // one pulse.
        const auto Tmax = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, 200)(rng));
        const auto Tmin = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, Tmax)(rng));
        const auto L = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, std::min<int>(Tmax, 20))(rng));
        const std::uint32_t N = std::uniform_int_distribution<std::uint32_t>(L, 2500)(rng);
        const PulseCountBounds b = getPulseCountBounds(N, L, Tmin, Tmax, false);
        // Settings with no feasible count cannot be asked for one, so they are skipped.
        if (b.wMaxPulses < b.wMinPulses) continue;
        std::int64_t lo = INT64_MAX, hi = INT64_MIN, last = INT64_MIN;
        // Takes the widest first-start range and the latest last start over every feasible count
        // j, which expectWalk then requires the walk to use; the defaults give lo 0, hi min(161,
        // 1180 − 200) = 161 and last 1180.
        for (std::int64_t j = b.wMinPulses; j <= b.wMaxPulses; ++j) {
            lo = std::min(lo, std::max<std::int64_t>(0, N - j * Tmax));
            hi = std::max(hi, std::min<std::int64_t>(Tmax - L, N - L - (j - 1) * Tmin));
            last = std::max(last, std::min<std::int64_t>(j * Tmax - L, N - L));
        }
        ASSERT_LE(lo, hi);
        ModelSeeds seeds;
        // The product wraps past 65535 in the cast, which still gives a spread of 16-bit states.
        seeds.wSeedPosition = static_cast<std::uint16_t>(trial * 7919);
        const std::uint16_t positionState = seeds.wSeedPosition;
        std::unique_ptr<SeriesHeader> record;
        std::vector<std::uint16_t> sequence(5, 0); // random etalons, and past its end too
        SCOPED_TRACE(::testing::Message() << "N " << N << " L " << L << " Tmin " << Tmin << " Tmax " << Tmax);
        if (!getCutOffSeriesWalk(w, seeds,
                                 TestRequest(sequence)
                                     .withSettings({.count = 20, .L = L, .Tmin = Tmin, .Tmax = Tmax, .N = N})
                                     .withQ(b.wMinPulses),
                                 record)) {
            // A series shorter than Tmax may draw its first start past the
            // last admissible one: that walk places nothing and is refused
            // before any record is made.
            const std::uint16_t first = draws(positionState, 1).back();
            // The refusal must come from the first draw: mapped into lo..hi, it lands past last.
            EXPECT_GT(lo + (first >> 2) % (hi - lo + 1), last);
            EXPECT_EQ(record, nullptr);
            // Exactly one box, captioned for makeExtSeries, reports the refusal; clearing it lets
            // the final empty check concern only successful walks.
            ASSERT_EQ(w.boxes.size(), 1u);
            EXPECT_EQ(w.boxes[0].caption, " makeExtSeries ");
            w.boxes.clear();
            ++emptyWalks;
            continue;
        }
        expectWalk(*record, {L, Tmin, Tmax, N, lo, hi, last}, positionState, record->wImpulseQuantity);
        EXPECT_GT(record->wImpulseQuantity, 0);
        // The sequence holds only zeros, which are invalid, so these numbers come from random
        // replacement and must still fall in 1..20, the alphabet size given by count.
        for (int k = 0; k < record->wImpulseQuantity; ++k) {
            EXPECT_GE(record->lpEtalonNumbers[k], 1);
            EXPECT_LE(record->lpEtalonNumbers[k], 20);
        }
    }
    EXPECT_TRUE(w.boxes.empty());
    // With rng seed 3 the random settings must reach the refusal branch at least once, so that
    // branch is exercised.
    EXPECT_GT(emptyWalks, 0);
}

TEST(RandomWalk, AWalkThatPlacesNoPulseIsRefusedWithTheRecordKept) {
    // N 19, L 1, Tmax 20: counts from 0 are feasible, so the first start is
    // drawn from 0..19 while the last admissible start is 18.
    RecordingWindow w;
    std::unique_ptr<SeriesHeader> record;
    std::vector<std::uint16_t> sequence(30, 1);
    ModelSeeds seeds;
    // Header arguments are count 20, L 1, Tmin 1, Tmax 20, N 19, matching the request below.
    ASSERT_TRUE(getCutOffSeriesHeader(w, 20, 1, 1, 20, 19, record));
    int refused = 0;
    for (std::uint16_t state = 0; state < 200; ++state) {
        seeds.wSeedPosition = state;
        // Snapshot taken so a refused walk can be shown to leave every field as it was.
        const SeriesHeader before = *record;
        const std::uint16_t pulses = makeExtSeriesWalk(
            w, seeds,
            TestRequest(sequence).withSettings({.count = 20, .L = 1, .Tmin = 1, .Tmax = 20, .N = 19}).withQ(0),
            *record);
        // When any pulse is placed, the returned count is the record's count.
        if (pulses > 0) {
            EXPECT_EQ(record->wImpulseQuantity, pulses);
            continue;
        }
        ++refused;
        // The refused states are exactly those whose first draw maps to 19 in 0..19, one past the
        // last admissible start 18.
        EXPECT_EQ((draws(state, 1).back() >> 2) % 20, 19);
        ASSERT_EQ(w.boxes.size(), 1u);
        EXPECT_EQ(w.boxes[0].text, "The walk places no pulse: its first start lies past the last admissible start.");
        EXPECT_EQ(*record, before);
        w.boxes.clear();
    }
    // At least one of the 200 start states must be refused.
    EXPECT_GT(refused, 0);
}

TEST(RandomWalk, InvalidEntriesGetRandomEtalonsAndTheSequenceIsKept) {
    RecordingWindow w;
    ModelSeeds seeds;
    std::vector<std::uint16_t> sequence(30, 4);
    sequence[0] = 0;
    sequence[2] = 21;
    std::unique_ptr<SeriesHeader> record;
    // Default seeds here; entries 0 and 21 lie outside 1..20.
    ASSERT_TRUE(getCutOffSeriesWalk(w, seeds, TestRequest(sequence), record));
    // Each invalid entry takes one draw from the count generator, in sequence order, as (draw >>
    // 2) % 20 + 1.
    const std::vector<std::uint16_t> countDraws = draws(ModelSeeds{}.wSeedCount, 2);
    EXPECT_EQ(record->lpEtalonNumbers[0], (countDraws[0] >> 2) % 20 + 1);
    EXPECT_EQ(record->lpEtalonNumbers[1], 4);
    EXPECT_EQ(record->lpEtalonNumbers[2], (countDraws[1] >> 2) % 20 + 1);
    // After two replacements the count seed holds the second draw, so the generator state is its
    // last output.
    EXPECT_EQ(seeds.wSeedCount, countDraws[1]);
    // The walk replaces invalid entries only in the record; the caller's sequence keeps 0 and 21.
    EXPECT_EQ(sequence[0], 0);
    EXPECT_EQ(sequence[2], 21);
    // Etalon numbers are one-based, so number n points at alphabet index n − 1.
    EXPECT_EQ(record->lpFirstPulse, &sharedAlphabet()[record->lpEtalonNumbers[0] - 1]);
}

TEST(RandomWalk, LeavesTheSubsetAndPulseQuantityAlone) {
    RecordingWindow w;
    ModelSeeds seeds;
    std::unique_ptr<SeriesHeader> record;
    ASSERT_TRUE(getCutOffSeriesHeader(w, 20, 20, 40, 181, 1200, record));
    const std::vector<std::int32_t> subset = {3, 5, 7};
    // Subset {3, 5, 7} with mode 4 and position 1, which the walk must neither employ nor alter.
    addSelectedSubsetToSeriesHeader(w, subset, 3, 4, 1, record.get());
    // A value the header would not hold, so any rewrite by the walk would show.
    record->wPulsesQuantity = 7;
    std::vector<std::uint16_t> sequence(30, 2);
    const std::uint16_t pulses = makeExtSeriesWalk(w, seeds, TestRequest(sequence), *record);
    EXPECT_GT(pulses, 0);
    EXPECT_EQ(pulses, record->wImpulseQuantity);
    EXPECT_EQ(record->wPulsesQuantity, 7);
    EXPECT_EQ(sequence, std::vector<std::uint16_t>(30, 2));
    // The subset generator never moved, so the subset was not employed.
    EXPECT_EQ(seeds.wSeedSubset, ModelSeeds{}.wSeedSubset);
    for (int k = 0; k < pulses; ++k) EXPECT_EQ(record->lpEtalonNumbers[k], 2);
    // The walk fills the pulses list up to all 20 alphabet entries, even though wPulsesQuantity
    // stays 7.
    EXPECT_EQ(record->lpPulsesList[19], &sharedAlphabet()[19]);
}

TEST(RandomWalk, CountOutsideTheBoundsIsRejectedWithOneLine) {
    RecordingWindow w;
    ModelSeeds seeds;
    std::vector<std::uint16_t> sequence(30, 1);
    std::unique_ptr<SeriesHeader> record;
    ASSERT_TRUE(getCutOffSeriesWalk(w, seeds, TestRequest(sequence), record));
    // Baseline from a successful default walk, which each rejection must leave intact.
    const SeriesHeader before = *record;
    // 5 is below the default bounds; 0 is accepted only where the unraised
    // lower bound is 0 (a series shorter than Tmax).
    for (std::uint16_t q : {std::uint16_t{31}, std::uint16_t{5}, std::uint16_t{0}}) {
        w.boxes.clear();
        // 31 exceeds the maximum of 30, and 5 and 0 fall below the minimum of 6.
        EXPECT_FALSE(getCutOffSeriesWalk(w, seeds, TestRequest(sequence).withQ(q), record));
        ASSERT_EQ(w.boxes.size(), 1u);
        EXPECT_EQ(w.boxes[0].text, "Несовместимые входные параметры!");
        EXPECT_EQ(w.boxes[0].caption, " makeExtSeries ");
        EXPECT_EQ(w.boxes[0].style, platform::MbIconWarning);
        EXPECT_TRUE(sameSeries(*record, before));
    }
    // Here the first start is drawn from 0..120 and the last admissible one
    // is 80: the walk starts from a state whose first start is admissible.
    seeds.wSeedPosition = 0;
    while ((draws(seeds.wSeedPosition, 1).back() >> 2) % 121 > 80) ++seeds.wSeedPosition;
    w.boxes.clear();
    // With N 100 < Tmax 181 the lower bound is 0, so a count of 0 is accepted, and the seed found
    // above ensures at least one pulse is placed.
    EXPECT_TRUE(getCutOffSeriesWalk(
        w, seeds,
        TestRequest(sequence).withSettings({.count = 20, .L = 20, .Tmin = 40, .Tmax = 181, .N = 100}).withQ(0),
        record));
    EXPECT_TRUE(w.boxes.empty());
    // The stored minimum is raised to 1 even though the request for 0 was accepted.
    EXPECT_EQ(record->wMinPulses, 1);
}

} // namespace
} // namespace halvern
