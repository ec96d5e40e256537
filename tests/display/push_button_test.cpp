/*
 * Tests the drawing of a pale push button on a pixel canvas. Each test paints through
 * drawPaleButton, which keeps a PaleButtonGround alive while drawButton runs, and then checks the
 * result. One test probes single pixels on the edges and shadows. Another repaints the expected
 * picture by hand and compares whole surfaces. The rest check that a wide caption spills past the
 * button on both sides and that the canvas state afterwards is as expected.
 */
#include "display/common/push_button.h"

#include <gtest/gtest.h>

#include <string>

#include "display/common/drawing_conventions.h"
#include "tests/display/canvas_fixture.h"

namespace halvern {
namespace {

using platform::Color;
using platform::kBlack;
using platform::kWhite;
using testing::PaintedSurface;

// Passed to drawButton as the line height; the caption's top sits (15 - 2) / 2 = 6 rows below the
// button's top.
constexpr int kLineHeight = 15;
constexpr platform::Rect kButton{100, 50, 243, 81}; // 144 by 32 pixels, edges included

// The ground object lives only for this function, so it is gone again before any test reads the
// canvas.
void drawPaleButton(PaintedSurface& p, const platform::Rect& r, const std::string& caption) {
    PaleButtonGround ground(p.canvas);
    drawButton(p.canvas, r, caption, kLineHeight);
}

// The right and bottom outer edges are black and the top and left ones dark. Inside them are a
// dark shadow, a second shadow and a white highlight. Both outer edges run the full length, so the
// corners at (243, 50) and (100, 81) are dark while (243, 81) is black.
TEST(PushButton, EdgesAndShadows) {
    PaintedSurface p;
    drawPaleButton(p, kButton, "");
    struct Probe {
        int x, y;
        Color expected;
        const char* what;
    };
    const Probe probes[] = {
        {100, 50, kButtonDarkEdge, "top-left corner"},
        {243, 50, kButtonDarkEdge, "outer top edge reaches the right edge"},
        {100, 81, kButtonDarkEdge, "outer left edge reaches the bottom edge"},
        {243, 60, kBlack, "outer right edge"},
        {150, 81, kBlack, "outer bottom edge"},
        {243, 81, kBlack, "bottom-right corner"},
        {242, 51, kButtonDarkEdge, "inner right shadow, top"},
        {242, 80, kButtonDarkEdge, "inner right shadow, bottom"},
        {101, 80, kButtonDarkEdge, "inner bottom shadow, left"},
        {241, 52, kButtonSecondShadow, "second right shadow"},
        {241, 79, kButtonSecondShadow, "second shadows meet"},
        {102, 79, kButtonSecondShadow, "second bottom shadow"},
        {101, 51, kWhite, "highlight corner"},
        {241, 51, kWhite, "top highlight ends"},
        {101, 79, kWhite, "left highlight ends"},
        {150, 65, kPaleGround, "face"},
        {241, 80, kButtonDarkEdge, "inner bottom shadow, right"},
        {244, 60, kWhite, "outside right"},
        {150, 82, kWhite, "outside bottom"},
    };
    // Each probe's name goes into the failure message, so a failure names the part of the frame
    // that went wrong.
    for (const Probe& pr : probes) EXPECT_EQ(p.at(pr.x, pr.y), pr.expected) << pr.what;
}

TEST(PushButton, CaptionIsCentredAcrossAndHalfALineDown) {
    struct Case {
        platform::Rect button;
        std::string caption;
    };
    const Case cases[] = {
        {kButton, " OK "},
        {kButton, " Delete All "},
        {platform::Rect{150, 50, 170, 81}, " A caption much wider than its button "},
    };
    for (const Case& c : cases) {
        PaintedSurface drawn;
        drawPaleButton(drawn, c.button, c.caption);

        PaintedSurface expected;
        drawPaleButton(expected, c.button, "");
        // right - left, one less than the pixel width because the edges are included: 143 for
        // kButton, so " OK " starts at 100 + (143 - text width) / 2.
        const int w = c.button.right - c.button.left;
        const int x = c.button.left + (w - expected.canvas.textExtent(c.caption).cx) / 2;
        {
            TransparentTextScope transparent(expected.canvas);
            // For kButton this is 50 + 6 = 56. In the narrow case the offset is negative and the
            // text starts left of x = 150.
            expected.canvas.textOut(x, c.button.top + (kLineHeight - 2) / 2, c.caption);
        }
        EXPECT_TRUE(drawn.surface == expected.surface) << c.caption;
    }
}

// Rows 56 to 71 span the caption's line, starting at 56 = 50 + 6. The right-hand scan starts at
// 171 to skip the black outer edge at x = 170.
TEST(PushButton, WideCaptionStartsLeftOfTheButtonAndIsNotCut) {
    PaintedSurface p;
    const platform::Rect narrow{150, 50, 170, 81};
    drawPaleButton(p, narrow, " A caption much wider than its button ");
    bool textLeft = false;
    bool textRight = false;
    for (int y = 56; y < 72; ++y) {
        for (int x = 0; x < narrow.left; ++x) textLeft = textLeft || p.at(x, y) == kBlack;
        for (int x = narrow.right + 1; x < 400; ++x) textRight = textRight || p.at(x, y) == kBlack;
    }
    EXPECT_TRUE(textLeft);
    EXPECT_TRUE(textRight);
}

TEST(PushButton, GroundPutsBrushAndModeBack) {
    PaintedSurface p;
    // Read before drawing, so brush and pen can be compared with what the ground leaves behind.
    const platform::DrawingState before = p.canvas.state();
    drawPaleButton(p, kButton, " OK ");
    EXPECT_EQ(p.canvas.state().brush, before.brush);
    EXPECT_EQ(p.canvas.state().pen, before.pen);
    // Opacity is asserted as a fixed value rather than compared with the state before drawing.
    EXPECT_EQ(p.canvas.state().backgroundMode, platform::BackgroundMode::Opaque);
}

} // namespace
} // namespace halvern
