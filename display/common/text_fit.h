#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/api/canvas.h"
#include "platform/api/drawing_state.h"
#include "platform/api/geometry.h"

namespace halvern {

// The box a text's glyphs take with its corner at (x, y) in the canvas's
// font: its cell without the internal leading on top, the rows that the views'
// line pitch of tmHeight - 1 lets a line share with the one above it.
platform::Rect glyphBox(const platform::Canvas& canvas, int x, int y, std::string_view text);

// The free columns kept between a text and its neighbours beside it.
inline constexpr int kTextClearance = 2;

// Where a view's free texts may stand: inside the bounds and off every obstacle.
struct TextRoom {
    platform::Rect bounds{-1000000, -1000000, 1000000, 1000000};
    std::vector<platform::Rect> obstacles;

    bool admits(const platform::Rect& box) const;
};

// The font with its face and weight at a cell height of `height` pixels.
platform::Font fontOfHeight(const platform::Font& font, int height);

// The largest height from `largest` down to 2 at which fits holds on a
// measuring canvas with the font of that height selected, so that no paint
// sees the trial fonts; 1 when no height does.
int largestFittingHeight(int largest, const std::function<platform::Font(int)>& fontOf,
                         const std::function<bool(const platform::Canvas&)>& fits);

// What a smaller font keeps where the canvas's font puts it: the text's
// corner, or the top of its glyphs (for a text that must stay clear of a
// line just above them).
enum class FitAnchor { Corner, GlyphTop };

// Draws the text with its corner at (x, y) in the canvas's font when its
// glyph box fits the room; otherwise in the largest smaller font of the same
// face whose box does, anchored as asked. The canvas's font stays selected
// afterwards. Returns the box drawn.
platform::Rect drawFittedText(platform::Canvas& canvas, int x, int y, std::string_view text, const TextRoom& room,
                              FitAnchor anchor = FitAnchor::Corner);

} // namespace halvern
