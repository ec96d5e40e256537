#include "display/common/text_fit.h"

#include <gtest/gtest.h>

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
    struct Drawn {
        int x, y;
        Font font;
    };
    void textOut(int x, int y, std::string_view text) override {
        drawn.push_back({x, y, state().font});
        RasterCanvas::textOut(x, y, text);
    }
    std::vector<Drawn> drawn;
};

constexpr std::string_view kText = "  0  40  80  120  160";

TEST(TextFit, ATextKeepsItsFontWhereItFitsAndShrinksToTheLargestThatDoesWhereNot) {
    platform::Surface surface(400, 100);
    FontKeepingCanvas canvas(surface);
    const Rect full = glyphBox(canvas, 20, 30, kText);
    ASSERT_EQ(full.top, 32); // the stock font's internal leading is 2
    struct Case {
        const char* what;
        TextRoom room;
        FitAnchor anchor;
        bool shrinks;
    };
    constexpr FitAnchor corner = FitAnchor::Corner, glyphTop = FitAnchor::GlyphTop;
    const Case cases[] = {
        {"room enough", TextRoom{Rect{0, 0, full.right, 100}, {}}, corner, false},
        {"bounds a pixel short", TextRoom{Rect{0, 0, full.right - 1, 100}, {}}, corner, true},
        {"an obstacle on the right", TextRoom{Rect{0, 0, 400, 100}, {Rect{full.right - 40, 0, 400, 100}}}, corner,
         true},
        {"the glyphs' top kept", TextRoom{Rect{0, full.top, full.right - 60, 100}, {}}, glyphTop, true},
        {"bounds short at the bottom", TextRoom{Rect{0, 0, 400, full.bottom - 3}, {}}, glyphTop, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.drawn.clear();
        const Rect box = drawFittedText(canvas, 20, 30, kText, c.room, c.anchor);
        ASSERT_EQ(canvas.drawn.size(), 1u);
        EXPECT_TRUE(canvas.state().font.isStock()); // the canvas's font is back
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
        ASSERT_GT(used.height, 1);
        EXPECT_LT(used.height, 16);
        // One pixel taller would not fit.
        platform::Surface scratch(1, 1);
        platform::RasterCanvas measure(scratch);
        measure.selectFont(fontOfHeight(used, used.height + 1));
        const int y = c.anchor == corner ? 30 : full.top - measure.textMetrics().tmInternalLeading;
        EXPECT_FALSE(c.room.admits(glyphBox(measure, 20, y, kText)));
    }
}

TEST(TextFit, WithNoRoomAtAllTheTextIsDrawnAtTheSmallestHeight) {
    platform::Surface surface(400, 100);
    FontKeepingCanvas canvas(surface);
    drawFittedText(canvas, 20, 30, kText, TextRoom{Rect{0, 0, 21, 100}, {}});
    ASSERT_EQ(canvas.drawn.size(), 1u);
    EXPECT_EQ(canvas.drawn[0].font.height, 1);
}

} // namespace
} // namespace halvern
