#include "display/statistics/statistics_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "display/statistics/statistics_bounds.h"
#include "display/statistics/statistics_view.h"
#include "tests/display/statistics_fixture.h"

namespace halvern {
namespace {

using platform::kBlack;
using platform::kWhite;
using platform::Point;
using platform::Rect;
using testing::StatisticsScene;

// The plot of the scene's 1000 by 700 area: 29 levels, pulse values 5, 10, 15, 100 repeats.
constexpr int kPlotL = 381, kPlotT = 34, kPlotH = 640, kXs = 14, kYs = 64;
constexpr int kBottom = kPlotT + kPlotH;
constexpr std::uint32_t kNorm = 2 * 30 * 144000; // 2 wMaxPulses (etEnergy - Rmin)
constexpr std::uint32_t kD = 161 * 161;          // (wTmax - L) squared

// The metrics of a font as the canvas gives them.
platform::TextMetrics metricsOf(const platform::Font& font) {
    platform::Surface probe(10, 10);
    platform::RasterCanvas c(probe);
    c.selectFont(font);
    return c.textMetrics();
}

// The axis font the view chose for a paint: its third selection, after the
// formula font and the paint font put back.
platform::Font axisFont(const testing::FontRecordingCanvas& c) { return c.selections.at(2).selected; }
platform::TextMetrics axisMetrics(const testing::FontRecordingCanvas& c) { return metricsOf(axisFont(c)); }
int axisPitch(const testing::FontRecordingCanvas& c) {
    return axisMetrics(c).tmHeight + axisMetrics(c).tmExternalLeading - 1;
}

// The error-axis labels as drawn: the texts left of the plot at the label
// rows, each ending before the plot's frame.
std::vector<std::string> errorLabels(const testing::FontRecordingCanvas& c) {
    platform::Surface probe(10, 10);
    platform::RasterCanvas measure(probe);
    measure.selectFont(axisFont(c));
    std::vector<std::string> out;
    for (int k = 0; k <= 5; ++k) {
        const int y = kBottom - (((axisPitch(c) + 1) >> 1) + 1 + 2 * k * kYs);
        std::string found = "?";
        for (const auto& t : c.texts)
            if (t.y == y && t.x < kPlotL && t.x + measure.textExtent(t.text).cx <= kPlotL - 2) found = t.text;
        out.push_back(found);
    }
    return out;
}

TEST(StatisticsScale, FullScaleOfTheLargestError) {
    const std::pair<std::uint64_t, std::uint64_t> automatic[] = {
        {250, 250}, {251, 500}, {490, 500},   {100, 100},   {1, 1},       {3, 5},
        {24, 25},   {26, 50},   {1100, 2000}, {2001, 2500}, {2501, 5000}, {5001, 10000}};
    for (const auto& [M, T] : automatic) EXPECT_EQ(fullScale(M, {}), T) << M;
    const StatDisplay defaults;
    EXPECT_EQ(fullScale(100, UpperBound{defaults.dwFixedUpperBound, defaults.dUpperBound}), 100u);
    struct Fixed {
        double bound;
        std::uint64_t T; // for M = 100
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Fixed f :
         {Fixed{0.25, 250}, Fixed{0.3, 300}, Fixed{0.01, 10}, Fixed{0.0, 100}, Fixed{-1.0, 100}, Fixed{0.0005, 100},
          Fixed{5e6, 100}, Fixed{inf, 100}, Fixed{std::numeric_limits<double>::quiet_NaN(), 100}})
        EXPECT_EQ(fullScale(100, UpperBound{1, f.bound}), f.T) << f.bound;
}

TEST(StatisticsScale, LargestErrorByPicture) {
    struct Case {
        std::uint32_t picture;
        int table; // 0 restoring, 1 detection, 3 recognition; -1 all zero
        std::int32_t value;
        std::uint64_t M;
    };
    const Case cases[] = {
        {0, -1, 0, 50},
        {0, 0, kNorm / 2, 500},
        {1, -1, 0, 490},
        {2, -1, 0, 300},
        {2, 1, 4 * 100 * kD, 2000}, // a detection error twice its normaliser
        {3, -1, 0, 240},
        {4, 3, 100000, 500},
        {5, 3, 100000, 500},
        {12, -1, 0, 500},
        {13, 3, 7, 500},
    };
    for (const Case& c : cases) {
        StatisticsScene scene;
        scene.picture = c.picture;
        if (c.table >= 0) errorTable(*scene.errors, static_cast<std::size_t>(c.table))[3][0] = c.value;
        const PlotInput in{c.picture,
                           *scene.errors,
                           &scene.s.series,
                           referenceEnergies(scene.s.series, *scene.errors, scene.list),
                           {},
                           15,
                           {}};
        ErrorNormalizers nz{std::vector<std::uint32_t>(3, 1), std::vector<std::uint32_t>(3, 1)};
        EXPECT_EQ(largestError(in, nz), c.M) << c.picture << " " << c.value;
        if (c.picture <= 1) {
            EXPECT_EQ(nz.restoring, std::vector<std::uint32_t>(3, kNorm));
        }
        if (c.picture == 2 || c.picture == 3) {
            EXPECT_EQ(nz.detection, std::vector<std::uint32_t>(3, kD));
        }
    }
}

TEST(StatisticsPlot, ErrorAxisLabelsFollowTheScale) {
    struct Case {
        std::uint32_t picture;
        std::uint32_t fixed;
        double bound;
        std::int32_t detection; // table 1 cell [3][0]
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {4, 0, 0.25, 0, {"0.00", "0.10", "0.20", "0.30", "0.40", "0.50"}},
        {4, 1, 0.3, 0, {"0.00", "0.06", "0.12", "0.18", "0.24", "0.30"}},
        {4, 1, 0.01, 0, {"0.000", "0.002", "0.004", "0.006", "0.008", "0.010"}},
        {4, 1, 0.0005, 0, {"0.00", "0.10", "0.20", "0.30", "0.40", "0.50"}},
        {2, 0, 0.25, 4 * 100 * kD, {"0.00", "0.40", "0.80", "1.20", "1.60", "2.00"}},
    };
    for (const Case& c : cases) {
        StatisticsScene scene;
        scene.picture = c.picture;
        scene.state.stat.dwFixedUpperBound = c.fixed;
        scene.state.stat.dUpperBound = c.bound;
        scene.errors->lpDetectionErrors[3][0] = c.detection;
        const auto p = scene.paint();
        EXPECT_EQ(errorLabels(p->canvas), c.labels) << c.bound;
    }
}

TEST(StatisticsPlot, NoiseAxisLabelsAndTheAxisName) {
    StatisticsScene scene(1, 1, 3, 12);
    const auto p = scene.paint();
    const StatisticsLayout g = layOutStatistics(scene.state.layout.graphAreaRect, 15, 20, 12);
    ASSERT_EQ(g.xs, kXs);
    const int cw2 = axisMetrics(p->canvas).tmAveCharWidth;
    const int xo = 1 - cw2 - (cw2 >> 1);
    const int yo = kPlotH + 15 - 4 - 2;
    EXPECT_EQ(p->canvas.textAt(g.plotL + xo, kPlotT + yo), "  0");
    EXPECT_EQ(p->canvas.textAt(g.plotL + xo + 4 * kXs, kPlotT + yo), " 20");
    EXPECT_EQ(p->canvas.textAt(g.plotL + xo + 8 * kXs, kPlotT + yo), " 40");
    EXPECT_EQ(p->canvas.textAt(g.plotL + xo + 12 * kXs, kPlotT + yo - axisPitch(p->canvas)), "s");
    EXPECT_FALSE(p->canvas.textAt(g.plotL + xo + 12 * kXs, kPlotT + yo).has_value());
}

TEST(StatisticsPlot, DoubleBorderAndDottedGrid) {
    StatisticsScene scene;
    scene.picture = 4;
    const auto p = scene.paint();
    const int right = kPlotL + 28 * kXs;
    for (int y : {kPlotT, 250, kBottom}) {
        if (y == 250) { // the error-axis labels stand over the left side's ends
            EXPECT_EQ(p->at(kPlotL, y), kBlack);
            EXPECT_EQ(p->at(kPlotL - 1, y), kBlack);
            EXPECT_EQ(p->at(kPlotL - 2, y), kWhite);
        }
        EXPECT_EQ(p->at(right, y), kBlack);
        EXPECT_EQ(p->at(right + 1, y), kBlack);
        EXPECT_EQ(p->at(right + 2, y), kWhite);
    }
    EXPECT_EQ(p->at(500, kPlotT - 1), kBlack);
    EXPECT_EQ(p->at(500, kPlotT - 2), kWhite);
    // A row of dots every ys, one every 4 columns, between the columns of dots.
    const int row = kBottom - kYs;
    EXPECT_EQ(p->at(kPlotL + 4, row), kBlack);
    EXPECT_EQ(p->at(kPlotL + 44, row), kBlack);
    EXPECT_EQ(p->at(kPlotL + 2, row), kWhite);
    EXPECT_EQ(p->at(kPlotL + 4, row - 4), kWhite);
    // A column of dots at every second level, one every 4 rows.
    const int column = kPlotL + 2 * kXs;
    EXPECT_EQ(p->at(column, kBottom - 8), kBlack);
    EXPECT_EQ(p->at(column, kBottom - 6), kWhite);
    EXPECT_EQ(p->at(kPlotL + kXs, kBottom - 8), kWhite);
}

// The curves drawn from the bottom left corner, offset as their strokes.
std::vector<std::vector<Point>> curvesFrom(const testing::FontRecordingCanvas& c, Point offset, std::size_t points) {
    std::vector<std::vector<Point>> out;
    for (const auto& line : c.polylinesFrom({kPlotL + offset.x, kBottom + offset.y}))
        if (line.size() == points) out.push_back(line);
    return out;
}

// The polyline of heights h at the levels, from the corner.
std::vector<Point> expectedCurve(const std::vector<int>& h, Point offset = {0, 0}) {
    std::vector<Point> line{{kPlotL + offset.x, kBottom + offset.y}};
    for (std::size_t i = 0; i < h.size(); ++i)
        line.push_back({kPlotL + static_cast<int>(i) * kXs + offset.x, kBottom - h[i] + offset.y});
    return line;
}

TEST(StatisticsPlot, CurvesByPicture) {
    struct Case {
        std::uint32_t picture;
        int table;
        std::vector<std::int32_t> cells; // [3][0], [3][1], [3][2]
        std::vector<int> heights;        // level 3 of each curve drawn, in order
        std::vector<Point> strokes;
        std::vector<std::string> endLabels;
        bool raised;
    };
    const std::vector<Point> two{{0, 0}, {0, 1}}, three{{0, 0}, {1, 0}, {0, 1}}, components{{0, 0}, {0, 1}, {1, 0}};
    const Case cases[] = {
        {0, 0, {kNorm / 2, kNorm / 4, 0}, {640, 320, 0}, two, {"5", "10", "15"}, true},
        {1, 0, {kNorm / 2, kNorm / 2, kNorm / 2}, {640}, two, {}, false},
        {2, 1, {100 * kD, 100 * kD / 4, 0}, {640, 320, 0}, components, {"5", "10", "15"}, true}, // T 1000
        {3, 1, {3 * 100 * kD / 4, 0, 0}, {640}, two, {"3"}, false},
        {4, 3, {50, 25, 0}, {640, 320, 0}, three, {"5", "10", "15"}, false},
        {12, 3, {50, 25, 0}, {640, 320, 0}, three, {"5", "10", "15"}, false},
        {5, 3, {50, 25, 0}, {320}, three, {"S"}, false},
        {13, 3, {50, 25, 0}, {320}, three, {"S"}, false},
    };
    for (const Case& c : cases) {
        StatisticsScene scene;
        scene.picture = c.picture;
        for (std::size_t j = 0; j < c.cells.size(); ++j)
            errorTable(*scene.errors, static_cast<std::size_t>(c.table))[3][j] = c.cells[j];
        const auto p = scene.paint();
        const int raise = ((axisPitch(p->canvas) + 1) >> 1) + 1;
        std::vector<std::vector<Point>> drawn;
        for (const Point& offset : c.strokes)
            for (const auto& line : curvesFrom(p->canvas, offset, 30)) drawn.push_back(line);
        ASSERT_EQ(drawn.size(), c.heights.size() * c.strokes.size()) << c.picture;
        // Curves in the order of the pulse values; within each, its strokes in their order.
        for (std::size_t curve = 0; curve < c.heights.size(); ++curve)
            for (const Point& offset : c.strokes) {
                std::vector<int> h(29, 0);
                h[3] = c.heights[curve];
                bool found = false;
                for (const auto& d : drawn) found = found || d == expectedCurve(h, offset);
                EXPECT_TRUE(found) << c.picture << " curve " << curve;
            }
        // End labels one column step right of the last point, in the order of the curves, the
        // first where its curve ends; the others, which would meet it there, move aside.
        std::vector<testing::FontedText> labels;
        for (const auto& t : p->canvas.texts)
            if (t.x == kPlotL + 29 * kXs) labels.push_back(t);
        std::vector<std::string> texts;
        for (const auto& t : labels) texts.push_back(t.text);
        EXPECT_EQ(texts, c.endLabels) << c.picture;
        if (c.raised) {
            EXPECT_EQ(labels.at(0).y, kBottom - raise) << c.picture; // unraised, it would meet the level label
        }
        // The vertex at level 3 of the first curve, in every stroke.
        for (const Point& offset : c.strokes)
            EXPECT_EQ(p->at(kPlotL + 3 * kXs + offset.x, kBottom - c.heights[0] + offset.y), kBlack) << c.picture;
    }
}

TEST(StatisticsPlot, StrokeOrderOfEachPicture) {
    // Picture 2 strokes each value as computed, one lower, one right; the others as their tables say.
    struct Case {
        std::uint32_t picture;
        std::vector<Point> firstStarts;
    };
    for (const Case& c : {Case{2, {{kPlotL, kBottom}, {kPlotL, kBottom + 1}, {kPlotL + 1, kBottom}}},
                          Case{4, {{kPlotL, kBottom}, {kPlotL + 1, kBottom}, {kPlotL, kBottom + 1}}},
                          Case{0, {{kPlotL, kBottom}, {kPlotL, kBottom + 1}, {kPlotL, kBottom}}}}) {
        StatisticsScene scene;
        scene.picture = c.picture;
        const auto p = scene.paint();
        std::vector<Point> starts;
        for (const auto& line : p->canvas.polylines)
            if (line.size() == 30) starts.push_back(line.front());
        ASSERT_GE(starts.size(), 3u);
        EXPECT_EQ(std::vector<Point>(starts.begin(), starts.begin() + 3), c.firstStarts) << c.picture;
    }
}

TEST(StatisticsPlot, EndLabelsMoveAsideToTheNearestFreePlace) {
    // Three curves ending at the same point mid-plot: the first label stands
    // where its curve ends, the second right above it, the third right below.
    StatisticsScene scene;
    for (std::size_t j = 0; j < 3; ++j) scene.errors->lpErrors[28][j] = kNorm / 4; // height 320 at T 500
    scene.errors->lpErrors[3][0] = kNorm / 2;                                      // M 500
    const auto p = scene.paint();
    const int raise = ((axisPitch(p->canvas) + 1) >> 1) + 1;
    const int y0 = kBottom - 320 - raise, h = axisMetrics(p->canvas).tmHeight;
    std::vector<testing::FontedText> labels;
    for (const auto& t : p->canvas.texts)
        if (t.x == kPlotL + 29 * kXs) labels.push_back({t.x, t.y, t.text, {}});
    EXPECT_EQ(labels, (std::vector<testing::FontedText>{{kPlotL + 29 * kXs, y0, "5", {}},
                                                        {kPlotL + 29 * kXs, y0 - h, "10", {}},
                                                        {kPlotL + 29 * kXs, y0 + h, "15", {}}}));
}

TEST(StatisticsPlot, CurvesAreCutAtThePlotsFrameAndTheirLabelsStayBesideIt) {
    // Errors beyond the full scale: the vertices as computed, nothing drawn
    // above the frame, the end label level with the plot's top side.
    struct Case {
        std::uint32_t picture;
        std::int32_t wrong; // level 3 and the last level, value 5
        int endHeight;
    };
    for (const Case c : {Case{4, 100, 2 * kPlotH}, Case{12, 100, 2 * kPlotH}}) {
        StatisticsScene scene;
        scene.picture = c.picture;
        scene.errors->lpRecognitionErrors[3][0] = c.wrong; // every repeat wrong: twice the full scale
        scene.errors->lpRecognitionErrors[28][0] = c.wrong;
        const auto p = scene.paint();
        std::vector<int> h(29, 0);
        h[3] = h[28] = c.endHeight;
        bool found = false;
        for (const auto& line : curvesFrom(p->canvas, {0, 0}, 30)) found = found || line == expectedCurve(h);
        EXPECT_TRUE(found) << c.picture;
        for (int y = 20; y < kPlotT - 1; ++y) // under the heading's first line
            for (int x = kPlotL + 2 * kXs; x <= kPlotL + 29 * kXs; ++x)
                ASSERT_EQ(p->at(x, y), kWhite) << c.picture << " " << x << "," << y;
        EXPECT_EQ(p->at(kPlotL + 3 * kXs, kPlotT), kBlack) << c.picture; // inside, up to the frame
        EXPECT_EQ(p->canvas.textAt(kPlotL + 29 * kXs, kPlotT), "5") << c.picture;
    }
}

TEST(StatisticsPlot, FixedScaleHeightsAndHeightsFarOutside) {
    // Heights beyond 2^24 pixels are cut to it before they reach the canvas.
    constexpr int kLimit = 1 << 24;
    struct Case {
        double bound;
        std::int32_t repeats, wrong; // level 3, value 5
        int y;
    };
    for (const Case c : {Case{0.3, 100, 15, kBottom - 320}, Case{0.001, 1, INT32_MAX, kBottom - kLimit},
                         Case{0.001, 1, INT32_MIN, kLimit}}) {
        StatisticsScene scene;
        scene.picture = 4;
        scene.state.stat.dwFixedUpperBound = 1;
        scene.state.stat.dUpperBound = c.bound;
        scene.errors->repeats = c.repeats;
        scene.errors->lpRecognitionErrors[3][0] = c.wrong;
        const auto p = scene.paint();
        const auto curves = curvesFrom(p->canvas, {0, 0}, 30);
        ASSERT_FALSE(curves.empty());
        EXPECT_EQ(curves[0][4].y, c.y) << c.bound;
    }
}

TEST(StatisticsPlot, CurvesWithoutADivisorAreLeftOut) {
    struct Case {
        std::uint32_t picture;
        bool zeroD, zeroRepeats;
        std::string top; // the error axis's last label: T from the picture's floor of M
    };
    for (const Case& c : {Case{2, true, false, "0.50"}, Case{3, true, false, "0.25"}, Case{2, false, true, "0.50"},
                          Case{4, false, true, "0.50"}, Case{5, false, true, "0.50"}, Case{0, false, false, "0.05"},
                          Case{1, false, false, "0.50"}}) {
        StatisticsScene scene;
        scene.picture = c.picture;
        if (c.zeroD) scene.s.series.wTmax = scene.s.series.wImpulseSize; // a setting the model accepts
        if (c.zeroRepeats) scene.errors->repeats = 0;
        if (c.picture <= 1) scene.s.series.lpFirstPulse = nullptr; // no energies: no restoring normaliser
        scene.errors->lpDetectionErrors[3][0] = 1000;
        scene.errors->lpRecognitionErrors[3][0] = 10;
        const auto p = scene.paint();
        EXPECT_TRUE(curvesFrom(p->canvas, {0, 0}, 30).empty()) << c.picture;
        EXPECT_EQ(errorLabels(p->canvas)[5], c.top) << c.picture;
    }
}

TEST(BoundCurves, DistancesByForm) {
    const ReferenceEnergies e{72000, -72000, 0, 3600};
    struct Case {
        std::uint16_t type, mode, making;
        long long d1, d2;
    };
    for (const Case c : {Case{36, 36, 100, 72000, 18000}, Case{40, 40, 0, 72000, 18000}, Case{1, 1, 100, 72000, 18000},
                         Case{2, 2, 50, 72000, 9000}, Case{2, 2, 0, 72000, 900}, Case{40, 36, 0, 72000, 900}}) {
        RestoreErrorHeader r;
        r.wSeriesType = c.type;
        r.wProcessingMode = c.mode;
        r.wMakingLevel = c.making;
        const BoundDistances d = boundDistances(e, r);
        EXPECT_EQ(d.d1, c.d1) << c.type << "/" << c.mode << "/" << c.making;
        EXPECT_EQ(d.d2, c.d2) << c.type << "/" << c.mode << "/" << c.making;
    }
    // Rmax lowers the tuple form's d2: a quarter of etEnergy - Rmax, rounded half up.
    RestoreErrorHeader tuples;
    tuples.wSeriesType = 36;
    EXPECT_EQ(boundDistances({72000, -72000, 10, 3600}, tuples).d2, (4 * 71990 + 8) / 16);
}

TEST(BoundCurves, ProbabilitiesAtZeroSmallAndLargeLevels) {
    const BoundDistances zero{0, 0};
    EXPECT_EQ(errorBounds(zero, 30, 6, 0).p1, 0.0); // no 0 / 0
    EXPECT_EQ(errorBounds(zero, 30, 6, 0).p2, 0.0);
    const BoundDistances d{72000, 18000};
    EXPECT_EQ(errorBounds(d, 30, 6, 0).p1, 0.0);
    const BoundPair far = errorBounds(d, 30, 6, 65535);
    EXPECT_NEAR(far.p1, 0.5, 0.02);
    EXPECT_NEAR(far.p2, 0.5, 0.001);
    // Products beyond 32 bits: d1 Mx = 2^31 65535.
    const BoundPair wide = errorBounds(BoundDistances{1LL << 31, 1LL << 31}, 65535, 65535, 65535);
    const double ratio = std::ldexp(1.0, 31) * 65535.0 / (65535.0 * 65535.0);
    EXPECT_DOUBLE_EQ(wide.p1, 0.5 - 0.5 * std::sqrt(1.0 - std::exp(-ratio)));
    EXPECT_DOUBLE_EQ(wide.p2, 0.5 * std::exp(-ratio));
}

TEST(BoundCurves, BothCurvesFromTheCornerThroughLevelsOneOn) {
    struct Case {
        std::vector<std::int16_t> levels;
        std::uint32_t picture;
    };
    for (const Case& c : {Case{{0, 20, 0, 35}, 12}, Case{{0, -1}, 13}}) {
        StatisticsScene scene(1, 1, 3, static_cast<std::uint16_t>(c.levels.size()));
        std::copy(c.levels.begin(), c.levels.end(), scene.errors->lpNoiseLevels.begin());
        scene.picture = c.picture;
        const auto p = scene.paint();
        const StatisticsLayout g = layOutStatistics(scene.state.layout.graphAreaRect, 15, 20, c.levels.size());
        const auto e = referenceEnergies(scene.s.series, *scene.errors, scene.list);
        const BoundDistances d = boundDistances(*e, *scene.errors);
        std::vector<Point> lower{{g.plotL, g.plotT + g.plotH}}, upper = lower;
        for (std::size_t i = 1; i < c.levels.size(); ++i) {
            const BoundPair b = errorBounds(d, 30, 6, static_cast<std::uint16_t>(c.levels[i]));
            const int x = g.plotL + static_cast<int>(i) * g.xs;
            lower.push_back({x, g.plotT + g.plotH - static_cast<int>(g.plotH * b.p1 * 1000.0 / 500.0)});
            upper.push_back({x, g.plotT + g.plotH - static_cast<int>(g.plotH * b.p2 * 1000.0 / 500.0)});
        }
        const auto drawn = p->canvas.polylinesFrom({g.plotL, g.plotT + g.plotH});
        std::vector<std::vector<Point>> bounds;
        for (const auto& line : drawn)
            if (line.size() == c.levels.size()) bounds.push_back(line);
        ASSERT_EQ(bounds.size(), 2u) << c.levels.size();
        EXPECT_EQ(bounds[0], lower);
        EXPECT_EQ(bounds[1], upper);
        if (c.levels.size() == 4) {
            EXPECT_EQ(lower[2].y, g.plotT + g.plotH); // a later level of 0 lies on the bottom side
            EXPECT_EQ(upper[2].y, g.plotT + g.plotH);
        } else {
            EXPECT_LE(upper[1].y, g.plotT + 10); // a large level goes toward the top side
        }
    }
}

TEST(BoundCurves, DrawnAgainstTheFullScaleOfTheErrorAxis) {
    // The scene's run: d1 Mx = 72000 30 and d2 Mn = 18000 6. At the levels 130,
    // 140 and 700 the lower bound p1 is 0, 0 and 0.0030537, the upper bound p2
    // 0.00083868, 0.0020226 and 0.40110; a height is trunc(640 p 1000 / T).
    struct Case {
        std::uint32_t fixed;
        double bound;
        std::string top; // the error axis's last label
        int lower[3], upper[3];
    };
    const Case cases[] = {
        {0, 0.25, "0.50", {0, 0, 3}, {1, 2, 513}},           // T 500
        {1, 0.05, "0.05", {0, 0, 39}, {10, 25, 5134}},       // T 50
        {1, 0.005, "0.005", {0, 0, 390}, {107, 258, 51340}}, // T 5
    };
    const std::pair<int, std::int16_t> probed[] = {{26, 130}, {27, 140}, {28, 700}};
    for (const Case& c : cases) {
        StatisticsScene scene;
        for (const auto& [i, level] : probed) scene.errors->lpNoiseLevels[static_cast<std::size_t>(i)] = level;
        scene.picture = 12;
        scene.state.stat.dwFixedUpperBound = c.fixed;
        scene.state.stat.dUpperBound = c.bound;
        const auto p = scene.paint();
        ASSERT_EQ(errorLabels(p->canvas)[5], c.top);
        std::vector<std::vector<Point>> bounds;
        for (const auto& line : p->canvas.polylinesFrom({kPlotL, kBottom}))
            if (line.size() == 29) bounds.push_back(line);
        ASSERT_EQ(bounds.size(), 2u) << c.top;
        for (std::size_t k = 0; k < 3; ++k) {
            const int i = probed[k].first;
            for (const auto& [curve, h] : {std::pair{0, c.lower[k]}, std::pair{1, c.upper[k]}}) {
                const Point vertex{kPlotL + i * kXs, kBottom - h};
                EXPECT_EQ(bounds[static_cast<std::size_t>(curve)][static_cast<std::size_t>(i)], vertex)
                    << c.top << " level " << probed[k].second << " curve " << curve;
                if (h > kPlotH) continue; // above the full scale: cut off at the plot's top side
                EXPECT_EQ(p->at(vertex.x, vertex.y), kBlack);
                EXPECT_EQ(p->at(vertex.x + 1, vertex.y), kBlack); // the stroke one pixel to the right
            }
        }
    }
}

TEST(BoundCurves, HeightOfAProbability) {
    // trunc(plotH p 1000 / T), scaled before the one truncation.
    EXPECT_EQ(boundHeight(640, 0.25, 500), 320);
    EXPECT_EQ(boundHeight(640, 0.25, 250), 640);
    EXPECT_EQ(boundHeight(640, 0.1234, 300), 263);  // 263.25, where whole pixels of the 0.5 scale gave 260
    EXPECT_EQ(boundHeight(640, 0.0030537, 500), 3); // 3.9: one above 2 trunc(plotH p)
    EXPECT_EQ(boundHeight(640, 0.5, 1000), 320);
    EXPECT_EQ(boundHeight(640, 0.0, 1), 0);
}

} // namespace
} // namespace halvern
