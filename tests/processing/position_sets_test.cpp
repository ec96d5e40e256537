/*
 * Checks the position sets and regions that buildPositionSets and buildPositionRegions derive from
 * a series length N, pulse length L, periods Tmin..Tmax and a pulse-count range Mmin..Mmax. Fixed
 * examples pin exact intervals. A random sweep rebuilds the sets in two other ways, as a
 * per-position bitmap of every pulse window and as lists filled one window at a time, and compares
 * both with the built records. The regions are checked as the union, the two differences and the
 * intersection of omega_minus and omega_tilda.
 */
#include "processing/records/position_sets.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "model/pulse_count_bounds.h"
#include "model/pulse_window.h"

namespace halvern {
namespace {

using Intervals = std::vector<std::pair<unsigned, unsigned>>;

// Copies the first wCount intervals into plain pairs, so whole lists compare with EXPECT_EQ and
// print on a mismatch.
Intervals contents(const IntervalList& list) {
    Intervals out;
    for (std::uint16_t i = 0; i < list.wCount; ++i) out.emplace_back(list.lpFrom[i], list.lpTo[i]);
    return out;
}

struct Settings {
    std::uint32_t N;
    std::uint16_t L, Tmin, Tmax, Mmin, Mmax;
};

struct Built {
    PositionSets sets;
    PositionRegions regions;
};

// A refusal fails through EXPECT_TRUE, but the records are still returned and compared, so a
// partial result also shows in the mismatch output.
Built build(const Settings& s) {
    Built b;
    EXPECT_TRUE(buildPositionSets(b.sets, s.N, s.L, s.Tmin, s.Tmax, s.Mmin, s.Mmax));
    EXPECT_TRUE(buildPositionRegions(b.sets, b.regions));
    return b;
}

struct ExampleCase {
    const char* what;
    Settings settings;
    Intervals minus, tilda, last, firstOnly, firstOrLater, laterOnly;
};

TEST(PositionSets, Examples) {
    const Intervals separate = {{20, 20},   {24, 24},   {40, 40},   {46, 46},   {60, 60},   {68, 68},
                                {80, 80},   {90, 90},   {100, 100}, {112, 112}, {120, 120}, {134, 134},
                                {140, 140}, {156, 156}, {160, 160}, {178, 178}, {180, 180}};
    // In the start-up case a first pulse may start in 0..161 and a later one in 40..1180, where
    // 1180 = N - L = 1200 - 20; so 0..39 can hold only a first pulse, 40..161 either kind, and
    // 162..1180 only later pulses.
    const std::vector<ExampleCase> cases = {
        {"start-up settings",
         {1200, 20, 40, 181, 6, 30},
         {{0, 161}},
         {{40, 1180}},
         {{1019, 1180}},
         {{0, 39}},
         {{40, 161}},
         {{162, 1180}}},
        {"one admissible count of one pulse", {50, 20, 40, 181, 1, 1}, {{0, 30}}, {}, {{0, 30}}, {{0, 30}}, {}, {}},
        // Windows that never merge: 17 separate later-pulse intervals, all kept.
        {"windows that do not merge",
         {200, 20, 20, 22, 9, 10},
         {{0, 0}, {2, 2}},
         separate,
         {{178, 178}, {180, 180}},
         {{0, 0}, {2, 2}},
         {},
         separate},
        {"no admissible count", {1200, 20, 21, 21, 58, 57}, {}, {}, {}, {}, {}, {}},
        {"series shorter than a pulse", {10, 20, 40, 181, 1, 1}, {}, {}, {}, {}, {}, {}},
    };
    for (const ExampleCase& c : cases) {
        // An empty count range (Mmin 58 above Mmax 57) and a series shorter than a pulse (N 10, L
        // 20) must build successfully and give empty sets and regions.
        const Built b = build(c.settings);
        EXPECT_EQ(contents(b.sets.omega_minus), c.minus) << c.what;
        EXPECT_EQ(contents(b.sets.omega_tilda), c.tilda) << c.what;
        EXPECT_EQ(contents(b.sets.omega_last), c.last) << c.what;
        EXPECT_EQ(contents(b.regions[kFirstOnly]), c.firstOnly) << c.what;
        EXPECT_EQ(contents(b.regions[kFirstOrLater]), c.firstOrLater) << c.what;
        EXPECT_EQ(contents(b.regions[kLaterOnly]), c.laterOnly) << c.what;
    }
}

// The plain model: one flag per position, set by every window of the counts.
struct Bitmaps {
    std::vector<bool> minus, tilda, last;

