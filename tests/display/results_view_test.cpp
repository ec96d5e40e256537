/*
 * Checks drawProcessingResults by painting a ResultsScene and probing single pixels and the texts
 * placed at given points. To tell whether an overlay was drawn, its function first runs alone on a
 * blank surface to collect the pixels it sets, and those pixels are then looked up in the full
 * paint. Each test builds a fresh scene, alters settings or record fields, then paints; paint
 * keeps the view's return value in rowsDrawn.
 */
#include "display/results/results_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "display/results/results_overlays.h"
#include "display/results/series_panels.h"
#include "processing/programmes/printed_names.h"
#include "tests/display/results_fixture.h"
#include "tests/platform/surface_probe.h"
#include "tests/support/recording_window.h"

namespace halvern {
namespace {

using platform::kBlack;
using platform::kWhite;
using platform::Rect;
using testing::chainsOf;
using testing::PixelSet;
using testing::pixelsOfColor;
using testing::Pulse;
using testing::RecordedSurface;
using testing::ResultsSeries;

// The fill colour of shadeDetectedTuples; finding it in the full paint shows that the tint was
// drawn.
constexpr platform::Color kTupleGround = platform::rgb(192, 191, 178);
// The panels of a graph area (0, 0, 999, 699) over twenty etalons, line height 15.
constexpr Rect kPanel1{12, 61, 812, 203};
// Panels step by 157 rows: each is 142 high and starts one line height below the last, so 203 + 15
// = 218.
constexpr Rect kPanel2{12, 218, 812, 360};
constexpr Rect kPanel3{12, 375, 812, 517};

// A labelled run over a tuple series with three detected pulses in one occurrence.
struct ResultsScene {
    WorkbenchState state;
    ResultsSeries s{1200};
    ChainsHeader chains;
    // The required etalons; the alphabet caption counts them as 3 items.
    std::vector<std::uint16_t> list{3, 7, 12};
    int rowsDrawn = -1; // what the last paint returned

    ResultsScene(std::uint16_t type, std::uint16_t mode) {
        state.layout.graphAreaRect = Rect{0, 0, 999, 699};
        state.layout.dwLineHeight = 15;
        testing::RecordingWindow w;
        // Sizes the selected-subset arrays of state.subsets for ten tuples; paint hands their
        // patternTuplesRect to the view to record rows into.
        allocSelectedSubsetArrays(w, state.subsets, 10);
        // These serve as both the true and the detected pulses, so the detected line lists 300 360
        // 420.
        const std::vector<Pulse> pulses{{300, 3, 0, 19}, {360, 7, 2, 17}, {420, 12, 0, 19}};
        s.withTrue(pulses).withFound(pulses).withGroups({{1, 3}});
        s.series.lpSubset = {3, 7, 12};
        s.series.wSubsetSize = 3;
        chains = chainsOf({{-100, pulses}});
        chains.wKind = 2;
        chains.wSeriesType = type;
        chains.wProcessingMode = mode;
        chains.lpSeriesTypeName = seriesTypeName(type);
        chains.lpTaskName = processingModeName(mode);
    }

