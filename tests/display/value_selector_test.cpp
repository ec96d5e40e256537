/*
 * Tests drawValueSelector, which draws a framed panel titled with a label and a column of round
 * options, one per value, and writes each option's rectangle into an output array. The draw helper
 * fixes the panel, the title, the three lengths and the count, and passes the chosen index and the
 * value in force. Drawn owns the painted surface and the rectangles that are filled in. Tests read
 * pixels to check the layout, the filled disc and its colour, the disc inset, the frame and title,
 * and the returned count.
 */
#include "display/common/value_selector.h"

#include <gtest/gtest.h>

#include <array>

#include "display/common/drawing_conventions.h"
#include "tests/display/canvas_fixture.h"

namespace halvern {
namespace {

using platform::kBlack;
using platform::kWhite;
using platform::Rect;
using testing::kGrey163;
using testing::PaintedSurface;

constexpr Rect kPanel{124, 10, 270, 100};
constexpr std::array<std::uint32_t, 3> kLengths{200, 600, 1200};

struct Drawn {
    PaintedSurface p{400, 200};
    std::array<Rect, 3> options{};
};

void draw(Drawn& d, std::uint32_t index, std::uint32_t inForce, int lineHeight = 15) {
    drawValueSelector(d.p.canvas, kPanel, d.options, " series length: ", 3, kLengths, index, inForce, lineHeight);
}

// The colour at the centre of option k's circle.
platform::Color discColour(const Drawn& d, int k, int lineHeight = 15) {
    // The centre of option k's disc lies half a line height in from its rectangle's top-left
    // corner.
    return d.p.at(d.options[k].left + lineHeight / 2, d.options[k].top + lineHeight / 2);
}

TEST(ValueSelector, OptionRectanglesSpanOnePitchEach) {
    Drawn d;
    draw(d, 3, 1200);
    // x = left + 10; the first option 1.5 lines below the top; W = 147.
    EXPECT_EQ(d.options[0], (Rect{134, 32, 261, 53}));
    // Consecutive options start 22 pixels apart, and each rectangle ends one pixel above the next.
    EXPECT_EQ(d.options[1], (Rect{134, 54, 261, 75}));
    EXPECT_EQ(d.options[2], (Rect{134, 76, 261, 97}));
}

TEST(ValueSelector, DiscMarksTheChosenOptionInForceOrWaiting) {
    struct Case {
        std::uint32_t index;
        std::uint32_t inForce;
        int disc;
        platform::Color colour;
    };
    // Indexes 1..3 pick options 0..2, and 0 or anything past 3 picks option 0. The disc is black
    // when that option's length equals inForce and grey otherwise: 4 with 1200 picks 200, so it is
    // grey.
    const Case cases[] = {
        {3, 1200, 2, kBlack}, {3, 600, 2, kGrey163},  {2, 600, 1, kBlack},
        {0, 200, 0, kBlack},  {4, 1200, 0, kGrey163}, {7, 200, 0, kBlack},
    };
    for (const Case& c : cases) {
        Drawn d;
        draw(d, c.index, c.inForce);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(discColour(d, k), k == c.disc ? c.colour : kWhite) << "index " << c.index << " option " << k;
    }
}

TEST(ValueSelector, DiscInsetGrowsWithTheLineHeight) {
    struct Case {
        int lineHeight;
        int inset;
    };
    // Pairs of line height and expected inset from the rectangle's left edge to the disc's first
    // non-white pixel.
    for (const Case c : {Case{14, 1}, Case{15, 2}, Case{7, 1}, Case{23, 3}}) {
        Drawn d;
        draw(d, 1, 200, c.lineHeight);
        const Rect& r = d.options[0];
        const int row = r.top + c.lineHeight / 2;
        int first = r.left + 1;
        while (d.p.at(first, row) == kWhite) ++first;
        EXPECT_EQ(first, r.left + c.inset) << "line height " << c.lineHeight;
    }
}

TEST(ValueSelector, FrameWithTheTitleOverItsTopLine) {
    Drawn d;
    draw(d, 3, 1200);
    EXPECT_EQ(d.p.at(124, 10), kBlack);
    // The outline is right - left + 1 wide, so its far lines lie one pixel outside the panel.
    EXPECT_EQ(d.p.at(271, 101), kBlack);
    EXPECT_EQ(d.p.at(270, 100), kWhite);
    EXPECT_EQ(d.p.at(124, 60), kBlack);
    EXPECT_EQ(d.p.at(270, 10), kBlack);
    // The title's opaque box hides the top line where it starts (a blank).
    EXPECT_EQ(d.p.at(130, 10), kWhite);
    // x = 272 is right of the far outline at 271, so the surface stays white there.
    EXPECT_EQ(d.p.at(272, 50), kWhite);
}

TEST(ValueSelector, LeavesRectanglesPastTheValuesAlone) {
    PaintedSurface p;
    std::array<Rect, 3> options{Rect{1, 1, 1, 1}, Rect{2, 2, 2, 2}, Rect{3, 3, 3, 3}};
    const std::array<std::uint32_t, 1> one{20};
    // With a single value, only options[0] may be written, and the call returns 1.
    EXPECT_EQ(drawValueSelector(p.canvas, kPanel, options, " noise level: ", 3, one, 1, 20, 15), 1);
    EXPECT_EQ(options[1], (Rect{2, 2, 2, 2}));
    // Passing 0 where draw passes 3 still returns 1 with three values.
    EXPECT_EQ(drawValueSelector(p.canvas, kPanel, options, " noise level: ", 0, kLengths, 1, 20, 15), 1);
}

} // namespace
} // namespace halvern
