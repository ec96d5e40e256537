/*
 * Checks text drawing in RasterCanvas: the stock font's metrics and extents, pixels that show only
 * the text, ground or box colour, the opaque background box, clipping and the heights of created
 * fonts. It also checks how the symbol face shows Latin letters and that the C locale still holds
 * for numbers after the GUI application starts. Most tests draw the same text on two canvases that
 * differ in one setting and compare the resulting pixels.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/canvas/gui_application.h"
#include "platform/canvas/raster_canvas.h"
#include "platform/canvas/symbol_face.h"
#include "tests/platform/surface_probe.h"

namespace halvern::platform {
namespace {

// All three colours differ from black, from white and from each other, so every pixel's source can
// be classified.
constexpr Color kGround = rgb(235, 240, 225);
constexpr Color kInk = rgb(0, 0, 127);
constexpr Color kBox = rgb(250, 250, 250);

TEST(CanvasText, StockFontGivesTheLineHeightOfTheViews) {
    Surface s(1, 1);
    RasterCanvas canvas(s);
    const TextMetrics tm = canvas.textMetrics();
    // The stock line is 16 pixels high: the cell height plus the external leading.
    EXPECT_EQ(tm.tmHeight + tm.tmExternalLeading, 16);
    EXPECT_EQ(tm.tmHeight + tm.tmExternalLeading - 1, 15);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
}

TEST(CanvasText, ExtentIsStableAcrossCallsCanvasesAndFonts) {
    Surface s1(1, 1), s2(30, 30);
    RasterCanvas a(s1), b(s2);
    const Size exit = a.textExtent("Exit");
    EXPECT_EQ(exit, (Size{24, 16}));
    // Selecting a symbol font, drawing with it and going back to the stock font must leave b's
    // stock extents the same as those of a, which never changed its font.
    b.selectFont(Font{kSymbolFace, 28, 408});
    b.textOut(0, 0, "e(s)");
    b.selectFont(Font::stock());
    for (const char* text : {"Exit", "Next", "Restart", "Select All", "Unselect All", " Cancel "}) {
        EXPECT_EQ(a.textExtent(text), b.textExtent(text)) << text;
        EXPECT_EQ(a.textExtent(text), a.textExtent(text)) << text;
        EXPECT_EQ(a.textExtent(text).cy, 16) << text;
    }
    // An empty string has no width but still has the full line height.
    EXPECT_EQ(a.textExtent(""), (Size{0, 16}));
}

// Antialiasing is off: every pixel is the ground, the text box or the ink.
TEST(CanvasText, EveryTextPixelIsExactlyTheTextColour) {
    for (BackgroundMode mode : {BackgroundMode::Opaque, BackgroundMode::Transparent}) {
        Surface s(140, 40, kGround);
        RasterCanvas canvas(s);
        canvas.setTextColor(kInk);
        canvas.setBackgroundColor(kBox);
        canvas.setBackgroundMode(mode);
        canvas.textOut(5, 3, "Unselect All 0.25 \xCE\xB5");
        canvas.selectFont(Font{kSymbolFace, 20, 408});
        canvas.textOut(5, 19, "e(s)=E||C-<C>||2");
        const auto ink = testing::pixelsOfColor(s, kInk);
        // Requiring over 100 ink pixels stops the colour check below from passing on an empty
        // drawing.
        EXPECT_GT(ink.size(), 100u);
        for (int y = 0; y < s.height(); ++y) {
            for (int x = 0; x < s.width(); ++x) {
                const Color c = s.pixel(x, y);
                const bool allowed = c == kGround || c == kInk || (mode == BackgroundMode::Opaque && c == kBox);
                ASSERT_TRUE(allowed) << x << "," << y;
            }
        }
        // The box colour must appear exactly when the background is opaque.
        EXPECT_EQ(testing::pixelsOfColor(s, kBox).empty(), mode == BackgroundMode::Transparent);
    }
}

TEST(CanvasText, OpaqueTextFillsExactlyItsExtentBox) {
    Surface s(60, 30, kGround);
    RasterCanvas canvas(s);
    canvas.setBackgroundColor(kBox);
    const Size e = canvas.textExtent("Next");
    canvas.textOut(7, 4, "Next");
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            // The opaque box must match textExtent at the text's origin. Inside it there may only
            // be box colour or the default black ink, and outside it the ground must be untouched.
            const bool inBox = x >= 7 && x < 7 + e.cx && y >= 4 && y < 4 + e.cy;
            const Color c = s.pixel(x, y);
            ASSERT_TRUE(inBox ? (c == kBox || c == kBlack) : c == kGround) << x << "," << y;
        }
    }
}

TEST(CanvasText, OpaqueAndTransparentTextPaintTheSameGlyphs) {
    Surface opaque(80, 20, kGround), transparent(80, 20, kGround);
    RasterCanvas a(opaque), b(transparent);
    b.setBackgroundMode(BackgroundMode::Transparent);
    a.textOut(2, 2, "Restart");
    b.textOut(2, 2, "Restart");
    // The background mode changes only the box, never which pixels the glyphs cover.
    EXPECT_EQ(testing::pixelsOfColor(opaque, kBlack), testing::pixelsOfColor(transparent, kBlack));
}

TEST(CanvasText, TextStaysInsideTheClip) {
    Surface whole(80, 20, kGround), cut(80, 20, kGround);
    RasterCanvas a(whole), b(cut);
    const Rect clip{10, 0, 30, 11};
    b.setClipRect(clip);
    a.textOut(2, 2, "Select All");
    b.textOut(2, 2, "Select All");
    // A clipped drawing must be the unclipped one cut to the clip, with ground everywhere else.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) ASSERT_EQ(cut.pixel(x, y), clip.contains(x, y) ? whole.pixel(x, y) : kGround);
}

// A created font with a positive height gets the tallest cell that fits in it.
TEST(CanvasText, CreatedFontsMatchTheHeightAskedFor) {
    struct Case {
        int asked;
        int cell;
    };
    // A positive height gets the tallest cell that does not exceed it, so 17 gives 16 and 27 gives
    // 26.
    const Case cases[] = {{16, 16}, {17, 16}, {28, 28}, {27, 26}, {40, 40}};
    Surface s(1, 1);
    RasterCanvas canvas(s);
    for (const Case& k : cases) {
        canvas.selectFont(Font{kSymbolFace, k.asked, 408});
        EXPECT_EQ(canvas.textMetrics().tmHeight, k.cell) << k.asked;
    }
    // With a negative height, the cell height minus the internal leading must equal the size asked
    // for.
    canvas.selectFont(Font{"", -20, 400});
    const TextMetrics tm = canvas.textMetrics();
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
}

TEST(CanvasText, SymbolFaceShowsLatinLettersAsGreek) {
    // Latin letters become Greek, while digits, spaces and symbols stay as they are.
    EXPECT_EQ(symbolFaceText(QString("e(s)=E||C-<C>||2/||C||2")), QString::fromUtf8("ε(σ)=Ε||Χ-<Χ>||2/||Χ||2"));
    EXPECT_EQ(symbolFaceText(QString("hS 12 -> 30")), QString::fromUtf8("ηΣ 12 -> 30"));

    Surface symbol(120, 30), greek(120, 30);
    RasterCanvas a(symbol), b(greek);
    a.selectFont(Font{kSymbolFace, 24, 408});
    b.selectFont(Font{"DejaVu Sans", 24, 408});
    a.textOut(1, 1, "eshECS");
    b.textOut(1, 1, "εσηΕΧΣ");
    // The symbol face must paint exactly the same pixels, and give the same extent, as the Greek
    // letters drawn in a regular face at the same size.
    EXPECT_EQ(symbol, greek);
    EXPECT_EQ(a.textExtent("eshECS"), b.textExtent("εσηΕΧΣ"));
}

// Making the application sets the C library's locale from the environment;
// numbers must still read and print in the C locale afterwards.
TEST(CanvasText, NumbersStayInTheCLocaleAfterTheApplicationStarts) {
    // Setting LC_ALL before the application is made means that any locale the application takes
    // from the environment is a known one.
    setenv("LC_ALL", "C.UTF-8", 1);
    ensureGuiApplication();
    // LC_NUMERIC must still be C, so printf and atof use a point as the decimal separator.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char text[32];
    std::snprintf(text, sizeof text, "%g %f", 0.25, 1.5);
    EXPECT_STREQ(text, "0.25 1.500000");
    EXPECT_EQ(std::atof("0.25"), 0.25);
}

} // namespace
} // namespace halvern::platform
