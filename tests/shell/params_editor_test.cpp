#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "shell/command_ids.h"
#include "state/codes.h"
#include "tests/shell/views_fixture.h"

namespace halvern {
namespace {

using platform::HostEvent;
using platform::Rect;
using Commands = std::vector<int>;

constexpr platform::Color kPale = platform::rgb(235, 240, 225);

// The running window with the editor opened from the menu and painted.
struct EditorWorkbench : testing::PaintedWorkbench {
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

TEST(ParamsEditor, MenuCommandOpensTheEditorOnTheSeriesInEffect) {
    testing::PaintedWorkbench w;
    w.host.clearEvents();
    w.host.sendCommand(CM_VIEW_SERIES_PARAMS);
    const auto trace = w.trace();
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].kind, HostEvent::Kind::Command);
    EXPECT_EQ(trace[0].id, CM_VIEW_SERIES_PARAMS);
    EXPECT_EQ(trace[1].kind, HostEvent::Kind::Invalidate);
    EXPECT_EQ(trace[1].rect, (Rect{10, 0, 1114, 987}));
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
    EXPECT_EQ(s.layout.cancelButtonRect.top, 945);
    EXPECT_EQ(w.at(12, 500), kPale);
    EXPECT_EQ(s.records.lpParamsHeader->ifScaleDrawn, 1);
    EXPECT_TRUE(testing::showsBitmap(w.host.surface(), s.handles.hButtonNext, s.layout.nextButtonRect));
    EXPECT_TRUE(testing::showsBitmap(w.host.surface(), s.handles.hButtonExit, s.layout.exitButtonRect));
}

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
            s.codes.dwViewState = kViewSubsetSelection;
        }
        const ParamsHeader* before = s.records.lpParamsHeader.get();
        const std::int32_t pulsesBefore = before ? before->dwPulses : 0;
        if (!c.withSeries) s.records.lpSeriesHeader.reset();
        else s.records.lpSeriesHeader->wTmin = c.seriesTmin;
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
        const std::uint16_t tmin = s.settings.wTmin;
        w.host.typeInEditControl("55");
        w.pressCentre(s.layout.cancelButtonRect);
        EXPECT_EQ(w.sentCommands(), (Commands{c.command}));
        EXPECT_EQ(s.codes.dwViewState, c.view);
        EXPECT_FALSE(w.host.editControl().isVisible());
        EXPECT_EQ(s.flags.dwSeriesLengthChanged, 0u);
        EXPECT_EQ(s.flags.dwNoiseLevelChanged, 0u);
        EXPECT_EQ(s.flags.dwLostDataLevelChanged, 0u);
        EXPECT_EQ(s.settings.wTmin, tmin);
    }
}

TEST(ParamsEditor, OkTakesAWholeTminFromOneToTmaxOnly) {
    struct Case {
        std::string typed; // empty: the text the record put there
        bool accepted;
        std::uint16_t tmin;
    };
    const Case cases[] = {
        {"", true, 40},          {"35abc", true, 35},       {" +50", true, 50},     {"181", true, 181},
        {"1", true, 1},          {"0", false, 55},          {"abc", false, 55},     {"-5", false, 55},
        {"182", false, 55},      {"65576", false, 55}, // 40 in its low 16 bits
        {"99999999999999999999", false, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EditorWorkbench w;
        WorkbenchState& s = w.state();
        s.settings.wTmin = 55; // changed since the record was made
        s.flags.dwLostDataLevelChanged = 1;
        s.flags.dwButtonsAreaDirty = 0;
        if (!c.typed.empty()) w.host.typeInEditControl(c.typed);
        w.host.clearEvents();
        w.pressCentre(s.layout.okButtonRect);
        EXPECT_EQ(s.settings.wTmin, c.tmin);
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
            EXPECT_NE(w.host.messageBoxes()[0].text.find("от 1 до Tmax = 181"), std::string::npos);
        }
    }
}

