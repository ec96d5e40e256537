/*
 * Tests that press the mouse and keys on a painted workbench and check hit testing against the
 * layout's rectangles: which command each press sends, and how it changes the selection lists, the
 * choices, the settings and the view. MouseWorkbench lays the window out in a chosen size and
 * series type, in joint-detection mode, and repaints it, so the layout holds real rectangles
 * before any press. Successive presses on one workbench each expect a one-command list, so
 * sentCommands is read as the commands of the latest press alone. Edges of the rectangles count as
 * inside on all four sides.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "state/codes.h"
#include "tests/shell/views_fixture.h"

namespace halvern {
namespace {

using platform::Point;
using platform::Rect;
using testing::centreOf;
using testing::PaintedWorkbench;
using Commands = std::vector<int>;

// The window laid out in a mode that shows the third button, at a given size.
struct MouseWorkbench : PaintedWorkbench {
    // Resizing happens only when the requested size differs from the default 1280 by 1000. The
    // repaint after setting the codes lays out the rectangles for this mode and size.
    explicit MouseWorkbench(int width = 1280, int height = 1000, std::uint16_t seriesType = kSeriesFixedTuples) {
        if (width != 1280 || height != 1000) host.resize(width, height);
        state().codes.wSeriesType = seriesType;
        state().codes.wProcessingMode = kTaskJointDetection;
        repaint();
    }
    void pressCentre(const Rect& r) {
        const Point c = centreOf(r);
        press(c.x, c.y);
    }
};

// A target, the state it is pressed in and the command a hit sends.
struct Target {
    // name only labels failure messages; view is put into dwViewState before each press; rect
    // reads the target from the current layout; command is what a hit must send.
    std::string name;
    std::uint32_t view;
    std::function<Rect(const Layout&)> rect;
    int command;
    // The two flags let a probe one pixel past that edge be skipped, because it would land on the
    // neighbouring option instead of on nothing.
    bool nextOptionBelow = false; // the option under it starts right below its bottom edge
    bool optionAbove = false;
};

// Cells 0 and 19 are the two ends of the 20-cell grid. The length options 200 and 1200 are the
// first and third in their panel, so only one of their sides has a neighbour. Noise 35 sits
// between two neighbours, so both flags are set.
std::vector<Target> commonTargets() {
    return {
        {"grid cell 0", kViewEtalonGrid, [](const Layout& l) { return l.etalonCellRect[0]; }, CM_REDRAW_ETALON},
        {"grid cell 19", kViewEtalonGrid, [](const Layout& l) { return l.etalonCellRect[19]; }, CM_REDRAW_ETALON},
        {"Next", kViewEtalonGrid, [](const Layout& l) { return l.nextButtonRect; }, CM_SELECT_SET_OF_PULSES},
        {"Restart", kViewResults, [](const Layout& l) { return l.startButtonRect; }, CM_SELECT_SET_OF_PULSES},
        {"Select All", kViewEtalonGrid, [](const Layout& l) { return l.selectAllButtonRect; }, CM_REDRAW_ALPHABET},
        {"length 200", kViewResults, [](const Layout& l) { return l.seriesLengthItemRect[0]; }, CM_APPLY_CHOICES, true,
         false},
        {"length 1200", kViewResults, [](const Layout& l) { return l.seriesLengthItemRect[2]; }, CM_APPLY_CHOICES,
         false, true},
        {"noise 35", kViewSubsetSelection, [](const Layout& l) { return l.noiseLevelItemRect[1]; }, CM_APPLY_CHOICES,
         true, true},
    };
}

// Pressed on each edge: a hit; one pixel outside: nothing (unless a
// neighbouring option starts there).
TEST(MouseHandler, CommonTargetsHitOnAllFourEdgesAndNotBeyond) {
    // One workbench serves every probe, so the state a hit depends on is reset before each press.
    MouseWorkbench w;
    for (const Target& t : commonTargets()) {
        const Rect r = t.rect(w.state().layout);
        const Point c = centreOf(r);
        struct Probe {
            Point p;
            bool hits;
            bool skip;
        };
        // Right and bottom probes hit, so the rectangles are inclusive on both ends: r.right hits
        // and r.right + 1 misses.
        const Probe probes[] = {
            {{r.left, c.y}, true, false},
            {{r.right, c.y}, true, false},
            {{c.x, r.top}, true, false},
            {{c.x, r.bottom}, true, false},
            {{r.left - 1, c.y}, false, false},
            {{r.right + 1, c.y}, false, false},
            {{c.x, r.top - 1}, false, t.optionAbove},
            {{c.x, r.bottom + 1}, false, t.nextOptionBelow},
        };
        for (const Probe& pr : probes) {
            if (pr.skip) continue;
            WorkbenchState& s = w.state();
            s.codes.dwViewState = t.view;
            // With no required etalons a selector press only records the choice and sends
            // CM_APPLY_CHOICES. Marking Select All as shown makes its slot answer as Select All.
            s.lists.wRequiredCount = 0;
            s.flags.dwSelectAllShown = 1;
            w.press(pr.p.x, pr.p.y);
            EXPECT_EQ(w.sentCommands(), (Commands{pr.hits ? t.command : CM_NO_ACTION}))
                << t.name << " at " << pr.p.x << "," << pr.p.y;
        }
    }
}

TEST(MouseHandler, ExitHitsOnAllFourEdgesAndClosesTheWindow) {
    // These are the exit button's coordinates in the default 1280 by 1000 window.
    const Rect exit{1126, 958, 1269, 989};
    for (const Point p :
         {Point{exit.left, 970}, Point{exit.right, 970}, Point{1200, exit.top}, Point{1200, exit.bottom}}) {
        // A hit closes the window, so each hit gets a fresh workbench, while the misses share one.
        MouseWorkbench w;
        w.press(p.x, p.y);
        EXPECT_EQ(w.sentCommands(), (Commands{CM_EXIT})) << p.x << "," << p.y;
        EXPECT_FALSE(w.host.isOpen());
    }
    MouseWorkbench w;
    for (const Point p : {Point{exit.left - 1, 970}, Point{exit.right + 1, 970}, Point{1200, exit.top - 1},
                          Point{1200, exit.bottom + 1}}) {
        w.press(p.x, p.y);
        EXPECT_EQ(w.sentCommands(), (Commands{CM_NO_ACTION})) << p.x << "," << p.y;
    }
    EXPECT_TRUE(w.host.isOpen());
}

// The ASSERTs pin the overlap the test depends on. The press at (1200, 250) lies inside both
// rectangles. Restart acts: on a cut-off series it goes back to the grid, and the lost-data choice
// stays at 1.
TEST(MouseHandler, FirstTargetInOrderWinsWhereTargetsOverlap) {
    // In a short window the button column runs into the selector panels:
    // "Restart" (232..263) covers the first lost-data option (242..263).
    MouseWorkbench w(1280, 400, kSeriesFixedCutOff);
    w.state().codes.dwViewState = kViewResults;
    const Layout& l = w.state().layout;
    ASSERT_EQ(l.startButtonRect, (Rect{1126, 232, 1269, 263}));
    ASSERT_EQ(l.lostDataLevelItemRect[0], (Rect{1134, 242, 1261, 263}));
    w.press(1200, 250);
    EXPECT_EQ(w.sentCommands(), (Commands{CM_REDRAW_ALPHABET}));
    EXPECT_EQ(w.state().codes.dwViewState, kViewEtalonGrid);
    EXPECT_EQ(w.state().choices.lostDataLevelChoice.dwIndex, 1u);
}

// Only a drawn "Restart" acts: views 9 and 10 leave its slot empty.
TEST(MouseHandler, RestartSlotDoesNothingInViewsThatDoNotShowIt) {
    // The series-parameters view is entered through its own command, so the repaint draws that
    // view before the slot is checked for blankness.
    for (std::uint32_t view : {kViewSubsetSelection, kViewSeriesParams}) {
        MouseWorkbench w(1280, 1000, kSeriesFixedWhole);
        w.state().codes.dwViewState = view;
        if (view == kViewSeriesParams) w.host.sendCommand(CM_VIEW_SERIES_PARAMS);
        w.repaint();
        const Rect slot = w.state().layout.startButtonRect;
        ASSERT_TRUE(testing::isBlank(w.host.surface(), slot)) << view;
        w.pressCentre(slot);
        EXPECT_EQ(w.sentCommands(), (Commands{CM_NO_ACTION})) << view;
        EXPECT_EQ(w.state().codes.dwViewState, view);
    }
}

// Cell 3 holds etalon 4. Clearing it leaves 19 required etalons and shifts the list, so index 3
// now holds 5; the press also makes 4 current and 1 previous.
TEST(MouseHandler, GridCellTogglesItsEtalon) {
    MouseWorkbench w;
    WorkbenchState& s = w.state();
    s.codes.dwViewState = kViewEtalonGrid;
    w.pressCentre(s.layout.etalonCellRect[3]);
    EXPECT_EQ(w.sentCommands(), (Commands{CM_REDRAW_ETALON}));
    EXPECT_EQ(s.lists.wEtalonSelected[3], 0);
    EXPECT_EQ(s.lists.wRequiredCount, 19);
    EXPECT_EQ(s.lists.lpRequiredList[3], 5);
    EXPECT_EQ(s.lists.dwCurrentEtalon, 4u);
    EXPECT_EQ(s.lists.dwPreviousEtalon, 1u);
    s.lists.wEtalonSelected[3] = 7; // any flag but 1 counts as not selected
    // The flag of 7 is treated as unselected, so this press selects the etalon and the count
    // returns to 20.
    w.pressCentre(s.layout.etalonCellRect[3]);
    EXPECT_EQ(s.lists.wEtalonSelected[3], 1);
    EXPECT_EQ(s.lists.wRequiredCount, 20);
}

// Pressing a cell that is already selected keeps all 20 etalons, but still makes 4 current, marks
// the button slots dirty and clears the noise-changed flag.
TEST(MouseHandler, GridCellInSingleEtalonDetectionSelectsItAlone) {
    MouseWorkbench w(1280, 1000, kSeriesFixedWhole);
    WorkbenchState& s = w.state();
    s.codes.dwViewState = kViewEtalonGrid;
    s.codes.wProcessingMode = kTaskDetection;
    s.flags.dwNoiseLevelChanged = 1;
    w.pressCentre(s.layout.etalonCellRect[3]); // already selected: the selection stays
    EXPECT_EQ(s.lists.wRequiredCount, 20);
    EXPECT_EQ(s.lists.dwCurrentEtalon, 4u);
    EXPECT_EQ(s.flags.dwButtonsAreaDirty, 1u);
    EXPECT_EQ(s.flags.dwNoiseLevelChanged, 0u);
    s.lists.wEtalonSelected.fill(0);
    s.lists.wEtalonSelected[3] = 1;
    // With only etalon 4 selected, cell 5 (etalon 6) replaces it: the count becomes 1, the list
    // starts with 6, and 4 becomes the previous etalon.
    w.pressCentre(s.layout.etalonCellRect[5]);
    EXPECT_EQ(s.lists.wRequiredCount, 1);
    EXPECT_EQ(s.lists.lpRequiredList[0], 6);
    EXPECT_EQ(s.lists.wEtalonSelected[3], 0);
    EXPECT_EQ(s.lists.dwPreviousEtalon, 4u);
    EXPECT_EQ(w.sentCommands(), (Commands{CM_REDRAW_ETALON}));
}

TEST(MouseHandler, NextButtonByViewAndSeries) {
    struct Case {
        std::uint32_t view;
        std::uint16_t seriesType;
        int selected;
        int command;
        std::uint32_t viewAfter;
        std::uint16_t requiredAfter;
    };
    // With nothing selected, Next in the grid does nothing. On a whole series with three selected,
    // it runs the next series and shows the results with three required. On tuple series it goes
    // to subset selection with 20 required, even when only three flags are set.
    const Case cases[] = {
        {kViewEtalonGrid, kSeriesFixedWhole, 0, CM_NO_ACTION, kViewEtalonGrid, 0},
        {kViewEtalonGrid, kSeriesFixedTuples, 3, CM_SELECT_SET_OF_PULSES, kViewSubsetSelection, 20},
        {kViewEtalonGrid, kSeriesFixedWhole, 3, CM_PROCESS_NEXT, kViewResults, 3},
        {kViewResults, kSeriesFixedTuples, 20, CM_SELECT_SET_OF_PULSES, kViewSubsetSelection, 20},
        {kViewResults, kSeriesUnfixedTuples, 20, CM_PROCESS_NEXT, kViewSubsetSelection, 20},
        {kViewSeriesParams, kSeriesUnfixedTuples, 20, CM_SELECT_SET_OF_PULSES, kViewSubsetSelection, 20},
    };
    for (const Case& c : cases) {
        MouseWorkbench w(1280, 1000, c.seriesType);
        WorkbenchState& s = w.state();
        s.codes.dwViewState = c.view;
        s.lists.wEtalonSelected.fill(0);
        // The required list is not rebuilt here, so the count afterwards is whatever the press
        // itself left.
        for (int i = 0; i < c.selected; ++i) s.lists.wEtalonSelected[i] = 1;
        w.pressCentre(s.layout.nextButtonRect);
        EXPECT_EQ(w.sentCommands(), (Commands{c.command})) << c.view << "/" << c.seriesType;
        EXPECT_EQ(s.codes.dwViewState, c.viewAfter) << c.view << "/" << c.seriesType;
        EXPECT_EQ(s.lists.wRequiredCount, c.requiredAfter) << c.view << "/" << c.seriesType;
    }
}

TEST(MouseHandler, SelectAndUnselectAllGoBackToTheGrid) {
    MouseWorkbench w(1280, 1000, kSeriesFixedWhole);
    WorkbenchState& s = w.state();
    s.codes.dwViewState = kViewResults;
    s.flags.dwSelectAllShown = 0;
    // Unselect All zeroes the count but leaves the list entries in place, so a later Select All
    // can restore them.
    w.pressCentre(s.layout.unselectAllButtonRect);
    EXPECT_EQ(w.sentCommands(), (Commands{CM_REDRAW_ALPHABET}));
    EXPECT_EQ(s.lists.wRequiredCount, 0);
    EXPECT_EQ(s.lists.lpRequiredList[19], 20); // the entries stay
    EXPECT_EQ(s.codes.dwViewState, kViewEtalonGrid);
    // From a view other than the grid the button slots are repainted too.
    bool slotsRepainted = false;
    for (const auto& e : w.invalidations()) slotsRepainted = slotsRepainted || e.rect == Rect{1126, 790, 1270, 906};
    EXPECT_TRUE(slotsRepainted);

    // Within the grid, Select All clears the dirty flag on the button slots and repaints them only
    // once.
    s.flags.dwSelectAllShown = 1;
    w.pressCentre(s.layout.selectAllButtonRect);
    EXPECT_EQ(s.lists.wRequiredCount, 20);
    EXPECT_EQ(s.lists.lpRequiredList[0], 1);
    EXPECT_EQ(s.lists.wEtalonSelected[7], 1);
    EXPECT_EQ(s.flags.dwButtonsAreaDirty, 0u);
    // Within the grid the slots are repainted once, for the caption that turns to "Unselect All".
    int buttonsArea = 0;
    for (const auto& e : w.invalidations()) buttonsArea += e.rect == Rect{1126, 790, 1270, 906} ? 1 : 0;
    EXPECT_EQ(buttonsArea, 1);

    // Without the third button, its slot sends no command.
    s.codes.wProcessingMode = kModeTupleDetection; // no third button in this mode
    w.pressCentre(s.layout.selectAllButtonRect);
    EXPECT_EQ(w.sentCommands(), (Commands{CM_NO_ACTION}));
}

TEST(MouseHandler, SelectorWithoutRequiredEtalonsOnlyRecordsTheChoice) {
    MouseWorkbench w(1280, 1000, kSeriesFixedWhole);
    WorkbenchState& s = w.state();
    s.codes.dwViewState = kViewEtalonGrid;
    s.lists.wRequiredCount = 0;
    // The required count is 0, so the option is recorded as index 1 while the in-force size and
    // the view stay unchanged.
    w.pressCentre(s.layout.seriesLengthItemRect[0]);
    EXPECT_EQ(w.sentCommands(), (Commands{CM_APPLY_CHOICES}));
    EXPECT_EQ(s.choices.seriesLengthChoice.dwIndex, 1u);
    EXPECT_EQ(s.settings.inForce.dwSeriesSize, 1200u);
    EXPECT_EQ(s.codes.dwViewState, kViewEtalonGrid);
    w.host.paint();
    const Rect& r = s.layout.seriesLengthItemRect[0];
    EXPECT_EQ(w.at(r.left + 7, r.top + 7), platform::rgb(163, 163, 163)); // chosen, not yet in force
}

TEST(MouseHandler, SelectorOptionStartsARunWithTheNewValue) {
    MouseWorkbench w(1280, 1000, kSeriesFixedWhole);
    WorkbenchState& s = w.state();
    s.codes.dwViewState = kViewEtalonGrid;
    // With the 20 required etalons, an option both sets the value and runs. Option 1 means 600
    // samples, bounds 3..15, a count of 9 and the results view.
    w.pressCentre(s.layout.seriesLengthItemRect[1]);
    EXPECT_EQ(w.sentCommands(), (Commands{CM_PROCESS_NEXT}));
    EXPECT_EQ(s.settings.chosen.dwSeriesSize, 600u);
    EXPECT_EQ(s.settings.inForce.dwSeriesSize, 600u);
    EXPECT_EQ(s.settings.inForce.wMinPulses, 3);
    EXPECT_EQ(s.settings.inForce.wMaxPulses, 15);
    EXPECT_EQ(s.settings.chosen.wPulsesNumber, 9);
    EXPECT_EQ(s.codes.dwViewState, kViewResults);
    w.host.paint();
    const Rect& r = s.layout.seriesLengthItemRect[1];
    EXPECT_EQ(w.at(r.left + 7, r.top + 7), platform::kBlack); // in force after the run

    // Noise option 2 goes straight into force as 50.
    w.pressCentre(s.layout.noiseLevelItemRect[2]);
    EXPECT_EQ(s.settings.inForce.wNoiseLevel, 50);
}

// A run started by a press but refused (here by a Tmin past Tmax) leaves the
// view the press was made in, so that no view shows the findings of an
// earlier series.
TEST(MouseHandler, ARefusedRunLeavesTheViewThePressWasMadeIn) {
    // rect picks the pressed target from the layout of the workbench built for the case.
    struct Case {
        const char* name;
        std::uint32_t view;
        std::function<Rect(const Layout&)> rect;
    };
    const Case cases[] = {
        {"length 600", kViewEtalonGrid, [](const Layout& l) { return l.seriesLengthItemRect[1]; }},
        {"noise 35", kViewEtalonGrid, [](const Layout& l) { return l.noiseLevelItemRect[1]; }},
        {"Next", kViewEtalonGrid, [](const Layout& l) { return l.nextButtonRect; }},
        {"Next", kViewSeriesParams, [](const Layout& l) { return l.nextButtonRect; }},
    };
    for (const Case& c : cases) {
        MouseWorkbench w(1280, 1000, kSeriesFixedWhole);
        WorkbenchState& s = w.state();
        s.codes.dwViewState = c.view;
        // Tmin is raised above Tmax, so the run refuses with a message box.
        s.settings.inForce.wTmin = 65535;
        w.pressCentre(c.rect(s.layout));
        EXPECT_EQ(w.sentCommands(), (Commands{CM_PROCESS_NEXT})) << c.name;
        EXPECT_FALSE(w.host.messageBoxes().empty()) << c.name;
        EXPECT_EQ(s.codes.dwViewState, c.view) << c.name;
    }
}

// Tmin 0 makes the bounds impossible, so the press sends no command at all. It shows one message,
// and the choice stays at index 3 (1200 samples).
TEST(MouseHandler, SelectorRefusesLengthsTheBoundsCannotBeMadeFor) {
    MouseWorkbench w(1280, 1000, kSeriesFixedWhole);
    WorkbenchState& s = w.state();
    s.settings.inForce.wTmin = 0;
    w.pressCentre(s.layout.seriesLengthItemRect[0]);
    EXPECT_TRUE(w.sentCommands().empty());
    EXPECT_EQ(w.host.messageBoxes().size(), 1u);
    EXPECT_EQ(s.choices.seriesLengthChoice.dwIndex, 3u);
    EXPECT_EQ(s.settings.chosen.dwSeriesSize, 1200u);
}

// On a cut-off series, lost option 1 gives lost level 25 and saved energy 75 in force, and starts
// a run.
TEST(MouseHandler, LostDataOptionsOnlyForCutOffSeries) {
    MouseWorkbench cut(1280, 1000, kSeriesFixedCutOff);
    const Rect lost = cut.state().layout.lostDataLevelItemRect[1];
    cut.state().codes.dwViewState = kViewResults;
    cut.pressCentre(lost);
    EXPECT_EQ(cut.sentCommands(), (Commands{CM_PROCESS_NEXT}));
    EXPECT_EQ(cut.state().settings.inForce.wLostLevel, 25);
    EXPECT_EQ(cut.state().settings.inForce.wSavedEnergyProc, 75);
    EXPECT_EQ(cut.state().flags.dwButtonsAreaDirty, 0u); // the view was the results view already

    MouseWorkbench whole(1280, 1000, kSeriesFixedWhole);
    // The cut-off layout is copied so the press lands on the same rectangle. A whole series still
    // ignores the press and sends only CM_NO_ACTION.
    whole.state().layout.lostDataLevelItemRect = cut.state().layout.lostDataLevelItemRect;
    whole.pressCentre(lost);
    EXPECT_EQ(whole.sentCommands(), (Commands{CM_NO_ACTION}));
}

TEST(MouseHandler, KeysRepaintOnlyForCodesZeroAndOne) {
    MouseWorkbench w;
    for (unsigned key : {0u, 1u, 2u, 13u, 65u}) {
        // Events are cleared before each key, so the invalidations checked belong to that key
        // alone.
        w.host.clearEvents();
        w.host.keyDown(key);
        const auto inv = w.invalidations();
        // Codes 0 and 1 repaint the whole client area with erasing. Every other code, including 13
        // and 65, does nothing and sends no command.
        if (key <= 1) {
            ASSERT_EQ(inv.size(), 1u) << key;
            EXPECT_EQ(inv[0].rect, (Rect{0, 0, 1280, 1000}));
            EXPECT_TRUE(inv[0].erase);
        } else {
            EXPECT_TRUE(inv.empty()) << key;
        }
        EXPECT_TRUE(w.commands().empty()) << key;
    }
}

TEST(MouseHandler, PressOnNothingSendsNoAction) {
    MouseWorkbench w;
    // View 3 shows no buttons, so the Next slot is empty; (5, 5) lies outside every target.
    w.state().codes.dwViewState = 3;
    w.pressCentre(w.state().layout.nextButtonRect); // no buttons in an unknown view
    EXPECT_EQ(w.sentCommands(), (Commands{CM_NO_ACTION}));
    w.press(5, 5);
    EXPECT_EQ(w.sentCommands(), (Commands{CM_NO_ACTION}));
}

} // namespace
} // namespace halvern
