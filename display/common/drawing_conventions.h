#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/api/canvas.h"
#include "platform/api/color.h"
#include "platform/api/geometry.h"
#include "platform/api/region.h"
#include "platform/api/text_metrics.h"

namespace halvern {

// Colours shared by the push button, the etalon grid, the value selector and
// the parameter editor.
inline constexpr platform::Color kButtonDarkEdge = platform::rgb(125, 125, 125);
inline constexpr platform::Color kButtonSecondShadow = platform::rgb(165, 170, 165);
inline constexpr platform::Color kPaleGround = platform::rgb(235, 240, 225);
inline constexpr platform::Color kSelectionGrey = platform::rgb(163, 163, 163);
inline constexpr platform::Color kUnselectedFrame = platform::rgb(127, 127, 127);
inline constexpr platform::Color kSelectedWave = platform::rgb(0, 0, 255);
inline constexpr platform::Color kUnselectedWave = platform::rgb(0, 0, 127);

// Sample plot geometry: sample i of n across w pixels from left, and the value
// v of amplitude a over h pixels from top (+a at the top, -a at the bottom).
// Products come before the truncating division, in 64 bits so that no product
// overflows; callers make sure n >= 2 and a >= 1.
constexpr int plotX(int left, long long i, long long w, long long n) {
    return static_cast<int>(left + (i * w) / (n - 1));
}
constexpr int plotY(int top, long long h, long long v, long long a) {
    return static_cast<int>(top + h - ((v + a) * h) / (2 * a));
}

// The margins of the views drawn over the graph area (the parameter editor,
// the subset-selection panels): a 170th of its width and a 131st of its
// height, both counted with its edges included.
struct Margins {
    int mx = 0;
    int my = 0;
};
constexpr Margins graphAreaMargins(const platform::Rect& graphArea) {
    return Margins{(graphArea.right - graphArea.left + 1) / 170, (graphArea.bottom - graphArea.top + 1) / 131};
}

// The line pitch of a font: its height and external leading, less one.
constexpr int linePitch(const platform::TextMetrics& m) { return m.tmHeight + m.tmExternalLeading - 1; }

// The closed outline (x, y) -> (x, y + h) -> (x + w, y + h) -> (x + w, y) -> (x, y)
// in the current pen: it covers the columns x..x+w and the rows y..y+h.
void drawOutline(platform::Canvas& canvas, int x, int y, int w, int h);

// The rectangle call over a rectangle whose right and bottom edges belong to
// it: border in the current pen, inside in the current brush.
void drawFilledRect(platform::Canvas& canvas, const platform::Rect& edgesIncluded);

// Black pixels at x1, x1 + 2, ... while below x2, on row y.
void drawDottedLine(platform::Canvas& canvas, int x1, int x2, int y);

// Where a text starts that is centred in width pixels from left.
int centredTextX(const platform::Canvas& canvas, int left, int width, std::string_view text);

// printf-style formatting into a string of whatever length the text needs.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Selects a pen for the lifetime of the scope and puts the previous one back.
class PenScope {
public:
    PenScope(platform::Canvas& canvas, platform::Color color)
        : canvas_(canvas), previous_(canvas.selectPen(platform::Pen{color})) {}
    ~PenScope() { canvas_.selectPen(previous_); }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    platform::Canvas& canvas_;
    platform::Pen previous_;
};

// Selects a solid brush for the lifetime of the scope.
class BrushScope {
public:
    BrushScope(platform::Canvas& canvas, platform::Color color)
        : canvas_(canvas), previous_(canvas.selectBrush(platform::Brush::solid(color))) {}
    ~BrushScope() { canvas_.selectBrush(previous_); }
    BrushScope(const BrushScope&) = delete;
    BrushScope& operator=(const BrushScope&) = delete;

private:
    platform::Canvas& canvas_;
    platform::Brush previous_;
};

// Narrows the clip to an area for the lifetime of the scope: drawing stays
// inside both the clip in force and the area, and the clip in force comes
// back afterwards. A view drawn inside one cannot spill over its neighbours.
class ClipScope {
public:
    ClipScope(platform::Canvas& canvas, const platform::Rect& area) : canvas_(canvas), previous_(canvas.clipRegion()) {
        canvas_.setClipRegion(previous_ ? previous_->intersected(area) : platform::Region(area));
    }
    ~ClipScope() { canvas_.setClipRegion(previous_); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    platform::Canvas& canvas_;
    std::optional<platform::Region> previous_;
};

// Draws text transparently for the lifetime of the scope, then opaque again.
class TransparentTextScope {
public:
    explicit TransparentTextScope(platform::Canvas& canvas) : canvas_(canvas) {
        canvas_.setBackgroundMode(platform::BackgroundMode::Transparent);
    }
    ~TransparentTextScope() { canvas_.setBackgroundMode(platform::BackgroundMode::Opaque); }
    TransparentTextScope(const TransparentTextScope&) = delete;
    TransparentTextScope& operator=(const TransparentTextScope&) = delete;

private:
    platform::Canvas& canvas_;
};

} // namespace halvern
