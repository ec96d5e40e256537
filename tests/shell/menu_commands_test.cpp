/*
 * Tests that drive the workbench through its menu by sending command ids to the host, then check
 * the state codes, the menu check marks, the commands recorded, the rectangles invalidated and any
 * message boxes. Every case builds its own opened workbench, so no state carries over from one
 * case to the next. Where a test changes the state first, it calls settle before sending the
 * command. Its checks on commands and invalidations then cover only what that command produced.
 * Each recorded command is a pair: the menu id comes with 0, and any command it issues in turn
 * comes with 1.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/mouse/etalon_selection.h"
#include "tests/shell/workbench_fixture.h"

namespace halvern {
namespace {

using Commands = std::vector<std::pair<int, int>>;

using Opened = testing::OpenedWorkbench;
using testing::expectOnlyChecked;

// The button slots (as laid out at start-up) and the lost-data panel of a
// 1280 by 1000 client area, as repainted: the panel's title stands half a
// line above its frame (1124, 220, 1270, 310), its outline just beyond it.
constexpr platform::Rect kButtonsArea{1126, 832, 1270, 906};
constexpr platform::Rect kLostDataPanel{1124, 213, 1272, 312};

// expectOnlyChecked uses these groups to require that the given item, and no other item in the
// group, carries the mark.
const int kTaskItems[] = {CM_TASK_DETECTION, CM_TASK_RECOGNITION, CM_TASK_JOINT_DETECTION, CM_TASK_SERIES_PROCESSING};
const int kSeriesItems[] = {CM_SERIES_FIXED_WHOLE,     CM_SERIES_UNFIXED_WHOLE, CM_SERIES_FIXED_CUTOFFS,
                            CM_SERIES_UNFIXED_CUTOFFS, CM_SERIES_FIXED_TUPLES,  CM_SERIES_UNFIXED_TUPLES};

// The mode depends on both the task and the series type. With series type 36 or 40, detection
// gives mode 36 and recognition gives mode 40. With type 4, recognition gives mode 2. Joint
// detection on type 36 gives mode 4. Series processing gives mode 64 and also sends CM_NO_ACTION.
TEST(MenuCommands, TaskItemsSetTaskModeAndMarks) {
    struct Case {
        int id;
        // seriesType is the input; task and mode are the expected results; sent lists the commands
        // expected after the menu id itself.
        std::uint16_t seriesType, task, mode;
        Commands sent;
    };
    const Case cases[] = {
        {CM_TASK_DETECTION, 36, 1, 36, {}},
        {CM_TASK_DETECTION, 40, 1, 36, {}},
        {CM_TASK_RECOGNITION, 36, 2, 40, {}},
        {CM_TASK_RECOGNITION, 40, 2, 40, {}},
        {CM_TASK_RECOGNITION, 4, 2, 2, {}},
        {CM_TASK_JOINT_DETECTION, 36, 4, 4, {}},
        {CM_TASK_SERIES_PROCESSING, 40, 64, 64, {{CM_NO_ACTION, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Opened wb;
        wb.state().codes.wSeriesType = c.seriesType;
        // Results kind starts at 2, so that the drop to 1, which only series processing causes,
        // can be seen.
        wb.state().codes.wResultsKind = 2;
        wb.settle();
        wb.host.sendCommand(c.id);
        EXPECT_EQ(wb.state().codes.wTaskType, c.task);
        EXPECT_EQ(wb.state().codes.wProcessingMode, c.mode);
        expectOnlyChecked(wb.host, kTaskItems, c.id);
        EXPECT_TRUE(wb.host.isMenuItemChecked(CM_SERIES_FIXED_TUPLES)); // series marks untouched
        Commands sent{{c.id, 0}};
        sent.insert(sent.end(), c.sent.begin(), c.sent.end());
        EXPECT_EQ(wb.commands(), sent);
        EXPECT_EQ(wb.state().codes.wResultsKind, c.id == CM_TASK_SERIES_PROCESSING ? 1 : 2);
        // Nothing is repainted but the button slots, when the third button comes with the new mode.
        const bool thirdButton = c.mode != 1 && c.mode != 36 && c.mode != 40;
        std::vector<platform::Rect> repainted;
        for (const auto& e : wb.invalidations()) repainted.push_back(e.rect);
        EXPECT_EQ(repainted, thirdButton ? std::vector<platform::Rect>{kButtonsArea} : std::vector<platform::Rect>{});
        EXPECT_EQ(wb.state().lists.wRequiredCount, 20); // not single-etalon detection
    }
}

// Fixed whole series (type 1) makes detection choose mode 1, which cuts the selection down to the
// current etalon alone.
TEST(MenuCommands, DetectionInModeOneKeepsOnlyTheCurrentEtalon) {
    Opened wb;
    EtalonLists& l = wb.state().lists;
    wb.host.sendCommand(CM_SERIES_FIXED_WHOLE);
    l.wEtalonSelected.fill(0);
    // Etalons are numbered from 1 while their flags are indexed from 0, so etalon 5 is the flag at
    // index 4.
    for (int e : {2, 5, 7}) l.wEtalonSelected[e - 1] = 1;
    // Setting the flags alone leaves the required list as it was; this call brings it in line with
    // them before the command runs.
    rebuildRequiredList(l);
    l.dwCurrentEtalon = 5;
    wb.host.sendCommand(CM_TASK_DETECTION);
    EXPECT_EQ(wb.state().codes.wProcessingMode, 1);
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(l.wEtalonSelected[i], i == 4 ? 1 : 0) << i;
    ASSERT_EQ(l.wRequiredCount, 1);
    EXPECT_EQ(l.lpRequiredList[0], 5);
}

// Valid etalons run from 1 to 20, so 0 and 21 fall just outside that range on either side.
// Recognition is chosen first, giving task 2 and mode 2 on type 1, so a refused switch shows up as
// those values staying put.
TEST(MenuCommands, DetectionRefusesACurrentEtalonOutsideTheAlphabet) {
    for (std::uint32_t bad : {0u, 21u}) {
        Opened wb;
        wb.host.sendCommand(CM_SERIES_FIXED_WHOLE);
        wb.host.sendCommand(CM_TASK_RECOGNITION);
        wb.state().lists.dwCurrentEtalon = bad;
        wb.host.sendCommand(CM_TASK_DETECTION);
        ASSERT_EQ(wb.host.messageBoxes().size(), 1u) << bad;
        EXPECT_EQ(wb.state().codes.wTaskType, 2);
        EXPECT_EQ(wb.state().codes.wProcessingMode, 2);
        EXPECT_TRUE(wb.host.isMenuItemChecked(CM_TASK_RECOGNITION));
        EXPECT_EQ(wb.state().lists.wRequiredCount, 20);
    }
}

// Only the cut-off types (2 and 8) keep the lost-data level. Every other type resets the choice to
// index 1, the lost level to 0 and both saved-energy levels to 100.
TEST(MenuCommands, SeriesTypeItemsSetTypeMarksAndLostDataLevel) {
    struct Case {
        int id;
        std::uint16_t type;
        bool reset;
    };
    const Case cases[] = {
        {CM_SERIES_FIXED_WHOLE, 1, true},      {CM_SERIES_UNFIXED_WHOLE, 4, true}, {CM_SERIES_FIXED_CUTOFFS, 2, false},
        {CM_SERIES_UNFIXED_CUTOFFS, 8, false}, {CM_SERIES_FIXED_TUPLES, 36, true}, {CM_SERIES_UNFIXED_TUPLES, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Opened wb;
        WorkbenchState& s = wb.state();
        // Non-default values, in both the chosen and the in-force settings, make a reset visible
        // in each copy.
        s.choices.lostDataLevelChoice.dwIndex = 3;
        s.settings.chosen.wLostLevel = s.settings.inForce.wLostLevel = 50;
        s.settings.chosen.wSavedEnergyCreate = s.settings.inForce.wSavedEnergyCreate = 50;
        s.settings.chosen.wSavedEnergyProc = s.settings.inForce.wSavedEnergyProc = 50;
        wb.settle();
        wb.host.sendCommand(c.id);
        EXPECT_EQ(s.codes.wSeriesType, c.type);
        EXPECT_EQ(s.codes.wProcessingMode, 36); // recomputed only by the next run
        expectOnlyChecked(wb.host, kSeriesItems, c.id);
        EXPECT_TRUE(wb.host.isMenuItemChecked(CM_TASK_DETECTION));
        // A reset pairs lost level 0 with saved energy 100. Without a reset, all of these stay at
        // the 50 set above.
        const std::uint16_t lost = c.reset ? 0 : 50, saved = c.reset ? 100 : 50;
        EXPECT_EQ(s.choices.lostDataLevelChoice.dwIndex, c.reset ? 1u : 3u);
        EXPECT_EQ(s.settings.chosen.wLostLevel, lost);
        EXPECT_EQ(s.settings.inForce.wLostLevel, lost);
        for (std::uint16_t level : {s.settings.chosen.wSavedEnergyCreate, s.settings.inForce.wSavedEnergyCreate,
                                    s.settings.chosen.wSavedEnergyProc, s.settings.inForce.wSavedEnergyProc})
            EXPECT_EQ(level, saved);
        // Nothing is repainted but the lost-data panel, which comes with the cut-off types.
        std::vector<platform::Rect> repainted;
        for (const auto& e : wb.invalidations()) repainted.push_back(e.rect);
        EXPECT_EQ(repainted, c.reset ? std::vector<platform::Rect>{} : std::vector<platform::Rect>{kLostDataPanel});
    }
}

// The commands that start work: what each moves and what it sends. Marks
// never move here.
TEST(MenuCommands, RunCommandsMoveTheirSettingAndSendTheirCommand) {
    // sends is the command expected second; seriesType, task and resultsKind are the values
    // expected afterwards.
    struct Case {
        int id;
        int sends;
        std::uint16_t seriesType, task;
        std::uint16_t resultsKind;
    };
    // The fixed and unfixed cases move the series type to 1 and 4. The repeats set the task to 1,
    // 2, 4 or 64. Same data, more details and debugging repeat send CM_PROCESS_SERIES; type more
    // details sends CM_REDRAW_RESULTS; the rest send CM_PROCESS_NEXT.
    const Case cases[] = {
        {CM_PROCESSING_SAME_DATA, CM_PROCESS_SERIES, 36, 1, 1},
        {CM_PROCESSING_NEXT_DATA, CM_PROCESS_NEXT, 36, 1, 1},
        {CM_MORE_DETAILS, CM_PROCESS_SERIES, 36, 1, 2},
        {CM_TYPE_MORE_DETAILS, CM_REDRAW_RESULTS, 36, 1, 2},
        {CM_FIXED_CASE, CM_PROCESS_NEXT, 1, 1, 1},
        {CM_UNFIXED_CASE, CM_PROCESS_NEXT, 4, 1, 1},
        {CM_REPEAT_DETECTION, CM_PROCESS_NEXT, 36, 1, 1},
        {CM_REPEAT_RECOGNITION, CM_PROCESS_NEXT, 36, 2, 1},
        {CM_REPEAT_JOINT_DETECTION, CM_PROCESS_NEXT, 36, 4, 1},
        {CM_REPEAT_SERIES_PROCESSING, CM_PROCESS_NEXT, 36, 64, 1},
        {CM_DEBUGGING_REPEAT, CM_PROCESS_SERIES, 36, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Opened wb;
        WorkbenchState& s = wb.state();
        // A kind of 2 makes the commands that lower it to 1 show up.
        s.codes.wResultsKind = 2;
        wb.host.sendCommand(c.id);
        auto sent = wb.commands();
        // The ASSERT ends the case before sent[1] is read when fewer than two commands were
        // recorded.
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent[0], std::make_pair(c.id, 0));
        EXPECT_EQ(sent[1], std::make_pair(c.sends, 1));
        EXPECT_EQ(s.codes.wSeriesType, c.seriesType);
        EXPECT_EQ(s.codes.wTaskType, c.task);
        if (c.id != CM_TYPE_MORE_DETAILS && c.id != CM_MORE_DETAILS) {
            EXPECT_EQ(s.codes.wResultsKind, c.resultsKind);
        }
        // Only the debugging repeat sets the debug-repeat flag.
        EXPECT_EQ(s.flags.dwDebugRepeat, c.id == CM_DEBUGGING_REPEAT ? 1u : 0u);
        // The marks stay as they were when the workbench opened, even where the series type moved
        // to 1 or 4, or the task moved to 64.
        expectOnlyChecked(wb.host, kSeriesItems, CM_SERIES_FIXED_TUPLES);
        expectOnlyChecked(wb.host, kTaskItems, CM_TASK_DETECTION);
        EXPECT_EQ(s.lists.wRequiredCount, 20); // the repeats do not reduce the selection
    }
}

// Both exit ids close the window and leave no series header behind.
TEST(MenuCommands, ExitClosesTheWindow) {
    for (int id : {CM_FILE_EXIT, CM_EXIT}) {
        Opened wb;
        wb.host.sendCommand(id);
        EXPECT_FALSE(wb.host.isOpen()) << id;
        EXPECT_FALSE(wb.state().records.lpSeriesHeader);
    }
}

TEST(MenuCommands, IdsWithoutAHandlerDoNothing) {
    // The list includes 0, -1 and an out-of-range value. Each is recorded only as itself, and the
    // view state 9, the generator state 1 and the shared noisy and pure data pointer all keep the
    // values they had when the workbench opened.
    for (int id : {217, 219, 220, 225, 40013, CM_ELSE_CREATE_SERIES, 0, -1, 12345}) {
        Opened wb;
        const WorkbenchState& s = wb.state();
        wb.host.sendCommand(id);
        EXPECT_EQ(wb.commands(), (Commands{{id, 0}})) << id;
        EXPECT_TRUE(wb.invalidations().empty());
        EXPECT_TRUE(wb.host.messageBoxes().empty());
        EXPECT_TRUE(wb.host.isOpen());
        EXPECT_EQ(s.codes.dwViewState, 9u);
        EXPECT_EQ(s.randForm.state(), 1u);
        EXPECT_EQ(s.records.lpSeriesHeader->lpNoisyData, s.records.lpSeriesHeader->lpPureData);
    }
}

// The pulse bounds scale with the series length: 1200 samples give 6..30, 600 give 3..15 and 200
// give 1..5. The pulse count is their midpoint, for example (3 + 15) / 2 = 9. Noise choice index 3
// gives 50; lost choice index 2 gives 25, and the saved energies become 100 - 25 = 75.
TEST(MenuCommands, ApplyChoicesSetsChosenValuesOnly) {
    Opened wb;
    WorkbenchState& s = wb.state();
    s.choices.seriesLengthChoice.dwIndex = 2;
    s.choices.noiseLevelChoice.dwIndex = 3;
    s.choices.lostDataLevelChoice.dwIndex = 2;
    wb.settle();
    wb.host.sendCommand(CM_APPLY_CHOICES);
    EXPECT_EQ(s.settings.chosen.dwSeriesSize, 600u);
    // The pulse bounds are the in-force values that do change here, while the in-force size stays
    // at 1200.
    EXPECT_EQ(s.settings.inForce.wMinPulses, 3);
    EXPECT_EQ(s.settings.inForce.wMaxPulses, 15);
    EXPECT_EQ(s.settings.chosen.wPulsesNumber, 9);
    EXPECT_EQ(s.settings.chosen.wNoiseLevel, 50);
    EXPECT_EQ(s.settings.chosen.wLostLevel, 25);
    EXPECT_EQ(s.settings.chosen.wSavedEnergyCreate, 75);
    EXPECT_EQ(s.settings.chosen.wSavedEnergyProc, 75);
    // Nothing put in force, nothing built.
    EXPECT_EQ(s.settings.inForce.dwSeriesSize, 1200u);
    EXPECT_EQ(s.settings.inForce.wNoiseLevel, 20);
    EXPECT_EQ(s.settings.inForce.wLostLevel, 0);
    EXPECT_EQ(s.settings.inForce.wSavedEnergyCreate, 100);
    EXPECT_EQ(s.settings.inForce.wPulsesNumber, 18);
    auto inv = wb.invalidations();
    ASSERT_EQ(inv.size(), 1u);
    // The whole 1280 by 1000 client area is repainted, with erasing.
    EXPECT_EQ(inv[0].rect, (platform::Rect{0, 0, 1280, 1000}));
    EXPECT_TRUE(inv[0].erase);

    // Index 1 asks for 200 samples, which brings bounds 1..5 and a pulse count of 3.
    s.choices.seriesLengthChoice.dwIndex = 1;
    wb.host.sendCommand(CM_APPLY_CHOICES);
    EXPECT_EQ(s.settings.inForce.wMinPulses, 1);
    EXPECT_EQ(s.settings.inForce.wMaxPulses, 5);
    EXPECT_EQ(s.settings.chosen.wPulsesNumber, 3);
}

// Distances of 0 would divide by zero in the bounds rule: every command that
// recomputes the bounds refuses them with a message and changes nothing.
TEST(MenuCommands, ZeroDistancesAreRefusedWhereTheBoundsAreRecomputed) {
    // Each of the three commands is run with Tmin zeroed and then with Tmax zeroed.
    for (int id : {CM_APPLY_CHOICES, CM_PROCESS_NEXT, CM_COMMIT_PARAMS}) {
        for (int which = 0; which < 2; ++which) {
            SCOPED_TRACE(::testing::Message() << id << " " << which);
            Opened wb;
            WorkbenchState& s = wb.state();
            (which == 0 ? s.settings.inForce.wTmin : s.settings.inForce.wTmax) = 0;
            // Asking for 200 samples means any recompute would move the bounds off 6..30 and 18,
            // so unchanged bounds show that the command was refused.
            s.choices.seriesLengthChoice.dwIndex = 1;
            s.settings.chosen.dwSeriesSize = 200;
            wb.settle();
            wb.host.sendCommand(id);
            ASSERT_EQ(wb.host.messageBoxes().size(), 1u);
            // The refusal shows a single box with this caption.
            EXPECT_EQ(wb.host.messageBoxes()[0].caption, "CM_INFO");
            EXPECT_EQ(s.settings.inForce.wMinPulses, 6);
            EXPECT_EQ(s.settings.inForce.wMaxPulses, 30);
            EXPECT_EQ(s.settings.chosen.wPulsesNumber, 18);
            EXPECT_EQ(s.settings.inForce.dwSeriesSize, 1200u);
            EXPECT_EQ(s.codes.wProcessingMode, 36);
            EXPECT_EQ(s.randForm.state(), 1u);
            EXPECT_TRUE(wb.invalidations().empty());
        }
    }
}

// A larger largest count than the sequences and the chains record were
// made for grows all three before anything is written into them.
TEST(MenuCommands, LargerPulseCountsGrowTheSequencesAndTheChainsRecord) {
    // The fixed case sends CM_PROCESS_NEXT, so a whole run takes place with the larger bound.
    Opened wb;
    WorkbenchState& s = wb.state();
    s.settings.inForce.wTmin = 20; // 1200 samples: up to 60 pulses
    s.settings.chosen.wPulsesNumber = 55;
    wb.host.sendCommand(CM_FIXED_CASE);
    EXPECT_TRUE(wb.host.messageBoxes().empty());
    EXPECT_EQ(s.settings.inForce.wMaxPulses, 60);
    EXPECT_EQ(s.lists.wEtalonSequenceSize(), 60);
    // Only a lower bound is required for the user sequence, so it may already be longer.
    EXPECT_GE(s.lists.wUserSequenceSize(), 60);
    EXPECT_EQ(s.records.wChainsMaxPulses, 60);
    EXPECT_EQ(s.records.lpChainsHeader->wMaxPulses, 60);
    EXPECT_EQ(s.settings.inForce.wPulsesNumber, 55);
    EXPECT_EQ(s.records.lpSeriesHeader->wImpulseQuantity, 55);
    EXPECT_EQ(s.codes.dwViewState, 6u);
    // A non-zero number of pretenders shows that the run reached its findings with 55 pulses.
    EXPECT_GT(s.records.lpChainsHeader->wPretenders, 0);
    EXPECT_EQ(s.lists.lpUserSequence[59], 1); // new entries the default etalon
}

} // namespace
} // namespace halvern
