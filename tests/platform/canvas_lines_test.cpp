#include <gtest/gtest.h>

#include "platform/canvas/raster_canvas.h"
#include "tests/platform/reference_line.h"

namespace halvern::platform {
namespace {

using testing::PixelSet;
using testing::pixelsOtherThan;
using testing::referenceLine;

PixelSet visiblePart(const PixelSet& pixels, const Surface& s) {
    PixelSet out;
    for (auto [x, y] : pixels)
        if (s.contains(x, y)) out.insert({x, y});
    return out;
}

// Every direction from one centre: the eight octants, the diagonals between
// them and both axis directions, each drawn alone on a fresh surface.
TEST(CanvasLines, EveryDirectionMatchesTheReferenceAndLeavesOutTheEnd) {
    constexpr int c = 20;
    for (int dx = -15; dx <= 15; ++dx) {
        for (int dy = -15; dy <= 15; ++dy) {
            if (dx == 0 && dy == 0) continue;
            Surface s(41, 41);
            RasterCanvas canvas(s);
            canvas.moveTo(c, c);
            canvas.lineTo(c + dx, c + dy);
            SCOPED_TRACE(::testing::Message() << "to (" << dx << ", " << dy << ")");
            EXPECT_EQ(pixelsOtherThan(s, kWhite), referenceLine(c, c, c + dx, c + dy));
            EXPECT_EQ(s.pixel(c + dx, c + dy), kWhite);
            EXPECT_EQ(canvas.state().position, (Point{c + dx, c + dy}));
        }
    }
}

TEST(CanvasLines, ZeroLengthLinePaintsNothing) {
    Surface s(5, 5);
    RasterCanvas canvas(s);
    canvas.moveTo(2, 2);
    canvas.lineTo(2, 2);
    EXPECT_TRUE(pixelsOtherThan(s, kWhite).empty());
}

// Lines that start or end far outside the surface paint exactly the visible
// part of the whole line.
TEST(CanvasLines, LinesRunningOutsideTheSurfaceMatchTheirVisiblePart) {
    struct Case {
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {-50000, 7, 50000, 12}, {60, -40000, 2, 40000}, {-30, -30, 70, 70},
        {25, 5, -100, 9},       {-7, 33, 44, -20},      {3, 100, 3, -100},
    };
    for (const Case& k : cases) {
        Surface s(50, 30);
        RasterCanvas canvas(s);
        canvas.moveTo(k.x0, k.y0);
        canvas.lineTo(k.x1, k.y1);
        SCOPED_TRACE(::testing::Message() << k.x0 << "," << k.y0 << " -> " << k.x1 << "," << k.y1);
        EXPECT_EQ(pixelsOtherThan(s, kWhite), visiblePart(referenceLine(k.x0, k.y0, k.x1, k.y1), s));
    }
}

// The closed outline (x, y) -> (x, y + h) -> (x + w, y + h) -> (x + w, y) -> (x, y)
// covers the ring from x to x + w and from y to y + h, each pixel once.
TEST(CanvasLines, ClosedOutlineCoversItsWholeRing) {
    Surface s(20, 20);
    RasterCanvas canvas(s);
    canvas.selectPen(Pen{rgb(163, 163, 163)});
    const int x = 3, y = 4, w = 9, h = 6;
    canvas.moveTo(x, y);
    canvas.lineTo(x, y + h);
    canvas.lineTo(x + w, y + h);
    canvas.lineTo(x + w, y);
    canvas.lineTo(x, y);
    PixelSet ring;
    for (int i = x; i <= x + w; ++i) ring.insert({i, y}), ring.insert({i, y + h});
    for (int j = y; j <= y + h; ++j) ring.insert({x, j}), ring.insert({x + w, j});
    EXPECT_EQ(testing::pixelsOfColor(s, rgb(163, 163, 163)), ring);
    EXPECT_EQ(pixelsOtherThan(s, kWhite), ring);
}

TEST(CanvasLines, ClipKeepsOnlyTheClippedPartOfALine) {
    Surface s(30, 30);
    RasterCanvas canvas(s);
    Region clip;
    clip.add(Rect{0, 0, 10, 30});
    clip.add(Rect{20, 5, 30, 12});
    canvas.setClipRegion(clip);
    canvas.moveTo(0, 3);
    canvas.lineTo(29, 17);
    PixelSet expected;
    for (auto [x, y] : referenceLine(0, 3, 29, 17))
        if (clip.contains(x, y)) expected.insert({x, y});
    EXPECT_EQ(pixelsOtherThan(s, kWhite), expected);
}

} // namespace
} // namespace halvern::platform
