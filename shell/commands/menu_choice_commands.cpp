/*
 * Maps the task and series-type menu ids onto their codes through two lookup tables, and moves the
 * menu check marks to match. chooseTask derives the processing mode from the chosen task and the
 * series type in force. When that mode is detection and the current etalon lies outside the
 * alphabet, it refuses; otherwise it stores both codes. Detection then narrows the selection to
 * the current etalon, and series processing sets the results kind and sends CM_NO_ACTION.
 * chooseSeriesType stores the type and resets the lost-data level for any type that is not a
 * cutoff type.
 */
#include "shell/commands/menu_choice_commands.h"

#include <array>

#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/dialogs/settings_checks.h"
#include "shell/mouse/etalon_selection.h"
#include "state/codes.h"

namespace halvern {
namespace {

struct TaskItem {
    int id;
    std::uint16_t task;
};
// One entry per task menu item; an id absent from this table makes findItem return null, and
// chooseTask then answers false so another handler can take the id.
constexpr std::array<TaskItem, 4> kTaskItems{{{CM_TASK_JOINT_DETECTION, kTaskJointDetection},
                                              {CM_TASK_DETECTION, kTaskDetection},
                                              {CM_TASK_RECOGNITION, kTaskRecognition},
                                              {CM_TASK_SERIES_PROCESSING, kTaskSeriesProcessing}}};

struct SeriesTypeItem {
    int id;
    std::uint16_t seriesType;
};
constexpr std::array<SeriesTypeItem, 6> kSeriesTypeItems{{{CM_SERIES_UNFIXED_CUTOFFS, kSeriesUnfixedCutOff},
                                                          {CM_SERIES_UNFIXED_WHOLE, kSeriesUnfixedWhole},
                                                          {CM_SERIES_FIXED_WHOLE, kSeriesFixedWhole},
                                                          {CM_SERIES_FIXED_CUTOFFS, kSeriesFixedCutOff},
                                                          {CM_SERIES_FIXED_TUPLES, kSeriesFixedTuples},
                                                          {CM_SERIES_UNFIXED_TUPLES, kSeriesUnfixedTuples}}};

// Linear search over a small table; the returned pointer points into a namespace-scope constexpr
// array, so it stays valid for the whole run.
template <class Item, std::size_t n>
const Item* findItem(const std::array<Item, n>& items, int id) {
    for (const Item& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

// Whole-pulse types take the lost-data level back to its first option, 0.
void resetLostDataLevel(WorkbenchState& state) {
    // The choice index counts from 1 while the level itself is 0; saved energy is put in force
    // together with the lost level.
    state.choices.lostDataLevelChoice.dwIndex = 1;
    setLostLevel(state.settings.chosen, 0);
    putInForce(state.settings, kFieldLostLevel | kFieldSavedEnergy);
}

// Single-etalon detection works on the current etalon alone.
void reduceSelectionToCurrentEtalon(EtalonLists& lists) {
    // selectOnly leaves the current etalon as the only selected one, and the required list is
    // rebuilt afterwards so it follows the changed selection.
    selectOnly(lists, lists.dwCurrentEtalon);
    rebuildRequiredList(lists);
}

} // namespace

// Unchecks all four task items before checking id; checking first would be undone whenever id is
// one of the four.
void checkTaskItem(platform::Window& window, int id) {
    for (const TaskItem& item : kTaskItems) window.checkMenuItem(item.id, false);
    window.checkMenuItem(id, true);
}

void checkSeriesTypeItem(platform::Window& window, int id) {
    for (const SeriesTypeItem& item : kSeriesTypeItems) window.checkMenuItem(item.id, false);
    window.checkMenuItem(id, true);
}

bool chooseTask(platform::Window& window, WorkbenchState& state, int id) {
    const TaskItem* item = findItem(kTaskItems, id);
    if (!item) return false;
    // The checks below test the derived mode, not the task itself, so any task whose mode comes
    // out as detection gets the etalon check.
    const std::uint16_t mode = processingModeFor(item->task, state.codes.wSeriesType);
    // An etalon number outside the alphabet refuses the command, nothing changed.
    if (mode == kTaskDetection &&
        !checkEtalonNumber(window, state.lists.dwCurrentEtalon, WorkbenchState::wEtalonsNumber))
        return true;
    // Codes are stored only after the check passes, so a refusal still returns true (the id was
    // handled) with no code or check mark changed.
    state.codes.wTaskType = item->task;
    state.codes.wProcessingMode = mode;
    checkTaskItem(window, id);
    if (mode == kTaskDetection) reduceSelectionToCurrentEtalon(state.lists);
    // This tests the chosen task rather than the mode.
    if (item->task == kTaskSeriesProcessing) {
        state.codes.wResultsKind = kResultsProcessing;
        window.sendCommand(CM_NO_ACTION);
    }
    return true;
}

bool chooseSeriesType(platform::Window& window, WorkbenchState& state, int id) {
    const SeriesTypeItem* item = findItem(kSeriesTypeItems, id);
    if (!item) return false;
    state.codes.wSeriesType = item->seriesType;
    checkSeriesTypeItem(window, id);
    // Any type that isCutOffType rejects resets the lost-data level; cutoff types keep the level
    // already chosen.
    if (!isCutOffType(item->seriesType)) resetLostDataLevel(state);
    return true;
}

} // namespace halvern
