#include <gtest/gtest.h>

#include <climits>

#include "display/params_hit_tests.h"
#include "tests/display/params_fixture.h"

namespace halvern {
namespace {

using platform::Point;
using testing::Editor;
using testing::ExpectedScale;
using testing::seriesOf;

using NearTest = bool (*)(int, int, const ParamsHeader&);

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
    struct Line {
        const char* name;
        NearTest near;
        Point from, to;
    };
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

// The Tmax and Tmin through a point, each as one rounded quotient in 64 bits.
long long tmaxAt(const ParamsHeader& r, int x, int y) {
    const long long sW = r.rcScale.right - r.rcScale.left + 1, sH = r.rcScale.bottom - r.rcScale.top + 1;
    const long long u = x - r.rcScale.left, v = y - r.rcScale.top;
    const long long num = ((1LL * r.dwB - r.dwA) * (sH - v) - (1LL * r.dwAPlus - r.dwA) * sH) * sW;
    const long long den = u * (r.dwMaxPulses - 1) * sH;
    return den > 0 ? (den + 2 * num) / (2 * den) : 0;
}
long long tminAt(const ParamsHeader& r, int x, int y) {
    const long long sW = r.rcScale.right - r.rcScale.left + 1, sH = r.rcScale.bottom - r.rcScale.top + 1;
    const long long u = x - r.rcScale.left, v = y - r.rcScale.top;
    const long long num = (1LL * r.dwB - r.dwA) * v * sW;
    const long long den = ((r.dwPulses - 1LL) * sW - u * (r.dwMaxPulses - 1)) * sH;
    return den > 0 ? (den + 2 * num) / (2 * den) : 0;
}

TEST(ParamsHitTests, PointsOnTheStartUpDrawingGiveTheirBounds) {
    Editor e;
    e.draw();
    ParamsHeader& r = *e.record;
    const ExpectedScale s(e);
    r.ifHoverTmax = r.ifHoverTmin = 1;
    struct Case {
        long long k, position; // the pulse column and the position the point stands for
        int tmax, tmin;        // what they give, about (p - a+) / (k - 1) and (b - p) / (n - k)
    };
    const Case cases[] = {
        {4, 161 + 3 * 181, 181, 0}, {7, 161 + 6 * 150, 150, 0}, {2, 500, 339, 42},
        {10, 1180 - 8 * 40, 0, 40},  {14, 1180 - 4 * 60, 0, 60},
    };
    for (const Case& c : cases) {
        const int x = s.X(c.k), y = s.Y(c.position);
        const int tmax = getTmaxFromPoint(x, y, r), tmin = getTminFromPoint(x, y, r);
        EXPECT_EQ(tmax, tmaxAt(r, x, y)) << c.k;
        EXPECT_EQ(tmin, tminAt(r, x, y)) << c.k;
        // A pixel of a column or a row moves the value by a few units.
        if (c.tmax) {
            EXPECT_NEAR(tmax, c.tmax, c.tmax / 20 + 2) << c.k;
        }
        if (c.tmin) {
            EXPECT_NEAR(tmin, c.tmin, 3) << c.k;
        }
    }
    // On or left of the scale's left edge no Tmax results; from about the
    // column of pulse n rightward no Tmin.
    EXPECT_EQ(getTmaxFromPoint(s.SL, 300, r), 0);
    EXPECT_EQ(getTmaxFromPoint(s.SL - 5, 300, r), 0);
    EXPECT_GT(getTmaxFromPoint(s.SL + 1, 300, r), 0);
    const int columnOfN = static_cast<int>(s.SL + (17LL * s.sW + s.M1 - 1) / s.M1); // u * 29 >= 17 * sW
    EXPECT_EQ(getTminFromPoint(columnOfN, 300, r), 0);
    EXPECT_GT(getTminFromPoint(columnOfN - 1, 300, r), 0);
    // Not hovered: no value.
    r.ifHoverTmax = r.ifHoverTmin = 0;
    EXPECT_EQ(getTmaxFromPoint(s.X(4), s.Y(161 + 3 * 181), r), 0);
    EXPECT_EQ(getTminFromPoint(s.X(10), s.Y(860), r), 0);
}

TEST(ParamsHitTests, LongSeriesGiveTheExactQuotient) {
    // N 32767: (b - a) * (sH - v) * sW is far beyond 32 bits.
    Editor e;
    e.remake(seriesOf(32767, 20, 1000, 3000, 20));
    e.draw();
    ParamsHeader& r = *e.record;
    const ExpectedScale s(e);
    r.ifHoverTmax = r.ifHoverTmin = 1;
    const int x = s.X(5), y = s.Y(2980 + 4 * 2500);
    EXPECT_EQ(getTmaxFromPoint(x, y, r), tmaxAt(r, x, y));
    EXPECT_NEAR(getTmaxFromPoint(x, y, r), 2500, 60);
    EXPECT_EQ(getTminFromPoint(x, y, r), tminAt(r, x, y));
    // A quotient beyond 32 bits gives 0, which no check admits.
    r.dwB = INT_MAX;
    r.dwA = INT_MIN;
    r.dwAPlus = INT_MIN;
    EXPECT_EQ(getTmaxFromPoint(s.SL + 1, s.SB - 30000, r), 0);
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
        {0, 0, 0},     {19, 0, 0},    {20, 1, 0},    {40, 1, 0}, // as Tmax: lo = (858 + 40) / 40 + 1 = 23 > 18
        {41, 1, 0}, // as Tmax: lo = (858 + 40) / 41 + 1 = 22 > 18
        {45, 1, 0},    {181, 0, 1},   {182, 0, 1},   {1019, 0, 1}, {1020, 0, 0},
        {-5, 0, 0},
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
