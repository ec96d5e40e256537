/*
 * Tests each panel drawer on its own against a PaintedSurface, comparing single pixels and whole
 * columns with positions worked out from the panel geometry. SeriesFixture builds a SeriesHeader
 * of n zero samples whose lpPulsesList points into the fixture's own alphabet and whose true-pulse
 * arrays come from a TruePulse list; tests then overwrite fields to set up each case. Sample i of
 * 1200 falls at about x 12 + 800 * i / 1200, and a value v at about row 132 - 71 * v / 144.
 */
#include "display/results/series_panels.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "display/common/drawing_conventions.h"
#include "tests/display/canvas_fixture.h"

namespace halvern {
namespace {

using platform::Color;
using platform::kBlack;
using platform::kWhite;
using platform::Rect;
using testing::etalonOf;
using testing::PaintedSurface;

// The colour of the observed series; the drawer must hand the pen back black afterwards.
constexpr Color kBlue = platform::rgb(0, 0, 255);
// The top panel of a 1000 x 700 graph area over twenty etalons: width 800, height 142, midline 132.
constexpr Rect kPanel{12, 61, 812, 203};
// This amplitude maps to half the panel height: a sample of 144 reaches the top row 61 from
// midline 132, and 128 lands near 132 - 128 * 71 / 144 ≈ 69.
constexpr std::int16_t kAmplitude = 144;

// A true pulse: start, etalon number, kept range.
struct TruePulse {
    std::int16_t start, etalon, from, to;
};

// A series of n samples over a small alphabet, with the given true pulses.
struct SeriesFixture {
    // The series keeps pointers into this vector, so it must be filled before those pointers are
    // taken and must not be resized afterwards.
    std::vector<PulseHeader> alphabet;
    SeriesHeader series;

