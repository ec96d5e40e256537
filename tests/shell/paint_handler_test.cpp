#include <gtest/gtest.h>

#include "state/codes.h"
#include "tests/shell/views_fixture.h"

namespace halvern {
namespace {

using platform::kBlack;
using platform::kWhite;
using platform::Rect;
using testing::isBlank;
using testing::PaintedWorkbench;
using testing::showsBitmap;

constexpr Rect kRestartSlot{1126, 832, 1269, 863};
constexpr Rect kThirdSlot{1126, 874, 1269, 905};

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
    EXPECT_TRUE(isBlank(w.host.surface(), Rect{1126, 790, 1269, 905}));
    EXPECT_TRUE(s.subsets.exist());
    EXPECT_EQ(s.subsets.dwButtonsDrawn, 4);
    // The length and noise panels, with both discs black (chosen values in force), and no lost-data panel.
    EXPECT_EQ(w.at(1124, 50), kBlack);
    EXPECT_EQ(w.at(1124, 150), kBlack);
    EXPECT_TRUE(isBlank(w.host.surface(), Rect{1116, 215, 1279, 320}));
    for (const Rect& chosen : {l.seriesLengthItemRect[2], l.noiseLevelItemRect[0]})
        EXPECT_EQ(w.at(chosen.left + 7, chosen.top + 7), kBlack);
    EXPECT_EQ(w.at(l.seriesLengthItemRect[0].left + 7, l.seriesLengthItemRect[0].top + 7), kWhite);
}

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
        EXPECT_EQ(showsBitmap(surface, s.handles.hButtonUnselectAll, kThirdSlot), c.nextAndExit) << c.view;
        if (!c.restart) {
            EXPECT_TRUE(isBlank(surface, kRestartSlot)) << c.view;
        }
    }
}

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
    s.lists.wEtalonSelected[1] = 0;
    w.repaint();
    EXPECT_EQ(w.at(10, 500), kBlack);                        // graph-area frame
    EXPECT_EQ(w.at(19, 100), platform::rgb(163, 163, 163));  // selected cell 0, outer frame
    EXPECT_EQ(w.at(239, 100), platform::rgb(127, 127, 127)); // unselected cell 1
    EXPECT_EQ(w.at(238, 100), kWhite);
    EXPECT_EQ(w.at(1104, 977), platform::rgb(163, 163, 163)); // cell 19's corner
}

TEST(PaintHandler, UnknownViewPaintsOnlyTheSelectorPanels) {
    PaintedWorkbench w;
    w.state().codes.dwViewState = 3;
    w.repaint();
    EXPECT_TRUE(isBlank(w.host.surface(), Rect{0, 0, 1115, 999}));
    EXPECT_TRUE(isBlank(w.host.surface(), Rect{1116, 320, 1279, 999}));
    EXPECT_EQ(w.at(1124, 50), kBlack);
}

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
    PaintedWorkbench w;
    w.host.resize(200, 120);
    w.host.paint();
    EXPECT_EQ(w.state().subsets.dwButtonsDrawn, 0); // the subset panel's targets are gone with it
}

} // namespace
} // namespace halvern
