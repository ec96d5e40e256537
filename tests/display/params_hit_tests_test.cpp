#include <gtest/gtest.h>

#include <climits>

#include "display/params_editor/params_hit_tests.h"
#include "tests/display/params_fixture.h"

namespace halvern {
namespace {

using platform::Point;
using testing::Editor;
using testing::kStartUpScale;
using testing::seriesOf;

using NearTest = bool (*)(int, int, const ParamsHeader&);

// A drawn line with its near test.
struct Line {
    const char* name;
    NearTest near;
    Point from, to;
};

// The row of the drawn line at column x, as the near test rounds it.
int lineRow(Point from, Point to, int x) {
    const long long dx = to.x - from.x, dy = from.y - to.y, u = x - from.x;
    return static_cast<int>(to.y + (dx + 2 * (dx - u) * dy) / (2 * dx));
}

TEST(ParamsHitTests, NearALineMeansWithinItsToleranceBetweenItsEndColumns) {
    Editor e;
    e.draw();
    const ParamsHeader& r = *e.record;
    ASSERT_EQ(r.dwTmaxTolerance, 4);
    const Line lines[] = {{"Tmax", isNearTmaxLine, r.ptTmaxFrom, r.ptTmaxTo},
                          {"Tmin", isNearTminLine, r.ptTminFrom, r.ptTminTo}};
    for (const Line& l : lines) {
        SCOPED_TRACE(l.name);
        for (int x : {l.from.x, (l.from.x + l.to.x) / 2, l.to.x}) {
            const int row = lineRow(l.from, l.to, x);
            EXPECT_EQ(l.near(x, row, r), 1) << x;
            EXPECT_EQ(l.near(x, row - 4, r), 1) << x;
            EXPECT_EQ(l.near(x, row + 4, r), 1) << x;
            EXPECT_EQ(l.near(x, row - 5, r), 0) << x;
            EXPECT_EQ(l.near(x, row + 5, r), 0) << x;
        }
        for (int y = -2000; y < 3000; ++y) {
            ASSERT_EQ(l.near(l.from.x - 1, y, r), 0) << y;
            ASSERT_EQ(l.near(l.to.x + 1, y, r), 0) << y;
        }
    }
}

// A line that runs out of the plot shows only inside it, and only there is
// a point near it.
TEST(ParamsHitTests, NothingIsNearTheHiddenPartOfALine) {
    int shownColumns = 0, hiddenColumns = 0;
    // Tmax beyond the series; two counts at most, where half a column is half the scale.
    for (const SeriesHeader& series : {seriesOf(1200, 20, 40, 1500, 18), seriesOf(100, 20, 45, 181, 2)}) {
        Editor e;
        e.remake(series);
        e.draw();
        const ParamsHeader& r = *e.record;
        const platform::Rect& plot = r.rcPlotFrame;
        const Line lines[] = {{"Tmax", isNearTmaxLine, r.ptTmaxFrom, r.ptTmaxTo},
                              {"Tmin", isNearTminLine, r.ptTminFrom, r.ptTminTo}};
        for (const Line& l : lines) {
            SCOPED_TRACE(l.name);
            for (int x = l.from.x; x <= l.to.x && l.from.x < l.to.x; ++x) {
                const int row = lineRow(l.from, l.to, x);
                const bool shown = hitsInclusive(plot, x, row);
                EXPECT_EQ(l.near(x, row, r) != 0, shown) << x << "," << row;
                ++(shown ? shownColumns : hiddenColumns);
            }
        }
    }
    EXPECT_GT(shownColumns, 0);
    EXPECT_GT(hiddenColumns, 0);
}

TEST(ParamsHitTests, NothingIsNearALineWithoutWidthOrNotDrawn) {
    Editor e;
    e.draw();
    ParamsHeader r = *e.record;
    const Point from = r.ptTminFrom;
    r.ptTminTo.x = from.x; // both ends in one column
    EXPECT_EQ(isNearTminLine(from.x, from.y, r), 0);
    EXPECT_EQ(isNearTminLine(from.x, r.ptTminTo.y, r), 0);
    r = *e.record;
    r.ifScaleDrawn = 0; // the last drawing had no scale
    EXPECT_EQ(isNearTmaxLine(r.ptTmaxFrom.x, r.ptTmaxFrom.y, r), 0);
    r.ifHoverTmax = 1;
    EXPECT_EQ(getTmaxFromPoint(r.ptTmaxTo.x, r.ptTmaxTo.y, r), 0);
}

// The start-up scale is (337, 167) - (1072, 883): sW 736, sH 717, with a 0,
// b 1180, a+ 161, 30 pulses at most and n 18. For a point u = x - 337,
// v = y - 167 columns and rows into the scale, Tmax is the rounded quotient
// (1180 (717 - v) - 161 * 717) * 736 / (u * 29 * 717) and Tmin the rounded
// 1180 * v * 736 / ((17 * 736 - u * 29) * 717); no value where the divisor
// is not positive.
TEST(ParamsHitTests, PointsOnTheStartUpDrawingGiveTheirBounds) {
    Editor e;
    e.draw();
    ParamsHeader& r = *e.record;
    ASSERT_EQ(r.rcScale, kStartUpScale.rect());
    r.ifHoverTmax = r.ifHoverTmin = 1;
    struct Case {
        int x, y;       // the column of pulse k and the row of a position p
        int tmax, tmin; // about (p - a+) / (k - 1) and (b - p) / (n - k)
    };
    const Case cases[] = {
        // k 4, p 161 + 3 * 181: u 76, v 289:
        // Tmax (1180 * 428 - 161 * 717) * 736 / (76 * 29 * 717) = 181.46,
        // Tmin 1180 * 289 * 736 / ((17 * 736 - 76 * 29) * 717) = 33.96.
        {413, 456, 181, 34}, {489, 239, 150, 11}, // k 7, p 161 + 6 * 150
        {362, 580, 344, 42},                      // k 2, p 500
        {565, 361, 78, 40},                       // k 10, p 1180 - 8 * 40
        {666, 312, 60, 59},                       // k 14, p 1180 - 4 * 60
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getTmaxFromPoint(c.x, c.y, r), c.tmax) << c.x;
        EXPECT_EQ(getTminFromPoint(c.x, c.y, r), c.tmin) << c.x;
    }
    // On or left of the scale's left edge (u <= 0) no Tmax results; from
    // u * 29 >= 17 * 736, column 769, rightward no Tmin.
    EXPECT_EQ(getTmaxFromPoint(337, 300, r), 0);
    EXPECT_EQ(getTmaxFromPoint(332, 300, r), 0);
    EXPECT_EQ(getTmaxFromPoint(338, 300, r), 20306);
    EXPECT_EQ(getTminFromPoint(769, 300, r), 0);
    EXPECT_EQ(getTminFromPoint(768, 300, r), 12392);
    // Not hovered: no value.
    r.ifHoverTmax = r.ifHoverTmin = 0;
    EXPECT_EQ(getTmaxFromPoint(413, 456, r), 0);
    EXPECT_EQ(getTminFromPoint(565, 361, r), 0);
}

TEST(ParamsHitTests, LongSeriesGiveTheExactQuotient) {
    // N 32767: b 32747 (five digits: scale left 289 + 45 + 12 = 346, sW 727),
    // a+ 2980, 33 pulses at most, n 20. (b - a) * (sH - v) * sW is far beyond
    // 32 bits: at u 90, v 432 Tmax is (32747 * 285 - 2980 * 717) * 727 /
    // (90 * 32 * 717) = 2533.54 and Tmin 32747 * 432 * 727 / ((19 * 727 - 90 * 32) * 717) = 1311.99.
    Editor e;
    e.remake(seriesOf(32767, 20, 1000, 3000, 20));
    e.draw();
    ParamsHeader& r = *e.record;
    ASSERT_EQ(r.rcScale, (platform::Rect{346, 167, 1072, 883}));
    r.ifHoverTmax = r.ifHoverTmin = 1;
    EXPECT_EQ(getTmaxFromPoint(436, 599, r), 2534);
    EXPECT_EQ(getTminFromPoint(436, 599, r), 1312);
    // A quotient beyond 32 bits gives 0, which no check admits.
    r.dwB = INT_MAX;
    r.dwA = INT_MIN;
    r.dwAPlus = INT_MIN;
    EXPECT_EQ(getTmaxFromPoint(347, 883 - 30000, r), 0);
}

TEST(ParamsHitTests, AdmissibleBoundsOfTheStartUpSeries) {
    Editor e;
    ParamsHeader& r = *e.record;
    // Tmin 40 for every count 6..30 (lo 6, hi 30), and no other.
    for (int n = 1; n <= 40; ++n) {
        r.dwPulses = n;
        EXPECT_EQ(isTminAllowed(40, r), n >= 6 && n <= 30 ? 1 : 0) << n;
    }
    r.dwPulses = 18;
    struct Case {
        std::int32_t T;
        std::int32_t asTmin, asTmax;
    };
    const Case cases[] = {
        {0, 0, 0},  {19, 0, 0},  {20, 1, 0},  {40, 1, 0}, // as Tmax: lo = (858 + 40) / 40 + 1 = 23 > 18
        {41, 1, 0},                                       // as Tmax: lo = (858 + 40) / 41 + 1 = 22 > 18
        {45, 1, 0}, {181, 0, 1}, {182, 0, 1}, {1019, 0, 1}, {1020, 0, 0}, {-5, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isTminAllowed(c.T, r), c.asTmin) << c.T;
        EXPECT_EQ(isTmaxAllowed(c.T, r), c.asTmax) << c.T;
    }
    // A Tmin may equal Tmax when the count fits: hi = 1180 / 181 + 1 = 7.
    r.dwPulses = 7;
    EXPECT_EQ(isTminAllowed(181, r), 1);
    // A Tmax must exceed Tmin, even where that count fits.
    r.dwTmin = 181;
    EXPECT_EQ(isTmaxAllowed(181, r), 0);
    EXPECT_EQ(isTmaxAllowed(182, r), 1);
    r.dwTmin = 40;
    // lo is 1 when b- is not above a+, 2 one position above it.
    r.dwPulses = 1;
    r.dwAPlus = r.dwBMinus = 500;
    EXPECT_EQ(isTmaxAllowed(300, r), 1);
    r.dwBMinus = 501;
    EXPECT_EQ(isTmaxAllowed(300, r), 0);
}

TEST(ParamsHitTests, BoundsOfZeroAdmitNothingAndCountChecks) {
    Editor e;
    ParamsHeader& r = *e.record;
    r.dwTmax = 0;
    for (std::int32_t T : {0, 1, 20, 40, 1000}) EXPECT_EQ(isTminAllowed(T, r), 0) << T;
    r.dwTmax = 181;
    r.dwTmin = -3;
    for (std::int32_t T : {0, 1, 41, 181, 1000}) EXPECT_EQ(isTmaxAllowed(T, r), 0) << T;
    for (auto [c, allowed] : {std::pair{5, 0}, {6, 1}, {18, 1}, {30, 1}, {31, 0}})
        EXPECT_EQ(isPulsesAllowed(c, r), allowed) << c;
}

} // namespace
} // namespace halvern