    SeriesFixture(std::uint32_t n, std::vector<PulseHeader> etalons, const std::vector<TruePulse>& pulses)
        : alphabet(std::move(etalons)) {
        // n zero samples; tests that need a trace overwrite them.
        series.dwSeriesSize = n;
        series.lpNoisyData.assign(n, 0);
        for (const PulseHeader& e : alphabet) series.lpPulsesList.push_back(&e);
        for (const TruePulse& p : pulses) {
            series.lpPositions.push_back(p.start);
            series.lpEtalonNumbers.push_back(p.etalon);
            series.lpCutFrom.push_back(p.from);
            series.lpCutTo.push_back(p.to);
        }
        series.wImpulseQuantity = static_cast<std::uint16_t>(pulses.size());
    }
};

bool anyOf(const PaintedSurface& p, Color c) {
    for (int y = 0; y < p.surface.height(); ++y)
        for (int x = 0; x < p.surface.width(); ++x)
            if (p.at(x, y) == c) return true;
    return false;
}

// The left edge x 12 spans rows 61 to 202, and the midline row 132 spans x 12 to 811. The panel's
// right column and bottom row stay undrawn, and the axis is one pixel wide.
TEST(SeriesPanels, AxesAreTheLeftEdgeAndTheMidline) {
    PaintedSurface p(900, 260);
    drawPanelAxes(p.canvas, kPanel);
    for (auto [x, y] : {std::pair{12, 61}, {12, 202}, {12, 132}, {400, 132}, {811, 132}})
        EXPECT_EQ(p.at(x, y), kBlack) << x << "," << y;
    for (auto [x, y] : {std::pair{12, 203}, {812, 132}, {13, 100}}) EXPECT_EQ(p.at(x, y), kWhite) << x << "," << y;
}

// A flat series at the full amplitude climbs from the midline at x 12 to the top row and runs to x
// 811, the last sample's column.
TEST(SeriesPanels, ObservedSeriesRisesFromTheMidlineAndEndsAtTheLastSample) {
    SeriesFixture f(1200, {}, {});
    f.series.lpNoisyData.assign(1200, 144);
    PaintedSurface p(900, 260);
    drawObservedSeries(p.canvas, kPanel, kAmplitude, f.series);
    for (auto [x, y] : {std::pair{12, 132}, {12, 62}, {400, 61}, {811, 61}})
        EXPECT_EQ(p.at(x, y), kBlue) << x << "," << y;
    for (auto [x, y] : {std::pair{812, 61}, {812, 100}, {400, 132}}) EXPECT_EQ(p.at(x, y), kWhite) << x << "," << y;
    EXPECT_EQ(p.canvas.state().pen.color, kBlack);
}

TEST(SeriesPanels, PulsesRiseFromAndReturnToTheMidline) {
    // Etalon 1 held at 128 (y 69): a pulse at 600 spans x 412 to 425.
    SeriesFixture f(1200, {etalonOf(1, std::vector<std::int16_t>(20, 128))}, {{600, 1, 5, 5}});
    f.series.lpFoundPositions = {600};
    f.series.lpFoundEtalons = {1};
    f.series.wFoundQuantity = 1;
    struct Case {
        int (*draw)(platform::Canvas&, const Rect&, std::int16_t, const SeriesHeader&);
        const char* what;
    };
    // Both drawers must give the same shape: the kept range 5..5 narrows neither, and each draws
    // the whole etalon up from and back to the midline.
    for (const Case c : {Case{drawOriginalPulses, "true"}, Case{drawDetectedPulses, "detected"}}) {
        PaintedSurface p(900, 260);
        c.draw(p.canvas, kPanel, kAmplitude, f.series);
        for (auto [x, y] : {std::pair{412, 131}, {412, 70}, {418, 69}, {425, 69}, {425, 131}})
            EXPECT_EQ(p.at(x, y), kBlack) << c.what << " " << x << "," << y;
        for (auto [x, y] : {std::pair{418, 100}, {426, 69}, {425, 132}, {411, 100}})
            EXPECT_EQ(p.at(x, y), kWhite) << c.what << " " << x << "," << y;
    }
}

TEST(SeriesPanels, EveryTraceStaysInsideItsPanelWhereItsValuesReachPastIt) {
    // Samples of ten times the amplitude, up and down: the lines leave the
    // panel at the top and the bottom and are cut at its edges.
    std::vector<std::int16_t> tall(20);
    for (std::size_t j = 0; j < tall.size(); ++j) tall[j] = j % 2 == 0 ? 1440 : -1440;
    SeriesFixture f(1200, {etalonOf(1, tall)}, {{0, 1, 0, 19}, {600, 1, 2, 17}, {1180, 1, 0, 19}});
    f.series.lpNoisyData.assign(1200, 0);
    for (std::size_t i = 0; i < 1200; ++i) f.series.lpNoisyData[i] = i % 2 == 0 ? 1440 : -1440;
    f.series.lpFoundPositions = f.series.lpPositions;
    f.series.lpFoundEtalons = f.series.lpEtalonNumbers;
    f.series.wFoundQuantity = f.series.wImpulseQuantity;
    struct Case {
        int (*draw)(platform::Canvas&, const Rect&, std::int16_t, const SeriesHeader&);
        const char* what;
    };
    for (const Case c :
         {Case{drawObservedSeries, "observed"}, Case{drawOriginalPulses, "true"}, Case{drawDetectedPulses, "detected"},
          Case{drawOriginalKeptParts, "kept"}, Case{shadeOriginalPulses, "shade"}}) {
        PaintedSurface p(900, 300);
        c.draw(p.canvas, kPanel, kAmplitude, f.series);
        bool top = false, bottom = false;
        int outside = 0;
        for (int y = 0; y < p.surface.height(); ++y)
            for (int x = 0; x < p.surface.width(); ++x) {
                if (p.at(x, y) == kWhite) continue;
                if (x < kPanel.left || x > kPanel.right || y < kPanel.top || y > kPanel.bottom) ++outside;
                top = top || y == kPanel.top;
                bottom = bottom || y == kPanel.bottom;
            }
        EXPECT_EQ(outside, 0) << c.what;
        EXPECT_TRUE(top && bottom) << c.what; // cut at the edges, not left out
        // No clip region may be left on the canvas once a drawer returns.
        EXPECT_FALSE(p.canvas.clipRegion().has_value()) << c.what;
    }
}

TEST(SeriesPanels, SingleKeptSampleIsASpike) {
    SeriesFixture f(1200, {etalonOf(1, std::vector<std::int16_t>(20, 128))}, {{600, 1, 5, 5}});
    PaintedSurface p(900, 260);
    // Only sample 5 is kept, so the trace is one column running from near the value down to the
    // midline row 132.
    drawOriginalKeptParts(p.canvas, kPanel, kAmplitude, f.series);
    // Sample 605 lies at x 415.
    for (int y : {70, 100, 131, 132}) EXPECT_EQ(p.at(415, y), kBlack) << y;
    for (auto [x, y] : {std::pair{414, 100}, {416, 100}, {418, 69}}) EXPECT_EQ(p.at(x, y), kWhite) << x << "," << y;
}

// With the kept range covering all twenty samples, the kept-parts drawer must paint exactly what
// the whole-pulse drawer paints, and it must paint something.
TEST(SeriesPanels, WholeKeptRangeDrawsTheWholePulse) {
    std::vector<std::int16_t> wave;
    for (int j = 0; j < 20; ++j) wave.push_back(static_cast<std::int16_t>((j * 37) % 250 - 125));
    SeriesFixture f(1200, {etalonOf(1, wave), etalonOf(2, std::vector<std::int16_t>(20, -60))},
                    {{100, 1, 0, 19}, {500, 2, 0, 19}, {900, 1, 0, 19}});
    PaintedSurface whole(900, 260);
    PaintedSurface kept(900, 260);
    drawOriginalPulses(whole.canvas, kPanel, kAmplitude, f.series);
    drawOriginalKeptParts(kept.canvas, kPanel, kAmplitude, f.series);
    EXPECT_TRUE(whole.surface == kept.surface);
    EXPECT_TRUE(anyOf(whole, kBlack));
}

// Counts claimed beyond the arrays, missing detected arrays, an etalon outside the alphabet and a
// kept range past the etalon must all be skipped without reading out of range, while the one valid
// true pulse is still drawn.
TEST(SeriesPanels, RecordEntriesItDoesNotHoldAreSkipped) {
    SeriesFixture f(1200, {etalonOf(1, std::vector<std::int16_t>(20, 128))}, {{600, 1, 0, 19}, {100, 9, 0, 19}});
    f.series.wImpulseQuantity = 5; // more pulses claimed than held
    f.series.wFoundQuantity = 3;   // and no detected arrays at all
    f.series.lpCutTo[0] = 40;      // a kept range past the etalon
    PaintedSurface p(900, 260);
    drawOriginalPulses(p.canvas, kPanel, kAmplitude, f.series);
    drawDetectedPulses(p.canvas, kPanel, kAmplitude, f.series);
    drawOriginalKeptParts(p.canvas, kPanel, kAmplitude, f.series);
    shadeOriginalPulses(p.canvas, kPanel, kAmplitude, f.series);
    EXPECT_EQ(p.at(412, 70), kBlack); // the one whole true pulse
    EXPECT_EQ(p.at(80, 69), kWhite);  // etalon 9 is not in the alphabet
    // A one-sample series gives no span to draw, so the call must simply return.
    SeriesFixture tooShort(1, {}, {});
    drawObservedSeries(p.canvas, kPanel, kAmplitude, tooShort.series);
}

TEST(SeriesPanels, HatchingIsACheckerboardBetweenMidlineAndKeptPart) {
    // n 101 across 200 pixels: every sample two columns wide; height 142, midline row 71.
    // Sample 16 lies at height 64, sample -18 at height 80.
    const Rect panel{5, 7, 205, 149};
    std::vector<std::int16_t> up(20, 16);
    std::vector<std::int16_t> slope(20, 16);
    slope[1] = -18;
    SeriesFixture f(101, {etalonOf(1, up), etalonOf(2, std::vector<std::int16_t>(20, -18)), etalonOf(3, slope)},
                    {{10, 1, 0, 2}, {12, 2, 0, 1}, {20, 1, 3, 3}, {30, 3, 0, 1}});
    PaintedSurface p(260, 200);
    shadeOriginalPulses(p.canvas, panel, kAmplitude, f.series);

    // Even columns start on the midline row 71 and odd ones one row off it, each stepping by two
    // towards the kept value and stopping short of it. Alternating the start row by column gives
    // the checkerboard.
    const std::set<int> above0{71, 69, 67, 65};
    const std::set<int> above1{70, 68, 66};
    const std::set<int> below0{71, 73, 75, 77, 79};
    const std::set<int> below1{72, 74, 76, 78};
    // Columns 20..23 (pulse 1), 24..25 (pulse 2 continues the phase), pulse 3
    // has a single kept sample and no column, pulse 4 slopes from 64 towards 80:
    // column 60 at height 64, column 61 at (64 * 2 + 16) / 2 = 72.
    const std::map<int, std::set<int>> expected{
        {20, above0}, {21, above1}, {22, above0}, {23, above1},
        {24, below0}, {25, below1}, {60, above0}, {61, std::set<int>{}},
    };
    // Every column in range is scanned, so hatching in any unlisted column also fails; rows are
    // counted from the panel's top.
    for (int x = 0; x < 240; ++x) {
        std::set<int> rows;
        for (int y = 0; y < 190; ++y)
            if (p.at(panel.left + x, y) == kBlack) rows.insert(y - panel.top);
        const auto it = expected.find(x);
        EXPECT_EQ(rows, it == expected.end() ? std::set<int>{} : it->second) << "column " << x;
    }
}

} // namespace
} // namespace halvern
