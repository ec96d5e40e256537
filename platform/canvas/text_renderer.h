#pragma once

#include <string_view>

#include "platform/api/color.h"
#include "platform/api/drawing_state.h"
#include "platform/api/geometry.h"
#include "platform/api/region.h"
#include "platform/api/surface.h"
#include "platform/api/text_metrics.h"

namespace halvern::platform {

TextMetrics fontMetrics(const Font& font);

// Width of the text in the font and the font's cell height.
Size measureText(const Font& font, std::string_view text);

// Paints the glyphs of the text (no box) with the cell's top-left corner at
// (x, y), every glyph pixel exactly `color`, inside the clip.
void drawGlyphs(Surface& surface, const Region& clip, const Font& font, Color color, int x, int y,
                std::string_view text);

} // namespace halvern::platform
