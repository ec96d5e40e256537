/*
 * Tests the text-fitting helpers. drawFittedText draws a string once at a given corner inside a
 * TextRoom, which is its bounds less any rectangles taken. Where the glyph box fits, it keeps the
 * canvas's font; elsewhere it uses the tallest font height that fits, never below
 * kReadableFontCell, and then puts the canvas font back. FontKeepingCanvas records each textOut's
 * position and font, so tests can tell which font was drawn with. Other tests check TextRoom's
 * admits and freeRight, largestFittingHeight's downward search with its floor, and that a glyph
 * box is the text cell less its internal leading.
 */
#include "display/common/text_fit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/raster_canvas.h"

namespace halvern {
namespace {

using platform::Font;
using platform::Rect;

// Keeps the corner and font of every text drawn.
class FontKeepingCanvas : public platform::RasterCanvas {
public:
    using RasterCanvas::RasterCanvas;
    // One record per textOut call; the font is read from state() at the moment of the call, so it
    // is the font used for that text.
    struct Drawn {
        int x, y;
        Font font;
    };
    void textOut(int x, int y, std::string_view text) override {
        // Recorded before delegating, so a font that drawFittedText selects and then restores
        // still shows up here.
        drawn.push_back({x, y, state().font});
        RasterCanvas::textOut(x, y, text);
    }
    std::vector<Drawn> drawn;
};

// The text used by every test; its width at the stock font gives `full`, from which each case's
// limits are cut.
constexpr std::string_view kText = "  0  40  80  120  160";

TEST(TextFit, ATextKeepsItsFontWhereItFitsAndShrinksToTheLargestThatDoesWhereNot) {
    platform::Surface surface(400, 100);
    FontKeepingCanvas canvas(surface);
    // The glyph box at the stock font, with the corner at (20, 30); the cases shorten its right or
    // bottom edge to force a shrink.
    const Rect full = textBox(canvas, 20, 30, kText, TextBoxPart::Glyphs);
    ASSERT_EQ(full.top, 32); // the stock font's internal leading is 2
    struct Case {
        const char* what;
        TextRoom room;
        FitAnchor anchor;
        bool shrinks;
    };
    // glyphTop cases expect the box's top to stay at full.top (32) while the font shrinks, so the
    // drawn y moves; corner cases keep the drawn y at 30.
    constexpr FitAnchor corner = FitAnchor::Corner, glyphTop = FitAnchor::GlyphTop;
    // Only the first room ends exactly at full.right and so fits the stock font; each of the
    // others loses a pixel, a 40-pixel obstacle, 30 pixels or 3 bottom rows.
    const Case cases[] = {
        {"room enough", TextRoom{Rect{0, 0, full.right, 100}, {}}, corner, false},
        {"bounds a pixel short", TextRoom{Rect{0, 0, full.right - 1, 100}, {}}, corner, true},
        {"an obstacle on the right", TextRoom{Rect{0, 0, 400, 100}, {Rect{full.right - 40, 0, 400, 100}}}, corner,
         true},
        {"the glyphs' top kept", TextRoom{Rect{0, full.top, full.right - 30, 100}, {}}, glyphTop, true},
        {"bounds short at the bottom", TextRoom{Rect{0, 0, 400, full.bottom - 3}, {}}, glyphTop, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.drawn.clear();
        const Rect box = drawFittedText(canvas, 20, 30, kText, c.room, c.anchor);
        // Exactly one textOut: trial heights are measured, not drawn on this canvas.
        ASSERT_EQ(canvas.drawn.size(), 1u);
        EXPECT_TRUE(canvas.state().font.isStock()); // the canvas's font is back
        // The returned box is the glyph box actually drawn, and it must lie within the room.
        EXPECT_TRUE(c.room.admits(box));
        EXPECT_EQ(box.left, 20);
        if (c.anchor == glyphTop) {
            EXPECT_EQ(box.top, full.top);
        } else {
            EXPECT_EQ(canvas.drawn[0].y, 30);
        }
        if (!c.shrinks) {
            EXPECT_EQ(box, full);
            EXPECT_TRUE(canvas.drawn[0].font.isStock());
            EXPECT_EQ(canvas.drawn[0].y, 30);
            continue;
        }
        const Font used = canvas.drawn[0].font;
        ASSERT_GE(used.height, kReadableFontCell);
        EXPECT_LT(used.height, 16);
        // One pixel taller would not fit.
        platform::Surface scratch(1, 1);
        platform::RasterCanvas measure(scratch);
        measure.selectFont(fontOfHeight(used, used.height + 1));
        // To keep the glyph top at full.top with the taller font, the corner y is full.top less
        // that font's internal leading; a leading of 3 gives y = 29.
        const int y = c.anchor == corner ? 30 : full.top - measure.textMetrics().tmInternalLeading;
        EXPECT_FALSE(c.room.admits(textBox(measure, 20, y, kText, TextBoxPart::Glyphs)));
    }
}

TEST(TextFit, WithNoRoomAtAllTheTextIsDrawnAtTheReadableFloorNeverBelow) {
    platform::Surface surface(400, 100);
    FontKeepingCanvas canvas(surface);
    // The bounds end at x = 21, one pixel past the text's left edge at 20, so no height fits and
    // the text still appears once.
    drawFittedText(canvas, 20, 30, kText, TextRoom{Rect{0, 0, 21, 100}, {}});
    ASSERT_EQ(canvas.drawn.size(), 1u);
    EXPECT_EQ(canvas.drawn[0].font.height, kReadableFontCell);
}

TEST(TextFit, ARoomAdmitsABoxInsideItsBoundsAndOffWhatIsTakenATitleAlsoAcrossTheTop) {
    // Bounds 10..100 on both axes, with one taken box at 50..60.
    TextRoom room{Rect{10, 10, 100, 100}, {}};
    room.take(Rect{50, 50, 60, 60});
    room.take(Rect{70, 20, 70, 30}); // nothing: an empty box takes no room
    struct Case {
        const char* name;
        Rect box;
        bool title, admitted;
    };
    // A title may cross the bounds' top edge if it reaches below it, but it may not lie wholly
    // above the top or pass the right side.
    for (const Case& c : {
             Case{"the whole bounds, over the box taken", {10, 10, 100, 100}, false, false},
             Case{"clear of the box taken", {10, 10, 50, 100}, false, true},
             Case{"on the box taken", {49, 49, 51, 51}, false, false},
             Case{"where the empty box is", {65, 15, 75, 35}, false, true},
             Case{"a pixel left of the bounds", {9, 20, 40, 30}, false, false},
             Case{"a pixel below the bounds", {20, 20, 40, 101}, false, false},
             Case{"across the top", {20, 5, 40, 15}, false, false},
             Case{"a title across the top", {20, 5, 40, 15}, true, true},
             Case{"a title above the top", {20, 0, 40, 10}, true, false},
             Case{"a title across the right side", {90, 5, 101, 15}, true, false},
         })
        EXPECT_EQ(room.admits(c.box, c.title), c.admitted) << c.name;
    // Free to the right: up to the first box taken on those rows, else the bounds.
    EXPECT_EQ(room.freeRight(20, 55, 58), 50);
    // Rows 60..70 begin where the taken box ends, so that box does not count and the bounds' right
    // edge, 100, is returned.
    EXPECT_EQ(room.freeRight(20, 60, 70), 100);
    // From x = 55 the taken box, which starts at 50, is not counted, so the result is again 100.
    EXPECT_EQ(room.freeRight(55, 55, 58), 100);
}

TEST(TextFit, TheLargestFittingHeightIsSearchedDownToTheReadableFloorAndNoneWhenNothingFits) {
    const Font face = Font::stock();
    const auto fontOf = [&](int h) { return fontOfHeight(face, h); };
    // The text's width at height 20, because it is placed at x = 0.
    const int wide = textBox(fontOfHeight(face, 20), 0, 0, kText).right;
    const auto narrowerThan = [&](int w) {
        return [w](const platform::Canvas& c) { return c.textExtent(kText).cx <= w; };
    };
    // Searching down from 30, the answer is at least 20, because 20 fits; the next checks show
    // that one pixel taller is wider than `wide`.
    const std::optional<int> h = largestFittingHeight(30, fontOf, narrowerThan(wide));
    ASSERT_TRUE(h.has_value());
    EXPECT_GE(*h, 20);
    EXPECT_GT(textBox(fontOfHeight(face, *h + 1), 0, 0, kText).right, wide);
    // A predicate that accepts a single height shows exactly which heights the search tries.
    const auto onlyAt = [](int height) {
        return [height](const platform::Canvas& c) { return c.state().font.height == height; };
    };
    EXPECT_EQ(largestFittingHeight(30, fontOf, onlyAt(kReadableFontCell)), std::optional<int>(kReadableFontCell));
    // Heights below the floor are never tried, however well they would fit.
    EXPECT_EQ(largestFittingHeight(30, fontOf, onlyAt(kReadableFontCell - 1)), std::nullopt);
    // No height is narrower than zero, so the search returns nullopt.
    EXPECT_EQ(largestFittingHeight(30, fontOf, narrowerThan(0)), std::nullopt);
}

TEST(TextFit, AGlyphBoxIsTheCellLessTheInternalLeading) {
    platform::Surface scratch(1, 1);
    platform::RasterCanvas canvas(scratch);
    const Font font = fontOfHeight(Font::stock(), 24);
    canvas.selectFont(font);
    const platform::Size e = canvas.textExtent(kText);
    // The leading must be positive, or the cell box and the glyph box below could not be told
    // apart.
    const int leading = canvas.textMetrics().tmInternalLeading;
    ASSERT_GT(leading, 0);
    EXPECT_EQ(textBox(canvas, 5, 7, kText), (Rect{5, 7, 5 + e.cx, 7 + e.cy}));
    EXPECT_EQ(textBox(canvas, 5, 7, kText, TextBoxPart::Glyphs), (Rect{5, 7 + leading, 5 + e.cx, 7 + e.cy}));
    // The Font overload measures the same box as the canvas with that font selected.
    EXPECT_EQ(textBox(font, 5, 7, kText, TextBoxPart::Glyphs), textBox(canvas, 5, 7, kText, TextBoxPart::Glyphs));
}

} // namespace
} // namespace halvern
