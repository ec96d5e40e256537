/*
 * Property tests for series synthesis. Random settings and seeds drive getCutOffSeries with a
 * fixed pulse count and getUnfixedCutOffSeries with a drawn count. Each record is checked against
 * the placement rules and against a pure series rebuilt from its pulses. getPulseCountBounds is
 * compared with an exhaustive feasibility search on small settings, and chooseKeptFragment is
 * checked to keep more than e percent of a pulse's energy.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "model/kept_fragment.h"
#include "model/pulse_count_bounds.h"
#include "model/series_synthesis.h"
#include "tests/model/model_test_support.h"

namespace halvern {
namespace {

using testing::RecordingWindow;
using testing::sharedAlphabet;
using testing::TestRequest;

// Only the four settings that the placement rules read; the etalon count stays 20 when these are
// turned into SeriesSettings.
struct Settings {
    std::uint16_t L, Tmin, Tmax;
    std::uint32_t N;
};

// Random usable settings: 1 <= Tmin <= Tmax, 1 <= L <= min(Tmax, 20), L <= N.
Settings randomSettings(std::mt19937& rng, std::uint32_t maxN) {
    Settings s{};
    s.Tmax = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, 200)(rng));
    s.Tmin = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, s.Tmax)(rng));
    s.L = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, std::min<int>(s.Tmax, 20))(rng));
    // N is drawn from L..maxN, so at least one whole pulse fits.
    s.N = std::uniform_int_distribution<std::uint32_t>(s.L, maxN)(rng);
    return s;
}

ModelSeeds randomSeeds(std::mt19937& rng) {
    std::uniform_int_distribution<int> word(0, 65535);
    ModelSeeds seeds;
    // The etalon and noise seeds keep their defaults; only the placement seeds are randomised.
    for (std::uint16_t* s : {&seeds.wSeedCutFrom, &seeds.wSeedCutTo, &seeds.wSeedPosition, &seeds.wSeedCount,
                             &seeds.wSeedSubset, &seeds.wSeedSubsetMulti})
        *s = static_cast<std::uint16_t>(word(rng));
    return seeds;
}

std::int64_t fragmentEnergy(const PulseHeader& etalon, int first, int last) {
    std::int64_t sum = 0;
    for (int i = first; i <= last; ++i) sum += std::int64_t{etalon.lpData[i]} * etalon.lpData[i];
    return sum;
}

// Every rule a placed series of M pulses keeps.
void expectPlacementRules(const SeriesHeader& r, std::uint16_t e, const Settings& s) {
    // The checks run in this order: count within the bounds, first start within the first Tmax,
    // gaps of Tmin..Tmax, and last start within the final Tmax and ending by N. Then each start
    // lies inside its window and each fragment inside 0..L-1. For example, with N 1200, Tmax 181
    // and L 20, the last start must lie in 1019..1180.
    const int M = r.wImpulseQuantity;
    ASSERT_GE(M, r.wMinPulses);
    ASSERT_LE(M, r.wMaxPulses);
    const std::vector<std::int16_t>& t = r.lpPositions;
    EXPECT_GE(t[0], 0);
    EXPECT_LE(t[0], s.Tmax - s.L);
    for (int k = 1; k < M; ++k) {
        EXPECT_GE(t[k] - t[k - 1], s.Tmin) << k;
        EXPECT_LE(t[k] - t[k - 1], s.Tmax) << k;
    }
    EXPECT_GE(t[M - 1], static_cast<std::int64_t>(s.N) - s.Tmax);
    EXPECT_LE(t[M - 1], static_cast<std::int64_t>(s.N) - s.L);
    for (int k = 0; k < M; ++k) {
        EXPECT_GE(t[k], r.lpWindowFrom[k]);
        EXPECT_LE(t[k], r.lpWindowTo[k]);
        const PulseHeader& etalon = sharedAlphabet()[r.lpEtalonNumbers[k] - 1];
        const int f = r.lpCutFrom[k], l = r.lpCutTo[k];
        ASSERT_LE(0, f);
        ASSERT_LE(f, l);
        ASSERT_LT(l, s.L);
        const std::int64_t whole = fragmentEnergy(etalon, 0, s.L - 1);
        // For e of 100 or more the whole pulse is kept. A silent etalon has zero energy and no
        // percentage to check.
        if (e >= 100) {
            EXPECT_EQ(f, 0);
            EXPECT_EQ(l, s.L - 1);
        } else if (whole > 0) {
            EXPECT_GT(fragmentEnergy(etalon, f, l) * 100, std::int64_t{e} * whole) << "pulse " << k;
        }
        // No search has run, so every found position must still be -1.
        EXPECT_EQ(r.lpFoundPositions[k], -1);
    }
}

// The pure series rebuilt from the recorded pulses, later-placed pulses on top.
std::vector<std::int16_t> rebuiltPure(const SeriesHeader& r, int k0) {
    // Pulses k0..M-1 are written first and then k0-1 down to 0, so where fragments overlap the
    // later write wins.
    std::vector<std::int16_t> pure(r.dwSeriesSize, 0);
    auto write = [&](int k) {
        const PulseHeader& etalon = sharedAlphabet()[r.lpEtalonNumbers[k] - 1];
        for (int i = r.lpCutFrom[k]; i <= r.lpCutTo[k]; ++i) pure[r.lpPositions[k] + i] = etalon.lpData[i];
    };
    for (int k = k0; k < r.wImpulseQuantity; ++k) write(k);
    for (int k = k0 - 1; k >= 0; --k) write(k);
    return pure;
}

TEST(PlacementProperties, FixedAndRandomCountsOfWholeAndCutOffPulses) {
    std::mt19937 rng(20241);
    std::uniform_int_distribution<int> etalon(1, 20);
    for (int trial = 0; trial < 1500; ++trial) {
        const Settings s = randomSettings(rng, 3000);
        const PulseCountBounds bounds = getPulseCountBounds(s.N, s.L, s.Tmin, s.Tmax);
        // Settings with no feasible pulse count are skipped.
        if (bounds.wMaxPulses < bounds.wMinPulses) continue;
        RecordingWindow w;
        ModelSeeds seeds = randomSeeds(rng);
        // Kept before synthesis so the first position draw can be replayed afterwards.
        const std::uint16_t positionState = seeds.wSeedPosition;
        const std::uint16_t e =
            trial % 3 == 0 ? 100 : static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, 99)(rng));
        // One etalon number, 1..20, for each pulse the bounds allow.
        std::vector<std::uint16_t> sequence(bounds.wMaxPulses);
        for (std::uint16_t& n : sequence) n = static_cast<std::uint16_t>(etalon(rng));
        std::unique_ptr<SeriesHeader> record;
        bool built;
        if (trial % 2 == 0) {
            const auto q = static_cast<std::uint16_t>(
                std::uniform_int_distribution<int>(bounds.wMinPulses, bounds.wMaxPulses)(rng));
            built = getCutOffSeries(w, seeds,
                                    TestRequest(sequence)
                                        .withSettings({.count = 20, .L = s.L, .Tmin = s.Tmin, .Tmax = s.Tmax, .N = s.N})
                                        .withQ(q)
                                        .withE(e),
                                    record);
        } else {
            built = getUnfixedCutOffSeries(
                w, seeds,
                TestRequest(sequence)
                    .withSettings({.count = 20, .L = s.L, .Tmin = s.Tmin, .Tmax = s.Tmax, .N = s.N})
                    .withE(e),
                record);
        }
        SCOPED_TRACE(::testing::Message() << "trial " << trial << " N " << s.N << " L " << s.L << " Tmin " << s.Tmin
                                          << " Tmax " << s.Tmax << " e " << e);
        ASSERT_TRUE(built);
        ASSERT_TRUE(w.boxes.empty());
        expectPlacementRules(*record, e, s);
        std::uint16_t replay = positionState;
        // The first position draw, shifted right by two and taken modulo M, gives k0. For example,
        // 15466 becomes 3866, which with 18 pulses selects pulse 14.
        const int k0 = (getNextRandom(replay) >> 2) % record->wImpulseQuantity;
        const std::vector<std::int16_t> pure = rebuiltPure(*record, k0);
        EXPECT_TRUE(std::equal(pure.begin(), pure.end(), record->lpPureData.begin()));
        // The noisy series must equal the rebuilt pure one as well, so these builds add no noise.
        EXPECT_TRUE(std::equal(pure.begin(), pure.end(), record->lpNoisyData.begin()));
    }
}

// For q = 0..N + 1: whether some placement of q pulses keeps every rule,
// by exhaustive search over the starts that k pulses can reach.
std::vector<bool> feasibleCounts(const Settings& s) {
    // reach[t] marks the starts the current pulse can take. The first pulse must end within Tmax,
    // and each later pulse lies Tmin..Tmax after some reachable start. Count q is feasible when
    // pulse q can start in max(0, N-Tmax)..N-L.
    const int N = static_cast<int>(s.N), L = s.L;
    // Sized N+2 so that indices up to N+1 exist; index 0 stays false.
    std::vector<bool> feasible(static_cast<std::size_t>(N) + 2, false);
    std::vector<char> reach(static_cast<std::size_t>(N - L + 1), 0); // starts pulse q-1 can take
    for (int t = 0; t + L <= s.Tmax && t <= N - L; ++t) reach[t] = 1;
    for (int q = 1; q <= N + 1; ++q) {
        for (int t = std::max(0, N - s.Tmax); t <= N - L; ++t) feasible[q] = feasible[q] || reach[t];
        std::vector<char> next(reach.size(), 0);
        for (int t = 0; t <= N - L; ++t)
            for (int d = s.Tmin; d <= s.Tmax && t - d >= 0 && !next[t]; ++d) next[t] = reach[t - d];
        reach = std::move(next);
    }
    return feasible;
}

TEST(PlacementProperties, CountBoundsAreExactlyTheFeasibleCounts) {
    std::mt19937 rng(77);
    for (int trial = 0; trial < 400; ++trial) {
        Settings s{};
        // Tmax up to 12 and N up to 60 keep the exhaustive search short.
        s.Tmax = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, 12)(rng));
        s.Tmin = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, s.Tmax)(rng));
        s.L = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, s.Tmax)(rng));
        s.N = std::uniform_int_distribution<std::uint32_t>(s.L, 60)(rng);
        const PulseCountBounds bounds = getPulseCountBounds(s.N, s.L, s.Tmin, s.Tmax);
        const std::vector<bool> feasible = feasibleCounts(s);
        // Every q up to N+1 is checked, including counts beyond any feasible one, so the bounds
        // must be exact and not merely safe.
        for (int q = 1; q <= static_cast<int>(s.N) + 1; ++q) {
            const bool inBounds = q >= bounds.wMinPulses && q <= bounds.wMaxPulses;
            EXPECT_EQ(feasible[q], inBounds)
                << "q " << q << " N " << s.N << " L " << s.L << " Tmin " << s.Tmin << " Tmax " << s.Tmax;
        }
    }
}

TEST(KeptFragment, KeepsMoreThanTheSharedEnergyForEveryLevel) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    std::vector<std::int64_t> scratch;
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<std::int16_t> samples(std::uniform_int_distribution<std::size_t>(1, 40)(rng));
        const int zeros = trial % 5; // one pulse in five silent, the others of growing loudness
        for (std::int16_t& v : samples)
            v = static_cast<std::int16_t>(zeros == 0 ? 0 : (sample(rng) % (zeros * 8000 + 1)));
        // Levels up to 120 also exercise e above 100.
        const auto e = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, 120)(rng));
        ModelSeeds seeds;
        seeds.wSeedCutFrom = static_cast<std::uint16_t>(trial);
        seeds.wSeedCutTo = static_cast<std::uint16_t>(trial * 7);
        // The same scratch vector is passed on every trial.
        const KeptFragment f = chooseKeptFragment(samples, e, seeds, scratch);
        ASSERT_LE(0, f.first);
        ASSERT_LE(f.first, f.last);
        ASSERT_LT(f.last, static_cast<int>(samples.size()));
        std::int64_t whole = 0, kept = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) whole += std::int64_t{samples[i]} * samples[i];
        for (int i = f.first; i <= f.last; ++i) kept += std::int64_t{samples[i]} * samples[i];
        if (e >= 100 || whole == 0) {
            EXPECT_EQ(f.first, 0);
            EXPECT_EQ(f.last, static_cast<int>(samples.size()) - 1);
        } else {
            EXPECT_GT(kept * 100, std::int64_t{e} * whole);
        }
        // The cut-from seed advances by exactly one step per call, even for silent pulses and for
        // e of 100 or more.
        EXPECT_EQ(seeds.wSeedCutFrom, testing::draws(static_cast<std::uint16_t>(trial), 1)[0]);
    }
}

} // namespace
} // namespace halvern