    // Larger than the graph area, so the border lines one pixel past its right and bottom edges,
    // at x 1000 and y 700, land on the surface.
    RecordedSurface paint() {
        RecordedSurface p(1100, 800);
        ResultsViewInput in = resultsViewInputOf(state);
        in.wRequiredCount = static_cast<std::uint16_t>(list.size());
        in.lpRequiredList = list;
        in.chains = &chains;
        in.series = &s.series;
        rowsDrawn = drawProcessingResults(p.canvas, in, state.subsets.patternTuplesRect);
        return p;
    }
};

// The pixels that an overlay alone draws in the colour c.
PixelSet overlayPixels(const std::function<void(platform::Canvas&)>& draw, platform::Color c) {
    RecordedSurface alone(1100, 800);
    draw(alone.canvas);
    return pixelsOfColor(alone.surface, c);
}

bool allOf(const RecordedSurface& p, const PixelSet& pixels, platform::Color c) {
    for (const auto& [x, y] : pixels)
        if (p.at(x, y) != c) return false;
    // An empty set counts as false, so an overlay that drew nothing cannot pass a check vacuously.
    return !pixels.empty();
}

// Heading lines sit one line height apart at y 9, 24 and 39, the task caption is above the border
// at y -7, and the block under the panels starts at y 539.
TEST(ResultsView, BorderHeadingAndTextBlockStandWhereTheLayoutPutsThem) {
    ResultsScene scene(1, 1);
    const RecordedSurface p = scene.paint();
    for (const auto& [x, y] : {std::pair{0, 350}, std::pair{1000, 350}, std::pair{500, 0}, std::pair{500, 700}})
        EXPECT_EQ(p.at(x, y), kBlack) << x << "," << y;
    EXPECT_EQ(p.canvas.textAt(12, -7), " detection for series with known number of whole pulses ");
    EXPECT_EQ(p.canvas.textAt(12, 9)->substr(0, 21), " series length 1200, ");
    EXPECT_EQ(p.canvas.textAt(12, 24), " pulses number 3 [0-0], length 20");
    EXPECT_EQ(p.canvas.textAt(12, 39), " pulses: 300 360 420");
    EXPECT_EQ(p.canvas.textAt(12, 539), "Detected 3 pulses:  300 360 420");
    EXPECT_EQ(p.canvas.textAt(12, 554), "Restore Error 0. ");
    EXPECT_EQ(p.canvas.textAt(12, 585), " 1.      -100");
    EXPECT_EQ(p.canvas.textAt(112, 604), "  300  360  420");
    EXPECT_EQ(p.canvas.textAt(841, 7), " Alphabet, 3 items ");
}

// A frame is expected only with dwFrameGraphFields set and dwSpecialGraphSize clear. The special
// size also narrows the panel to 618 columns and lifts the midline from 71 to 56 rows below its
// top, and the midline is drawn either way.
TEST(ResultsView, FramesFollowTheSettingAndNeverTheSpecialSize) {
    struct Case {
        std::uint32_t frame, special;
        bool framed;
    };
    for (const Case c : {Case{1, 0, true}, Case{0, 0, false}, Case{1, 1, false}}) {
        ResultsScene scene(1, 1);
        scene.state.drawing.dwFrameGraphFields = c.frame;
        scene.state.drawing.dwSpecialGraphSize = c.special;
        const RecordedSurface p = scene.paint();
        const int right = c.special ? 12 + 618 : 812;
        const int top = 61;
        EXPECT_EQ(p.at(right, top + 20) == kBlack, c.framed) << c.frame << c.special;
        EXPECT_EQ(p.at(200, top) == kBlack, c.framed) << c.frame << c.special;
        const int midline = c.special ? top + 56 : top + 71;
        EXPECT_EQ(p.at(right - 1, midline), kBlack); // the axes' midline
    }
}

// Hatch pixels come from shadeOriginalPulses drawn alone on the top panel. With shading on, all of
// them must be black; with it off, at least one must be white, since curves may still cover
// others.
TEST(ResultsView, ShadingOfTheTruePulsesFollowsTheSetting) {
    for (const std::uint32_t shaded : {1u, 0u}) {
        ResultsScene scene(1, 1);
        scene.state.drawing.dwShadedOriginal = shaded;
        const RecordedSurface p = scene.paint();
        const PixelSet hatch =
            overlayPixels([&](platform::Canvas& c) { shadeOriginalPulses(c, kPanel1, 144, scene.s.series); }, kBlack);
        bool someWhite = false;
        for (const auto& [x, y] : hatch) someWhite = someWhite || p.at(x, y) == kWhite;
        EXPECT_EQ(allOf(p, hatch, kBlack), shaded == 1);
        EXPECT_EQ(someWhite, shaded == 0);
    }
}

// Shading is off so the hatch cannot blacken the probed row, which lies 48 below each panel's
// midline. That row must be wholly black with highlighting on and wholly white with it off.
TEST(ResultsView, DetectedPulsesAreBoxedInEveryPanelWhenAsked) {
    for (const std::uint32_t highlight : {1u, 0u}) {
        ResultsScene scene(1, 1);
        scene.state.drawing.dwHighlightDetected = highlight;
        scene.state.drawing.dwShadedOriginal = 0;
        const RecordedSurface p = scene.paint();
        for (const Rect& panel : {kPanel1, kPanel2, kPanel3}) {
            const PixelSet box =
                overlayPixels([&](platform::Canvas& c) { highlightDetectedPulses(c, scene.s.series, panel); }, kBlack);
            // The box's bottom row lies below every curve.
            PixelSet top;
            for (const auto& [x, y] : box)
                if (y == panel.top + 71 + 48) top.insert({x, y});
            EXPECT_EQ(allOf(p, top, kBlack), highlight == 1) << panel.top;
            EXPECT_EQ(allOf(p, top, kWhite), highlight == 0) << panel.top;
        }
    }
}

// wTuplesHighlight 2 asks for the tint, 1 for the frame and 0 for neither. Per the cases, the top
// panel gets an overlay only in modes 36 and 40, and the lower two only if the series type is also
// 36 or 40.
TEST(ResultsView, TupleOverlaysFollowTheSettingTheModeAndTheSeriesType) {
    struct Case {
        std::uint16_t type, mode, highlight;
        bool panel1, panels23; // overlay drawn
    };
    const Case cases[] = {{36, 36, 2, true, true}, {40, 40, 1, true, true}, {36, 36, 0, false, false},
                          {1, 36, 2, true, false}, {1, 36, 1, true, false}, {36, 1, 2, false, false},
                          {36, 4, 1, false, false}};
    // Per panel, the tint's corner (outside every curve) and the frame's bottom row (below them).
    std::vector<std::pair<std::pair<int, int>, PixelSet>> marks;
    {
        // The marks are taken once, because the overlay functions read only the series, which
        // every scene builds alike whatever its type and mode.
        const ResultsScene scene(36, 36);
        for (const Rect& panel : {kPanel1, kPanel2, kPanel3}) {
            const PixelSet tint = overlayPixels(
                [&](platform::Canvas& cv) { shadeDetectedTuples(cv, scene.s.series, panel); }, kTupleGround);
            PixelSet frameBottom;
            for (const auto& [x, y] :
                 overlayPixels([&](platform::Canvas& cv) { frameDetectedTuples(cv, scene.s.series, panel); }, kBlack))
                if (y == panel.top + 71 + 54) frameBottom.insert({x, y});
            marks.push_back({*tint.begin(), frameBottom});
        }
    }
    for (const Case& c : cases) {
        ResultsScene scene(c.type, c.mode);
        scene.state.drawing.wTuplesHighlight = c.highlight;
        scene.state.drawing.dwShadedOriginal = 0;
        const RecordedSurface p = scene.paint();
        for (std::size_t k = 0; k < marks.size(); ++k) {
            const bool expected = k == 0 ? c.panel1 : c.panels23;
            const auto& [corner, frameBottom] = marks[k];
            EXPECT_EQ(p.at(corner.first, corner.second) == kTupleGround, expected && c.highlight == 2)
                << c.type << " " << c.mode << " " << k;
            EXPECT_EQ(allOf(p, frameBottom, kBlack), expected && c.highlight == 1)
                << c.type << " " << c.mode << " " << k;
        }
    }
}

// With etalon 0 on the second detected pulse, the third panel's midline and left edge stay white,
// so that panel is left out whole, while the text at y 539 is still written.
TEST(ResultsView, APulseWithoutEtalonLeavesTheRestoredPanelOutAndTheTextInPlace) {
    for (const std::int16_t etalon : {std::int16_t{7}, std::int16_t{0}}) {
        ResultsScene scene(4, 4);
        scene.s.series.lpFoundEtalons[1] = etalon;
        const RecordedSurface p = scene.paint();
        EXPECT_EQ(p.at(100, kPanel3.top + 71), etalon ? kBlack : kWhite);
        EXPECT_EQ(p.at(kPanel3.left, kPanel3.top + 10), etalon ? kBlack : kWhite);
        EXPECT_TRUE(p.canvas.textAt(12, 539).has_value());
    }
}

// Etalon 7 heads the best chain. In mode 2 the point (844, 130) in the alphabet box turns grey, in
// mode 4 it stays white, and (844, 50) never changes.
TEST(ResultsView, RecognitionGreysTheBestChainsFirstEtalonInTheAlphabetBox) {
    for (const std::uint16_t mode : {2, 4}) {
        ResultsScene scene(1, mode);
        scene.chains.pulsesList[0][0] = 7;
        const RecordedSurface p = scene.paint();
        EXPECT_EQ(p.at(844, 130), mode == 2 ? testing::kGrey163 : kWhite);
        EXPECT_EQ(p.at(844, 50), kWhite);
    }
}

// Rows are recorded only for mode 40 with series type 36 or 40. Slot 1 is cleared first, so a
// non-empty rect afterwards proves that the view wrote it.
TEST(ResultsView, RecordsTheRowsOfThePatternTuplesItDrew) {
    struct Case {
        std::uint16_t type, mode;
        std::int32_t shown;
    };
    for (const Case c : {Case{36, 40, 2}, Case{40, 40, 2}, Case{36, 36, 0}, Case{1, 40, 0}}) {
        ResultsScene scene(c.type, c.mode);
        scene.s.series.selectedSubsetList = {{3, 7}, {12}};
        scene.s.series.selectedSubsetSize = {2, 1};
        scene.s.series.wSubsetsQuantity = 2;
        scene.state.subsets.patternTuplesRect[1] = Rect{};
        scene.paint();
        EXPECT_EQ(scene.rowsDrawn, c.shown);
        EXPECT_EQ(scene.state.subsets.patternTuplesRect[1] != Rect{}, c.shown == 2);
    }
}

// With no chains and no series, the view returns 0 and writes no text but still draws the border.
// With a series and an empty or null chains record, it writes the series heading and result lines,
// and the caption counts the list's two entries although wRequiredCount says 5.
TEST(ResultsView, BeforeAnyRunAndWithoutRecordsItDrawsWhatItCan) {
    WorkbenchState state;
    state.layout.graphAreaRect = Rect{0, 0, 999, 699};
    state.layout.dwLineHeight = 15;
    const std::vector<std::uint16_t> list{1, 2};
    ResultsViewInput in = resultsViewInputOf(state);
    in.lpRequiredList = list;
    {
        RecordedSurface p(1100, 800);
        in.wRequiredCount = 2;
        EXPECT_EQ(drawProcessingResults(p.canvas, in, state.subsets.patternTuplesRect), 0);
        EXPECT_TRUE(p.canvas.texts.empty());
        EXPECT_EQ(p.at(0, 350), kBlack);
    }
    ResultsSeries s;
    s.withTrue({{100, 1, 0, 19}});
    ChainsHeader madeAtStartUp = chainsOf({});
    for (const ChainsHeader* chains : std::vector<const ChainsHeader*>{&madeAtStartUp, nullptr}) {
        RecordedSurface p(1100, 800);
        in.wRequiredCount = 5; // the count passes the list
        in.chains = chains;
        in.series = &s.series;
        drawProcessingResults(p.canvas, in, state.subsets.patternTuplesRect);
        EXPECT_EQ(p.canvas.textAt(12, -7)->substr(0, 21), " series length 1200, ");
        EXPECT_EQ(p.canvas.textAt(12, 539), "Detected 0 (1) pulses: ");
        EXPECT_EQ(p.canvas.textAt(12, 554), "Restore Error 2000. ");
        EXPECT_EQ(p.canvas.textAt(12, 589), " 0.     -2000");
        EXPECT_EQ(p.canvas.textAt(841, 7), " Alphabet, 2 items ");
    }
}

// Every field set here disagrees with the arrays it describes. The view must still finish, report
// the claimed 40 detected pulses while listing only the three held, and record no rows, since
// patternTuplesRect has no slots.
TEST(ResultsView, ASeriesRecordThatNoLongerMatchesTheChainsRecordIsReadOnlyWhereItHolds) {
    ResultsScene scene(40, 40);
    scene.chains.lengths[0] = 500; // longer than its rows
    scene.chains.wSeekingPulsesQuantity = 500;
    scene.chains.wPretenders = 10;       // slots never filled
    scene.chains.positions[0][1] = 3000; // beyond the series
    scene.s.series.dwSeriesSize = 200;   // regrown shorter
    scene.s.series.lpPureData.resize(150);
    scene.s.series.lpNoisyData.resize(100);
    scene.s.series.wFoundQuantity = 40; // more than the arrays hold
    scene.s.series.wImpulseQuantity = 40;
    scene.s.series.wTupleGroups = 7;
    scene.s.series.lpGroupLast[0] = 90;
    scene.s.series.lpPulsesList.resize(5); // etalons 6 and later unlisted
    scene.s.series.selectedSubsetList = {{3, 7}};
    scene.s.series.selectedSubsetSize = {2, 5, 5};
    scene.s.series.wSubsetsQuantity = 3;
    scene.s.series.lpFoundCutTo.clear();
    scene.state.subsets.patternTuplesRect.resize(0);
    const RecordedSurface p = scene.paint();
    EXPECT_EQ(p.canvas.textAt(12, 539), "Detected 40 pulses:  {300c 360g 420l} ");
    EXPECT_EQ(scene.rowsDrawn, 0);
}

} // namespace
} // namespace halvern
