#pragma once

#include <cstdint>

#include "platform/api/canvas.h"
#include "platform/api/geometry.h"
#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// The geometry that both subset-selection panels share, from the graph area:
// margins, the candidate block and the size of one candidate or row cell.
struct SubsetPanelGeometry {
    int mx = 0;          // horizontal margin
    int my = 0;          // vertical margin
    int xl = 0;          // inner left
    int xr = 0;          // inner right
    int innerWidth = 0;  // IW
    int blockTop = 0;    // ct
    int blockHeight = 0; // CH
    int rows = 0;        // candidate rows of 10
    int cw = 0;          // cell width
    int ch = 0;          // cell height
};

SubsetPanelGeometry subsetPanelGeometry(const platform::Rect& graphArea, std::uint16_t alphabetSize);

// Cells of the current-subset row: 10 in the tuple panel, else the series
// record's largest pulse count up to 10 (none without a series record).
// Entries past the last cell are neither drawn nor pressed.
int subsetRowCells(const WorkbenchState& state, bool tuplePanel);

// Whether the tuple panel is the one the view shows: in processing mode 40.
bool showsTuplePanel(const WorkbenchState& state);

// The box an etalon icon gets inside a candidate or row cell.
platform::Rect iconBoxOf(const platform::Rect& cell, const SubsetPanelGeometry& g, int lineHeight);

// The two drawings of the subset-selection view: the plain panel (candidates,
// current subset, four buttons) and, for tuple recognition, the tuple panel
// with two more buttons and the reserve of stored subsets. Each stores the
// rectangles its presses are tested against. Neither draws without the
// subset arrays, and a button block that cannot be made is reported and
// ends the drawing.
void drawSubsetSelection(platform::Window& window, platform::Canvas& canvas, WorkbenchState& state);
void drawTuplesSubsetSelection(platform::Window& window, platform::Canvas& canvas, WorkbenchState& state);

} // namespace halvern
