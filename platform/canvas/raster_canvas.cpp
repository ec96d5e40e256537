/*
 * Draws on a borrowed Surface with integer rasterisers, and every pixel write goes through plot,
 * which checks the surface, the host clip and the canvas clip. Shapes first cut their loops to
 * visibleBounds, the bounding box of both clips, and plot then drops pixels that fall between a
 * region's rectangles. Text is measured and drawn by the text renderer against visibleRegion. Each
 * select or set method swaps one field of the drawing state and returns the old value.
 */
#include "platform/canvas/raster_canvas.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/canvas/ellipse_raster.h"
#include "platform/canvas/line_raster.h"
#include "platform/canvas/text_renderer.h"

namespace halvern::platform {
namespace {

// A box with its corners in either order, as (l, t, r, b) with l <= r, t <= b.
Rect normalized(int left, int top, int right, int bottom) {
    // Example: (10, 5, 2, 8) becomes (2, 5, 10, 8).
    return Rect{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// The box of w by h pixels at (x, y), its far edges held inside int.
Rect boxAt(int x, int y, long long w, long long h) {
    // x + w is summed in long long and clamped, so x near INT_MAX with a large width gives a right
    // edge of INT_MAX instead of wrapping.
    const auto edge = [](long long v) {
        return static_cast<int>(
            std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    return Rect{x, y, edge(x + w), edge(y + h)};
}

} // namespace

RasterCanvas::RasterCanvas(Surface& surface, std::optional<Region> hostClip)
    : surface_(surface), hostClip_(std::move(hostClip)) {}

Pen RasterCanvas::selectPen(const Pen& pen) { return std::exchange(state_.pen, pen); }
Brush RasterCanvas::selectBrush(const Brush& brush) { return std::exchange(state_.brush, brush); }
Font RasterCanvas::selectFont(const Font& font) { return std::exchange(state_.font, font); }
Color RasterCanvas::setTextColor(Color c) { return std::exchange(state_.textColor, c); }
Color RasterCanvas::setBackgroundColor(Color c) { return std::exchange(state_.backgroundColor, c); }
BackgroundMode RasterCanvas::setBackgroundMode(BackgroundMode mode) {
    return std::exchange(state_.backgroundMode, mode);
}

bool RasterCanvas::isVisible(int x, int y) const {
    // Each clip is tested per pixel because visibleBounds is only a bounding box and a region may
    // leave gaps inside it.
    return surface_.contains(x, y) && (!hostClip_ || hostClip_->contains(x, y)) && (!clip_ || clip_->contains(x, y));
}

void RasterCanvas::plot(int x, int y, Color c) {
    if (isVisible(x, y)) surface_.setPixel(x, y, c);
}

Rect RasterCanvas::visibleBounds() const {
    Rect r{0, 0, surface_.width(), surface_.height()};
    if (hostClip_) r = intersect(r, hostClip_->bounds());
    if (clip_) r = intersect(r, clip_->bounds());
    return r;
}

Region RasterCanvas::visibleRegion() const {
    Region r(Rect{0, 0, surface_.width(), surface_.height()});
    // Region intersection keeps only the overlap, so the canvas clip can narrow the host clip but
    // never widen it.
    if (hostClip_) r = r.intersected(*hostClip_);
    if (clip_) r = r.intersected(*clip_);
    return r;
}

void RasterCanvas::moveTo(int x, int y) { state_.position = Point{x, y}; }

void RasterCanvas::lineTo(int x, int y) {
    const Color c = state_.pen.color;
    // The line skips its end point; the position moves there afterwards, so the next lineTo starts
    // where this one stopped.
    rasterizeLine(state_.position.x, state_.position.y, x, y, visibleBounds(),
                  [&](int px, int py) { plot(px, py, c); });
    state_.position = Point{x, y};
}

void RasterCanvas::rectangle(int left, int top, int right, int bottom) {
    const Rect box = normalized(left, top, right, bottom);
    if (box.isEmpty()) return;
    const Rect area = intersect(box, visibleBounds());
    const Color pen = state_.pen.color;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            // Border tests use the whole box, not the clipped area, so clipping never turns an
            // inner pixel into border. Example: box (0, 0, 4, 3) has border columns 0 and 3 and
            // rows 0 and 2, and only (1, 1) and (2, 1) take the brush.
            const bool border = x == box.left || x == box.right - 1 || y == box.top || y == box.bottom - 1;
            if (border)
                plot(x, y, pen);
            else if (!state_.brush.hollow)
                plot(x, y, state_.brush.color);
        }
    }
}

// A pixel of the ellipse is on its border when one of its four neighbours lies
// outside the ellipse; the border is in the pen, the rest in the brush.
void RasterCanvas::ellipse(int left, int top, int right, int bottom) {
    const Rect box = normalized(left, top, right, bottom);
    // A box of zero width or height gives an empty area, so nothing is drawn.
    const Rect area = intersect(box, visibleBounds());
    const auto inside = [&](std::optional<Span> s, int x) { return s && x >= s->first && x <= s->last; };
    for (int y = area.top; y < area.bottom; ++y) {
        const auto row = ellipseRowSpan(box.left, box.top, box.right, box.bottom, y);
        if (!row) continue;
        // Outside the box these calls return nothing, which makes every pixel of the first and
        // last rows border.
        const auto above = ellipseRowSpan(box.left, box.top, box.right, box.bottom, y - 1);
        const auto below = ellipseRowSpan(box.left, box.top, box.right, box.bottom, y + 1);
        const int first = std::max(row->first, area.left);
        const int last = std::min(row->last, area.right - 1);
        for (int x = first; x <= last; ++x) {
            // A column that either neighbouring row lacks is border, so the steep sides of the
            // curve get an unbroken outline.
            const bool border = x == row->first || x == row->last || !inside(above, x) || !inside(below, x);
            if (border)
                plot(x, y, state_.pen.color);
            else if (!state_.brush.hollow)
                plot(x, y, state_.brush.color);
        }
    }
}

void RasterCanvas::fillRect(const Rect& r, Color c) {
    const Rect area = intersect(r, visibleBounds());
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) plot(x, y, c);
}

void RasterCanvas::setPixel(int x, int y, Color c) { plot(x, y, c); }

std::optional<Color> RasterCanvas::getPixel(int x, int y) const {
    // Pixels outside the surface or either clip read as nothing.
    if (!isVisible(x, y)) return std::nullopt;
    return surface_.pixel(x, y);
}

void RasterCanvas::textOut(int x, int y, std::string_view text) {
    if (state_.backgroundMode == BackgroundMode::Opaque) {
        const Size extent = measureText(state_.font, text);
        // The opaque background is filled over the measured extent before the glyphs are drawn,
        // and it is clipped like any other drawing.
        fillRect(boxAt(x, y, extent.cx, extent.cy), state_.backgroundColor);
    }
    drawGlyphs(surface_, visibleRegion(), state_.font, state_.textColor, x, y, text);
}

Size RasterCanvas::textExtent(std::string_view text) const { return measureText(state_.font, text); }

TextMetrics RasterCanvas::textMetrics() const { return fontMetrics(state_.font); }

void RasterCanvas::blit(int x, int y, int w, int h, const Surface& src, int sx, int sy) {
    if (w <= 0 || h <= 0) return;
    // Copying within one surface reads from a copy, so overlapping boxes stay plain copies.
    const Surface copy = &src == &surface_ ? src : Surface();
    const Surface& from = &src == &surface_ ? copy : src;
    // In long long, so sx - x cannot overflow.
    const long long dx = static_cast<long long>(sx) - x;
    const long long dy = static_cast<long long>(sy) - y;
    const Rect area = intersect(boxAt(x, y, w, h), visibleBounds());
    for (int py = area.top; py < area.bottom; ++py) {
        for (int px = area.left; px < area.right; ++px) {
            const long long fx = px + dx;
            const long long fy = py + dy;
            // Destination pixels whose source lies outside src are left as they are.
            if (fx < 0 || fy < 0 || fx >= from.width() || fy >= from.height()) continue;
            plot(px, py, from.pixel(static_cast<int>(fx), static_cast<int>(fy)));
        }
    }
}

} // namespace halvern::platform
