/*
 * Works out the subset-selection panel's geometry from the graph area and alphabet size, chooses
 * between the tuple panel and the plain one by processing mode, caps a subset row's cells, and
 * insets a cell to the box its icon takes.
 */
#include <algorithm>

#include "display/common/drawing_conventions.h"
#include "display/subset_selection/subset_selection_view.h"
#include "state/codes.h"

namespace halvern {

SubsetPanelGeometry subsetPanelGeometry(const platform::Rect& graphArea, std::uint16_t alphabetSize) {
    SubsetPanelGeometry g;
    const int height = graphArea.bottom - graphArea.top + 1;
    const Margins margins = graphAreaMargins(graphArea);
    g.mx = margins.mx;
    g.my = margins.my;
    g.xl = graphArea.left + g.mx;
    g.xr = graphArea.right - g.mx;
    g.innerWidth = g.xr - g.xl + 1;
    g.blockTop = graphArea.top + g.my;
    // Each block takes a quarter of the height left after three vertical margins.
    g.blockHeight = (height - 3 * g.my) / 4;
    // Ten cells to a row, an empty alphabet counting as one: 25 letters give (25-1)/10+1 = 3 rows.
    g.rows = (std::max<int>(alphabetSize, 1) - 1) / 10 + 1;
    // Ten cells share the inner width with eleven gaps.
    g.cw = (g.innerWidth - 11 * g.mx) / 10;
    g.ch = (g.blockHeight - (g.rows + 1) * g.my) / g.rows;
    return g;
}

bool showsTuplePanel(const WorkbenchState& state) { return state.codes.wProcessingMode == kModeTupleRecognition; }

int subsetRowCells(const WorkbenchState& state, bool tuplePanel) {
    constexpr int kRowCells = static_cast<int>(SubsetArrays::kSubsetCapacity);
    if (tuplePanel) return kRowCells;
    const SeriesHeader* series = state.records.lpSeriesHeader.get();
    if (series == nullptr) return 0;
    // Without a tuple panel the series' pulse count sets the cells, never above the capacity; no
    // series record gives none.
    return std::min<int>(series->wMaxPulses, kRowCells);
}

platform::Rect iconBoxOf(const platform::Rect& cell, const SubsetPanelGeometry& g, int lineHeight) {
    // The icon leaves a line and two vertical margins below it, presumably for its caption.
    return platform::Rect{cell.left + g.mx, cell.top, cell.right - 2 * g.mx, cell.bottom - 2 * g.my - lineHeight};
}

} // namespace halvern
