/*
 * Tests the series parameter editor (view kViewSeriesParams): how CM_VIEW_SERIES_PARAMS opens it,
 * how painting shows and places its edit control, how " OK " and " Cancel " handle the typed Tmin,
 * and how the mouse works the plot's handles. The handles are the a+ and b- markers, the Tmin and
 * Tmax lines and the pulse-count areas. EditorWorkbench opens and paints the editor and clears the
 * event log, so each test sees only its own events. MouseEditor adds DrawnScale, which rebuilds
 * the record's pixel mapping from `rcScale` so tests can aim the pointer at a pulse and a
 * position. Commands sent, invalidations, message boxes, capture and cursor are read back from the
 * test host.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "display/params_editor/params_hit_tests.h"
#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "state/codes.h"
#include "tests/shell/views_fixture.h"

namespace halvern {
namespace {

using platform::HostEvent;
using platform::Rect;
using Commands = std::vector<int>;

// The editor's background colour, sampled at 12,500 once the editor is painted.
constexpr platform::Color kPale = platform::rgb(235, 240, 225);

// The running window with the editor opened from the menu and painted.
struct EditorWorkbench : testing::PaintedWorkbench {
    // Sets the series type before sending the command, because the record is built from the series
    // in effect. Clearing events afterwards leaves the log empty for the test.
    explicit EditorWorkbench(std::uint16_t seriesType = kSeriesFixedTuples) {
        state().codes.wSeriesType = seriesType;
        host.sendCommand(CM_VIEW_SERIES_PARAMS);
        host.paint();
        host.clearEvents();
    }
    void pressCentre(const Rect& r) {
        const platform::Point c = testing::centreOf(r);
        press(c.x, c.y);
    }
};

// Opening logs exactly two events: the command, then an erasing invalidate of the view area 10,0
// to 1116,989. The record's pulses come from the series header, its maximum is 30 and the edit
// control holds "40", but the control stays hidden until a paint.
TEST(ParamsEditor, MenuCommandOpensTheEditorOnTheSeriesInEffect) {
    testing::PaintedWorkbench w;
    w.host.clearEvents();
    w.host.sendCommand(CM_VIEW_SERIES_PARAMS);
    const auto trace = w.trace();
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].kind, HostEvent::Kind::Command);
    EXPECT_EQ(trace[0].id, CM_VIEW_SERIES_PARAMS);
    EXPECT_EQ(trace[1].kind, HostEvent::Kind::Invalidate);
    EXPECT_EQ(trace[1].rect, (Rect{10, 0, 1116, 989}));
    EXPECT_TRUE(trace[1].erase);
    WorkbenchState& s = w.state();
    EXPECT_EQ(s.codes.dwViewState, kViewSeriesParams);
    ASSERT_NE(s.records.lpParamsHeader, nullptr);
    EXPECT_EQ(s.records.lpParamsHeader->dwPulses, s.records.lpSeriesHeader->wImpulseQuantity);
    EXPECT_EQ(s.records.lpParamsHeader->dwMaxPulses, 30);
    EXPECT_EQ(w.host.editControl().text, "40");
    EXPECT_FALSE(w.host.editControl().isVisible());

    // The paint draws the editor, then "Next" and "Exit".
    w.host.paint();
    EXPECT_TRUE(w.host.editControl().isVisible());
    // Once painted, the Cancel button sits with its top at row 945.
    EXPECT_EQ(s.layout.cancelButtonRect.top, 945);
    EXPECT_EQ(w.at(12, 500), kPale);
    // ifScaleDrawn is set only by a paint that drew the scale; the mouse tests rely on this.
    EXPECT_EQ(s.records.lpParamsHeader->ifScaleDrawn, 1);
    EXPECT_TRUE(testing::showsBitmap(w.host.surface(), s.handles.hButtonNext, s.layout.nextButtonRect));
    EXPECT_TRUE(testing::showsBitmap(w.host.surface(), s.handles.hButtonExit, s.layout.exitButtonRect));
}

// Paints until nothing is left to paint, at most a few times; returns how
// many it took and how often the window was asked to move the edit control.
struct Settled {
    int paints = 0;
    int moves = 0;
};
Settled paintUntilSettled(platform::TestHost& host) {
    Settled out;
    host.clearEvents();
    // The cap of 5 stops a paint that keeps invalidating from looping forever; such a case shows
    // up as `paints == 5`.
    while (!host.updateRegion().isEmpty() && out.paints < 5) {
        host.paint();
        ++out.paints;
    }
    // Events were cleared on entry, so only MoveEdit requests from these paints are counted.
    for (const HostEvent& e : host.events()) out.moves += e.kind == HostEvent::Kind::MoveEdit ? 1 : 0;
    return out;
}

// Showing the edit control repaints the window under it once; after that a
// paint of the editor leaves nothing to paint, whatever it was asked for.
TEST(ParamsEditor, APaintOfTheEditorQueuesNoFurtherPaint) {
    // Opening takes two paints, because showing and placing the edit control invalidates the
    // window once more. The control is moved once.
    testing::PaintedWorkbench w;
    w.host.sendCommand(CM_VIEW_SERIES_PARAMS);
    const Settled opening = paintUntilSettled(w.host);
    EXPECT_EQ(opening.paints, 2);
    EXPECT_EQ(opening.moves, 1);
    ASSERT_TRUE(w.host.editControl().isVisible());
    // shown.editTmin records where the window last put the control, and it matches the control's
    // placement.
    EXPECT_EQ(w.state().shown.editTmin, w.host.editControl().placement);

    struct Case {
        const char* name;
        std::function<void()> ask;
        int moves; // the control moves only where its place changes
    };
    const ParamsHeader& r = *w.state().records.lpParamsHeader;
    const Case cases[] = {
        {"a whole repaint", [&] { w.host.invalidateAll(true); }, 0},
        {"the plot redrawn",
         [&] {
             const platform::Point count = testing::centreOf(r.pulsesSelectedAreas[4]);
             w.host.lButtonDown(count.x, count.y);
         },
         0},
        {"the edit control repainted", [&] { w.host.invalidateRect(w.host.editControl().placement, true); }, 0},
        {"a smaller window", [&] { w.host.resize(1000, 800); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.ask();
        // Each request must leave something to paint, or the settled checks below would pass
        // trivially.
        ASSERT_FALSE(w.host.updateRegion().isEmpty());
        const Settled settled = paintUntilSettled(w.host);
        EXPECT_EQ(settled.moves, c.moves);
        // Each move of the control costs one more paint: the resize takes 2, the others 1.
        EXPECT_EQ(settled.paints, 1 + c.moves);
        EXPECT_TRUE(w.host.updateRegion().isEmpty());
    }
    EXPECT_EQ(r.dwPulses, r.dwMinPulses + 4);
}

// The command leaves the current view, queues no invalidation and keeps the old record when no
// series exists or the series Tmin is 0. Only a Tmin of 0 shows a message box.
TEST(ParamsEditor, MenuCommandStaysWhereNoRecordCanBeMade) {
    struct Case {
        const char* name;
        bool openedBefore;
        bool withSeries;
        std::uint16_t seriesTmin;
        std::size_t messages;
    };
    const Case cases[] = {
        {"no series", false, false, 40, 0},
        {"Tmin 0", false, true, 0, 1},
        {"Tmin 0 after a visit", true, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::PaintedWorkbench w;
        WorkbenchState& s = w.state();
        if (c.openedBefore) {
            w.host.sendCommand(CM_VIEW_SERIES_PARAMS);
            // After the earlier visit the view is set back to subset selection, so the check that
            // the view did not change means something.
            s.codes.dwViewState = kViewSubsetSelection;
        }
        // `before` is null unless the editor was opened earlier; the pulse check then compares
        // with 0.
        const ParamsHeader* before = s.records.lpParamsHeader.get();
        const std::int32_t pulsesBefore = before ? before->dwPulses : 0;
        if (!c.withSeries)
            s.records.lpSeriesHeader.reset();
        else
            s.records.lpSeriesHeader->wTmin = c.seriesTmin;
        w.host.clearEvents();
        w.host.sendCommand(CM_VIEW_SERIES_PARAMS);
        EXPECT_EQ(s.codes.dwViewState, kViewSubsetSelection);
        EXPECT_TRUE(w.invalidations().empty());
        EXPECT_EQ(w.host.messageBoxes().size(), c.messages);
        EXPECT_EQ(s.records.lpParamsHeader.get(), before);
        if (before) {
            EXPECT_EQ(s.records.lpParamsHeader->dwPulses, pulsesBefore);
        }
    }
}

// A whole series makes Cancel start a run (CM_PROCESS_NEXT, results view); tuple series return to
// subset selection. Either way the three change flags are cleared, the control is hidden and the
// typed "55" never reaches the Tmin in force.
TEST(ParamsEditor, CancelLeavesForARunOrForSubsetSelection) {
    struct Case {
        std::uint16_t seriesType;
        std::int32_t subsetCount;
        std::uint32_t view;
        int command;
    };
    const Case cases[] = {
        {kSeriesFixedWhole, 0, kViewResults, CM_PROCESS_NEXT},
        {kSeriesFixedTuples, 0, kViewSubsetSelection, CM_SELECT_SET_OF_PULSES},
        {kSeriesUnfixedTuples, 0, kViewSubsetSelection, CM_SELECT_SET_OF_PULSES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seriesType);
        EditorWorkbench w(c.seriesType);
        WorkbenchState& s = w.state();
        s.subsets.dwSubsetCount = c.subsetCount;
        s.flags.dwSeriesLengthChanged = s.flags.dwNoiseLevelChanged = s.flags.dwLostDataLevelChanged = 1;
        const std::uint16_t tmin = s.settings.inForce.wTmin;
        w.host.typeInEditControl("55");
        w.pressCentre(s.layout.cancelButtonRect);
        EXPECT_EQ(w.sentCommands(), (Commands{c.command}));
        EXPECT_EQ(s.codes.dwViewState, c.view);
        EXPECT_FALSE(w.host.editControl().isVisible());
        EXPECT_EQ(s.flags.dwSeriesLengthChanged, 0u);
        EXPECT_EQ(s.flags.dwNoiseLevelChanged, 0u);
        EXPECT_EQ(s.flags.dwLostDataLevelChanged, 0u);
        EXPECT_EQ(s.settings.inForce.wTmin, tmin);
    }
}

// Tmax is 181 here. Text with leading spaces, a plus sign or trailing letters is read as its
// leading whole number. Zero, negatives, values above 181, non-numbers and too-long digit strings
// are refused with one message box that quotes the text as typed.
TEST(ParamsEditor, OkTakesAWholeTminFromOneToTmaxOnly) {
    struct Case {
        std::string typed; // empty: the text the record put there
        bool accepted;
        std::uint16_t tmin;
    };
    const Case cases[] = {
        {"", true, 40},
        {"35abc", true, 35},
        {" +50", true, 50},
        {"181", true, 181},
        {"1", true, 1},
        {"0", false, 55},
        {"abc", false, 55},
        {"-5", false, 55},
        {"182", false, 55},
        {"65576", false, 55}, // 40 in its low 16 bits
        {"99999999999999999999", false, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EditorWorkbench w;
        WorkbenchState& s = w.state();
        // Setting 55 makes a refusal visible as the in-force Tmin staying 55, distinct from the
        // record's 40.
        s.settings.inForce.wTmin = 55; // changed since the record was made
        s.flags.dwLostDataLevelChanged = 1;
        // Cleared here, so its being set to 1 on acceptance is observable.
        s.flags.dwButtonsAreaDirty = 0;
        if (!c.typed.empty()) w.host.typeInEditControl(c.typed);
        w.host.clearEvents();
        w.pressCentre(s.layout.okButtonRect);
        EXPECT_EQ(s.settings.inForce.wTmin, c.tmin);
        if (c.accepted) {
            // The start-up tuple series has no current subset yet.
            EXPECT_EQ(w.sentCommands(), (Commands{CM_SELECT_SET_OF_PULSES}));
            EXPECT_EQ(s.codes.dwViewState, kViewSubsetSelection);
            EXPECT_FALSE(w.host.editControl().isVisible());
            EXPECT_EQ(s.flags.dwButtonsAreaDirty, 1u);
            EXPECT_EQ(s.flags.dwLostDataLevelChanged, 0u);
            EXPECT_TRUE(w.host.messageBoxes().empty());
        } else {
            EXPECT_TRUE(w.sentCommands().empty());
            EXPECT_EQ(s.codes.dwViewState, kViewSeriesParams);
            EXPECT_TRUE(w.host.editControl().isVisible());
            EXPECT_EQ(s.flags.dwButtonsAreaDirty, 0u);
            ASSERT_EQ(w.host.messageBoxes().size(), 1u);
            EXPECT_EQ(w.host.messageBoxes()[0].text,
                      "Tmin, the Min Length of Interval, must be a whole number from 1 to 181, the Max Length of "
                      "Interval (typed: \"" +
                          c.typed + "\").");
        }
    }
}

// " OK " copies only Tmin into the settings. The record's Tmax of 150 and pulses of 9 are not
// copied, and the in-force Tmax stays 181.
TEST(ParamsEditor, OkTakesBackOnlyTminAndMakesRoomForItsPulses) {
    EditorWorkbench w;
    WorkbenchState& s = w.state();
    ParamsHeader& r = *s.records.lpParamsHeader;
    r.dwTmax = 150;
    r.dwPulses = 9;
    r.dwAPlus = 300;
    w.host.typeInEditControl("1");
    w.pressCentre(s.layout.okButtonRect);
    EXPECT_EQ(s.settings.inForce.wTmin, 1);
    EXPECT_EQ(s.settings.inForce.wTmax, 181);
    EXPECT_EQ(r.dwTmax, 150);
    EXPECT_EQ(r.dwPulses, 9);
    // Tmin 1 allows (1200 - 20 + 1) / 1 = 1181 pulses.
    EXPECT_GE(s.records.wChainsMaxPulses, 1181);
    // Both sequence lists are grown with the chain capacity, to hold the pulses the new Tmin
    // allows.
    EXPECT_GE(s.lists.lpEtalonSequence.size(), 1181u);
    EXPECT_GE(s.lists.lpUserSequence.size(), 1181u);
}

// In detection mode on a whole series, " OK " starts a run that carries the typed Tmin into the
// series header. It sets the maximum pulses to (1200 - 20 + 50) / 50 = 1230 / 50, truncated to 24.
TEST(ParamsEditor, OkStartsARunWithTheTypedTmin) {
    EditorWorkbench w(kSeriesFixedWhole);
    WorkbenchState& s = w.state();
    s.codes.wProcessingMode = kTaskDetection;
    w.host.typeInEditControl("50");
    w.pressCentre(s.layout.okButtonRect);
    EXPECT_EQ(w.sentCommands(), (Commands{CM_PROCESS_NEXT}));
    EXPECT_EQ(s.codes.dwViewState, kViewResults);
    EXPECT_EQ(s.records.lpSeriesHeader->wTmin, 50);
    EXPECT_EQ(s.settings.inForce.wMaxPulses, (1200 - 20 + 50) / 50);
}

// " OK " and " Cancel " whose run is refused leave the editor in view 10
// whole, its edit control shown, and say why.
TEST(ParamsEditor, ARefusedRunLeavesTheEditorOnTheScreen) {
    // Runs the same check for each button, reaching the button's rectangle through a pointer to a
    // Layout member.
    for (Rect Layout::*button : {&Layout::okButtonRect, &Layout::cancelButtonRect}) {
        EditorWorkbench w(kSeriesFixedWhole);
        WorkbenchState& s = w.state();
        s.codes.wProcessingMode = kTaskJointDetection;
        // An empty required list makes the run refuse, since this is joint-detection mode.
        s.lists.wRequiredCount = 0;
        // Repaints so the buttons and rectangles of joint-detection mode are in place before the
        // press.
        w.repaint();
        w.pressCentre(s.layout.*button);
        EXPECT_EQ(w.sentCommands(), (Commands{CM_PROCESS_NEXT}));
        EXPECT_EQ(s.codes.dwViewState, kViewSeriesParams);
        EXPECT_TRUE(w.host.editControl().isVisible());
        EXPECT_EQ(s.shown.editTmin, w.host.editControl().placement);
        ASSERT_EQ(w.host.messageBoxes().size(), 1u);
        EXPECT_EQ(w.host.messageBoxes()[0].text, "The List of Required Etalons is empty: select at least one etalon.");
        // No invalidation: the editor is not erased or redrawn after the refusal.
        EXPECT_TRUE(w.invalidations().empty());
    }
}

// Covers both kinds of exit: button presses (Next, Unselect All) and menu commands. Each leaves
// the view and hides the edit control.
TEST(ParamsEditor, EveryWayOutOfTheViewHidesTheEditControl) {
    struct Case {
        const char* name;
        std::uint16_t seriesType;
        std::uint16_t mode;
        int menuCommand; // 0: a press on the button
        Rect Layout::*button;
    };
    const Case cases[] = {
        {"Next", kSeriesFixedTuples, kModeTupleDetection, 0, &Layout::nextButtonRect},
        {"Unselect All", kSeriesFixedWhole, kTaskJointDetection, 0, &Layout::unselectAllButtonRect},
        {"Select set of pulses", kSeriesFixedTuples, kModeTupleDetection, CM_SELECT_SET_OF_PULSES, nullptr},
        {"Processing Next Data", kSeriesFixedWhole, kTaskDetection, CM_PROCESSING_NEXT_DATA, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWorkbench w(c.seriesType);
        WorkbenchState& s = w.state();
        s.codes.wProcessingMode = c.mode;
        w.repaint(); // the buttons of the mode
        ASSERT_TRUE(w.host.editControl().isVisible());
        if (c.menuCommand != 0)
            w.host.sendCommand(c.menuCommand);
        else
            w.pressCentre(s.layout.*c.button);
        EXPECT_NE(s.codes.dwViewState, kViewSeriesParams);
        EXPECT_FALSE(w.host.editControl().isVisible());
        w.host.typeInEditControl("77"); // hidden: nothing reaches it
        EXPECT_NE(w.host.editControl().text, "77");
    }
    // A press that keeps the view keeps the editor.
    EditorWorkbench w;
    // 500,500 lies inside the editor without hitting a button, so the view and the control stay.
    w.press(500, 500);
    EXPECT_EQ(w.state().codes.dwViewState, kViewSeriesParams);
    EXPECT_TRUE(w.host.editControl().isVisible());
}

// At 200x150 the paint draws no scale, leaves the a+ marker rectangle empty so it cannot be hit,
// and hides the edit control.
TEST(ParamsEditor, WindowTooSmallDrawsNothingAndHidesTheEditor) {
    EditorWorkbench w;
    w.host.resize(200, 150);
    w.host.paint();
    const ParamsHeader& r = *w.state().records.lpParamsHeader;
    EXPECT_EQ(r.ifScaleDrawn, 0);
    EXPECT_EQ(r.rcAPlusMarker, Rect{});
    EXPECT_FALSE(w.host.editControl().isVisible());
}

// The scale of the record the last paint drew: column of pulse k, row of
// position v, and the row of a drawn line at column x.
struct DrawnScale {
    // sW and sH count pixels inclusively, so pulse 1 maps to `left` and pulse dwMaxPulses to `left
    // + sW`. Position 0 maps to `bottom` and position R to `bottom - sH`.
    explicit DrawnScale(const ParamsHeader& r)
        : left(r.rcScale.left), bottom(r.rcScale.bottom), sW(r.rcScale.right - r.rcScale.left + 1),
          sH(r.rcScale.bottom - r.rcScale.top + 1), M1(r.dwMaxPulses - 1), R(r.dwB - r.dwA) {}
    int X(long long k) const { return static_cast<int>(left + ((k - 1) * sW) / M1); }
    int Y(long long v) const { return static_cast<int>(bottom - (v * sH) / R); }
    // Gives the row at column x on the segment, rounded to nearest by the added `dx / (2 * dx)`.
    // At x = from.x it gives from.y; at x = to.x it gives to.y. It needs from.x != to.x.
    static int lineRow(platform::Point from, platform::Point to, int x) {
        const long long dx = to.x - from.x, dy = from.y - to.y, u = x - from.x;
        return static_cast<int>(to.y + (dx + 2 * (dx - u) * dy) / (2 * dx));
    }
    int left, bottom;
    long long sW, sH, M1, R;
};

// A point of the plot area that no handle covers.
constexpr platform::Point kOffHandles{700, 100};

struct MouseEditor : EditorWorkbench {
    // `r` is declared before `scale`, so it is bound first; `scale` then reads the record as the
    // constructor's paint left it.
    MouseEditor() : r(*state().records.lpParamsHeader), scale(r) {}
    // Clears the event log first, so sentCommands and invalidations reflect only this move.
    // `release` does the same.
    void move(platform::Point p) {
        host.clearEvents();
        host.mouseMove(p.x, p.y);
    }
    void release(platform::Point p) {
        host.clearEvents();
        host.lButtonUp(p.x, p.y);
    }
    void pressAt(platform::Point p) { press(p.x, p.y); }
    platform::Point onTminLine(int x) const { return {x, DrawnScale::lineRow(r.ptTminFrom, r.ptTminTo, x)}; }
    platform::Point onTmaxLine(int x) const { return {x, DrawnScale::lineRow(r.ptTmaxFrom, r.ptTmaxTo, x)}; }
    // Maps a pulse number and a position to the pixel DrawnScale computes for them.
    platform::Point at(long long k, long long position) const { return {scale.X(k), scale.Y(position)}; }
    ParamsHeader& r;
    DrawnScale scale;
};

// A press on a handle starts its drag without sending a command. A press on a count area chooses
// the count and asks for a non-erasing redraw.
TEST(ParamsMouse, PressesTakeCountsBeforeMarkersBeforeLines) {
    MouseEditor w;
    ParamsHeader& r = w.r;
    // At pulse 1 the Tmax line passes through the a+ marker: the marker wins.
    const platform::Point p = w.at(1, 161);
    ASSERT_TRUE(hitsInclusive(r.rcAPlusMarker, p.x, p.y));
    // Checks that this point is on both handles, so the press below really tests their priority.
    ASSERT_EQ(isNearTmaxLine(p.x, p.y, r), 1);
    w.move(p);
    EXPECT_EQ(r.ifHoverAPlus, 1);
    EXPECT_EQ(r.ifHoverTmax, 1);
    w.pressAt(p);
    EXPECT_EQ(r.ifDragAPlus, 1);
    EXPECT_EQ(r.ifDragTmax, 0);
    EXPECT_TRUE(w.sentCommands().empty());
    w.release(p);

    // Count column 4 chooses Mmin + 4 and redraws without erasing.
    w.pressCentre(r.pulsesSelectedAreas[4]);
    EXPECT_EQ(r.dwPulses, 10);
    EXPECT_EQ(w.sentCommands(), (Commands{CM_REDRAW_GRAPH_NOERASE}));
    ASSERT_EQ(w.invalidations().size(), 1u);
    EXPECT_FALSE(w.invalidations()[0].erase);
    // ifChanged marks the record as needing a redraw. The paint clears it, stores the drawn count
    // in dwPrevPulses and moves the pulse line to column X(10).
    EXPECT_EQ(r.ifChanged, 1);
    w.host.paint();
    EXPECT_EQ(r.ifChanged, 0);
    EXPECT_EQ(r.dwPrevPulses, 10);
    EXPECT_EQ(r.ptPulsesLineBottom.x, w.scale.X(10));
}

// While the marker is dragged, each move below the scale's bottom gives a negative a+. That is
// -47200 / 717 = -65.8, kept as -65.
TEST(ParamsMouse, MarkerDraggedBelowTheScaleTakesValuesBelowA) {
    MouseEditor w;
    ParamsHeader& r = w.r;
    const platform::Point marker = testing::centreOf(r.rcAPlusMarker);
    w.move(marker);
    w.pressAt(marker);
    const int bottom = r.rcScale.bottom;
    w.move({marker.x, bottom + 40});
    EXPECT_EQ(r.dwAPlus, (-40 * 1180) / 717); // truncated toward zero: -65
    EXPECT_EQ(r.dwAPlus, -65);
    EXPECT_EQ(w.sentCommands(), (Commands{CM_REDRAW_GRAPH_NOERASE}));
    w.host.paint();
    // The drawn line's row follows from the value: 65 * 717 / 1180 = 39, so the line sits 39 rows
    // below the scale.
    EXPECT_EQ(r.ptAPlusLineTo.y, bottom + 65 * 717 / 1180);
    EXPECT_GT(r.ptAPlusLineTo.y, bottom);
    // The release takes the value at its row and ends the drag; far outside
    // the client area the capture still brings the pointer's row.
    w.release({marker.x, bottom + 3000});
    // -3540000 / 717 truncates to -4937; the value is not clamped to the scale.
    EXPECT_EQ(r.dwAPlus, (-3000LL * 1180) / 717);
    EXPECT_EQ(r.ifDragAPlus, 0);
    EXPECT_EQ(w.sentCommands(), (Commands{CM_REDRAW_GRAPH_NOERASE}));
    // Dragging a+ leaves b- at 1019.
    EXPECT_EQ(r.dwBMinus, 1019);
}

// Once the line's value would be refused, the drag ends and keeps the last allowed value; later
// moves and releases no longer change it. Tmin is refused above Tmax, and Tmax at or below Tmin.
TEST(ParamsMouse, RefusedLineValuesEndTheDragAtTheLastAllowedOne) {
    MouseEditor w;
    ParamsHeader& r = w.r;
    // The Tmin line: about 45 allowed, about 300 (above Tmax) refused.
    const platform::Point onTmin = w.onTminLine((r.ptTminFrom.x + r.ptTminTo.x) / 2);
    w.move(onTmin);
    ASSERT_EQ(r.ifHoverTmin, 1);
    w.pressAt(onTmin);
    ASSERT_EQ(r.ifDragTmin, 1);
    // Aims at position 1180 - 360 = 820. The check below only asks that the resulting Tmin be
    // within 3 of 45.
    w.move(w.at(10, 1180 - 8 * 45));
    w.host.paint();
    const std::int32_t allowed = r.dwTmin;
    EXPECT_NEAR(allowed, 45, 3);
    // Position 1180 - 2400 = -1220 would give a Tmin near 300, above Tmax, so it is refused.
    w.move(w.at(10, 1180 - 8 * 300));
    EXPECT_EQ(r.ifDragTmin, 0);
    EXPECT_EQ(r.dwTmin, allowed);
    EXPECT_EQ(w.sentCommands(), (Commands{CM_REDRAW_GRAPH_NOERASE}));
    w.move(w.at(10, 1180 - 8 * 50)); // no longer follows
    EXPECT_EQ(r.dwTmin, allowed);
    w.release(w.at(10, 1180 - 8 * 50));
    EXPECT_EQ(r.dwTmin, allowed);

    // The Tmax line: about 170 allowed by the last move, about 30 (not above
    // Tmin) refused at the release.
    const platform::Point onTmax = w.onTmaxLine((r.ptTmaxFrom.x + r.ptTmaxTo.x) / 2);
    w.move(onTmax);
    ASSERT_EQ(r.ifHoverTmax, 1);
    w.pressAt(onTmax);
    ASSERT_EQ(r.ifDragTmax, 1);
    // Aims at position 671 on pulse 4; the resulting Tmax is expected within 10 of 170.
    w.move(w.at(4, 161 + 3 * 170));
    const std::int32_t lastAllowed = r.dwTmax;
    EXPECT_NEAR(lastAllowed, 170, 10);
    // The release at position 251 would give a Tmax near 30, not above Tmin, so the release too
    // keeps the last allowed value.
    w.release(w.at(4, 161 + 3 * 30));
    EXPECT_EQ(r.ifDragTmax, 0);
    EXPECT_EQ(r.dwTmax, lastAllowed);
    EXPECT_EQ(w.sentCommands(), (Commands{CM_REDRAW_GRAPH_NOERASE}));
}

// A Tmin drawn by a drag stands in the Tmin field, which " OK " takes: the
// run uses the Tmin the picture shows; what is typed afterwards still wins.
TEST(ParamsMouse, ADraggedTminIsTheOneOkTakes) {
    // Runs once with the dragged Tmin left as it is and once with "50" typed after the drag.
    for (bool typedAfter : {false, true}) {
        SCOPED_TRACE(typedAfter);
        MouseEditor w;
        ParamsHeader& r = w.r;
        WorkbenchState& s = w.state();
        ASSERT_EQ(w.host.editControl().text, "40");
        const platform::Point onTmin = w.onTminLine((r.ptTminFrom.x + r.ptTminTo.x) / 2);
        w.move(onTmin);
        w.pressAt(onTmin);
        w.move(w.at(10, 1180 - 8 * 60));
        const std::int32_t moved = r.dwTmin;
        // Each move of the drag rewrites the edit control's text with the new Tmin.
        EXPECT_EQ(w.host.editControl().text, std::to_string(moved));
        // The release lands on another row, so it sets a value different from the last move's. The
        // checks below tell the release's value from the move's.
        w.release(w.at(10, 1180 - 8 * 47));
        w.host.paint();
        const std::int32_t drawn = r.dwTmin;
        ASSERT_NE(drawn, 40);
        ASSERT_NE(drawn, moved);
        EXPECT_EQ(r.dwPrevTmin, drawn); // what the picture's " Tmin = " says
        EXPECT_EQ(w.host.editControl().text, std::to_string(drawn));
        if (typedAfter) w.host.typeInEditControl("50");
        w.pressCentre(s.layout.okButtonRect);
        EXPECT_EQ(s.settings.inForce.wTmin, typedAfter ? 50 : drawn);
    }
}

// A press on a line with no hover before it still sets the drag flag. The first move then ends the
// drag without changing Tmin and still asks for a redraw.
TEST(ParamsMouse, LinePressedWithoutHoverStopsAtTheFirstMove) {
    MouseEditor w;
    ParamsHeader& r = w.r;
    const platform::Point onTmin = w.onTminLine((r.ptTminFrom.x + r.ptTminTo.x) / 2);
    w.pressAt(onTmin); // no move brought the pointer there
    EXPECT_EQ(r.ifHoverTmin, 0);
    EXPECT_EQ(r.ifDragTmin, 1);
    w.move(w.at(10, 1180 - 8 * 45));
    EXPECT_EQ(r.ifDragTmin, 0);
    EXPECT_EQ(r.dwTmin, 40);
    EXPECT_EQ(w.sentCommands(), (Commands{CM_REDRAW_GRAPH_NOERASE}));
}

TEST(ParamsMouse, EachHandleGoesIdleHoveringDraggingAndBack) {
    struct Handle {
        const char* name;
        std::int32_t ParamsHeader::*hover;
        std::int32_t ParamsHeader::*drag;
        platform::Cursor cursor;
    };
    // Markers show the vertical sizing cursor; lines show the diagonal one.
    const Handle handles[] = {
        {"a+", &ParamsHeader::ifHoverAPlus, &ParamsHeader::ifDragAPlus, platform::Cursor::SizeNS},
        {"b-", &ParamsHeader::ifHoverBMinus, &ParamsHeader::ifDragBMinus, platform::Cursor::SizeNS},
        {"Tmin", &ParamsHeader::ifHoverTmin, &ParamsHeader::ifDragTmin, platform::Cursor::SizeNWSE},
        {"Tmax", &ParamsHeader::ifHoverTmax, &ParamsHeader::ifDragTmax, platform::Cursor::SizeNWSE},
    };
    for (const Handle& h : handles) {
        SCOPED_TRACE(h.name);
        MouseEditor w;
        ParamsHeader& r = w.r;
        const std::string name = h.name;
        const platform::Point on = name == "a+"     ? testing::centreOf(r.rcAPlusMarker)
                                   : name == "b-"   ? testing::centreOf(r.rcBMinusMarker)
                                   : name == "Tmin" ? w.onTminLine((r.ptTminFrom.x + r.ptTminTo.x) / 2)
                                                    : w.onTmaxLine((r.ptTmaxFrom.x + r.ptTmaxTo.x) / 2);
        w.move(kOffHandles);
        EXPECT_FALSE(w.host.hasCapture());
        EXPECT_EQ(w.host.cursor(), platform::Cursor::Arrow);
        // idle -> hovering
        w.move(on);
        EXPECT_EQ(r.*h.hover, 1);
        EXPECT_TRUE(w.host.hasCapture());
        EXPECT_EQ(w.host.cursor(), h.cursor);
        // The arrow that was showing is saved in hOldCursor and restored when hovering ends.
        EXPECT_EQ(w.state().handles.hOldCursor, platform::Cursor::Arrow);
        EXPECT_TRUE(w.sentCommands().empty());
        // hovering -> dragging, the hover flag kept
        w.pressAt(on);
        EXPECT_EQ(r.*h.drag, 1);
        EXPECT_EQ(r.*h.hover, 1);
        // while dragging the hover steps are skipped
        w.move(kOffHandles);
        EXPECT_EQ(r.*h.hover, 1);
        EXPECT_TRUE(w.host.hasCapture());
        // the release ends the drag and leaves hover as it was
        w.release(kOffHandles);
        EXPECT_EQ(r.*h.drag, 0);
        EXPECT_EQ(r.*h.hover, 1);
        EXPECT_TRUE(w.host.hasCapture());
        // hovering -> idle
        w.move(kOffHandles);
        EXPECT_EQ(r.*h.hover, 0);
        EXPECT_FALSE(w.host.hasCapture());
        EXPECT_EQ(w.host.cursor(), platform::Cursor::Arrow);
    }
}

// Moving between handles that overlap keeps a single capture and the first saved cursor. The
// cursor shown is the one of the handle a press would take.
TEST(ParamsMouse, OverlappingHandlesShareOneCaptureAndTheSavedArrow) {
    MouseEditor w;
    ParamsHeader& r = w.r;
    const platform::Point both = w.at(1, 161);
    w.move(both);
    EXPECT_EQ(r.ifHoverAPlus, 1);
    EXPECT_EQ(r.ifHoverTmax, 1);
    EXPECT_EQ(w.host.cursor(), platform::Cursor::SizeNS); // what a press would take
    // Along the Tmax line, off the marker: still captured, the line's cursor.
    const platform::Point alongTmax = w.onTmaxLine(both.x + 10);
    w.move(alongTmax);
    EXPECT_EQ(r.ifHoverAPlus, 0);
    EXPECT_EQ(r.ifHoverTmax, 1);
    EXPECT_TRUE(w.host.hasCapture());
    EXPECT_EQ(w.host.cursor(), platform::Cursor::SizeNWSE);
    EXPECT_EQ(w.state().handles.hOldCursor, platform::Cursor::Arrow);
    // Off every handle: the arrow back, the capture released.
    w.move(kOffHandles);
    EXPECT_FALSE(w.host.hasCapture());
    EXPECT_EQ(w.host.cursor(), platform::Cursor::Arrow);
}

// Whether the pointer was only hovering or dragging, CM_SELECT_SET_OF_PULSES releases the capture,
// restores the arrow and clears the b- hover and drag flags.
TEST(ParamsMouse, LeavingTheViewLetsTheMouseGo) {
    for (bool dragging : {false, true}) {
        SCOPED_TRACE(dragging);
        MouseEditor w;
        ParamsHeader& r = w.r;
        const platform::Point marker = testing::centreOf(r.rcBMinusMarker);
        w.move(marker);
        if (dragging) w.pressAt(marker);
        ASSERT_TRUE(w.host.hasCapture());
        w.host.sendCommand(CM_SELECT_SET_OF_PULSES);
        EXPECT_EQ(w.state().codes.dwViewState, kViewSubsetSelection);
        EXPECT_FALSE(w.host.hasCapture());
        EXPECT_EQ(w.host.cursor(), platform::Cursor::Arrow);
        EXPECT_EQ(r.ifHoverBMinus, 0);
        EXPECT_EQ(r.ifDragBMinus, 0);
        // Moves and releases in the other view touch neither the record nor the settings.
        const std::int32_t bMinus = r.dwBMinus;
        const std::uint16_t tmin = w.state().settings.inForce.wTmin;
        w.move(marker);
        w.release({marker.x, marker.y + 200});
        w.move({marker.x, marker.y + 300});
        EXPECT_EQ(r.dwBMinus, bMinus);
        EXPECT_EQ(r.ifHoverBMinus, 0);
        EXPECT_EQ(r.ifChanged, 0);
        EXPECT_EQ(w.state().settings.inForce.wTmin, tmin);
        EXPECT_FALSE(w.host.hasCapture());
        EXPECT_TRUE(w.sentCommands().empty());
    }
}

// Hit tests use only rectangles a paint has drawn, so a refresh leaves every handle dead until the
// next paint.
TEST(ParamsMouse, HandlesNotDrawnAreNotHit) {
    MouseEditor w;
    ParamsHeader& r = w.r;
    const platform::Point marker = testing::centreOf(r.rcAPlusMarker);
    const platform::Rect area = r.pulsesSelectedAreas[4];
    // A refresh zeroes the areas and nothing counts as drawn until the paint.
    w.host.sendCommand(CM_VIEW_SERIES_PARAMS);
    w.move(marker);
    EXPECT_EQ(r.ifHoverAPlus, 0);
    EXPECT_FALSE(w.host.hasCapture());
    w.press(0, 0); // where a zeroed area would lie
    w.pressCentre(area);
    // The press on the old area 4 leaves the count at 18 instead of choosing 10 as it did before
    // the refresh.
    EXPECT_EQ(r.dwPulses, 18);
    w.pressAt(marker);
    EXPECT_EQ(r.ifDragAPlus, 0);
    w.host.paint();
    // After the paint, area 4 is live again and chooses 10.
    w.pressCentre(r.pulsesSelectedAreas[4]);
    EXPECT_EQ(r.dwPulses, 10);
}

} // namespace
} // namespace halvern
