/*
 * Turns repaint requests into invalidated rectangles taken from the stored layout, leaving the
 * drawing to the next paint. Dirty and changed flags let callers mark areas for later repainting;
 * the helpers invalidate those areas and clear the flags, so each marked area is invalidated once
 * per marking. The erase argument passed through decides whether the background is cleared before
 * painting.
 */
#include "shell/commands/repaint_commands.h"

#include "shell/window/window_layout.h"
#include "state/codes.h"

namespace halvern {
namespace {

// An alphabet cell enlarged by 1 pixel to the left and top and by 3 to the
// right and bottom; numbers outside the alphabet have no cell.
void invalidateCell(platform::Window& window, const Layout& layout, std::uint32_t etalon) {
    // Etalon numbers are 1-based: etalon 3 uses cell index 2, and 0 or a number past the cell
    // table is skipped silently.
    if (etalon < 1 || etalon > layout.etalonCellRect.size()) return;
    const platform::Rect& c = layout.etalonCellRect[etalon - 1];
    window.invalidateRect({c.left - 1, c.top - 1, c.right + 3, c.bottom + 3}, true);
}

void invalidateDirtyButtonsArea(platform::Window& window, WorkbenchState& state) {
    if (!state.flags.dwButtonsAreaDirty) return;
    window.invalidateRect(grownBy1(state.layout.buttonsAreaRect), true);
    // Cleared after invalidating, so later redraws skip the area until something marks it dirty
    // again.
    state.flags.dwButtonsAreaDirty = 0;
}

void invalidateIfChanged(platform::Window& window, std::uint32_t& changed, const platform::Rect& frame) {
    // Nothing is invalidated for a panel whose flag is 0; a set flag is reset to 0 once its frame
    // is queued.
    if (!changed) return;
    window.invalidateRect(frame, true);
    changed = 0;
}

} // namespace

platform::Rect grownBy1(const platform::Rect& r) { return {r.left, r.top, r.right + 1, r.bottom + 1}; }

void redrawAll(platform::Window& window) { window.invalidateAll(true); }

void redrawEtalon(platform::Window& window, const WorkbenchState& state) {
    invalidateCell(window, state.layout, state.lists.dwCurrentEtalon);
    // In detection mode the previous etalon's cell is repainted as well; other modes repaint the
    // select-all button instead.
    if (state.codes.wProcessingMode == kTaskDetection)
        invalidateCell(window, state.layout, state.lists.dwPreviousEtalon);
    else
        window.invalidateRect(state.layout.selectAllButtonRect, true);
}

void redrawAlphabet(platform::Window& window, WorkbenchState& state) {
    window.invalidateRect(viewArea(state.layout), true);
    if (state.codes.wProcessingMode != kTaskDetection) window.invalidateRect(state.layout.selectAllButtonRect, true);
    invalidateDirtyButtonsArea(window, state);
}

void redrawChangedPanels(platform::Window& window, WorkbenchState& state) {
    Flags& f = state.flags;
    invalidateIfChanged(window, f.dwSeriesLengthChanged, state.layout.seriesLengthPanelRect);
    invalidateIfChanged(window, f.dwNoiseLevelChanged, state.layout.noiseLevelPanelRect);
    invalidateIfChanged(window, f.dwLostDataLevelChanged, state.layout.lostDataLevelPanelRect);
}

void redrawResults(platform::Window& window, WorkbenchState& state) {
    // Erase is off while the more-details flag is set, so the view is drawn over its current
    // picture.
    window.invalidateRect(viewArea(state.layout), state.flags.dwTypeMoreDetails == 0);
    redrawChangedPanels(window, state);
    invalidateDirtyButtonsArea(window, state);
}

void redrawSubset(platform::Window& window, const WorkbenchState& state) {
    window.invalidateRect(state.subsets.subsetRowRect, true);
}

void redrawGraph(platform::Window& window, const WorkbenchState& state, bool erase) {
    window.invalidateRect(viewArea(state.layout), erase);
}

void redrawReserve(platform::Window& window, const WorkbenchState& state) {
    const SubsetArrays& a = state.subsets;
    // Only the rows that exist: before the arrays are made there are none.
    for (std::size_t i = 0; i < a.dwReserveCapacity && i < a.possibleSubsetArrayRect.size(); ++i) {
        const auto& row = a.possibleSubsetArrayRect[i];
        // dwSubsetCapacity picks one column in each reserve row; a row too short to have that
        // column is skipped.
        if (a.dwSubsetCapacity < row.size()) window.invalidateRect(row[a.dwSubsetCapacity], true);
    }
    // The subset row is repainted after the reserve cells, whether or not any reserve row was
    // invalidated.
    redrawSubset(window, state);
}

} // namespace halvern
