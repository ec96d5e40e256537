#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
#include <string>

#include "display/common/drawing_conventions.h"
#include "display/common/text_fit.h"
#include "display/params_editor/params_view.h"
#include "platform/canvas/raster_canvas.h"
#include "tests/display/params_fixture.h"
#include "tests/support/text_boxes.h"

namespace halvern {
namespace {

using platform::Color;
using platform::Point;
using platform::Rect;
using testing::Editor;
using testing::ExpectedScale;
using testing::FB;
using testing::FL;
using testing::FT;
using testing::kPale;
using testing::kStartUpScale;
using testing::mx;
using testing::my;
using testing::seriesOf;
using testing::tH;

// Whether a point lies inside the plot frame, its border left out.
bool insidePlot(const ParamsHeader& r, Point p) {
    const Rect& f = r.rcPlotFrame;
    return f.left < p.x && p.x < f.right && f.top < p.y && p.y < f.bottom;
}

TEST(ParamsView, LayoutOfTheFullClient) {
    Editor e;
    e.draw();
    const ParamsHeader& r = *e.record;
    const ExpectedScale& s = kStartUpScale;
    EXPECT_EQ(r.rcPlotFrame, (Rect{289, 132, 1102, 931}));
    EXPECT_EQ(r.rcScale, (Rect{s.SL, s.ST, s.SR, s.SB}));
    EXPECT_EQ(s.SB, 883);
    EXPECT_EQ(r.dwTmaxTolerance, 4);
    EXPECT_EQ(r.dwTminTolerance, 4);
    const int btnW = std::max(e.ext(" Cancel "), e.ext(" OK ")) + 4 * e.layout.dwCharWidth;
    EXPECT_EQ(e.layout.cancelButtonRect, (Rect{FL, 945, FL + btnW, 945 + 29}));
    const int okLeft = FL + btnW + 2 * e.layout.dwCharWidth;
    EXPECT_EQ(e.layout.okButtonRect, (Rect{okLeft, 945, okLeft + btnW, 945 + 29}));

    // Ground, outer box, plot: borders black, the ground pale, the boxes white.
    EXPECT_EQ(e.at(10, 500), platform::kBlack);
    EXPECT_EQ(e.at(12, 500), kPale);
    EXPECT_EQ(e.at(1110, 500), kPale);
    EXPECT_EQ(e.at(FL, 500), platform::kBlack);
    EXPECT_EQ(e.at(1108, 500), platform::kBlack);
    EXPECT_EQ(e.at(500, FB), platform::kBlack);
    EXPECT_EQ(e.at(500, 940), kPale);
    EXPECT_EQ(e.at(289, 500), platform::kBlack);
    EXPECT_EQ(e.at(1102, 500), platform::kBlack);
    EXPECT_EQ(e.at(280, 100), platform::kWhite);
    EXPECT_EQ(e.at(1095, 140), platform::kWhite);
    // Buttons: dark top edge, pale face.
    EXPECT_EQ(e.at(FL + 5, 945), platform::rgb(125, 125, 125));
    EXPECT_EQ(e.at(okLeft + 3, 970), kPale);

    // Count areas, one per feasible count 6..30, centred on their columns.
    const int half = (s.sW / 29) / 2;
    ASSERT_EQ(r.dwAreasQuantity, 25);
    for (int k : {6, 18, 30})
        EXPECT_EQ(r.pulsesSelectedAreas[k - 6], (Rect{s.X(k) - half, s.SB - 8, s.X(k) + half, s.SB + 8})) << k;
    // Axes, ticks, the b line to pulse n and the vertical line at pulse n.
    EXPECT_EQ(e.at(s.SL, s.SB - 100), platform::kBlack);
    EXPECT_EQ(e.at(s.SR + mx, s.SB), platform::kBlack);
    EXPECT_EQ(e.at(s.X(18), s.SB - 1), platform::kBlack); // pulse tick
    EXPECT_EQ(e.at(s.X(25), s.SB + 1), platform::kBlack); // count tick
    EXPECT_EQ(e.at(s.X(25), s.SB - 1), platform::kWhite); // beyond n: no pulse tick
    EXPECT_EQ(r.ptBLineEnd, (Point{s.X(18), s.SB - s.sH}));
    EXPECT_EQ(e.at(s.X(18) - 1, s.SB - s.sH), platform::kBlack);
    EXPECT_EQ(e.at(s.X(18) + 20, s.SB - s.sH), platform::kWhite);
    EXPECT_EQ(e.at(s.X(18), s.SB - 300), platform::kBlack);
    EXPECT_EQ(r.ptPulsesLineBottom, (Point{s.X(18), s.SB}));
    EXPECT_EQ(r.ptPulsesLineTop, (Point{s.X(18), s.SB - s.sH}));

    // The dotted markers: every other pixel from half a margin left of the
    // axis to a margin right of pulse n, with their hit rectangles.
    const int xs = s.SL - mx / 2, xe = s.X(18) + mx;
    for (auto [value, from, to, hit] : {std::tuple{161, r.ptAPlusLineFrom, r.ptAPlusLineTo, r.rcAPlusMarker},
                                        std::tuple{1019, r.ptBMinusLineFrom, r.ptBMinusLineTo, r.rcBMinusMarker}}) {
        const int y = s.Y(value);
        EXPECT_EQ(from, (Point{xs, y}));
        EXPECT_EQ(to, (Point{xe, y}));
        EXPECT_EQ(hit, (Rect{xs, y - 4, xe, y + 4}));
        EXPECT_EQ(e.at(xs, y), platform::kBlack);
        EXPECT_EQ(e.at(s.SL + 21, y), platform::kBlack); // an even step from xs
        EXPECT_EQ(e.at(s.SL + 20, y), platform::kWhite);
        EXPECT_EQ(e.at(xe + 1, y), platform::kWhite);
    }
    // Labels right-aligned a margin left of the axis, pulse numbers and counts under it.
    EXPECT_TRUE(e.showsText(s.SL - mx - e.ext("161"), s.SB - (161 * s.sH / 1180 + tH / 2), "161"));
    EXPECT_EQ(r.rcAPlusLabel, (Rect{s.SL - mx - e.ext("161"), s.SB - (161 * s.sH / 1180 + tH / 2), s.SL + 1,
                                    s.SB - (161 * s.sH / 1180 + tH / 2) + tH + 1}));
    EXPECT_TRUE(e.showsText(s.SL - mx - e.ext("1180"), s.SB - (s.sH + tH / 2), "1180"));
    const int cw = e.layout.dwCharWidth;
    EXPECT_TRUE(e.showsText(s.X(18) + cw / 2 - e.ext("18"), s.SB + tH / 2, "18"));
    EXPECT_TRUE(e.showsText(s.X(30) + cw / 2 - e.ext("30"), s.SB + tH / 2 + tH, "30"));

    // The Tmin editor: the label above the buttons, the edit control beside it.
    const int labelTop = FB - 3 * my - e.hgt(" Tmin ");
    EXPECT_TRUE(e.showsText(FL + mx, labelTop, " Tmin "));
    const int editLeft = FL + mx + e.ext(" Tmin ");
    EXPECT_EQ(e.host.editControl().placement,
              (Rect{editLeft, labelTop - 1, editLeft + e.ext(" 9999"), labelTop - 1 + e.hgt(" 9999") + 2}));
    EXPECT_EQ(r.ifChanged, 0);
    EXPECT_EQ(r.ifScaleDrawn, 1);
}

TEST(ParamsView, TextColumnListsGeometryAndValues) {
    Editor e;
    e.draw();
    const ParamsHeader& r = *e.record;
    const int x = FL + mx, top = FT + 3 * my, lh = 15;
    const ExpectedScale& s = kStartUpScale;
    EXPECT_TRUE(e.showsText(
        x, top, formatText(" (%d,%d) - (%d,%d) ", r.ptTminFrom.x, r.ptTminFrom.y, r.ptTminTo.x, r.ptTminTo.y)));
    EXPECT_TRUE(e.showsText(x, top + lh, " h = 4"));
    EXPECT_TRUE(e.showsText(x, top + 2 * lh, formatText(" (%d,%d) - (%d,%d) ", s.SL, s.ST, s.SR, s.SB)));
    EXPECT_TRUE(e.showsText(x, top + 3 * lh, formatText(" w %d, h %d", s.sW, s.sH)));
    struct Line {
        int index;
        const char* label;
        const char* value;
    };
    // The bracketed counts: (1019 - 161 + 180) / 181 + 1 and 1180 / 40 + 1.
    const Line lines[] = {
        {5, " a   = ", "0     "},      {6, " a+ = ", "161     "},       {7, " b-  = ", "1019     "},
        {8, " b   = ", "1180     "},   {10, " Tmin = ", "40 [40]    "}, {11, " Tmax = ", "181     "},
        {12, " pulses = ", "18     "}, {13, " Mmin = ", "6 [6]     "},  {14, " Mmax = ", "30 [30]     "},
    };
    const int valuesX = x + e.ext(" pulses = ");
    for (const Line& l : lines) {
        const int y = top + l.index * lh;
        EXPECT_TRUE(e.showsText(valuesX - e.ext(l.label), y, l.label)) << l.label;
        EXPECT_TRUE(e.showsText(valuesX, y, l.value)) << l.label;
    }
}

// b 1180 as at start-up, 12 pulses at most; b 380 (three digits), 20 at most.
constexpr ExpectedScale kTminIsTmaxScale{337, 12, 1180}, kCrossingScale{328, 20, 380};

TEST(ParamsView, ConstraintLinesEndWhereTheirCrossingsLie) {
    struct Case {
        const char* name;
        SeriesHeader series;
        long long hA, hB; // half columns of the crossings
        ExpectedScale scale;
    };
    // Start-up: hA = (2 * 621 - 1) / 141 - 1, hB = (2 * 2340 - 1) / 141 - 1.
    // Tmin = Tmax: no crossing, hA = hB = 2n + 1. With N 400, L 20, Tmin 20
    // and Tmax 100 the lower lines cross left of half a column before pulse 1.
    const Case cases[] = {
        {"start-up", seriesOf(1200, 20, 40, 181, 18), 7, 32, kStartUpScale},
        {"Tmin = Tmax", seriesOf(1200, 20, 100, 100, 12), 25, 25, kTminIsTmaxScale},
        {"hB = 1", seriesOf(400, 20, 20, 100, 2), 9, 1, kCrossingScale}, // b 380: 289 + 27 + 12
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e;
        e.remake(c.series);
        e.draw();
        const ParamsHeader& r = *e.record;
        const ExpectedScale& s = c.scale;
        EXPECT_EQ(r.rcScale, s.rect());
        const long long n = r.dwPulses, Tmin = r.dwTmin, Tmax = r.dwTmax, aP = r.dwAPlus, bM = r.dwBMinus;
        const long long hA2 = std::max(c.hA - 1, 1LL), hB2 = c.hB - 1;
        const int leftX = static_cast<int>(s.SL - (s.sW + s.M1) / (2 * s.M1));
        const Point expected[4][2] = {
            {{leftX, s.row(2 * aP - Tmax)}, {s.half(c.hA), s.row(c.hA * Tmax + 2 * (aP - Tmax))}},
            {{s.half(hA2), s.row((hA2 - 2 * n) * Tmin + 2 * s.R)}, {s.half(2 * n + 1), s.row(2 * s.R + Tmin)}},
            {{leftX, static_cast<int>(s.SB + (Tmin * s.sH + s.R) / (2 * s.R))},
             {s.half(c.hB), s.row((c.hB - 2) * Tmin)}},
            {{s.half(hB2), s.row(hB2 * Tmax + 2 * (bM - n * Tmax))}, {s.half(2 * n + 1), s.row(Tmax + 2 * bM)}},
        };
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(r.drawnLines[i][0], expected[i][0]) << i;
            EXPECT_EQ(r.drawnLines[i][1], expected[i][1]) << i;
        }
        EXPECT_EQ(r.ptTmaxFrom, expected[0][0]);
        EXPECT_EQ(r.ptTmaxTo, expected[0][1]);
        EXPECT_EQ(r.ptTminFrom, expected[1][0]);
        EXPECT_EQ(r.ptTminTo, expected[1][1]);
        // Each line starts with a black pixel (the end pixel is never drawn)
        // where that lies inside the plot; outside it nothing of the line shows.
        for (const Point& start : {expected[0][0], expected[1][0]})
            EXPECT_EQ(e.at(start.x, start.y) == platform::kBlack, insidePlot(r, start)) << start;
    }
    // Tmin = Tmax: the Tmin line covers only the last half column.
    Editor equal;
    equal.remake(seriesOf(1200, 20, 100, 100, 12));
    equal.draw();
    const ExpectedScale& s = kTminIsTmaxScale;
    EXPECT_EQ(equal.record->ptTminFrom.x, s.half(24));
    EXPECT_EQ(equal.record->drawnLines[3][0].x, s.half(24));
    // hB = 1: the lower-right line starts one column left of pulse 1.
    Editor crossing;
    crossing.remake(seriesOf(400, 20, 20, 100, 2));
    crossing.draw();
    const ExpectedScale& c = kCrossingScale;
    EXPECT_EQ(crossing.record->drawnLines[3][0].x, c.half(0));
    EXPECT_LT(c.half(0), c.X(1) - c.sW / c.M1 / 2);
}

// The pixels of the graph area in which a changed-only drawing differs
// from a full drawing of the same record.
int pixelsUnlikeAFullDrawing(const Editor& changed, const ParamsHeader& values) {
    Editor full;
    *full.record = values;
    full.record->ifChanged = 0;
    full.draw();
    int unlike = 0;
    const Rect& G = changed.layout.graphAreaRect;
    for (int y = G.top; y <= G.bottom; ++y)
        for (int x = G.left; x <= G.right; ++x) unlike += changed.at(x, y) != full.at(x, y);
    return unlike;
}

// After a drag's changed-only drawings nothing of the earlier pictures stays,
// not even in the erase colour: the window shows what a full drawing of the
// record shows, and the record describes that drawing.
TEST(ParamsView, AChangedDrawingLeavesNothingOfTheEarlierOnes) {
    struct Step {
        std::function<void(ParamsHeader&)> change;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool erased = false; // the window erased what it showed before each changed drawing
    };
    const auto aPlus = [](int v) { return Step{[v](ParamsHeader& r) { r.dwAPlus = v; }}; };
    const auto bMinus = [](int v) { return Step{[v](ParamsHeader& r) { r.dwBMinus = v; }}; };
    const auto tmin = [](int v) { return Step{[v](ParamsHeader& r) { r.dwTmin = v; }}; };
    const auto pulses = [](int v) { return Step{[v](ParamsHeader& r) { r.dwPulses = v; }}; };
    const Case cases[] = {
        {"a+ dragged", {aPlus(400)}},
        {"fewer pulses", {pulses(10)}},
        {"more pulses", {pulses(25)}},
        {"a drag of every handle",
         {aPlus(170), aPlus(200), aPlus(318), bMinus(1000), bMinus(923), tmin(42), tmin(46), pulses(25),
          Step{[](ParamsHeader& r) { r.dwTmax = 150; }}}},
        {"a+ dragged over an erased window", {aPlus(250)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e;
        e.draw();
        ParamsHeader& r = *e.record;
        for (const Step& step : c.steps) {
            step.change(r);
            if (c.erased) e.surface.fill(platform::kWhite);
            e.redrawChanged();
            EXPECT_EQ(r.ifChanged, 0);
            EXPECT_EQ(r.dwPrevAPlus, r.dwAPlus);
            EXPECT_EQ(r.dwPrevBMinus, r.dwBMinus);
            EXPECT_EQ(r.dwPrevPulses, r.dwPulses);
        }
        EXPECT_EQ(pixelsUnlikeAFullDrawing(e, r), 0);
    }
    // The new a+ marker and its label where the scale puts them.
    Editor e;
    e.draw();
    e.record->dwAPlus = 400;
    e.redrawChanged();
    const ExpectedScale& s = kStartUpScale;
    const int y = s.Y(400);
    EXPECT_EQ(e.record->ptAPlusLineFrom, (Point{s.SL - mx / 2, y}));
    EXPECT_EQ(e.at(s.SL - mx / 2, y), platform::kBlack);
    EXPECT_TRUE(e.showsText(s.SL - mx - e.ext("400"), s.SB - (400 * s.sH / 1180 + tH / 2), "400"));
}

TEST(ParamsView, WithoutAScaleOnlyTheFrameTextAndButtonsAreDrawn) {
    struct Case {
        const char* name;
        SeriesHeader series;
    };
    // Mmax = (N - L + Tmin) / Tmin = 1, and N = L (b = a).
    const Case cases[] = {{"Mmax 1", seriesOf(200, 20, 190, 195, 1)}, {"N = L", seriesOf(20, 20, 40, 181, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e;
        e.draw(); // a drawing with a scale first: its geometry must not stay live
        e.remake(c.series);
        e.draw();
        const ParamsHeader& r = *e.record;
        EXPECT_EQ(r.ifScaleDrawn, 0);
        EXPECT_EQ(r.rcAPlusMarker, Rect{});
        EXPECT_EQ(r.ptTmaxFrom, Point{});
        EXPECT_EQ(r.ptTminTo, Point{});
        for (int i = 0; i < r.dwAreasQuantity; ++i) EXPECT_EQ(r.pulsesSelectedAreas[i], Rect{});
        for (int y = 140; y < 925; y += 7)
            for (int x = 295; x < 1095; x += 7) ASSERT_EQ(e.at(x, y), platform::kWhite) << x << "," << y;
        EXPECT_TRUE(e.showsText(FL + mx + e.ext(" pulses = ") - e.ext(" Tmax = "), FT + 3 * my + 11 * 15, " Tmax = "));
        EXPECT_TRUE(e.host.editControl().isVisible());
        EXPECT_EQ(e.at(e.layout.okButtonRect.left + 3, 970), kPale);
        EXPECT_EQ(r.ifChanged, 0);
    }
}

// Bounds and markers whose lines run far out of the plot: nothing of them
// shows outside it, and the record keeps their ends as computed.
TEST(ParamsView, LinesAndMarkersShowOnlyInsideThePlot) {
    Editor baseline;
    baseline.draw();
    struct Case {
        const char* name;
        SeriesHeader series;
        std::function<void(ParamsHeader&)> drag; // then a changed-only drawing
    };
    const SeriesHeader startUp = seriesOf(1200, 20, 40, 181, 18);
    const Case cases[] = {
        {"Tmax beyond the series", seriesOf(1200, 20, 40, 1500, 18), nullptr},
        {"two counts at most", seriesOf(100, 20, 45, 181, 2), nullptr}, // half a column is half the scale
        {"Tmax dragged beyond the series", startUp, [](ParamsHeader& r) { r.dwTmax = 1500; }},
        {"markers dragged out", startUp,
         [](ParamsHeader& r) {
             r.dwAPlus = 1350;  // above the plot, in the outer box
             r.dwBMinus = -120; // below the outer box, on the ground
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e;
        e.remake(c.series);
        e.draw();
        ParamsHeader& r = *e.record;
        if (c.drag) {
            c.drag(r);
            e.redrawChanged();
        }
        // The case puts ends outside the plot: a line's or a marker's.
        bool outside = !insidePlot(r, r.ptAPlusLineTo) || !insidePlot(r, r.ptBMinusLineTo);
        for (const auto& line : r.drawnLines) outside = outside || !insidePlot(r, line[0]) || !insidePlot(r, line[1]);
        ASSERT_TRUE(outside);
        EXPECT_EQ(r.rcPlotFrame, baseline.record->rcPlotFrame);
        // Outside the plot both pictures show the same frame and buttons; only
        // the texts of the values differ.
        auto inAText = [&](int x, int y) {
            for (const auto* texts : {&e.canvas.texts, &baseline.canvas.texts})
                for (const testing::PlacedText& t : *texts)
                    if (t.box.contains(x, y)) return true;
            return false;
        };
        int differing = 0;
        for (int y = 0; y < e.surface.height(); ++y)
            for (int x = 0; x < e.surface.width(); ++x) {
                if (insidePlot(r, Point{x, y}) || e.at(x, y) == baseline.at(x, y) || inAText(x, y)) continue;
                if (++differing <= 5) ADD_FAILURE() << "changed outside the plot at " << x << "," << y;
            }
        EXPECT_EQ(differing, 0);
    }
}

// Whether the surface shows the text alone over its whole box, drawn opaque
// in the font of that cell height: no line runs through it.
bool standsAlone(const platform::Surface& surface, const testing::PlacedText& t) {
    platform::Surface reference(surface.width(), surface.height());
    platform::RasterCanvas c(reference);
    c.selectFont(platform::Font::stock());
    if (t.box.height() != c.textMetrics().tmHeight) c.selectFont(fontOfHeight(c.state().font, t.box.height()));
    c.textOut(t.box.left, t.box.top, t.text);
    for (int y = t.box.top; y < t.box.bottom; ++y)
        for (int x = t.box.left; x < t.box.right; ++x)
            if (surface.pixel(x, y) != reference.pixel(x, y)) return false;
    return true;
}

// At every window size the texts stand clear of each other and of every
// line, none below the readable floor; the numbers of a row stand a blank
// apart in one font, the first and the last always there, the others left
// out where even the floor would not keep them apart. Where there is room
// every text keeps the paint font.
TEST(ParamsView, TextsStandClearAtEveryWindowSize) {
    struct Case {
        const char* name;
        Rect graphArea;
        bool everyNumber; // every number under the axis drawn
        bool allFull;     // every text in the paint font
    };
    const Case cases[] = {{"1400x1050", {10, 10, 1234, 1019}, true, true},
                          {"1280x1024", {10, 10, 1114, 995}, true, true},
                          {"1024x768", {10, 10, 858, 739}, true, false},
                          {"800x600", {10, 10, 634, 571}, false, false},
                          {"640x480", {10, 10, 474, 451}, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e;
        e.layout.graphAreaRect = c.graphArea;
        platform::Surface surface(1400, 1050);
        testing::TextBoxCanvas canvas(surface);
        canvas.selectFont(platform::Font::stock());
        drawParamsHeader(e.host, canvas, e.layout, *e.record, e.editPlace);

        for (const std::string& fault : testing::textClashes(canvas.texts, {}, {TextBoxPart::Glyphs, nullptr}))
            ADD_FAILURE() << fault;
        const ParamsHeader& r = *e.record;
        ASSERT_EQ(r.dwPulses, 18);
        ASSERT_EQ(r.dwMaxPulses, 30);
        // The two rows of numbers: the pulses 1..18 above, the counts Mmin..Mmax below.
        const int rowTop[] = {r.rcScale.bottom + tH / 2, r.rcScale.bottom + tH / 2 + tH};
        std::vector<std::string> rows[2];
        for (const testing::PlacedText& t : canvas.texts) {
            EXPECT_GE(t.box.height(), kReadableFontCell) << t.text;
            for (int row : {0, 1})
                if (t.box.top == rowTop[row] && std::isdigit(static_cast<unsigned char>(t.text[0]))) {
                    rows[row].push_back(t.text);
                    EXPECT_TRUE(standsAlone(surface, t)) << t.text;
                }
        }
        ASSERT_FALSE(rows[0].empty());
        ASSERT_FALSE(rows[1].empty());
        EXPECT_EQ(rows[0].front(), "1");
        EXPECT_EQ(rows[0].back(), "18");
        EXPECT_EQ(rows[1].front(), std::to_string(r.dwMinPulses));
        EXPECT_EQ(rows[1].back(), "30");
        EXPECT_EQ(rows[0].size() == 18 && rows[1].size() == static_cast<std::size_t>(31 - r.dwMinPulses),
                  c.everyNumber);
        // The value labels left of the axis stand clear of the lines too.
        for (const testing::PlacedText& t : canvas.texts) {
            if (t.text == "161" || t.text == "1019" || t.text == "0") {
                EXPECT_TRUE(standsAlone(surface, t)) << t.text;
            }
        }
        const int fullHeight = textBox(canvas, 0, 0, "0").height();
        const bool allFull = std::all_of(canvas.texts.begin(), canvas.texts.end(),
                                         [&](const testing::PlacedText& t) { return t.box.height() == fullHeight; });
        EXPECT_EQ(allFull, c.allFull);
    }
}

TEST(ParamsView, FarDraggedMarkersKeepExactCoordinates) {
    Editor e;
    e.draw();
    ParamsHeader& r = *e.record;
    const ExpectedScale& s = kStartUpScale;
    r.dwAPlus = INT_MAX;
    r.dwBMinus = INT_MIN;
    e.redrawChanged();
    // (v - a) * sH overflows 32 bits; the row is still the exact quotient.
    EXPECT_EQ(r.ptAPlusLineTo.y, static_cast<int>(s.SB - (static_cast<long long>(INT_MAX) * s.sH) / s.R));
    EXPECT_EQ(r.ptBMinusLineTo.y, static_cast<int>(s.SB - (static_cast<long long>(INT_MIN) * s.sH) / s.R));
    // So is the start of the Tmax line, whose numerator is twice as large.
    EXPECT_EQ(r.ptTmaxFrom.y, s.row(2LL * INT_MAX - 181));
    EXPECT_TRUE(e.showsText(FL + mx + e.ext(" pulses = "), FT + 3 * my + 6 * 15, "2147483647     "));
}

} // namespace
} // namespace halvern
