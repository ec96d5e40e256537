#pragma once

#include <cstdint>

#include "platform/api/geometry.h"
#include "platform/api/text_metrics.h"
#include "state/layout.h"

namespace halvern {

// Lays the window out from its client rectangle, as every paint does: the
// line height and character width from the paint font's metrics, the button
// column at the right (the third button's slot only in processing modes that
// show it), the graph area shrunk to whole alphabet cells, and the cells. A
// client area too small for the grid gives cells of size 0, never sizes that
// wrap around. The selector panels are placed by placeSelectorPanels.
void layOutWindow(Layout& layout, const platform::Rect& client, const platform::TextMetrics& metrics,
                  std::uint16_t processingMode, std::uint16_t etalonsNumber);

// The selector panels right of the graph area, six lines high and one line
// apart; the lost-data panel only when shown.
void placeSelectorPanels(Layout& layout, const platform::Rect& client, bool withLostDataPanel);

// The area a view owns, as a rectangle for invalidation and clipping: the
// graph area extended upward to the client's top (a heading straddles the
// graph area's top edge), with its right column and bottom row and the
// border one pixel beyond them. A view draws only inside it, and repainting
// it repaints the whole view.
platform::Rect viewArea(const Layout& layout);

// What a selector panel with this frame covers when drawn: its title
// straddles the top edge by half a line, and its outline takes in the
// frame's right column and bottom row and the pixel beyond them.
platform::Rect selectorPanelArea(const platform::Rect& frame, int lineHeight);

// Whether the last layout left room for the views: every cell holds a plot of
// at least one pixel each way.
bool viewsFit(const Layout& layout);

// Whether the processing mode shows the third button ("Select All" /
// "Unselect All"): every mode but 1, 36 and 40.
bool showsThirdButton(std::uint16_t processingMode);

} // namespace halvern
