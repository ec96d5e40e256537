/*
 * Tests the interval lists: adding, subtracting and clipping one interval, and union, subtraction,
 * intersection and copying of whole lists. Helpers build a list by getIntervalList then
 * addInterval, and read it back from lpFrom and lpTo up to wCount. Fixed cases pin exact results
 * and return values, including growth past the starting room and the 65535 count limit. Random
 * trials check each operation against two plain models: a rebuilt vector of pairs and a
 * 64-position bitmap. They run at both ends of the 16-bit range.
 */
#include "processing/records/interval_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <random>
#include <utility>
#include <vector>

#include "model/pulse_window.h"

namespace halvern {
namespace {

using Intervals = std::vector<std::pair<unsigned, unsigned>>;

// Capacity defaults to 4, the size of the full list in the fixed cases. EXPECT rather than ASSERT
// lets a failed build still be returned and compared.
IntervalList makeList(const Intervals& intervals, std::uint16_t capacity = 4) {
    IntervalList list;
    EXPECT_TRUE(getIntervalList(list, capacity));
    for (auto [a, b] : intervals) EXPECT_TRUE(addInterval(list, a, b));
    return list;
}

Intervals contents(const IntervalList& list) {
    Intervals out;
    // Only the first wCount slots are read; slots beyond it may hold old values.
    for (std::uint16_t i = 0; i < list.wCount; ++i) out.emplace_back(list.lpFrom[i], list.lpTo[i]);
    return out;
}

enum class Op { Add, Subtract, Clip };

bool apply(IntervalList& list, Op op, unsigned a, unsigned b) {
    switch (op) {
    case Op::Add: return addInterval(list, a, b);
    case Op::Subtract: return subtractInterval(list, a, b);
    case Op::Clip: return clipIntervalList(list, a, b);
    }
    // Reached only for an Op value outside the three named ones.
    return false;
}

// A starting list, one operation on [a, b], the expected return value and the expected contents
// afterwards.
struct OneIntervalCase {
    Intervals start;
    Op op;
    unsigned a, b;
    bool result;
    Intervals expected;
};

TEST(IntervalList, OneIntervalOperations) {
    const Intervals three = {{10, 20}, {30, 40}, {50, 60}};
    // Four intervals fill makeList's default room of 4, so a new separate interval or a split must
    // grow the list.
    const Intervals full = {{0, 1}, {3, 4}, {6, 7}, {9, 10}};
    // Adjacent intervals stay apart under add (10-20 then 21-30), but 20-21 overlaps both and
    // merges them into 10-30. Reversed bounds such as 8, 7 return false and leave the list as it
    // was.
    const std::vector<OneIntervalCase> cases = {
        {{}, Op::Add, 10, 20, true, {{10, 20}}},
        {{{10, 20}}, Op::Add, 21, 30, true, {{10, 20}, {21, 30}}},
        {{{10, 20}, {21, 30}}, Op::Add, 20, 21, true, {{10, 30}}},
        {three, Op::Add, 5, 45, true, {{5, 45}, {50, 60}}},
        {three, Op::Add, 15, 35, true, {{10, 40}, {50, 60}}},
        {three, Op::Add, 25, 26, true, {{10, 20}, {25, 26}, {30, 40}, {50, 60}}},
        {three, Op::Add, 12, 18, true, three},
        {three, Op::Add, 15, 45, true, {{10, 45}, {50, 60}}},
        {three, Op::Add, 0, 9, true, {{0, 9}, {10, 20}, {30, 40}, {50, 60}}},
        {three, Op::Add, 61, 61, true, {{10, 20}, {30, 40}, {50, 60}, {61, 61}}},
        // A full list grows instead of refusing a new separate interval.
        {full, Op::Add, 20, 30, true, {{0, 1}, {3, 4}, {6, 7}, {9, 10}, {20, 30}}},
        {full, Op::Add, 11, 30, true, {{0, 1}, {3, 4}, {6, 7}, {9, 10}, {11, 30}}},
        {full, Op::Add, 10, 30, true, {{0, 1}, {3, 4}, {6, 7}, {9, 30}}},
        {{}, Op::Add, 7, 7, true, {{7, 7}}},
        {three, Op::Add, 8, 7, false, three},
        {{{10, 30}}, Op::Subtract, 15, 20, true, {{10, 14}, {21, 30}}},
        {{{10, 30}}, Op::Subtract, 30, 40, true, {{10, 29}}},
        {{{10, 30}}, Op::Subtract, 5, 10, true, {{11, 30}}},
        {{{10, 30}}, Op::Subtract, 31, 40, true, {{10, 30}}},
        {{{10, 30}}, Op::Subtract, 0, 100, true, {}},
        {{{10, 20}, {30, 40}}, Op::Subtract, 20, 30, true, {{10, 19}, {31, 40}}},
        {full, Op::Subtract, 3, 3, true, {{0, 1}, {4, 4}, {6, 7}, {9, 10}}},
        {{{0, 0}, {1, 1}}, Op::Subtract, 1, 1, true, {{0, 0}}},
        {{{0, 65535}}, Op::Subtract, 0, 0, true, {{1, 65535}}},
        {{{0, 65535}}, Op::Subtract, 65535, 65535, true, {{0, 65534}}},
        // A split of a full list grows the list.
        {full, Op::Subtract, 10, 10, true, {{0, 1}, {3, 4}, {6, 7}, {9, 9}}},
        {{{0, 10}, {12, 13}, {15, 16}, {18, 19}},
         Op::Subtract,
         5,
         5,
         true,
         {{0, 4}, {6, 10}, {12, 13}, {15, 16}, {18, 19}}},
        {three, Op::Subtract, 9, 8, false, three},
        {{{10, 20}, {30, 40}}, Op::Clip, 20, 35, true, {{20, 20}, {30, 35}}},
        {{{10, 20}, {30, 40}}, Op::Clip, 21, 29, true, {}},
        {{{10, 20}, {30, 40}}, Op::Clip, 0, 100, true, {{10, 20}, {30, 40}}},
        {{{10, 20}, {30, 40}}, Op::Clip, 40, 10, false, {{10, 20}, {30, 40}}},
    };
    // Each case starts from a freshly built list, so no case depends on an earlier one.
    for (const auto& c : cases) {
        IntervalList list = makeList(c.start);
        // The operation is printed as its number: 0 add, 1 subtract, 2 clip.
        SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(c.op) << " [" << c.a << ", " << c.b << "]");
        EXPECT_EQ(apply(list, c.op, c.a, c.b), c.result);
        EXPECT_EQ(contents(list), c.expected);
    }
}

// Asking for less room (3 against 8) empties the list but keeps the 8 slots. Asking for more (20)
// grows it, and freeing drops the room to 0.
TEST(IntervalList, GetEmptiesAndKeepsTheLargerRoom) {
    IntervalList list = makeList({{1, 2}, {5, 6}}, 8);
    EXPECT_TRUE(getIntervalList(list, 3));
    EXPECT_EQ(list.wCount, 0);
    EXPECT_EQ(list.wCapacity, 8);
    EXPECT_TRUE(getIntervalList(list, 20));
    EXPECT_EQ(list.wCapacity, 20);
    freeIntervalList(list);
    EXPECT_EQ(list.wCapacity, 0);
    EXPECT_TRUE(list.lpFrom.empty());
}

// Clipping 0-100 to each source piece gives 10-20 and 21-30, which are not joined, though they
// touch.
TEST(IntervalList, IntersectionKeepsAdjacentPiecesApart) {
    IntervalList destination = makeList({{0, 100}});
    EXPECT_TRUE(intersectIntervalLists(destination, makeList({{10, 20}, {21, 30}})));
    EXPECT_EQ(contents(destination), (Intervals{{10, 20}, {21, 30}}));
}

// Filling 65535 single points by hand leaves no count for one more separate interval. The add
// fails and the list stays as it was. Removing point 0 frees a slot, and re-adding it refills it.
// Adding 65534-65535 overlaps the last point, so it merges without a new slot.
TEST(IntervalList, ExhaustedCountIsReportedAndTheListKept) {
    IntervalList list;
    ASSERT_TRUE(getIntervalList(list, 65535));
    for (unsigned p = 0; p < 65535; ++p) list.lpFrom[p] = list.lpTo[p] = static_cast<std::uint16_t>(p);
    list.wCount = 65535;
    EXPECT_FALSE(addInterval(list, 65535, 65535));
    EXPECT_EQ(list.wCount, 65535);
    EXPECT_TRUE(subtractInterval(list, 0, 0));
    EXPECT_EQ(list.wCount, 65534);
    EXPECT_TRUE(addInterval(list, 0, 0));
    EXPECT_FALSE(addInterval(list, 65535, 65535));
    EXPECT_EQ(list.wCount, 65535);
    EXPECT_TRUE(addInterval(list, 65534, 65535));
    EXPECT_EQ(list.lpTo[65534], 65535);
}

// The windows of every count of a series whose windows do not merge: none is lost
// (N 200, L 20, Tmin 20, Tmax 22 give counts 9 and 10 and 17 separate later windows).
TEST(IntervalList, SeparateWindowsBeyondTheStartingRoomAreAllKept) {
    const int N = 200, L = 20, Tmin = 20, Tmax = 22, Mmin = 9, Mmax = 10;
    IntervalList tilda;
    // The room starts at Mmax (10), so the 17 separate windows force the list to grow.
    ASSERT_TRUE(getIntervalList(tilda, Mmax));
    std::bitset<200> expected;
    for (int j = Mmin; j <= Mmax; ++j) {
        for (int k = 1; k < j; ++k) {
            PulseWindow w = pulseWindow(k, j, N, L, Tmin, Tmax);
            // Pairs whose window is empty add nothing to the list or the expected bitmap.
            if (w.empty()) continue;
            EXPECT_TRUE(addInterval(tilda, static_cast<std::uint16_t>(w.lo), static_cast<std::uint16_t>(w.hi)));
            for (auto p = w.lo; p <= w.hi; ++p) expected.set(static_cast<std::size_t>(p));
        }
    }
    EXPECT_EQ(tilda.wCount, 17);
    std::bitset<200> held;
    for (std::uint16_t i = 0; i < tilda.wCount; ++i)
        for (unsigned p = tilda.lpFrom[i]; p <= tilda.lpTo[i]; ++p) held.set(p);
    EXPECT_EQ(held, expected);
    // 180 lies past the windows that fit the starting room, so it is held only if growth kept
    // them.
    EXPECT_TRUE(held.test(180));
}

// Plain models: the interval structure rebuilt from its definition, and the
// positions as a bitmap, over a window of 64 positions at either end of the range.
constexpr unsigned kSpan = 64;
using Bitmap = std::bitset<kSpan>;

// Positions are stored relative to base, so every interval must lie within base to base + 63.
Bitmap bitmapOf(const Intervals& intervals, unsigned base) {
    Bitmap bits;
    for (auto [a, b] : intervals)
        for (unsigned p = a; p <= b; ++p) bits.set(p - base);
    return bits;
}

Bitmap span(unsigned a, unsigned b, unsigned base) { return bitmapOf({{a, b}}, base); }

// Every interval that overlaps [a, b] is folded into one; one that only touches stays apart.
// Adding 15-35 to 10-20, 30-40 gives lo 10, hi 40. Sorting puts the merged interval back in place.
Intervals modelAdd(const Intervals& in, unsigned a, unsigned b) {
    Intervals out;
    unsigned lo = a, hi = b;
    for (auto [f, t] : in) {
        if (t < a || f > b)
            out.emplace_back(f, t);
        else
            lo = std::min(lo, f), hi = std::max(hi, t);
    }
    out.emplace_back(lo, hi);
    std::sort(out.begin(), out.end());
    return out;
}

// An overlapped interval keeps its part left of a and right of b. a - 1 is taken only when f < a,
// so it never wraps below 0.
Intervals modelSubtract(const Intervals& in, unsigned a, unsigned b) {
    Intervals out;
    for (auto [f, t] : in) {
        if (t < a || f > b) {
            out.emplace_back(f, t);
            continue;
        }
        if (f < a) out.emplace_back(f, a - 1);
        if (t > b) out.emplace_back(b + 1, t);
    }
    return out;
}

// Each interval that overlaps [c, d] is cut to that overlap; the others are dropped.
Intervals modelClip(const Intervals& in, unsigned c, unsigned d) {
    Intervals out;
    for (auto [f, t] : in)
        if (t >= c && f <= d) out.emplace_back(std::max(f, c), std::min(t, d));
    return out;
}

// The destination is clipped to each source interval in turn. The source is sorted and disjoint,
// so the pieces come out in order, and touching pieces stay separate.
Intervals modelIntersect(const Intervals& dest, const Intervals& source) {
    Intervals out;
    for (auto [c, d] : source) {
        Intervals piece = modelClip(dest, c, d);
        out.insert(out.end(), piece.begin(), piece.end());
    }
    return out;
}

// lpTo[i] < lpFrom[i + 1] allows touching intervals but forbids overlap or disorder.
void expectSound(const IntervalList& list) {
    for (std::uint16_t i = 0; i < list.wCount; ++i) {
        EXPECT_LE(list.lpFrom[i], list.lpTo[i]);
        if (i + 1 < list.wCount) {
            EXPECT_LT(list.lpTo[i], list.lpFrom[i + 1]);
        }
    }
}

// base selects the 64-position window that intervals are drawn from.
struct RandomLists {
    std::mt19937 rng;
    unsigned base;

