/*
 * Checks the geometry that layOutWindow and placeSelectorPanels compute from a client rectangle,
 * the font metrics, a processing mode and an etalon count. Sizes that do not fit come out as zero
 * rather than wrapping. Rectangles count their right and bottom edges as inside, so cell 0 spans
 * 20 to 228, which is 209 pixels.
 */
#include "shell/window/window_layout.h"

#include <gtest/gtest.h>

#include "state/codes.h"

namespace halvern {
namespace {

using platform::Rect;

// The stock font's metrics: line height 16 + 0 - 1 = 15, character width 7.
platform::TextMetrics stockMetrics() {
    platform::TextMetrics m;
    m.tmHeight = 16;
    m.tmExternalLeading = 0;
    m.tmAveCharWidth = 7;
    return m;
}

// Lays out for 20 etalons, which gives the five by four grid the later tests expect. It then
// places the selector panels, passing true so that their rectangles are written.
Layout laidOut(int width, int height, std::uint16_t mode) {
    Layout layout;
    const Rect client{0, 0, width, height};
    layOutWindow(layout, client, stockMetrics(), mode, 20);
    placeSelectorPanels(layout, client, true);
    return layout;
}

TEST(WindowLayout, ButtonColumnAt1280x1000) {
    struct Case {
        std::uint16_t mode;
        Rect restart;
        Rect area;
    };
    // The column sits 11 pixels in from the bottom right corner, with buttons 144 by 32 and a step
    // of 42 between them. In the first three modes, start moves up one step to 832, above the slot
    // at 874; otherwise it takes that slot. The area begins one step above start.
    const Case cases[] = {
        {kTaskJointDetection, {1126, 832, 1269, 863}, {1126, 790, 1269, 905}},
        {kTaskRecognition, {1126, 832, 1269, 863}, {1126, 790, 1269, 905}},
        {kTaskSeriesProcessing, {1126, 832, 1269, 863}, {1126, 790, 1269, 905}},
        {kTaskDetection, {1126, 874, 1269, 905}, {1126, 832, 1269, 905}},
        {kModeTupleDetection, {1126, 874, 1269, 905}, {1126, 832, 1269, 905}},
        {kModeTupleRecognition, {1126, 874, 1269, 905}, {1126, 832, 1269, 905}},
    };
    for (const Case& c : cases) {
        const Layout l = laidOut(1280, 1000, c.mode);
        EXPECT_EQ(l.exitButtonRect, (Rect{1126, 958, 1269, 989})) << c.mode;
        EXPECT_EQ(l.nextButtonRect, (Rect{1126, 916, 1269, 947})) << c.mode;
        EXPECT_EQ(l.startButtonRect, c.restart) << c.mode;
        EXPECT_EQ(l.buttonsAreaRect, c.area) << c.mode;
        const Rect third = showsThirdButton(c.mode) ? Rect{1126, 874, 1269, 905} : Rect{};
        EXPECT_EQ(l.selectAllButtonRect, third) << c.mode;
        EXPECT_EQ(l.unselectAllButtonRect, third) << c.mode;
    }
}

TEST(WindowLayout, ThirdButtonKeepsItsRectanglesInModesWithoutIt) {
    Layout layout;
    const Rect client{0, 0, 1280, 1000};
    layOutWindow(layout, client, stockMetrics(), kTaskJointDetection, 20);
    // The second call moves start into the new 1000 by 800 column (846 to 989), but leaves
    // select-all where the first call put it. Stale third-button rectangles therefore survive
    // unless the Layout is fresh.
    layOutWindow(layout, Rect{0, 0, 1000, 800}, stockMetrics(), kModeTupleDetection, 20);
    EXPECT_EQ(layout.selectAllButtonRect, (Rect{1126, 874, 1269, 905}));
    EXPECT_EQ(layout.startButtonRect, (Rect{846, 674, 989, 705}));
}

TEST(WindowLayout, GraphAreaShrinksToWholeCells) {
    const Layout l = laidOut(1280, 1000, kModeTupleDetection);
    EXPECT_EQ(l.dwLineHeight, 15);
    EXPECT_EQ(l.dwCharWidth, 7);
    // The grid has 10 pixel gaps around and between cells. Across, 1107 pixels give (1107 - 60) /
    // 5 = 209; down, 981 give (981 - 50) / 4 = 232. Plots are 10 smaller each way.
    EXPECT_EQ(l.wCellWidth, 209);
    EXPECT_EQ(l.wCellHeight, 232);
    EXPECT_EQ(l.wCellPlotWidth, 199);
    EXPECT_EQ(l.wCellPlotHeight, 222);
    EXPECT_EQ(l.graphAreaRect, (Rect{10, 10, 1114, 987}));
    struct Cell {
        int index;
        Rect rect;
    };
    // Cells are numbered row by row, five to a row, each 219 to the right of or 242 below the
    // last.
    for (const Cell c : {Cell{0, {20, 20, 228, 251}}, Cell{1, {239, 20, 447, 251}}, Cell{4, {896, 20, 1104, 251}},
                         Cell{5, {20, 262, 228, 493}}, Cell{19, {896, 746, 1104, 977}}})
        EXPECT_EQ(l.etalonCellRect[c.index], c.rect) << "cell " << c.index;
    EXPECT_TRUE(viewsFit(l));
}

TEST(WindowLayout, SelectorPanelsSixLinesHighOneLineApart) {
    const Layout l = laidOut(1280, 1000, kModeTupleDetection);
    // Panels run from 10 past the graph area's right edge to 10 short of the client's. Each is 90
    // high with a 15 pixel gap.
    EXPECT_EQ(l.seriesLengthPanelRect, (Rect{1124, 10, 1270, 100}));
    EXPECT_EQ(l.noiseLevelPanelRect, (Rect{1124, 115, 1270, 205}));
    EXPECT_EQ(l.lostDataLevelPanelRect, (Rect{1124, 220, 1270, 310}));

    // Passing false leaves the panel rectangle as it was.
    Layout kept = l;
    kept.lostDataLevelPanelRect = Rect{1, 2, 3, 4};
    placeSelectorPanels(kept, Rect{0, 0, 1280, 1000}, false);
    EXPECT_EQ(kept.lostDataLevelPanelRect, (Rect{1, 2, 3, 4}));
}

TEST(WindowLayout, GridSideFitsTheAlphabet) {
    struct Case {
        std::uint16_t etalons;
        std::uint16_t cellWidth; // (1107 - (u + 2) 10) / (u + 1)
    };
    // The grid has u + 1 columns and u rows, where u is the smallest value with u (u + 1) at least
    // the count. So 6 fits 2 by 3, while 7 needs 3 by 4.
    for (const Case c : {Case{20, 209}, Case{2, 538}, Case{6, 355}, Case{7, 264}, Case{12, 264}, Case{13, 209}}) {
        Layout layout;
        layOutWindow(layout, Rect{0, 0, 1280, 1000}, stockMetrics(), kModeTupleDetection, c.etalons);
        EXPECT_EQ(layout.wCellWidth, c.cellWidth) << c.etalons;
    }
}

TEST(WindowLayout, SmallClientAreaGivesEmptyCellsNotWrappedSizes) {
    struct Case {
        int width, height;
        std::uint16_t cellWidth, cellHeight, plotWidth, plotHeight;
    };
    // The grid gets the client width less 173 and the height less 19, so 200 by 100 leaves 27 and
    // 81. Negative sizes become 0, and plots floor at 0.
    const Case cases[] = {
        {200, 100, 0, 7, 0, 0},                              // width: (27 - 60) / 5 < 0; height: (81 - 50) / 4 = 7
        {100, 40, 0, 0, 0, 0},                               // both negative
        {300, 400, 13, 82, 3, 72}, {288, 113, 11, 11, 1, 1}, // the smallest plot there is
        {283, 110, 10, 10, 0, 0},                            // cells, but no room for a plot
        {275, 120, 8, 12, 0, 2},
    };
    for (const Case& c : cases) {
        const Layout l = laidOut(c.width, c.height, kTaskJointDetection);
        EXPECT_EQ(l.wCellWidth, c.cellWidth) << c.width << "x" << c.height;
        EXPECT_EQ(l.wCellHeight, c.cellHeight) << c.width << "x" << c.height;
        EXPECT_EQ(l.wCellPlotWidth, c.plotWidth) << c.width << "x" << c.height;
        EXPECT_EQ(l.wCellPlotHeight, c.plotHeight) << c.width << "x" << c.height;
        EXPECT_EQ(viewsFit(l), c.plotWidth > 0 && c.plotHeight > 0) << c.width << "x" << c.height;
        EXPECT_EQ(l.graphAreaRect.right, 10 + 5 * c.cellWidth + 60 - 1);
        EXPECT_EQ(l.graphAreaRect.bottom, 10 + 4 * c.cellHeight + 50 - 1);
    }
    // With zero-size cells, the buttons, anchored bottom right, run past the client: 100 - 11 -
    // 143 = -54.
    const Layout tiny = laidOut(100, 40, kTaskJointDetection);
    EXPECT_EQ(tiny.etalonCellRect[0], (Rect{20, 20, 19, 19})); // hits nothing: right below left
    EXPECT_EQ(tiny.exitButtonRect, (Rect{-54, -2, 89, 29}));
}

} // namespace
} // namespace halvern
