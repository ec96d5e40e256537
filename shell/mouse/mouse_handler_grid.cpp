/*
 * Handles a press on an etalon cell. The first cell that contains the point changes the selection,
 * and the grid becomes the current view. The required list is then rebuilt, the pressed etalon
 * becomes current with the former one kept as previous, and CM_REDRAW_ETALON is sent.
 */
#include "shell/commands/command_ids.h"
#include "shell/mouse/etalon_selection.h"
#include "shell/mouse/mouse_handler_targets.h"
#include "state/codes.h"

namespace halvern {
namespace {

// In single-etalon detection a press selects its etalon alone; in every
// other mode it toggles the etalon's flag.
void changeSelection(WorkbenchState& state, std::size_t i) {
    auto& selected = state.lists.wEtalonSelected;
    // Outside detection the flag toggles: 1 becomes 0 and any other value becomes 1.
    if (state.codes.wProcessingMode != kTaskDetection) {
        selected[i] = selected[i] == 1 ? 0 : 1;
        return;
    }
    // Pressing the already selected etalon leaves the selection as it is. The buttons area and
    // changed flags are still reset below.
    if (selected[i] != 1) selectOnly(state.lists, static_cast<std::uint32_t>(i + 1));
    state.flags.dwButtonsAreaDirty = 1;
    state.flags.dwSeriesLengthChanged = 0;
    state.flags.dwNoiseLevelChanged = 0;
    state.flags.dwLostDataLevelChanged = 0;
}

} // namespace

bool pressEtalonCell(platform::Window& window, WorkbenchState& state, int x, int y) {
    const auto& cells = state.layout.etalonCellRect;
    // The loop is bounded by both arrays, so i indexes each of them within range.
    for (std::size_t i = 0; i < cells.size() && i < state.lists.wEtalonSelected.size(); ++i) {
        if (!hitsInclusive(cells[i], x, y)) continue;
        changeSelection(state, i);
        state.codes.dwViewState = kViewEtalonGrid;
        rebuildRequiredList(state.lists);
        // The former current etalon is saved before it is overwritten.
        state.lists.dwPreviousEtalon = state.lists.dwCurrentEtalon;
        state.lists.dwCurrentEtalon = static_cast<std::uint32_t>(i + 1);
        window.sendCommand(CM_REDRAW_ETALON);
        return true;
    }
    return false;
}

} // namespace halvern
