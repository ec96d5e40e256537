/*
 * Handles presses in the subset-selection view. Candidate etalon cells, the current-subset row,
 * the panel buttons and the reserve rows are tested in that order against the rectangles the last
 * paint stored. The first hit edits the current subset or the reserve in the shared SubsetArrays,
 * then sends a redraw or run command. Marks on current-subset entries link the steps: a row press
 * marks one entry, and a later candidate press or " Delete " removes the marked entries. More than
 * four drawn buttons tells that the tuple panel, with its reserve, was drawn.
 */
#include <algorithm>

#include "shell/commands/command_ids.h"
#include "shell/mouse/subset_selection.h"
#include "state/subset_apply.h"

namespace halvern {
namespace {

// The order matches each button's index in ButtonsWhileSelectedSubsetRect, since the press loop
// hands that index straight to actOnButton.
enum PanelButton { DeleteAllButton, DeleteButton, CancelButton, OkButton, AcceptButton, ClearAllButton };

// Of the six buttons, only the tuple panel draws the fifth and sixth (Accept and Clear All), so
// more than four drawn means that panel was painted last.
bool tuplePanelDrawn(const SubsetArrays& a) { return a.dwButtonsDrawn > 4; }

void emptyCurrentSubset(SubsetArrays& a) {
    std::fill(a.selectedSubset.begin(), a.selectedSubset.end(), 0);
    std::fill(a.selectedSubsetMarks.begin(), a.selectedSubsetMarks.end(), 0);
    a.dwSubsetCount = 0;
}

// The entries the current subset may hold: no more than its row shows cells,
// and no more than the series holds pulses, so that no entry is hidden.
std::size_t subsetRoom(const WorkbenchState& state) {
    const SubsetArrays& a = state.subsets;
    std::size_t room = std::min<std::size_t>({a.dwSubsetCapacity, a.selectedSubset.size(), a.selectedSubsetMarks.size(),
                                              static_cast<std::size_t>(subsetRowCells(state, tuplePanelDrawn(a)))});
    // Without a series record, only the row and array limits bound the room.
    if (const SeriesHeader* series = state.records.lpSeriesHeader.get())
        room = std::min<std::size_t>(room, series->wMaxPulses);
    return room;
}

// A candidate press replaces the marked entries by the etalon pressed, at the
// end; with the row full it only removes the marked ones.
bool pressCandidate(platform::Window& window, WorkbenchState& state, int x, int y) {
    SubsetArrays& a = state.subsets;
    const std::size_t candidates = std::min<std::size_t>(
        {state.lists.wRequiredCount, state.lists.lpRequiredList.size(), a.candidateCellRect.size()});
    for (std::size_t i = 0; i < candidates; ++i) {
        if (!hitsInclusive(a.candidateCellRect[i], x, y)) continue;
        // Marked entries are removed first, so a marked entry is in effect replaced: with 7 and 3
        // held and 3 marked, pressing etalon 5 leaves 7, 5.
        deleteMarkedEntries(a);
        const auto count = static_cast<std::size_t>(std::max(a.dwSubsetCount, 0));
        // With the row full, the removal still stands and the redraw is still sent.
        if (count < subsetRoom(state)) {
            a.selectedSubset[count] = state.lists.lpRequiredList[i];
            a.selectedSubsetMarks[count] = 0;
            ++a.dwSubsetCount;
        }
        window.sendCommand(CM_REDRAW_SUBSET);
        return true;
    }
    return false;
}

// A press in the current-subset row marks the entry under it alone, or none.
bool pressSubsetRow(platform::Window& window, WorkbenchState& state, int x, int y) {
    SubsetArrays& a = state.subsets;
    if (!hitsInclusive(a.subsetRowRect, x, y)) return false;
    // Marks are cleared before the search, so a press on the row between cells leaves nothing
    // marked and still counts as handled.
    std::fill(a.selectedSubsetMarks.begin(), a.selectedSubsetMarks.end(), 0);
    const std::size_t cells =
        std::min<std::size_t>({static_cast<std::size_t>(std::max(a.dwSubsetCount, 0)),
                               static_cast<std::size_t>(subsetRowCells(state, tuplePanelDrawn(a))),
                               a.possibleSubsetRect.size(), a.selectedSubsetMarks.size()});
    for (std::size_t j = 0; j < cells; ++j) {
        if (hitsInclusive(a.possibleSubsetRect[j], x, y)) {
            a.selectedSubsetMarks[j] = 1;
            break;
        }
    }
    window.sendCommand(CM_REDRAW_SUBSET);
    return true;
}

void pressOk(platform::Window& window, WorkbenchState& state) {
    // A refused subset keeps this view and only repaints the reserve.
    if (!applySelectedSubset(window, state)) {
        window.sendCommand(CM_REDRAW_RESERVE);
        return;
    }
    state.flags.dwButtonsAreaDirty = 1;
    state.flags.dwLostDataLevelChanged = 0;
    window.sendCommand(CM_PROCESS_NEXT); // enters the results view once the run completes
}

void pressCancel(platform::Window& window, WorkbenchState& state) {
    emptyCurrentSubset(state.subsets);
    state.flags.dwSeriesLengthChanged = 0;
    state.flags.dwNoiseLevelChanged = 0;
    state.flags.dwLostDataLevelChanged = 0;
    window.sendCommand(CM_PROCESS_NEXT); // enters the results view once the run completes
}

void pressAccept(platform::Window& window, SubsetArrays& a) {
    a.dwMarkCurrentSubset = 1;
    // The reserve count comes back from the append, and the new last row becomes the chosen one.
    a.dwReserveCount =
        addSelectedSubsetToReserve(a.selectedSubset, a.dwSubsetCount, a.selectedSubsetArraySize, a.selectedSubsetArray,
                                   a.dwReserveCount, static_cast<std::int32_t>(a.dwReserveCapacity));
    a.dwChosenReserved = a.dwReserveCount;
    window.sendCommand(CM_REDRAW_RESERVE);
}

void actOnButton(platform::Window& window, WorkbenchState& state, int button) {
    SubsetArrays& a = state.subsets;
    switch (button) {
    case DeleteAllButton:
        emptyCurrentSubset(a);
        window.sendCommand(CM_REDRAW_SUBSET);
        break;
    case DeleteButton:
        deleteMarkedEntries(a);
        window.sendCommand(CM_REDRAW_SUBSET);
        break;
    case CancelButton: pressCancel(window, state); break;
    case OkButton: pressOk(window, state); break;
    case AcceptButton: pressAccept(window, a); break;
    case ClearAllButton:
        // Only the count is reset; the stored rows are left in the arrays.
        a.dwMarkCurrentSubset = 1;
        a.dwReserveCount = 0;
        window.sendCommand(CM_REDRAW_RESERVE);
        break;
    default: break;
    }
}

bool pressPanelButton(platform::Window& window, WorkbenchState& state, int x, int y) {
    const SubsetArrays& a = state.subsets;
    const int buttons = std::min(a.dwButtonsDrawn, static_cast<int>(a.ButtonsWhileSelectedSubsetRect.size()));
    for (int k = 0; k < buttons; ++k) {
        if (!hitsInclusive(a.ButtonsWhileSelectedSubsetRect[static_cast<std::size_t>(k)], x, y)) continue;
        actOnButton(window, state, k);
        return true;
    }
    return false;
}

// Reserve rows exist only where the tuple panel was drawn last.
bool pressReserveRow(platform::Window& window, SubsetArrays& a, int x, int y) {
    if (!tuplePanelDrawn(a)) return false;
    // Each reserve row's cell at index S, one past the subset capacity, is its selection target; a
    // row stored with no more than S rectangles cannot be hit.
    const auto S = static_cast<std::size_t>(a.dwSubsetCapacity);
    const std::size_t rows = std::min<std::size_t>(static_cast<std::size_t>(std::max(a.dwReserveCount, 0)),
                                                   a.possibleSubsetArrayRect.size());
    for (std::size_t i = 0; i < rows; ++i) {
        const std::vector<platform::Rect>& row = a.possibleSubsetArrayRect[i];
        if (row.size() <= S || !hitsInclusive(row[S], x, y)) continue;
        // The chosen row is stored one-based, so the first row gives 1.
        a.dwChosenReserved = static_cast<std::int32_t>(i + 1);
        window.sendCommand(CM_REDRAW_RESERVE);
        return true;
    }
    return false;
}

} // namespace

bool pressSubsetSelection(platform::Window& window, WorkbenchState& state, int x, int y) {
    // Nothing is hit before the arrays exist or when the last paint drew no panel, as when the
    // layout left no room.
    if (!state.subsets.exist() || state.subsets.dwButtonsDrawn <= 0) return false;
    return pressCandidate(window, state, x, y) || pressSubsetRow(window, state, x, y) ||
           pressPanelButton(window, state, x, y) || pressReserveRow(window, state.subsets, x, y);
}

void deleteMarkedEntries(SubsetArrays& subsets) {
    const auto held =
        static_cast<std::int32_t>(std::min(subsets.selectedSubset.size(), subsets.selectedSubsetMarks.size()));
    // The clamp keeps a negative or oversized count from indexing past either array.
    subsets.dwSubsetCount = std::clamp(subsets.dwSubsetCount, 0, held);
    // Walking from the end means each shift moves only entries already checked, so no mark is
    // skipped: with A, B, C held and A and C marked, C goes, then A, leaving B.
    for (std::int32_t j = subsets.dwSubsetCount - 1; j >= 0; --j) {
        if (subsets.selectedSubsetMarks[j] == 0) continue;
        for (std::int32_t k = j; k + 1 < subsets.dwSubsetCount; ++k) {
            subsets.selectedSubset[k] = subsets.selectedSubset[k + 1];
            subsets.selectedSubsetMarks[k] = subsets.selectedSubsetMarks[k + 1];
        }
        --subsets.dwSubsetCount;
        subsets.selectedSubset[subsets.dwSubsetCount] = 0;
        subsets.selectedSubsetMarks[subsets.dwSubsetCount] = 0;
    }
}

} // namespace halvern
