#include "display/common/text_fit.h"

#include <algorithm>

#include "platform/canvas/raster_canvas.h"

namespace halvern {
namespace {

bool meets(const platform::Rect& a, const platform::Rect& b) { return !intersect(a, b).isEmpty(); }

bool inside(const platform::Rect& box, const platform::Rect& bounds) {
    return box.left >= bounds.left && box.top >= bounds.top && box.right <= bounds.right && box.bottom <= bounds.bottom;
}

} // namespace

platform::Rect glyphBox(const platform::Canvas& canvas, int x, int y, std::string_view text) {
    const platform::Size extent = canvas.textExtent(text);
    const int leading = std::clamp(canvas.textMetrics().tmInternalLeading, 0, extent.cy);
    return platform::Rect{x, y + leading, x + extent.cx, y + extent.cy};
}

bool TextRoom::admits(const platform::Rect& box) const {
    if (!inside(box, bounds)) return false;
    return std::none_of(obstacles.begin(), obstacles.end(), [&](const platform::Rect& o) { return meets(box, o); });
}

platform::Font fontOfHeight(const platform::Font& font, int height) {
    return platform::Font{font.face, height, font.weight};
}

int largestFittingHeight(int largest, const std::function<platform::Font(int)>& fontOf,
                         const std::function<bool(const platform::Canvas&)>& fits) {
    platform::Surface scratch(1, 1);
    platform::RasterCanvas measure(scratch);
    for (int h = largest; h > 1; --h) {
        measure.selectFont(fontOf(h));
        if (fits(measure)) return h;
    }
    return 1;
}

platform::Rect drawFittedText(platform::Canvas& canvas, int x, int y, std::string_view text, const TextRoom& room,
                              FitAnchor anchor) {
    const platform::Rect full = glyphBox(canvas, x, y, text);
    if (room.admits(full)) {
        canvas.textOut(x, y, text);
        return full;
    }
    const platform::Font font = canvas.state().font;
    const int glyphTop = full.top;
    const auto cornerY = [&](const platform::Canvas& c) {
        return anchor == FitAnchor::Corner ? y : glyphTop - c.textMetrics().tmInternalLeading;
    };
    const int height = largestFittingHeight(
        canvas.textMetrics().tmHeight - 1, [&](int h) { return fontOfHeight(font, h); },
        [&](const platform::Canvas& c) { return room.admits(glyphBox(c, x, cornerY(c), text)); });
    canvas.selectFont(fontOfHeight(font, height));
    const int top = cornerY(canvas);
    const platform::Rect box = glyphBox(canvas, x, top, text);
    canvas.textOut(x, top, text);
    canvas.selectFont(font);
    return box;
}

} // namespace halvern
