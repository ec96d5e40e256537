/*
 * Paints the workbench in each view state and checks the result on the host surface: layout
 * rectangles, single pixels, button bitmaps and areas that must stay blank. Each test builds a
 * painted PaintedWorkbench, changes view, mode, series or selection codes in its state, repaints
 * and inspects `w.host.surface()`. The etalon-grid tests also redraw into a `TextBoxCanvas`, which
 * records where each caption's text and glyphs were placed. The last tests shrink the client area
 * and check that the views drop out while the selector panels stay.
 */
#include <gtest/gtest.h>

#include "display/common/etalon_grid.h"
#include "display/common/text_fit.h"
#include "state/codes.h"
#include "tests/shell/views_fixture.h"
#include "tests/support/text_boxes.h"

namespace halvern {
namespace {

using platform::kBlack;
using platform::kWhite;
using platform::Rect;
using testing::isBlank;
using testing::PaintedWorkbench;
using testing::showsBitmap;

// Two slots of the button column, each 143 by 31 pixels. The third slot starts 42 rows below the
// Restart slot.
constexpr Rect kRestartSlot{1126, 832, 1269, 863};
constexpr Rect kThirdSlot{1126, 874, 1269, 905};

// Checks the window as it first paints, before any test changes the state.
TEST(PaintHandler, StartUpShowsSubsetSelectionWithNextAndExitOnly) {
    PaintedWorkbench w;
    const WorkbenchState& s = w.state();
    const Layout& l = s.layout;
    EXPECT_EQ(l.dwLineHeight, 15);
    EXPECT_EQ(l.dwCharWidth, 7);
    EXPECT_EQ(l.graphAreaRect, (Rect{10, 10, 1114, 987}));
    EXPECT_EQ(l.startButtonRect, kThirdSlot); // mode 36 gives the third slot to "Restart"
    EXPECT_TRUE(showsBitmap(w.host.surface(), s.handles.hButtonNext, l.nextButtonRect));
    EXPECT_TRUE(showsBitmap(w.host.surface(), s.handles.hButtonExit, l.exitButtonRect));
    // This band holds both kRestartSlot and kThirdSlot, so neither Restart nor the startButtonRect
    // slot is drawn at start-up, even though startButtonRect is laid out there.
    EXPECT_TRUE(isBlank(w.host.surface(), Rect{1126, 790, 1269, 905}));
    EXPECT_TRUE(s.subsets.exist());
    // The subset-selection view draws four subset buttons.
    EXPECT_EQ(s.subsets.dwButtonsDrawn, 4);
    // The length and noise panels, with both discs black (chosen values in force), and no lost-data panel.
    EXPECT_EQ(w.at(1124, 50), kBlack);
    EXPECT_EQ(w.at(1124, 150), kBlack);
    // The band where a lost-data panel would go; compare the panel rectangle at 1124,220 to
    // 1270,310 in LostDataPanelOnlyForCutOffSeries.
    EXPECT_TRUE(isBlank(w.host.surface(), Rect{1116, 215, 1279, 320}));
    for (const Rect& chosen : {l.seriesLengthItemRect[2], l.noiseLevelItemRect[0]})
        EXPECT_EQ(w.at(chosen.left + 7, chosen.top + 7), kBlack);
    EXPECT_EQ(w.at(l.seriesLengthItemRect[0].left + 7, l.seriesLengthItemRect[0].top + 7), kWhite);
}

// For each view in joint-detection mode, checks which buttons are copied to the surface. Only the
// results view shows Restart, and view 7 shows none of them.
TEST(PaintHandler, EachViewCopiesItsButtons) {
    struct Case {
        std::uint32_t view;
        bool restart, nextAndExit;
    };
    const Case cases[] = {{kViewEtalonGrid, false, true},
                          {kViewResults, true, true},
                          {kViewSubsetSelection, false, true},
                          {kViewSeriesParams, false, true},
                          {7, false, false}};
    for (const Case& c : cases) {
        PaintedWorkbench w;
        WorkbenchState& s = w.state();
        s.codes.wProcessingMode = kTaskJointDetection;
        s.codes.dwViewState = c.view;
        w.repaint();
        const platform::Surface& surface = w.host.surface();
        EXPECT_EQ(showsBitmap(surface, s.handles.hButtonStart, kRestartSlot), c.restart) << c.view;
        EXPECT_EQ(showsBitmap(surface, s.handles.hButtonNext, s.layout.nextButtonRect), c.nextAndExit) << c.view;
        EXPECT_EQ(showsBitmap(surface, s.handles.hButtonExit, s.layout.exitButtonRect), c.nextAndExit) << c.view;
        // Where Next and Exit appear, the third slot holds the Unselect All bitmap.
        EXPECT_EQ(showsBitmap(surface, s.handles.hButtonUnselectAll, kThirdSlot), c.nextAndExit) << c.view;
        // Wherever Restart is not drawn, its slot must be blank rather than hold another bitmap.
        if (!c.restart) {
            EXPECT_TRUE(isBlank(surface, kRestartSlot)) << c.view;
        }
    }
}

// The third slot's button depends on the selected count, with 20 etalons in the grid. Counts 0 and
// 10 set dwSelectAllShown to 1 and draw Select All; counts 11 and 20 set it to 0 and draw Unselect
// All.
TEST(PaintHandler, ThirdButtonOffersSelectAllUpToHalfTheEtalons) {
    struct Case {
        int selected;
        std::uint32_t shown;
    };
    for (const Case c : {Case{0, 1}, Case{10, 1}, Case{11, 0}, Case{20, 0}}) {
        PaintedWorkbench w;
        WorkbenchState& s = w.state();
        s.codes.wProcessingMode = kTaskJointDetection;
        s.codes.dwViewState = kViewEtalonGrid;
        // Clears every selection first, so exactly the first `c.selected` entries are set.
        s.lists.wEtalonSelected.fill(0);
        for (int i = 0; i < c.selected; ++i) s.lists.wEtalonSelected[i] = 1;
        w.repaint();
        EXPECT_EQ(s.flags.dwSelectAllShown, c.shown) << c.selected;
        const auto& bitmap = c.shown == 1 ? s.handles.hButtonSelectAll : s.handles.hButtonUnselectAll;
        EXPECT_TRUE(showsBitmap(w.host.surface(), bitmap, kThirdSlot)) << c.selected;
    }
}

TEST(PaintHandler, EtalonGridFillsTheGraphArea) {
    PaintedWorkbench w;
    WorkbenchState& s = w.state();
    s.codes.dwViewState = kViewEtalonGrid;
    // Deselecting etalon 1 puts selected and unselected cells side by side, so both frame colours
    // can be sampled.
    s.lists.wEtalonSelected[1] = 0;
    w.repaint();
    EXPECT_EQ(w.at(10, 500), kBlack);                        // graph-area frame
    EXPECT_EQ(w.at(19, 100), platform::rgb(163, 163, 163));  // selected cell 0, outer frame
    EXPECT_EQ(w.at(239, 100), platform::rgb(127, 127, 127)); // unselected cell 1
    // The column just left of cell 1's frame is white: there is a gap between cells.
    EXPECT_EQ(w.at(238, 100), kWhite);
    EXPECT_EQ(w.at(1104, 977), platform::rgb(163, 163, 163)); // cell 19's corner
}

// At every size each cell's wave and caption stay inside its frame, the
// caption readable and whole: with the energy where it fits, else the
// number alone.
TEST(PaintHandler, EtalonGridKeepsEachCellsDrawingInsideItsFrame) {
    // Repeats the checks at five client sizes, from 1400x1050 down to 640x480.
    for (const auto& [width, height] : {std::pair{1400, 1050}, std::pair{1280, 1024}, std::pair{1024, 768},
                                        std::pair{800, 600}, std::pair{640, 480}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        PaintedWorkbench w;
        w.host.resize(width, height);
        WorkbenchState& s = w.state();
        s.codes.dwViewState = kViewEtalonGrid;
        s.lists.wEtalonSelected[1] = 0;
        w.repaint();
        const Layout& l = s.layout;
        // Grows a cell's rectangle by one pixel left and top and two pixels past its width and
        // height, giving the zone its frame may occupy.
        const auto outside = [&](const Rect& cell) {
            return Rect{cell.left - 1, cell.top - 1, cell.left + l.wCellWidth + 2, cell.top + l.wCellHeight + 2};
        };
        const Rect& g = l.graphAreaRect;
        int strays = 0;
        // Scans the graph area's interior without its border and counts as stray any non-white
        // pixel outside every cell zone.
        for (int y = g.top + 1; y < g.bottom; ++y)
            for (int x = g.left + 1; x < g.right; ++x) {
                bool inCell = false;
                for (const Rect& cell : l.etalonCellRect) inCell = inCell || outside(cell).contains(x, y);
                if (!inCell && w.at(x, y) != kWhite) ++strays;
            }
        EXPECT_EQ(strays, 0);
        // No wave runs through its caption: the plot starts a line below it.
        int overCaption = 0;
        for (const Rect& cell : l.etalonCellRect)
            for (int y = cell.top; y < cell.top + 5 + l.dwLineHeight - 1; ++y)
                for (int x = cell.left; x < cell.left + l.wCellWidth; ++x) {
                    const platform::Color c = w.at(x, y);
                    if (c == platform::rgb(0, 0, 255) || c == platform::rgb(0, 0, 127)) ++overCaption;
                }
        EXPECT_EQ(overCaption, 0);

        // Redraws the grid onto a fresh surface through TextBoxCanvas, which records each
        // caption's text, its box and its glyph bounds.
        platform::Surface again(width, height);
        testing::TextBoxCanvas canvas(again);
        drawEtalons(canvas, s);
        // One caption per cell, in cell order.
        ASSERT_EQ(canvas.texts.size(), 20u);
        for (std::size_t i = 0; i < 20; ++i) {
            const testing::PlacedText& t = canvas.texts[i];
            const Rect& cell = l.etalonCellRect[i];
            const Rect inside{cell.left + 1, cell.top + 1, cell.left + l.wCellWidth, cell.top + l.wCellHeight};
            // Intersecting the glyph bounds with the cell interior must give back the glyph bounds
            // unchanged, so no glyph is clipped by or crosses the frame.
            EXPECT_EQ(intersect(t.glyphs, inside), t.glyphs) << t.text;
            EXPECT_GE(t.box.bottom - t.box.top, kReadableFontCell) << t.text;
            // Captions are numbered from 1. A caption is the bare " pulse N" or that text followed
            // by " [" and the energy.
            const std::string number = " pulse " + std::to_string(i + 1);
            EXPECT_TRUE(t.text == number || t.text.starts_with(number + " [")) << t.text;
        }
        // At 1400 and 1280 wide there is room for the energy, so caption 12 must close with "]".
        if (width >= 1280) {
            EXPECT_TRUE(canvas.texts[12].text.ends_with("]")); // the energy where it fits
        }
    }
}

// View 3 is not a known view: the graph area and the column below the top panels stay blank, while
// the top selector panel is still drawn.
TEST(PaintHandler, UnknownViewPaintsOnlyTheSelectorPanels) {
    PaintedWorkbench w;
    w.state().codes.dwViewState = 3;
    w.repaint();
    EXPECT_TRUE(isBlank(w.host.surface(), Rect{0, 0, 1115, 999}));
    EXPECT_TRUE(isBlank(w.host.surface(), Rect{1116, 320, 1279, 999}));
    EXPECT_EQ(w.at(1124, 50), kBlack);
}

// Both cut-off series types bring in the lost-data panel at the same rectangle. Its first item is
// inset 10 pixels from the panel's left and 22 from its top.
TEST(PaintHandler, LostDataPanelOnlyForCutOffSeries) {
    for (std::uint16_t type : {kSeriesFixedCutOff, kSeriesUnfixedCutOff}) {
        PaintedWorkbench w;
        WorkbenchState& s = w.state();
        s.codes.wSeriesType = type;
        w.repaint();
        EXPECT_EQ(s.layout.lostDataLevelPanelRect, (Rect{1124, 220, 1270, 310})) << type;
        EXPECT_EQ(w.at(1124, 250), kBlack) << type;
        EXPECT_EQ(s.layout.lostDataLevelItemRect[0], (Rect{1134, 242, 1261, 263})) << type;
    }
}

// A 200x120 client leaves no room for grid cells, so the cell width and plot width become 0. The
// graph area shrinks to 10,10 to 69,107 and neither the grid nor the subset view draws in it.
TEST(PaintHandler, ClientTooSmallForTheGridDrawsNoView) {
    for (std::uint32_t view : {kViewEtalonGrid, kViewSubsetSelection}) {
        PaintedWorkbench w;
        WorkbenchState& s = w.state();
        s.codes.dwViewState = view;
        w.host.resize(200, 120);
        w.host.paint();
        EXPECT_EQ(s.layout.wCellWidth, 0) << view;
        EXPECT_EQ(s.layout.wCellPlotWidth, 0) << view;
        EXPECT_EQ(s.layout.graphAreaRect, (Rect{10, 10, 69, 107})) << view;
        EXPECT_TRUE(isBlank(w.host.surface(), Rect{0, 0, 45, 119})) << view;
        EXPECT_EQ(w.at(79, 50), kBlack) << view; // the selector panels are still drawn
    }
    // In the default start-up view, the subset panel's buttons drawn count falls to 0 at this
    // size, so no stale button rectangle is left to be hit.
    PaintedWorkbench w;
    w.host.resize(200, 120);
    w.host.paint();
    EXPECT_EQ(w.state().subsets.dwButtonsDrawn, 0); // the subset panel's targets are gone with it
}

} // namespace
} // namespace halvern
