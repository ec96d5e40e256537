/*
 * Checks the shared drawing helpers by their pixels and returned values: the sample-to-pixel
 * mapping, dotted lines, outlines and filled rectangles with inclusive far edges, scopes that
 * restore the canvas state, and text formatting of any length.
 */
#include "display/common/drawing_conventions.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/display/canvas_fixture.h"

namespace halvern {
namespace {

using platform::kBlack;
using platform::kWhite;
using testing::PaintedSurface;

TEST(SamplePlot, PanelOf800By142PlacesSamplesAndValues) {
    // The panel (12, 61, 812, 203): width 800, height 142, n 1200, amplitude 144.
    struct Case {
        long long index;
        int x;
    };
    // The expected columns fit left + index * width / (n - 1), truncated: 600 * 800 / 1199 is
    // 400.3, which gives 412, and the last index 1199 lands on the right edge 812.
    for (const Case c : {Case{0, 12}, Case{600, 412}, Case{1199, 812}}) EXPECT_EQ(plotX(12, c.index, 800, 1200), c.x);
    struct ValueCase {
        int value;
        int y;
    };
    // The expected rows fit top + height - (value + A) * height / (2A), truncated: for -128, 16 *
    // 142 / 288 is 7, which gives 203 - 7 = 196.
    for (const ValueCase c :
         {ValueCase{144, 61}, ValueCase{128, 69}, ValueCase{0, 132}, ValueCase{-128, 196}, ValueCase{-144, 203}})
        EXPECT_EQ(plotY(61, 142, c.value, 144), c.y) << c.value;
}

TEST(SamplePlot, ZeroLiesOnTheMidlineOrOneBelowIt) {
    EXPECT_EQ(plotY(0, 100, 0, 128), 50);
    // An odd height puts zero at 101 - 50 = 51, one row below the exact middle.
    EXPECT_EQ(plotY(0, 101, 0, 128), 101 - 101 / 2);
    EXPECT_EQ(plotY(0, 101, 0, 128), 51);
    // Values beyond the amplitude land outside the box.
    EXPECT_LT(plotY(10, 100, 200, 128), 10);
}

TEST(DottedLine, SetsEveryOtherPixelBeforeTheEnd) {
    struct Case {
        int x1, x2;
        std::string expected; // columns 10..19 of row 5: '#' black, '.' white
    };
    // Pixels go from x1 in steps of two while they stay below x2, so x2 itself is never set; equal
    // or reversed ends draw nothing.
    const Case cases[] = {
        {10, 17, "#.#.#.#..."}, {10, 18, "#.#.#.#..."}, {11, 15, ".#.#......"},
        {12, 12, ".........."}, {15, 12, ".........."},
    };
    for (const Case& c : cases) {
        PaintedSurface p(40, 10);
        drawDottedLine(p.canvas, c.x1, c.x2, 5);
        std::string row;
        for (int x = 10; x < 20; ++x) row += p.at(x, 5) == kBlack ? '#' : '.';
        EXPECT_EQ(row, c.expected) << c.x1 << ".." << c.x2;
    }
}

TEST(Outline, CoversBothFarEdges) {
    PaintedSurface p(40, 40);
    // From (5, 6), width 10 and height 8 put the drawn far edges at x 15 and y 14.
    drawOutline(p.canvas, 5, 6, 10, 8);
    for (auto [x, y] : {std::pair{5, 6}, {15, 6}, {5, 14}, {15, 14}, {10, 6}, {10, 14}, {5, 10}, {15, 10}})
        EXPECT_EQ(p.at(x, y), kBlack) << x << "," << y;
    for (auto [x, y] : {std::pair{16, 10}, {10, 15}, {4, 10}, {10, 5}, {10, 10}})
        EXPECT_EQ(p.at(x, y), kWhite) << x << "," << y;
}

TEST(FilledRect, PaintsTheRightAndBottomEdges) {
    PaintedSurface p(40, 40);
    BrushScope brush(p.canvas, kPaleGround);
    // The rectangle's right 10 and bottom 12 belong to it and take the black border.
    drawFilledRect(p.canvas, platform::Rect{5, 5, 10, 12});
    EXPECT_EQ(p.at(10, 12), kBlack);
    EXPECT_EQ(p.at(10, 8), kBlack);
    EXPECT_EQ(p.at(7, 8), kPaleGround);
    EXPECT_EQ(p.at(11, 8), kWhite);
    EXPECT_EQ(p.at(7, 13), kWhite);
}

TEST(Scopes, PutThePreviousStateBack) {
    PaintedSurface p;
    const platform::DrawingState before = p.canvas.state();
    {
        PenScope pen(p.canvas, kSelectionGrey);
        BrushScope brush(p.canvas, kPaleGround);
        TransparentTextScope transparent(p.canvas);
        EXPECT_EQ(p.canvas.state().pen.color, kSelectionGrey);
        EXPECT_EQ(p.canvas.state().brush.color, kPaleGround);
        EXPECT_EQ(p.canvas.state().backgroundMode, platform::BackgroundMode::Transparent);
    }
    EXPECT_EQ(p.canvas.state(), before);
}

TEST(FormatText, HoldsTextsOfAnyLength) {
    EXPECT_EQ(formatText(" pulse %d [%d]", 3, 123456), " pulse 3 [123456]");
    EXPECT_EQ(formatText(" %5d ", 20), "    20 ");
    // A number wider than the field is printed whole, not cut.
    EXPECT_EQ(formatText(" %5d ", 1234567), " 1234567 ");
    const std::string longWord(5000, 'x');
    // The result keeps all 5000 characters plus the two brackets.
    EXPECT_EQ(formatText("<%s>", longWord.c_str()).size(), 5002u);
}

} // namespace
} // namespace halvern
