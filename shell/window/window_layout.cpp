/*
 * Computes the window's geometry from the client rectangle: the button column stacked upward from
 * the bottom-right corner, and a graph area left of it shrunk to a whole grid of cells. It also
 * places the selector panels right of the graph area and gives the rectangles used for clipping
 * and invalidation. layOutWindow must run first, because placeSelectorPanels, viewArea and
 * viewsFit read the graph area, line height and cell sizes it leaves in the layout.
 */
#include "shell/window/window_layout.h"

#include <algorithm>

#include "display/common/drawing_conventions.h"
#include "resources/button_faces.h"
#include "state/codes.h"

namespace halvern {
namespace {

using resources::kButtonHeight;
using resources::kButtonWidth;
// Vertical distance from one button's top to the top of the button above it.
constexpr int kButtonPitch = 42;
constexpr int kGap = 10;

// Rectangles are inclusive: right and bottom are the last pixel, hence the minus one.
platform::Rect buttonAt(int x, int top) {
    return platform::Rect{x, top, x + kButtonWidth - 1, top + kButtonHeight - 1};
}

void placeButtons(Layout& layout, const platform::Rect& client, std::uint16_t processingMode) {
    const int x = client.right - kGap - kButtonWidth;
    // Buttons stack upward, each one pitch above the last: Exit starts 42 pixels above the
    // client's bottom, and Next starts 84 above it.
    layout.exitButtonRect = buttonAt(x, client.bottom - kButtonPitch);
    layout.nextButtonRect = buttonAt(x, layout.exitButtonRect.top - kButtonPitch);
    int y = layout.nextButtonRect.top - kButtonPitch;
    // Bottom of the slot just above Next, kept as the buttons area's bottom whether or not the
    // third button is placed.
    const int slotBottom = y + kButtonHeight - 1;
    if (showsThirdButton(processingMode)) {
        layout.selectAllButtonRect = buttonAt(x, y);
        // Both buttons share one slot; the paint draws only one of them at a time.
        layout.unselectAllButtonRect = layout.selectAllButtonRect;
        y -= kButtonPitch;
    }
    layout.startButtonRect = buttonAt(x, y);
    y -= kButtonPitch;
    // The area's top lies one pitch above Start, so it takes in the space above Start as well.
    layout.buttonsAreaRect = platform::Rect{layout.startButtonRect.left, y, layout.startButtonRect.right, slotBottom};
}

// The side u of the grid: the smallest u >= 1 with u (u + 1) >= count.
int gridSide(int count) {
    // Example for 20 etalons: 3·4 = 12 < 20 but 4·5 = 20, so u = 4, giving 4 rows of 5 columns.
    int u = 1;
    while (u * (u + 1) < count) ++u;
    return u;
}

// A cell size that a too small area would make negative is 0.
std::uint16_t cellSize(int available, int cells) {
    // The width left after the gaps around and between the cells, shared among the cells: 500
    // available over 5 cells gives (500 − 60) / 5 = 88, while 40 available gives −4, which clamps
    // to 0.
    const int size = (available - (cells + 1) * kGap) / cells;
    return static_cast<std::uint16_t>(std::clamp(size, 0, 0xFFFF));
}

void placeGraphAndCells(Layout& layout, const platform::Rect& client, std::uint16_t etalonsNumber) {
    platform::Rect& g = layout.graphAreaRect;
    g.left = client.left + kGap;
    g.top = client.top + kGap;
    // Runs up to one gap left of the Exit button's column; the +1 is there because both ends are
    // inclusive.
    const int availableWidth = layout.exitButtonRect.left - kGap - g.left + 1;
    const int availableHeight = client.bottom - kGap - g.top + 1;
    const int rows = gridSide(etalonsNumber);
    const int columns = rows + 1;

    layout.wCellWidth = cellSize(availableWidth, columns);
    layout.wCellHeight = cellSize(availableHeight, rows);
    layout.wCellPlotWidth = static_cast<std::uint16_t>(std::max(layout.wCellWidth - kGap, 0));
    layout.wCellPlotHeight = static_cast<std::uint16_t>(std::max(layout.wCellHeight - kGap, 0));
    // The graph area shrinks to exactly the cells plus gaps, so any remainder of the division is
    // dropped from its right and bottom.
    g.right = g.left + layout.wCellWidth * columns + (columns + 1) * kGap - 1;
    g.bottom = g.top + layout.wCellHeight * rows + (rows + 1) * kGap - 1;

    int x = g.left + kGap;
    int y = g.top + kGap;
    for (std::size_t i = 0; i < layout.etalonCellRect.size(); ++i) {
        layout.etalonCellRect[i] = platform::Rect{x, y, x + layout.wCellWidth - 1, y + layout.wCellHeight - 1};
        x += layout.wCellWidth + kGap;
        // A new row starts after every fifth cell.
        if ((i + 1) % 5 == 0) {
            x = g.left + kGap;
            y += layout.wCellHeight + kGap;
        }
    }
}

} // namespace

bool showsThirdButton(std::uint16_t processingMode) {
    return processingMode != kTaskDetection && processingMode != kModeTupleDetection &&
           processingMode != kModeTupleRecognition;
}

void layOutWindow(Layout& layout, const platform::Rect& client, const platform::TextMetrics& metrics,
                  std::uint16_t processingMode, std::uint16_t etalonsNumber) {
    layout.textMetric = metrics;
    layout.dwLineHeight = linePitch(metrics);
    layout.dwCharWidth = metrics.tmAveCharWidth;
    placeButtons(layout, client, processingMode);
    placeGraphAndCells(layout, client, etalonsNumber);
}

void placeSelectorPanels(Layout& layout, const platform::Rect& client, bool withLostDataPanel) {
    const int lh = layout.dwLineHeight;
    const int left = layout.graphAreaRect.right + kGap;
    const int right = client.right - kGap;
    // Each panel is six line heights tall; the first is level with the graph area's top, and the
    // next is one line below it.
    const auto panelAt = [&](int top) { return platform::Rect{left, top, right, top + 6 * lh}; };
    layout.seriesLengthPanelRect = panelAt(layout.graphAreaRect.top);
    layout.noiseLevelPanelRect = panelAt(layout.seriesLengthPanelRect.bottom + lh);
    // Without the lost-data panel, its rectangle keeps whatever value it had before.
    if (withLostDataPanel) layout.lostDataLevelPanelRect = panelAt(layout.noiseLevelPanelRect.bottom + lh);
}

platform::Rect viewArea(const Layout& layout) {
    const platform::Rect& g = layout.graphAreaRect;
    return platform::Rect{g.left, g.top - kGap, g.right + 2, g.bottom + 2};
}

platform::Rect selectorPanelArea(const platform::Rect& frame, int lineHeight) {
    return platform::Rect{frame.left, frame.top - (lineHeight >> 1), frame.right + 2, frame.bottom + 2};
}

// A cell sized 0 by cellSize, or no wider than one gap, leaves no room for a plot.
bool viewsFit(const Layout& layout) { return layout.wCellPlotWidth > 0 && layout.wCellPlotHeight > 0; }

} // namespace halvern