    // A first pulse (k 0) marks minus, a later one marks tilda, and the final one (k j-1) also
    // marks last, so with j 1 a window lands in both minus and last; a count of 0 marks nothing.
    explicit Bitmaps(const Settings& s) : minus(s.N), tilda(s.N), last(s.N) {
        for (std::int64_t j = s.Mmin; j <= s.Mmax; ++j) {
            for (std::int64_t k = 0; k < j; ++k) {
                const PulseWindow w = pulseWindow(k, j, s.N, s.L, s.Tmin, s.Tmax);
                // Negative starts are clipped to 0, and the walk stops at the first start whose
                // pulse would run past the series end.
                for (std::int64_t m = std::max<std::int64_t>(w.lo, 0); m <= w.hi; ++m) {
                    if (m + s.L > s.N) break;
                    if (k == 0) minus[m] = true;
                    if (k > 0) tilda[m] = true;
                    if (k == j - 1) last[m] = true;
                }
            }
        }
    }
};

// The sets as adding every window by itself, in ascending j and then k, makes
// them: the intervals themselves, adjacent ones kept apart.
struct OneByOne {
    IntervalList minus, tilda, last;

    explicit OneByOne(const Settings& s) {
        EXPECT_TRUE(getIntervalList(minus, 1) && getIntervalList(tilda, 1) && getIntervalList(last, 1));
        // Each window is clipped to the starts 0..N-L at which a whole pulse fits, and an empty
        // clip is skipped, as in the bitmap model.
        for (std::int64_t j = std::max<std::uint16_t>(s.Mmin, 1); j <= s.Mmax; ++j) {
            for (std::int64_t k = 0; k < j; ++k) {
                const PulseWindow w = pulseWindow(k, j, s.N, s.L, s.Tmin, s.Tmax);
                const std::int64_t lo = std::max<std::int64_t>(w.lo, 0);
                const std::int64_t hi = std::min<std::int64_t>(w.hi, std::int64_t{s.N} - s.L);
                if (lo > hi) continue;
                const auto a = static_cast<std::uint16_t>(lo), b = static_cast<std::uint16_t>(hi);
                bool added = addInterval(k == 0 ? minus : tilda, a, b);
                // The add to last comes first in the conjunction, so it is made even when the
                // earlier add failed.
                if (k == j - 1) added = addInterval(last, a, b) && added;
                EXPECT_TRUE(added);
            }
        }
    }
};

// Also checks that each interval has from <= to and lies strictly after the previous one, so
// overlapping or unsorted lists fail; positions at or beyond N stay unmarked.
std::vector<bool> bitmap(const IntervalList& list, std::size_t N) {
    std::vector<bool> b(N);
    for (std::uint16_t i = 0; i < list.wCount; ++i) {
        EXPECT_LE(list.lpFrom[i], list.lpTo[i]);
        if (i > 0) {
            EXPECT_LT(list.lpTo[i - 1], list.lpFrom[i]);
        }
        for (std::size_t m = list.lpFrom[i]; m <= list.lpTo[i] && m < N; ++m) b[m] = true;
    }
    return b;
}

std::vector<bool> combine(const std::vector<bool>& a, const std::vector<bool>& b, bool (*op)(bool, bool)) {
    std::vector<bool> out(a.size());
    for (std::size_t m = 0; m < a.size(); ++m) out[m] = op(a[m], b[m]);
    return out;
}

// Against a bitmap of every window, and interval by interval against the sets
// that adding each window by itself gives.
TEST(PositionSets, MatchABitmapOfEveryWindowOnRandomSettings) {
    std::mt19937 rng(11);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int trial = 0; trial < 400; ++trial) {
        Settings s;
        s.L = static_cast<std::uint16_t>(pick(1, 25));
        s.Tmax = static_cast<std::uint16_t>(pick(s.L, 60));
        s.Tmin = static_cast<std::uint16_t>(trial % 4 == 0 ? s.Tmax : pick(std::max(1, s.Tmax / 4), s.Tmax));
        s.N = static_cast<std::uint32_t>(pick(1, 300));
        // Bounds use at least length L, so when N < L a count range still exists while no window
        // fits; the bitmaps must then be all false.
        const PulseCountBounds own = getPulseCountBounds(std::max<std::uint32_t>(s.N, s.L), s.L, s.Tmin, s.Tmax);
        s.Mmin = own.wMinPulses;
        s.Mmax = own.wMaxPulses;
        // Now and then a count range other than the series' own.
        if (trial % 5 == 1) s.Mmin = static_cast<std::uint16_t>(pick(0, 8));
        // This override can make the range empty (Mmin above Mmax) or include a count of 0; both
        // must still build.
        if (trial % 5 == 2) s.Mmax = static_cast<std::uint16_t>(pick(0, 8));
        const Built b = build(s);
        const Bitmaps model(s);
        const auto either = [](bool x, bool y) { return x || y; };
        const auto onlyFirst = [](bool x, bool y) { return x && !y; };
        const auto both = [](bool x, bool y) { return x && y; };
        const auto onlyLater = [](bool x, bool y) { return y && !x; };
        EXPECT_EQ(bitmap(b.sets.omega_minus, s.N), model.minus) << trial;
        EXPECT_EQ(bitmap(b.sets.omega_tilda, s.N), model.tilda) << trial;
        EXPECT_EQ(bitmap(b.sets.omega_last, s.N), model.last) << trial;
        EXPECT_EQ(bitmap(b.regions[kAnyPulse], s.N), combine(model.minus, model.tilda, either)) << trial;
        EXPECT_EQ(bitmap(b.regions[kFirstOnly], s.N), combine(model.minus, model.tilda, onlyFirst)) << trial;
        EXPECT_EQ(bitmap(b.regions[kFirstOrLater], s.N), combine(model.minus, model.tilda, both)) << trial;
        EXPECT_EQ(bitmap(b.regions[kLaterOnly], s.N), combine(model.minus, model.tilda, onlyLater)) << trial;
        // Only when at least one pulse fits the series.
        if (s.N < s.L) continue;
        const OneByOne plain(s);
        EXPECT_EQ(contents(b.sets.omega_minus), contents(plain.minus)) << trial;
        EXPECT_EQ(contents(b.sets.omega_tilda), contents(plain.tilda)) << trial;
        EXPECT_EQ(contents(b.sets.omega_last), contents(plain.last)) << trial;
    }
}

TEST(PositionSets, RegionsAreVisitedIntervalByIntervalAscending) {
    IntervalList list;
    ASSERT_TRUE(getIntervalList(list, 2));
    // Adding 7..8 before 2..3 makes the expected order depend on position, not on insertion.
    ASSERT_TRUE(addInterval(list, 7, 8));
    ASSERT_TRUE(addInterval(list, 2, 3));
    std::vector<std::uint32_t> visited;
    forEachPosition(list, [&](std::uint32_t m) { visited.push_back(m); });
    EXPECT_EQ(visited, (std::vector<std::uint32_t>{2, 3, 7, 8}));
}

} // namespace
} // namespace halvern
