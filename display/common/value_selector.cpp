/*
 * Draws a framed selector panel: the title sits across the frame's top line, and below it each
 * option has a circle and its value on rows one and a half lines apart. Every option drawn also
 * gets its hit rectangle written. Afterwards the chosen option's circle is filled with a disc
 * whose colour shows whether that value is the one in force.
 */
#include "display/common/value_selector.h"

#include <algorithm>

#include "display/common/drawing_conventions.h"

namespace halvern {

int drawValueSelector(platform::Canvas& canvas, const platform::Rect& panel, std::span<platform::Rect> optionRects,
                      std::string_view title, std::uint32_t count, std::span<const std::uint32_t> values,
                      std::uint32_t chosenIndex, std::uint32_t valueInForce, int lineHeight) {
    const int lh = lineHeight;
    const int width = panel.right - panel.left + 1;
    drawOutline(canvas, panel.left, panel.top, width, panel.bottom - panel.top + 1);
    const int x = panel.left + 10;
    // The disc sits inside its circle by about an eighth of the line height, and by at least one
    // pixel. Example: lh 16 gives (17) / 8 = 2.
    const int inset = std::max((lh + 1) / 8, 1);
    canvas.textOut(x - 5, panel.top - (lh >> 1), title);

    // No more options are drawn than any of the three inputs provides.
    const std::size_t options = std::min<std::size_t>({count, values.size(), optionRects.size()});
    int y = panel.top + lh + (lh >> 1);
    for (std::size_t i = 0; i < options; ++i) {
        canvas.ellipse(x, y, x + lh, y + lh);
        canvas.textOut(x + 2 * lh, y, formatText(" %5d ", static_cast<std::int32_t>(values[i])));
        optionRects[i] = platform::Rect{x, y, x + width - 20, y + lh + (lh >> 1) - 1};
        y += lh + (lh >> 1);
    }
    // With no options there is nothing to index, so no disc is drawn.
    if (options == 0) return 1;

    // chosenIndex counts from 1; a value of 0 or one beyond the options drawn picks the first
    // option.
    const std::size_t chosen = chosenIndex >= 1 && chosenIndex <= options ? chosenIndex - 1 : 0;
    const platform::Rect& r = optionRects[chosen];
    BrushScope disc(canvas, values[chosen] == valueInForce ? platform::kBlack : kSelectionGrey);
    canvas.ellipse(r.left + inset, r.top + inset, r.left + lh - inset, r.top + lh - inset);
    return 1;
}

} // namespace halvern
