#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/mouse/etalon_selection.h"
#include "shell/mouse/mouse_handler_targets.h"
#include "shell/window/shown_pictures.h"
#include "shell/window/window_layout.h"
#include "state/codes.h"
#include "state/subset_apply.h"

namespace halvern {

bool currentSubsetIsEmpty(const WorkbenchState& state) { return state.subsets.dwSubsetCount <= 0; }

void showSubsetSelection(platform::Window& window, WorkbenchState& state) {
    state.codes.dwViewState = kViewSubsetSelection;
    window.sendCommand(CM_SELECT_SET_OF_PULSES);
}

namespace {

void clearChangedPanels(Flags& flags) {
    flags.dwSeriesLengthChanged = 0;
    flags.dwNoiseLevelChanged = 0;
    flags.dwLostDataLevelChanged = 0;
}

// The results view is entered by the run itself once it completes, so that
// a refused run never shows the findings of an earlier series.
void startRun(platform::Window& window, WorkbenchState& state) {
    clearChangedPanels(state.flags);
    state.flags.dwButtonsAreaDirty = 1;
    window.sendCommand(CM_PROCESS_NEXT);
}

// "Next" in the etalon grid: the required list from the selection, then a
// run, subset selection for a tuple series without a subset, or nothing
// when no etalon is selected.
void nextInGrid(platform::Window& window, WorkbenchState& state) {
    const std::uint16_t heldCount = state.lists.wRequiredCount;
    rebuildRequiredList(state.lists);
    if (isTupleType(state.codes.wSeriesType) && currentSubsetIsEmpty(state)) {
        state.lists.wRequiredCount = heldCount;
        showSubsetSelection(window, state);
        return;
    }
    if (state.lists.wRequiredCount == 0) {
        window.sendCommand(CM_NO_ACTION);
        return;
    }
    startRun(window, state);
}

// "Next" in the results and subset-selection views; only series type 36
// goes back to subset selection without a subset, and the subset view first
// stores its choice into the series record.
void nextInResultsOrSubsets(platform::Window& window, WorkbenchState& state) {
    if (state.codes.wSeriesType == kSeriesFixedTuples && currentSubsetIsEmpty(state)) {
        showSubsetSelection(window, state);
        return;
    }
    if (state.codes.dwViewState == kViewSubsetSelection && !applySelectedSubset(window, state)) {
        window.sendCommand(CM_REDRAW_RESERVE);
        return;
    }
    startRun(window, state);
}

void nextInParameters(platform::Window& window, WorkbenchState& state) {
    if (isTupleType(state.codes.wSeriesType) && currentSubsetIsEmpty(state)) {
        showSubsetSelection(window, state);
        return;
    }
    startRun(window, state);
}

void selectAllEtalons(EtalonLists& lists) {
    selectAll(lists);
    rebuildRequiredList(lists);
}

void unselectAllEtalons(EtalonLists& lists) {
    lists.wEtalonSelected.fill(0);
    lists.wRequiredCount = 0;
}

} // namespace

bool pressRestartButton(platform::Window& window, WorkbenchState& state, int x, int y) {
    // Only a drawn "Restart" acts: its empty slot in the other views is nothing.
    if (!buttonsPicture(state).restart || !hitsInclusive(state.layout.startButtonRect, x, y)) return false;
    if (isTupleType(state.codes.wSeriesType)) {
        showSubsetSelection(window, state);
        return true;
    }
    state.codes.dwViewState = kViewEtalonGrid;
    state.flags.dwButtonsAreaDirty = 1;
    window.sendCommand(CM_REDRAW_ALPHABET);
    return true;
}

bool pressNextButton(platform::Window& window, WorkbenchState& state, int x, int y) {
    if (!hitsInclusive(state.layout.nextButtonRect, x, y)) return false;
    switch (state.codes.dwViewState) {
    case kViewEtalonGrid: nextInGrid(window, state); break;
    case kViewSeriesParams: nextInParameters(window, state); break;
    default: nextInResultsOrSubsets(window, state); break;
    }
    return true;
}

bool pressExitButton(platform::Window& window, const WorkbenchState& state, int x, int y) {
    if (!hitsInclusive(state.layout.exitButtonRect, x, y)) return false;
    window.sendCommand(CM_EXIT);
    return true;
}

bool pressThirdButton(platform::Window& window, WorkbenchState& state, int x, int y) {
    if (!showsThirdButton(state.codes.wProcessingMode)) return false;
    const bool selectAllShown = state.flags.dwSelectAllShown == 1;
    const Layout& layout = state.layout;
    if (!hitsInclusive(selectAllShown ? layout.selectAllButtonRect : layout.unselectAllButtonRect, x, y)) return false;
    if (selectAllShown)
        selectAllEtalons(state.lists);
    else
        unselectAllEtalons(state.lists);
    if (state.codes.dwViewState != kViewEtalonGrid) state.flags.dwButtonsAreaDirty = 1;
    state.codes.dwViewState = kViewEtalonGrid;
    window.sendCommand(CM_REDRAW_ALPHABET);
    return true;
}

} // namespace halvern
