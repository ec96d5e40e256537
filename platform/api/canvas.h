#pragma once

#include <optional>
#include <string_view>

#include "platform/api/color.h"
#include "platform/api/drawing_state.h"
#include "platform/api/geometry.h"
#include "platform/api/region.h"
#include "platform/api/surface.h"
#include "platform/api/text_metrics.h"

namespace halvern::platform {

// A drawing context on one Surface. Every call draws through the clip (the
// surface itself, cut down to what the host allows, such as a paint's update
// region, and further to a clip rectangle or region when one is set) and with
// the current drawing state. Selecting a pen, brush, font, colour or mode
// returns the one it replaces, so a caller can put it back.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Drawing state.
    virtual Pen selectPen(const Pen& pen) = 0;
    virtual Brush selectBrush(const Brush& brush) = 0;
    virtual Font selectFont(const Font& font) = 0;
    virtual Color setTextColor(Color c) = 0;
    virtual Color setBackgroundColor(Color c) = 0;
    virtual BackgroundMode setBackgroundMode(BackgroundMode mode) = 0;
    virtual const DrawingState& state() const = 0;
    virtual void setState(const DrawingState& state) = 0;
    Color backgroundColor() const { return state().backgroundColor; }

    // Clipping inside what the host allows: nullopt sets no further limit.
    virtual void setClipRegion(const std::optional<Region>& clip) = 0;
    void setClipRect(const Rect& r) { setClipRegion(Region(r)); }
    virtual const std::optional<Region>& clipRegion() const = 0;

    // Lines: moveTo sets the current position; lineTo draws from it to (x, y)
    // in the pen, without painting (x, y), and leaves the position there.
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;

    // Shapes over the box (l, t, r, b), covering l..r-1 by t..b-1: the border
    // in the pen, the inside in the brush (nothing for the hollow brush).
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    // Fills r with a colour, no border.
    virtual void fillRect(const Rect& r, Color c) = 0;

    // Single pixels. getPixel gives nothing outside the surface or the clip.
    virtual void setPixel(int x, int y, Color c) = 0;
    virtual std::optional<Color> getPixel(int x, int y) const = 0;

    // Text, UTF-8, in the selected font with its top-left corner at (x, y).
    // In the opaque mode the text's box is first painted in the background colour.
    virtual void textOut(int x, int y, std::string_view text) = 0;
    virtual Size textExtent(std::string_view text) const = 0;
    virtual TextMetrics textMetrics() const = 0;

    // Plain copy of w by h pixels from (sx, sy) of src to (x, y) of this canvas.
    virtual void blit(int x, int y, int w, int h, const Surface& src, int sx, int sy) = 0;

    // The surface this canvas draws on (a memory bitmap's, or the window's).
    virtual const Surface& surface() const = 0;
};

} // namespace halvern::platform
