#pragma once

#include <optional>

#include "platform/api/canvas.h"

namespace halvern::platform {

// The pixel-exact canvas: our own integer rasteriser for lines, rectangles,
// ellipses, pixels and blits on a Surface, and Qt (unantialiased) for text.
// The surface must outlive the canvas. A host clip given at construction (a
// paint's update region) bounds every drawing; the clip that setClipRegion
// sets works inside it and cannot widen it.
class RasterCanvas : public Canvas {
public:
    explicit RasterCanvas(Surface& surface, std::optional<Region> hostClip = std::nullopt);

    Pen selectPen(const Pen& pen) override;
    Brush selectBrush(const Brush& brush) override;
    Font selectFont(const Font& font) override;
    Color setTextColor(Color c) override;
    Color setBackgroundColor(Color c) override;
    BackgroundMode setBackgroundMode(BackgroundMode mode) override;
    const DrawingState& state() const override { return state_; }
    void setState(const DrawingState& state) override { state_ = state; }

    void setClipRegion(const std::optional<Region>& clip) override { clip_ = clip; }
    const std::optional<Region>& clipRegion() const override { return clip_; }

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void fillRect(const Rect& r, Color c) override;

    void setPixel(int x, int y, Color c) override;
    std::optional<Color> getPixel(int x, int y) const override;

    void textOut(int x, int y, std::string_view text) override;
    Size textExtent(std::string_view text) const override;
    TextMetrics textMetrics() const override;

    void blit(int x, int y, int w, int h, const Surface& src, int sx, int sy) override;

    const Surface& surface() const override { return surface_; }

private:
    bool isVisible(int x, int y) const;
    void plot(int x, int y, Color c);
    // The area that drawing may touch: the surface cut to both clips' bounds.
    Rect visibleBounds() const;
    // Both clips as one region, inside the surface.
    Region visibleRegion() const;

    Surface& surface_;
    std::optional<Region> hostClip_;
    std::optional<Region> clip_;
    DrawingState state_;
};

} // namespace halvern::platform
