#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/dialog_script.h"
#include "resources/dialog_ids.h"
#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/window/window_layout.h"
#include "state/codes.h"
#include "tests/shell/views_fixture.h"

namespace halvern {
namespace {

using platform::Rect;
using testing::centreOf;
using testing::isBlank;
using testing::PaintedWorkbench;
using testing::showsBitmap;

// Paints what is pending, then compares the window with a repaint of the
// whole client area from the same state: empty when the window shows the
// state, else how many pixels differ and where.
std::string staleness(PaintedWorkbench& w) {
    w.host.paint();
    const platform::Surface shown = w.host.surface();
    w.host.invalidateAll(true);
    w.host.paint();
    const platform::Surface& fresh = w.host.surface();
    int count = 0;
    Rect box{fresh.width(), fresh.height(), -1, -1};
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x) {
            if (shown.pixel(x, y) == fresh.pixel(x, y)) continue;
            ++count;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
    if (count == 0) return {};
    return std::to_string(count) + " pixels within (" + std::to_string(box.left) + ", " + std::to_string(box.top) +
           ")-(" + std::to_string(box.right) + ", " + std::to_string(box.bottom) + ")";
}

// One thing the user does: a menu command, or a press on a target of the last paint.
struct Step {
    std::string what;
    std::function<void(PaintedWorkbench&)> act;
};

Step menu(const std::string& what, int id) {
    return {what, [id](PaintedWorkbench& w) {
                w.host.clearEvents();
                w.host.sendCommand(id);
            }};
}

Step pressOn(const std::string& what, std::function<Rect(const WorkbenchState&)> target) {
    return {what, [target](PaintedWorkbench& w) {
                const platform::Point p = centreOf(target(w.state()));
                w.press(p.x, p.y);
            }};
}

bool invalidated(const PaintedWorkbench& w, const Rect& r) {
    for (const auto& e : w.invalidations())
        if (e.rect == r && e.erase) return true;
    return false;
}

Rect repaintedButtonsArea(const WorkbenchState& s) {
    const Rect& b = s.layout.buttonsAreaRect;
    return {b.left, b.top, b.right + 1, b.bottom + 1};
}

// Runs the steps; after each the window must show the state it left.
void runShowingTheState(PaintedWorkbench& w, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        step.act(w);
        EXPECT_EQ(staleness(w), "") << step.what;
    }
}

const Step kJoint = menu("task joint", CM_TASK_JOINT_DETECTION);
const Step kFixedWhole = menu("fixed whole pulses", CM_SERIES_FIXED_WHOLE);
const Step kNextData = menu("processing next data", CM_PROCESSING_NEXT_DATA);

TEST(ScreenTruth, ButtonsAreRepaintedWhenTheModeOrTheViewChangesThem) {
    PaintedWorkbench w;
    struct Case {
        Step step;
        bool buttonsRepainted;
    };
    const Case cases[] = {{kJoint, true}, {kFixedWhole, false}, {kNextData, true}};
    for (const Case& c : cases) {
        const Rect area = repaintedButtonsArea(w.state()); // as the last paint laid it out
        c.step.act(w);
        EXPECT_EQ(invalidated(w, area), c.buttonsRepainted) << c.step.what;
        EXPECT_EQ(staleness(w), "") << c.step.what;
    }
    const WorkbenchState& s = w.state();
    ASSERT_EQ(s.codes.dwViewState, kViewResults);
    EXPECT_TRUE(showsBitmap(w.host.surface(), s.handles.hButtonStart, s.layout.startButtonRect));
    EXPECT_TRUE(showsBitmap(w.host.surface(), s.handles.hButtonUnselectAll, s.layout.selectAllButtonRect));
    // The button shown is the one a press does.
    runShowingTheState(
        w, {pressOn("unselect all", [](const WorkbenchState& st) { return st.layout.selectAllButtonRect; })});
    EXPECT_EQ(s.lists.wRequiredCount, 0);
    EXPECT_EQ(s.codes.dwViewState, kViewEtalonGrid);
    EXPECT_TRUE(showsBitmap(w.host.surface(), s.handles.hButtonSelectAll, s.layout.selectAllButtonRect));
}

TEST(ScreenTruth, FixedCaseAfterATupleRecognitionResultShowsTheThirdButton) {
    PaintedWorkbench w;
    const auto candidate = [](int i) {
        return pressOn("candidate", [i](const WorkbenchState& s) { return s.subsets.candidateCellRect[i]; });
    };
    const auto panelButton = [](int k) {
        return pressOn("panel button",
                       [k](const WorkbenchState& s) { return s.subsets.ButtonsWhileSelectedSubsetRect[k]; });
    };
    w.host.sendCommand(CM_TASK_RECOGNITION);
    w.repaint(); // the tuple panel
    for (const Step& step : {candidate(2), candidate(5), panelButton(4), panelButton(3)}) {
        step.act(w);
        w.host.paint();
    }
    const WorkbenchState& s = w.state();
    ASSERT_EQ(s.codes.dwViewState, kViewResults);
    ASSERT_EQ(s.records.lpChainsHeader->wProcessingMode, kModeTupleRecognition);
    ASSERT_EQ(staleness(w), "");

    const Rect area = repaintedButtonsArea(s);
    runShowingTheState(w, {menu("fixed case", CM_FIXED_CASE)});
    EXPECT_TRUE(invalidated(w, area));
    EXPECT_EQ(s.codes.wProcessingMode, kTaskRecognition);
    const auto& third = s.flags.dwSelectAllShown == 1 ? s.handles.hButtonSelectAll : s.handles.hButtonUnselectAll;
    EXPECT_TRUE(showsBitmap(w.host.surface(), third, s.layout.selectAllButtonRect));
    EXPECT_TRUE(showsBitmap(w.host.surface(), s.handles.hButtonStart, s.layout.startButtonRect));
}

// The lost-data panel comes with the cut-off types and goes with the others.
TEST(ScreenTruth, LostDataPanelIsShownExactlyWhileTheSeriesTypeHasOne) {
    PaintedWorkbench w;
    struct Case {
        Step step;
        bool panelShown;
    };
    const Case cases[] = {{menu("fixed cut-offs", CM_SERIES_FIXED_CUTOFFS), true},
                          {kNextData, true},
                          {kFixedWhole, false},
                          {kNextData, false}};
    for (const Case& c : cases) {
        c.step.act(w);
        EXPECT_EQ(staleness(w), "") << c.step.what;
        EXPECT_EQ(isBlank(w.host.surface(), Rect{1116, 215, 1279, 320}), !c.panelShown) << c.step.what;
    }
    EXPECT_EQ(w.state().settings.inForce.wLostLevel, 0);
}

// A length chosen in the grid while nothing is required waits, grey, for the
// run that "Next" starts; that run puts it in force and the disc turns black.
TEST(ScreenTruth, LengthPanelShowsTheLengthARunPutsInForce) {
    PaintedWorkbench w;
    const auto lengthOption = [](const WorkbenchState& s) { return s.layout.seriesLengthItemRect[0]; };
    runShowingTheState(w,
                       {kJoint, kFixedWhole, kNextData,
                        pressOn("unselect all", [](const WorkbenchState& s) { return s.layout.selectAllButtonRect; }),
                        pressOn("length 200", lengthOption),
                        pressOn("grid cell 0", [](const WorkbenchState& s) { return s.layout.etalonCellRect[0]; })});
    const WorkbenchState& s = w.state();
    const Rect option = s.layout.seriesLengthItemRect[0];
    EXPECT_EQ(w.at(option.left + 7, option.top + 7), platform::rgb(163, 163, 163));

    runShowingTheState(w, {pressOn("next", [](const WorkbenchState& st) { return st.layout.nextButtonRect; })});
    EXPECT_EQ(s.settings.inForce.dwSeriesSize, 200u);
    EXPECT_TRUE(invalidated(w, selectorPanelArea(s.layout.seriesLengthPanelRect, s.layout.dwLineHeight)));
    EXPECT_EQ(w.at(option.left + 7, option.top + 7), platform::kBlack);
}

// In a window so narrow that the heading and the chain rows are wider than
// the graph area, nothing the results view draws lands outside its area:
// there the window is what a paint without the view's contents gives.
TEST(ScreenTruth, ResultsViewStaysInsideItsArea) {
    PaintedWorkbench w;
    w.host.resize(640, 600);
    w.host.paint();
    runShowingTheState(w, {kJoint, kFixedWhole, kNextData});
    const WorkbenchState& s = w.state();
    ASSERT_EQ(s.codes.dwViewState, kViewResults);
    const Rect area = viewArea(s.layout);
    const platform::Surface withView = w.host.surface();
    // The statistics kind with no completed simulation draws nothing in the
    // view, and the same buttons and panels as the joint run.
    w.state().codes.wResultsKind = kResultsStatistics;
    ASSERT_EQ(w.state().records.lpRestErrorHeader, nullptr);
    w.repaint();
    const platform::Surface& without = w.host.surface();
    int inside = 0;
    for (int y = 0; y < without.height(); ++y)
        for (int x = 0; x < without.width(); ++x) {
            if (area.contains(x, y)) {
                inside += withView.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
                continue;
            }
            ASSERT_EQ(withView.pixel(x, y), without.pixel(x, y)) << x << "," << y;
        }
    EXPECT_GT(inside, 0);
    // The heading's first line, above the area's top border, reaches its right edge.
    const Rect& g = s.layout.graphAreaRect;
    bool textAtTheEdge = false;
    for (int y = area.top; y < g.top; ++y)
        for (int x = g.right - 10; x <= g.right; ++x)
            textAtTheEdge = textAtTheEdge || withView.pixel(x, y) != platform::kWhite;
    EXPECT_TRUE(textAtTheEdge);
}

// Dialog 112 closed: a changed setting repaints the results it shows in
// whole; an unchanged one or Cancel repaints nothing.
TEST(ScreenTruth, DrawingSettingsShowEverywhereOnceChanged) {
    struct Case {
        const char* name;
        platform::DialogScript script;
        bool changed;
    };
    const Case cases[] = {
        {"frame graph fields off",
         platform::DialogScript().click(dialog_ids::drawing_settings::kIdFrameGraphFields).ok(), true},
        {"highlight detected pulses on",
         platform::DialogScript().click(dialog_ids::drawing_settings::kIdHighlightDetected).ok(), true},
        {"unchanged", platform::DialogScript().ok(), false},
        {"changed, then Cancel",
         platform::DialogScript().click(dialog_ids::drawing_settings::kIdShadedOriginal).cancel(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintedWorkbench w;
        runShowingTheState(w, {kJoint, kFixedWhole, kNextData});
        const Rect area = viewArea(w.state().layout);
        const platform::Surface before = w.host.surface();
        w.host.dialogScripts.push_back(c.script);
        runShowingTheState(w, {menu("drawing settings", CM_DRAWING_SETTINGS)});
        EXPECT_EQ(invalidated(w, area), c.changed);
        int differing = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) differing += before.pixel(x, y) != w.at(x, y) ? 1 : 0;
        EXPECT_EQ(differing > 0, c.changed) << differing;
    }
}

// A new required list shows in every view drawn from it, at once; the
// results of a run show the list that run searched, and the parameter
// editor shows no list: both are left alone.
TEST(ScreenTruth, NewRequiredListIsShownInTheViewsThatShowIt) {
    PaintedWorkbench w;
    struct Case {
        std::vector<Step> toView;
        const char* count;
        const char* list;
        std::uint32_t view;
        bool repainted;
    };
    const Case cases[] = {
        {{}, "3", "1,2,5", kViewSubsetSelection, true},
        {{kJoint, kFixedWhole, kNextData}, "2", "3,4", kViewResults, false},
        {{pressOn("restart", [](const WorkbenchState& s) { return s.layout.startButtonRect; })},
         "1",
         "7",
         kViewEtalonGrid,
         true},
        {{menu("view series parameters", CM_VIEW_SERIES_PARAMS)}, "2", "8,9", kViewSeriesParams, false},
    };
    for (const Case& c : cases) {
        runShowingTheState(w, c.toView);
        ASSERT_EQ(w.state().codes.dwViewState, c.view);
        w.host.dialogScripts.push_back(platform::DialogScript()
                                           .type(dialog_ids::required_etalons::kIdRequiredCount, c.count)
                                           .type(dialog_ids::required_etalons::kIdRequiredList, c.list)
                                           .ok());
        runShowingTheState(w, {menu("new pulses", CM_NEW_PULSES)});
        EXPECT_EQ(invalidated(w, viewArea(w.state().layout)), c.repainted) << c.view;
        EXPECT_EQ(w.state().lists.wRequiredCount, std::stoi(c.count)) << c.view;
    }
}

// Subset selection after a new list: the candidates shown are the list's,
// and a press on a cell takes the etalon it shows; an empty cell takes none.
TEST(ScreenTruth, SubsetSelectionTakesTheCandidateItShows) {
    PaintedWorkbench w;
    w.host.dialogScripts.push_back(platform::DialogScript()
                                       .type(dialog_ids::required_etalons::kIdRequiredCount, "3")
                                       .type(dialog_ids::required_etalons::kIdRequiredList, "1,2,5")
                                       .ok());
    runShowingTheState(w, {menu("new pulses", CM_NEW_PULSES)});
    const SubsetArrays& a = w.state().subsets;
    EXPECT_FALSE(isBlank(w.host.surface(), a.candidateCellRect[2]));
    EXPECT_TRUE(isBlank(w.host.surface(), a.candidateCellRect[3]));
    runShowingTheState(w, {pressOn("cell 3", [](const WorkbenchState& s) { return s.subsets.candidateCellRect[3]; }),
                           pressOn("cell 2", [](const WorkbenchState& s) { return s.subsets.candidateCellRect[2]; })});
    ASSERT_EQ(a.dwSubsetCount, 1);
    EXPECT_EQ(a.selectedSubset[0], 5); // e, the etalon the cell shows
}

// " Repeat Series Processing" after a tuple run: the view shows the new
// run's results, drawn like any other run's.
TEST(ScreenTruth, RepeatSeriesProcessingOnATupleSeriesShowsItsResults) {
    PaintedWorkbench w;
    const auto candidate = [](int i) {
        return pressOn("candidate", [i](const WorkbenchState& s) { return s.subsets.candidateCellRect[i]; });
    };
    runShowingTheState(w, {candidate(0), candidate(2), candidate(4), pressOn("OK", [](const WorkbenchState& s) {
                               return s.subsets.ButtonsWhileSelectedSubsetRect[3];
                           })});
    const WorkbenchState& s = w.state();
    ASSERT_EQ(s.codes.dwViewState, kViewResults);
    ASSERT_EQ(s.records.lpChainsHeader->wProcessingMode, kModeTupleDetection);

    runShowingTheState(w, {menu("repeat series processing", CM_REPEAT_SERIES_PROCESSING)});
    ASSERT_EQ(s.codes.dwViewState, kViewResults);
    EXPECT_EQ(s.records.lpChainsHeader->wProcessingMode, kTaskSeriesProcessing);
    EXPECT_EQ(s.records.lpChainsHeader->wSeriesType, kSeriesFixedTuples);
    // The heading, the panels and the chains table: most of the area is drawn.
    const Rect area = viewArea(s.layout);
    int drawn = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) drawn += w.at(x, y) != platform::kWhite ? 1 : 0;
    EXPECT_GT(drawn, 10000);
}

} // namespace
} // namespace halvern