TEST(ParamsEditor, OkTakesBackOnlyTminAndMakesRoomForItsPulses) {
    EditorWorkbench w;
    WorkbenchState& s = w.state();
    ParamsHeader& r = *s.records.lpParamsHeader;
    r.dwTmax = 150;
    r.dwPulses = 9;
    r.dwAPlus = 300;
    w.host.typeInEditControl("1");
    w.pressCentre(s.layout.okButtonRect);
    EXPECT_EQ(s.settings.wTmin, 1);
    EXPECT_EQ(s.settings.wTmax, 181);
    EXPECT_EQ(r.dwTmax, 150);
    EXPECT_EQ(r.dwPulses, 9);
    // Tmin 1 allows (1200 - 20 + 1) / 1 = 1181 pulses.
    EXPECT_GE(s.records.wChainsMaxPulses, 1181);
    EXPECT_GE(s.lists.lpEtalonSequence.size(), 1181u);
    EXPECT_GE(s.lists.lpUserSequence.size(), 1181u);
}

TEST(ParamsEditor, OkStartsARunWithTheTypedTmin) {
    EditorWorkbench w(kSeriesFixedWhole);
    WorkbenchState& s = w.state();
    s.codes.wProcessingMode = kTaskDetection;
    w.host.typeInEditControl("50");
    w.pressCentre(s.layout.okButtonRect);
    EXPECT_EQ(w.sentCommands(), (Commands{CM_PROCESS_NEXT}));
    EXPECT_EQ(s.codes.dwViewState, kViewResults);
    EXPECT_EQ(s.records.lpSeriesHeader->wTmin, 50);
    EXPECT_EQ(s.settings.wMaxPulses, (1200 - 20 + 50) / 50);
}

TEST(ParamsEditor, EveryWayOutOfTheViewHidesTheEditControl) {
    struct Case {
        const char* name;
        std::uint16_t seriesType;
        int menuCommand; // 0: a press on the button
        Rect Layout::*button;
    };
    const Case cases[] = {
        {"Next", kSeriesFixedTuples, 0, &Layout::nextButtonRect},
        {"Restart", kSeriesFixedWhole, 0, &Layout::startButtonRect},
        {"Select set of pulses", kSeriesFixedTuples, CM_SELECT_SET_OF_PULSES, nullptr},
        {"Processing Next Data", kSeriesFixedWhole, CM_PROCESSING_NEXT_DATA, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWorkbench w(c.seriesType);
        WorkbenchState& s = w.state();
        s.codes.wProcessingMode = c.seriesType == kSeriesFixedWhole ? kTaskDetection : kModeTupleDetection;
        ASSERT_TRUE(w.host.editControl().isVisible());
        if (c.menuCommand != 0) w.host.sendCommand(c.menuCommand);
        else w.pressCentre(s.layout.*c.button);
        EXPECT_NE(s.codes.dwViewState, kViewSeriesParams);
        EXPECT_FALSE(w.host.editControl().isVisible());
        w.host.typeInEditControl("77"); // hidden: nothing reaches it
        EXPECT_NE(w.host.editControl().text, "77");
    }
    // A press that keeps the view keeps the editor.
    EditorWorkbench w;
    w.press(500, 500);
    EXPECT_EQ(w.state().codes.dwViewState, kViewSeriesParams);
    EXPECT_TRUE(w.host.editControl().isVisible());
}

TEST(ParamsEditor, WindowTooSmallDrawsNothingAndHidesTheEditor) {
    EditorWorkbench w;
    w.host.resize(200, 150);
    w.host.paint();
    const ParamsHeader& r = *w.state().records.lpParamsHeader;
    EXPECT_EQ(r.ifScaleDrawn, 0);
    EXPECT_EQ(r.rcAPlusMarker, Rect{});
    EXPECT_FALSE(w.host.editControl().isVisible());
}

} // namespace
} // namespace halvern