    std::pair<unsigned, unsigned> interval() {
        std::uniform_int_distribution<unsigned> pos(0, kSpan - 1), len(0, 9);
        unsigned a = base + pos(rng);
        // Lengths 0 to 9 are cut at the window's end. With base 65472, start 60 and length 9, the
        // interval is 65532 to 65535.
        return {a, std::min(a + len(rng), base + kSpan - 1)};
    }

    Intervals intervals() {
        Intervals out;
        // Up to 8 intervals are drawn. Merging them through modelAdd leaves them sorted and
        // disjoint, as a real list is.
        unsigned n = std::uniform_int_distribution<unsigned>(0, 8)(rng);
        for (unsigned i = 0; i < n; ++i) {
            auto [a, b] = interval();
            out = modelAdd(out, a, b);
        }
        return out;
    }
};

TEST(IntervalList, OneIntervalOperationsMatchThePlainModels) {
    // 65536 - 64 = 65472, so the upper window ends at 65535, the largest 16-bit position.
    for (unsigned base : {0u, 65536u - kSpan}) {
        RandomLists random{std::mt19937(7 + base), base};
        for (int trial = 0; trial < 3000; ++trial) {
            Intervals start = random.intervals();
            // A room of 1 makes almost every build and operation grow the list.
            IntervalList list = makeList(start, 1);
            auto [a, b] = random.interval();
            // The trial number cycles through the operations in the enum's order.
            Op op = static_cast<Op>(trial % 3);
            Intervals expected = op == Op::Add        ? modelAdd(start, a, b)
                                 : op == Op::Subtract ? modelSubtract(start, a, b)
                                                      : modelClip(start, a, b);
            Bitmap bits = bitmapOf(start, base);
            // The bitmap is reached by set algebra alone, an independent check on the interval
            // model.
            Bitmap expectedBits = op == Op::Add        ? bits | span(a, b, base)
                                  : op == Op::Subtract ? bits & ~span(a, b, base)
                                                       : bits & span(a, b, base);
            // ASSERT stops a run at its first mismatch instead of reporting thousands.
            ASSERT_TRUE(apply(list, op, a, b));
            expectSound(list);
            ASSERT_EQ(contents(list), expected);
            ASSERT_EQ(bitmapOf(contents(list), base), expectedBits);
        }
    }
}

TEST(IntervalList, ListOperationsMatchThePlainModels) {
    for (unsigned base : {0u, 65536u - kSpan}) {
        RandomLists random{std::mt19937(11 + base), base};
        for (int trial = 0; trial < 3000; ++trial) {
            Intervals dest = random.intervals(), source = random.intervals();
            IntervalList destination = makeList(dest, 1);
            // The source is const, so each list operation must work from an unchanged source.
            const IntervalList sourceList = makeList(source, 1);
            // Union and subtraction fold each source interval into a copy of the destination.
            Intervals expected = dest;
            Bitmap expectedBits;
            const Bitmap d = bitmapOf(dest, base), s = bitmapOf(source, base);
            bool done = false;
            // The trial number rotates union, subtraction, intersection and copy.
            switch (trial % 4) {
            case 0:
                for (auto [a, b] : source) expected = modelAdd(expected, a, b);
                expectedBits = d | s;
                done = unionIntervalLists(destination, sourceList);
                break;
            case 1:
                for (auto [a, b] : source) expected = modelSubtract(expected, a, b);
                expectedBits = d & ~s;
                done = subtractIntervalLists(destination, sourceList);
                break;
            case 2:
                expected = modelIntersect(dest, source);
                expectedBits = d & s;
                done = intersectIntervalLists(destination, sourceList);
                break;
            default:
                expected = source;
                expectedBits = s;
                done = copyIntervalList(destination, sourceList);
                // A copy leaves the destination with at least the source's room, not just its
                // count.
                EXPECT_GE(destination.wCapacity, sourceList.wCapacity);
                break;
            }
            ASSERT_TRUE(done);
            expectSound(destination);
            ASSERT_EQ(contents(destination), expected);
            ASSERT_EQ(bitmapOf(contents(destination), base), expectedBits);
        }
    }
}

} // namespace
} // namespace halvern
