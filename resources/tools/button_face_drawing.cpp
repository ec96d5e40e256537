/*
 * Draws a bitmap button face onto a Surface through a RasterCanvas and turns a surface into rows
 * of hexadecimal palette digits. The generator tool calls drawButtonFace and passes its result to
 * paletteRows for each face.
 */
#include "resources/tools/button_face_drawing.h"

#include <stdexcept>

#include "platform/canvas/raster_canvas.h"
#include "resources/button_faces.h"

namespace halvern::resources {

using platform::Color;
using platform::rgb;

namespace {

// A fresh pen of the given colour is selected on every call. lineTo stops short of its end point,
// which is why callers pass w + 1 and h + 1.
void segment(platform::Canvas& canvas, Color colour, int x0, int y0, int x1, int y1) {
    canvas.selectPen(platform::Pen{colour});
    canvas.moveTo(x0, y0);
    canvas.lineTo(x1, y1);
}

// The button covers (0, 0) to (w, h) inclusive; segments leave out their end points.
void drawFrame(platform::Canvas& canvas, int w, int h) {
    canvas.selectBrush(platform::Brush::solid(rgb(235, 240, 225)));
    // The right and bottom arguments are one past the last pixel, so the fill covers the whole
    // bitmap from (0, 0) to (w, h).
    canvas.rectangle(0, 0, w + 1, h + 1);
    const Color grey = rgb(125, 125, 125);
    segment(canvas, grey, 0, 0, w + 1, 0);
    segment(canvas, grey, 0, 0, 0, h + 1);
    // The dark right and bottom edges sit one pixel in, at w - 1 and h - 1. The second shadow sits
    // two pixels in, and the white highlight runs along row 1 and column 1.
    segment(canvas, grey, w - 1, 1, w - 1, h);
    segment(canvas, grey, 1, h - 1, w, h - 1);
    const Color secondShadow = rgb(165, 170, 165);
    segment(canvas, secondShadow, w - 2, 2, w - 2, h - 1);
    segment(canvas, secondShadow, 2, h - 2, w - 1, h - 2);
    segment(canvas, platform::kWhite, 1, 1, w - 1, 1);
    segment(canvas, platform::kWhite, 1, 1, 1, h - 1);
}

// The digit is the palette index written in hexadecimal: index 10 gives 'a'. If a colour appears
// more than once in the palette, the first matching entry decides.
char digitOf(Color c) {
    for (std::size_t i = 0; i < kButtonPalette.size(); ++i)
        if (kButtonPalette[i] == c) return "0123456789abcdef"[i];
    throw std::invalid_argument("a button face holds a colour outside its palette");
}

} // namespace

platform::Surface drawButtonFace(std::string_view caption) {
    platform::Surface surface(kButtonWidth, kButtonHeight);
    platform::RasterCanvas canvas(surface);
    // w and h are the last pixel coordinates, not the sizes.
    const int w = kButtonWidth - 1;
    const int h = kButtonHeight - 1;
    drawFrame(canvas, w, h);
    // The caption is centred both ways in the whole bitmap, in the stock font.
    canvas.setBackgroundMode(platform::BackgroundMode::Transparent);
    const platform::Size extent = canvas.textExtent(caption);
    // textExtent gives the caption's size in the current font, so the offset is half the space
    // left over on each axis.
    canvas.textOut((w - extent.cx) / 2, (kButtonHeight - extent.cy) / 2, caption);
    return surface;
}

// One string per pixel row, top to bottom, each as long as the surface is wide. A pixel whose
// colour is not in the palette makes digitOf throw.
std::vector<std::string> paletteRows(const platform::Surface& surface) {
    std::vector<std::string> rows;
    for (int y = 0; y < surface.height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.width(); ++x) row += digitOf(surface.pixel(x, y));
        rows.push_back(row);
    }
    return rows;
}

} // namespace halvern::resources
