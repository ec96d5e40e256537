/*
 * Draws shapes, pixels, fills and copies with RasterCanvas onto fresh surfaces that start white,
 * then compares each pixel with a model the test computes itself. The tests cover the default
 * drawing state and how setters return and restore it, rectangles and ellipses in pen and brush,
 * pixel reads and writes, clip regions and a host clip given at construction, blits and surface
 * size limits. picture() turns a surface into text rows, so pinned ellipse shapes can be compared
 * as strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/raster_canvas.h"
#include "tests/platform/surface_probe.h"

namespace halvern::platform {
namespace {

// Both colours differ from white and from each other, so picture and the expected colours can tell
// each pixel's source apart.
constexpr Color kPen = rgb(255, 0, 0);
constexpr Color kFace = rgb(0, 0, 255);

// The surface as text: '.' white, '#' pen, 'o' brush, '?' anything else.
std::vector<std::string> picture(const Surface& s) {
    std::vector<std::string> rows;
    for (int y = 0; y < s.height(); ++y) {
        std::string row;
        for (int x = 0; x < s.width(); ++x) {
            const Color c = s.pixel(x, y);
            row += c == kWhite ? '.' : c == kPen ? '#' : c == kFace ? 'o' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

void selectRedPenBlueBrush(Canvas& canvas, bool hollow = false) {
    canvas.selectPen(Pen{kPen});
    // A hollow shape uses the null brush, so only the pen outline should appear.
    canvas.selectBrush(hollow ? Brush::null() : Brush::solid(kFace));
}

TEST(CanvasShapes, FreshCanvasHoldsTheDefaultState) {
    Surface s(4, 4);
    RasterCanvas canvas(s);
    const DrawingState& st = canvas.state();
    EXPECT_EQ(st.pen, Pen{kBlack});
    EXPECT_EQ(st.brush, Brush::solid(kWhite));
    EXPECT_EQ(st.textColor, kBlack);
    EXPECT_EQ(st.backgroundColor, kWhite);
    EXPECT_EQ(st.backgroundMode, BackgroundMode::Opaque);
    EXPECT_TRUE(st.font.isStock());
    EXPECT_FALSE(canvas.clipRegion().has_value());
}

// Each setter returns the value it replaced. setState puts back the whole state, including the
// position that moveTo changed.
TEST(CanvasShapes, SelectingReturnsWhatItReplacesAndStateRestores) {
    Surface s(4, 4);
    RasterCanvas canvas(s);
    const DrawingState saved = canvas.state();
    EXPECT_EQ(canvas.selectPen(Pen{kPen}), Pen{kBlack});
    EXPECT_EQ(canvas.selectBrush(Brush::null()), Brush::solid(kWhite));
    EXPECT_EQ(canvas.selectFont(Font{kSymbolFace, 20, 408}), Font::stock());
    EXPECT_EQ(canvas.setBackgroundMode(BackgroundMode::Transparent), BackgroundMode::Opaque);
    EXPECT_EQ(canvas.setBackgroundColor(kFace), kWhite);
    EXPECT_EQ(canvas.setTextColor(kPen), kBlack);
    canvas.moveTo(3, 1);
    EXPECT_NE(canvas.state(), saved);
    canvas.setState(saved);
    EXPECT_EQ(canvas.state(), saved);
}

// A rectangle on (l, t, r, b) covers l..r-1 by t..b-1: its outermost ring in
// the pen, the rest in the brush; corners may come in either order.
TEST(CanvasShapes, RectangleCoversItsBoxBorderInPenInsideInBrush) {
    struct Case {
        Rect box;
        bool hollow;
    };
    // The cases cover one-pixel-wide and one-pixel-high boxes (all pen), swapped corners, a box
    // partly off the surface, a hollow box on the surface's edge, a zero-width box that must paint
    // nothing and a 2x2 box that is all ring.
    const Case cases[] = {
        {{2, 3, 9, 8}, false},   {{4, 4, 5, 9}, false},  {{1, 6, 10, 7}, false}, {{9, 8, 2, 3}, false},
        {{-3, -2, 5, 4}, false}, {{2, 2, 12, 11}, true}, {{5, 5, 5, 9}, false},  {{6, 6, 8, 8}, false},
    };
    for (const Case& k : cases) {
        Surface s(12, 11);
        RasterCanvas canvas(s);
        selectRedPenBlueBrush(canvas, k.hollow);
        canvas.rectangle(k.box.left, k.box.top, k.box.right, k.box.bottom);
        const int l = std::min(k.box.left, k.box.right), r = std::max(k.box.left, k.box.right);
        const int t = std::min(k.box.top, k.box.bottom), b = std::max(k.box.top, k.box.bottom);
        SCOPED_TRACE(::testing::Message() << l << "," << t << "," << r << "," << b);
        for (int y = 0; y < s.height(); ++y) {
            for (int x = 0; x < s.width(); ++x) {
                const bool in = x >= l && x < r && y >= t && y < b;
                // For example, with l=2 and r=9 the pen columns are 2 and 8, and the brush fills
                // columns 3..7.
                const bool ring = in && (x == l || x == r - 1 || y == t || y == b - 1);
                const Color expected = ring ? kPen : in && !k.hollow ? kFace : kWhite;
                // ASSERT_EQ ends the whole test at the first wrong pixel, so only one failure is
                // reported.
                ASSERT_EQ(s.pixel(x, y), expected) << "pixel " << x << "," << y;
            }
        }
    }
}

TEST(CanvasShapes, EllipseFillsItsBoxAsPinned) {
    struct Case {
        int w, h;
        std::vector<std::string> rows;
    };
    // Each box is drawn with a one-pixel white margin. The 1x3 box is too thin for an inside, so
    // it is pen only.
    const Case cases[] = {
        {7, 5, {".........", "..#####..", ".#ooooo#.", ".#ooooo#.", ".#ooooo#.", "..#####..", "........."}},
        {4, 4, {"......", "..##..", ".#oo#.", ".#oo#.", "..##..", "......"}},
        {1, 3, {"...", ".#.", ".#.", ".#.", "..."}},
    };
    for (const Case& k : cases) {
        Surface s(k.w + 2, k.h + 2);
        RasterCanvas canvas(s);
        selectRedPenBlueBrush(canvas);
        canvas.ellipse(1, 1, 1 + k.w, 1 + k.h);
        EXPECT_EQ(picture(s), k.rows) << k.w << "x" << k.h;
    }
}

// For every small box: nothing outside it, mirror symmetric both ways, the
// border (pen) next to the outside, the inside (brush) surrounded by the ellipse.
TEST(CanvasShapes, EllipseIsSymmetricInsideItsBoxWithAOnePixelBorder) {
    for (int w = 1; w <= 13; ++w) {
        for (int h = 1; h <= 13; ++h) {
            Surface s(w + 4, h + 4);
            RasterCanvas canvas(s);
            selectRedPenBlueBrush(canvas);
            canvas.ellipse(2, 2, 2 + w, 2 + h);
            // Pixels off the surface count as unpainted, so the border check below treats them as
            // outside.
            const auto painted = [&](int x, int y) { return s.contains(x, y) && !(s.pixel(x, y) == kWhite); };
            SCOPED_TRACE(::testing::Message() << w << "x" << h);
            for (int y = 0; y < s.height(); ++y) {
                for (int x = 0; x < s.width(); ++x) {
                    if (!painted(x, y)) continue;
                    ASSERT_TRUE(x >= 2 && x < 2 + w && y >= 2 && y < 2 + h);
                    // This pixel is compared with its mirror across the box's vertical axis. For
                    // example, with w=7, x=2 pairs with x=8.
                    ASSERT_EQ(s.pixel(x, y), s.pixel(2 + w - 1 - (x - 2), y));
                    ASSERT_EQ(s.pixel(x, y), s.pixel(x, 2 + h - 1 - (y - 2)));
                    // A painted pixel with any unpainted 4-neighbour must be pen, and every other
                    // painted pixel must be brush. This makes the border one pixel thick.
                    const bool nearOutside =
                        !painted(x - 1, y) || !painted(x + 1, y) || !painted(x, y - 1) || !painted(x, y + 1);
                    ASSERT_EQ(s.pixel(x, y), nearOutside ? kPen : kFace) << x << "," << y;
                }
            }
            // The centre must be painted, so even a 1x1 box draws something.
            EXPECT_TRUE(painted(2 + w / 2, 2 + h / 2));
        }
    }
}

TEST(CanvasShapes, HollowEllipseLeavesItsInside) {
    Surface s(17, 17);
    RasterCanvas canvas(s);
    selectRedPenBlueBrush(canvas, true);
    canvas.ellipse(1, 1, 16, 16);
    EXPECT_TRUE(testing::pixelsOfColor(s, kFace).empty());
    EXPECT_EQ(s.pixel(8, 8), kWhite);
    // (1,8) is the middle of the left edge of the 15x15 box.
    EXPECT_EQ(s.pixel(1, 8), kPen);
}

TEST(CanvasShapes, PixelsSetAndReadExactlyInsideSurfaceAndClip) {
    Surface s(6, 4);
    RasterCanvas canvas(s);
    canvas.setPixel(5, 3, rgb(1, 2, 3));
    canvas.setPixel(6, 0, kPen);  // outside: ignored
    canvas.setPixel(-1, 2, kPen); // outside: ignored
    EXPECT_EQ(canvas.getPixel(5, 3), rgb(1, 2, 3));
    EXPECT_EQ(canvas.getPixel(0, 0), kWhite);
    // getPixel gives no value off the surface.
    EXPECT_FALSE(canvas.getPixel(6, 0).has_value());
    EXPECT_FALSE(canvas.getPixel(0, -1).has_value());
    EXPECT_EQ(testing::pixelsOtherThan(s, kWhite).size(), 1u);

    canvas.setClipRect(Rect{1, 1, 3, 3});
    canvas.setPixel(0, 0, kPen);
    canvas.setPixel(2, 2, kPen);
    EXPECT_EQ(s.pixel(0, 0), kWhite);
    EXPECT_EQ(s.pixel(2, 2), kPen);
    // After the clip is set, (5,3) still holds its colour but can no longer be read.
    EXPECT_FALSE(canvas.getPixel(5, 3).has_value());
    EXPECT_EQ(canvas.getPixel(2, 2), kPen);
}

TEST(CanvasShapes, ClipRegionLimitsEveryFill) {
    Region twoRects;
    twoRects.add(Rect{1, 1, 4, 3});
    twoRects.add(Rect{3, 2, 7, 6});
    // The clips are none, one rectangle, a union of two overlapping rectangles and an empty
    // region, which lets nothing through. The fill goes far past the surface on every side.
    const std::optional<Region> clips[] = {std::nullopt, Region(Rect{2, 0, 5, 9}), twoRects, Region()};
    for (const auto& clip : clips) {
        Surface s(8, 7);
        RasterCanvas canvas(s);
        canvas.setClipRegion(clip);
        canvas.fillRect(Rect{-5, -5, 20, 20}, kFace);
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                ASSERT_EQ(s.pixel(x, y), !clip || clip->contains(x, y) ? kFace : kWhite) << x << "," << y;
    }
}

// A host's clip (a paint's update region) bounds the canvas's own clip, which
// can narrow it but never widen it.
TEST(CanvasShapes, OwnClipWorksOnlyInsideTheHostClip) {
    const Rect host{2, 2, 6, 6};
    const std::optional<Region> own[] = {std::nullopt, Region(Rect{0, 0, 4, 8}), Region(Rect{0, 0, 8, 8})};
    for (const auto& clip : own) {
        Surface s(8, 8);
        // The host region is fixed at construction. setClipRegion can only narrow it: the 0..8
        // clip is wider than the host, yet the visible area is still the host.
        RasterCanvas canvas(s, Region(host));
        canvas.setClipRegion(clip);
        canvas.fillRect(Rect{0, 0, 8, 8}, kFace);
        // The opaque text box is drawn in the pen colour, so any text pixel that escapes the clip
        // would not be white.
        canvas.setBackgroundColor(kPen);
        canvas.textOut(0, 0, "W");
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool visible = host.contains(x, y) && (!clip || clip->contains(x, y));
                // Every non-white pixel, and every readable one, must lie in the intersection of
                // the host and own clips.
                ASSERT_EQ(!(s.pixel(x, y) == kWhite), visible) << x << "," << y;
                ASSERT_EQ(canvas.getPixel(x, y).has_value(), visible);
            }
        }
    }
}

TEST(CanvasShapes, ClippedEllipseIsTheUnclippedOneCut) {
    Surface whole(20, 20), cut(20, 20);
    RasterCanvas a(whole), b(cut);
    selectRedPenBlueBrush(a);
    selectRedPenBlueBrush(b);
    const Rect clip{4, 6, 13, 20};
    b.setClipRect(clip);
    a.ellipse(2, 3, 18, 15);
    b.ellipse(2, 3, 18, 15);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(cut.pixel(x, y), clip.contains(x, y) ? whole.pixel(x, y) : kWhite);
}

// Each pixel's colour encodes its own coordinates, so the test can check where a copied pixel came
// from.
Surface numberedSurface(int w, int h) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.setPixel(x, y, rgb(x * 10, y * 10, 7));
    return s;
}

TEST(CanvasBlit, CopiesPlainlyWithinSourceDestinationAndClip) {
    const Surface src = numberedSurface(6, 5);
    struct Case {
        int x, y, w, h, sx, sy;
        std::optional<Rect> clip;
    };
    const Case cases[] = {
        {2, 1, 4, 3, 1, 2, std::nullopt},     // inside both
        {0, 0, 9, 9, 3, 2, std::nullopt},     // source runs out: the rest stays
        {-2, -1, 5, 5, 0, 0, std::nullopt},   // destination partly off the surface
        {1, 1, 6, 5, 0, 0, Rect{2, 2, 4, 9}}, // clipped
        {3, 3, 0, 4, 0, 0, std::nullopt},     // empty
    };
    for (const Case& k : cases) {
        Surface dst(8, 7);
        RasterCanvas canvas(dst);
        if (k.clip) canvas.setClipRect(*k.clip);
        canvas.blit(k.x, k.y, k.w, k.h, src, k.sx, k.sy);
        for (int y = 0; y < dst.height(); ++y) {
            for (int x = 0; x < dst.width(); ++x) {
                // The source pixel for destination (x,y). In the first case, destination (2,1)
                // comes from source (1,2).
                const int fx = x - k.x + k.sx, fy = y - k.y + k.sy;
                // A pixel is copied only if it is inside the destination rectangle, the source
                // surface and the clip. Everything else stays white.
                const bool copied = x >= k.x && x < k.x + k.w && y >= k.y && y < k.y + k.h && src.contains(fx, fy) &&
                                    (!k.clip || k.clip->contains(x, y));
                ASSERT_EQ(dst.pixel(x, y), copied ? src.pixel(fx, fy) : kWhite) << x << "," << y;
            }
        }
    }
}

// The source and destination overlap, so every pixel must come from the surface as it was before
// the copy, not from pixels the copy has already written.
TEST(CanvasBlit, OverlappingCopyWithinOneSurfaceReadsTheOriginal) {
    Surface s = numberedSurface(8, 8);
    const Surface before = s;
    RasterCanvas canvas(s);
    canvas.blit(2, 1, 5, 6, s, 0, 0);
    for (int y = 1; y < 7; ++y)
        for (int x = 2; x < 7; ++x) ASSERT_EQ(s.pixel(x, y), before.pixel(x - 2, y - 1));
    EXPECT_EQ(s.pixel(0, 0), before.pixel(0, 0));
}

TEST(CanvasSurface, RefusesSizesOutOfRange) {
    // Negative sides and sides above kMaxSide throw std::length_error, while a 0x0 surface is
    // allowed.
    EXPECT_THROW(Surface(-1, 4), std::length_error);
    EXPECT_THROW(Surface(4, Surface::kMaxSide + 1), std::length_error);
    EXPECT_NO_THROW(Surface(0, 0));
}

} // namespace
} // namespace halvern::platform
