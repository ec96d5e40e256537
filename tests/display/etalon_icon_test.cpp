/*
 * Draws single etalon icons into a fixed box and probes the pixels. The plain icon uses the
 * current pen under its caption. The grey and red icons are drawn white and bold on a coloured
 * ground. Samples beyond the amplitude are clipped, the plot variants are offset, and etalons with
 * too few samples draw only their caption.
 */
#include "display/common/etalon_icon.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/common/drawing_conventions.h"
#include "tests/display/canvas_fixture.h"

namespace halvern {
namespace {

using platform::Color;
using platform::kBlack;
using platform::kWhite;
using platform::Rect;
using testing::etalonOf;
using testing::kGrey163;
using testing::PaintedSurface;

constexpr int kLineHeight = 15;
constexpr std::int16_t kAmplitude = 128;
// Plot 60 by 40 at x 100; its top is 100 + 1 + 15 + 3 = 119, its midline 139.
constexpr Rect kBox{100, 100, 160, 140};

// An etalon held at +A: the curve climbs from the midline to the plot's top,
// runs along it and drops back at the last sample's column.
const PulseHeader kFlatTop = etalonOf(1, std::vector<std::int16_t>(20, 128));

struct Probe {
    int x, y;
    Color expected;
};

// Adds the case name and coordinates to each failing probe, so one call checks a whole list.
void expectProbes(const PaintedSurface& p, std::initializer_list<Probe> probes, const char* what) {
    for (const Probe& pr : probes) EXPECT_EQ(p.at(pr.x, pr.y), pr.expected) << what << " at " << pr.x << "," << pr.y;
}

TEST(EtalonIcon, PlainIconUsesTheCurrentPenBelowItsCaption) {
    PaintedSurface p;
    // The axis runs down from 119 to 158, forty rows, and the midline stops at x 164; the plain
    // wave is one pixel wide, so row 118 above its top stays white.
    EXPECT_EQ(drawEtalonIcon(p.canvas, kFlatTop, kAmplitude, IconPlain, kBox, kLineHeight), 1);
    expectProbes(p,
                 {{100, 119, kBlack},
                  {100, 158, kBlack},
                  {100, 159, kWhite},
                  {164, 139, kBlack},
                  {165, 139, kWhite},
                  {130, 119, kBlack},
                  {160, 130, kBlack},
                  {130, 118, kWhite},
                  {130, 125, kWhite}},
                 "plain");
    // The caption sits in the rows above the plot.
    bool captionSeen = false;
    for (int y = 102; y < 118; ++y)
        for (int x = 100; x < 130; ++x) captionSeen = captionSeen || p.at(x, y) == kBlack;
    EXPECT_TRUE(captionSeen);
    for (int x = 95; x < 170; ++x) EXPECT_EQ(p.at(x, 101), kWhite) << x;
}

TEST(EtalonIcon, HighlightedIconsAreWhiteAndBoldOnTheirGround) {
    struct Case {
        std::int32_t mode;
        Color ground;
    };
    // Mode 7 is none of the named modes, and the test expects it on the grey ground like IconGrey.
    for (const Case c : {Case{IconGrey, kGrey163}, Case{IconRed, platform::rgb(255, 0, 0)}, Case{7, kGrey163}}) {
        PaintedSurface p;
        drawEtalonIcon(p.canvas, kFlatTop, kAmplitude, c.mode, kBox, kLineHeight);
        // The ground spans (97, 118) to (165, 159). The white axis, midline and wave lie on it,
        // with the wave doubled one pixel up and right, while the pixels just outside the ground
        // stay white.
        expectProbes(p,
                     {{97, 118, c.ground},
                      {165, 159, c.ground},
                      {130, 121, c.ground},
                      {96, 139, kWhite},
                      {166, 139, kWhite},
                      {130, 160, kWhite},
                      {100, 150, kWhite},
                      {164, 139, kWhite},
                      {130, 119, kWhite},
                      {130, 118, kWhite},
                      {161, 130, kWhite},
                      {160, 130, kWhite}},
                     "highlighted");
        // After drawing, the pen is expected back at black and the brush back at its default.
        EXPECT_EQ(p.canvas.state().pen.color, kBlack);
        EXPECT_EQ(p.canvas.state().brush, platform::Brush{});
    }
}

TEST(EtalonIcon, SamplesBeyondTheAmplitudeStayOnThePlotsGround) {
    // Ten times the amplitude, up and down: cut at the ground's rectangle
    // (97, 118) to (165, 159), the caption above it as a flat icon has it.
    std::vector<std::int16_t> samples(20);
    // Alternating +1280 and -1280 is ten times the amplitude of 128, so every stroke leaves the
    // plot.
    for (std::size_t j = 0; j < samples.size(); ++j) samples[j] = j % 2 == 0 ? 1280 : -1280;
    const PulseHeader tall = etalonOf(1, samples);
    for (const std::int32_t mode : {IconPlain, IconGrey, IconRed}) {
        PaintedSurface p;
        PaintedSurface flat;
        drawEtalonIcon(p.canvas, tall, kAmplitude, mode, kBox, kLineHeight);
        drawEtalonIcon(flat.canvas, kFlatTop, kAmplitude, mode, kBox, kLineHeight);
        int strays = 0;
        for (int y = 0; y < p.surface.height(); ++y)
            for (int x = 0; x < p.surface.width(); ++x) {
                const bool onGround = x >= 97 && x <= 165 && y >= 118 && y <= 159;
                // Any pixel off the ground that differs from the flat icon counts as a stray; the
                // caption above the plot is the same in both.
                if (!onGround && p.at(x, y) != flat.at(x, y)) ++strays;
            }
        EXPECT_EQ(strays, 0) << mode;
        // Row 118 is the ground's top row. The tall strokes reach it and are cut there, so it
        // shows the wave colour: black for the plain icon, white otherwise.
        EXPECT_EQ(p.at(130, 118), mode == IconPlain ? kBlack : kWhite) << mode; // cut, not left out
        EXPECT_FALSE(p.canvas.clipRegion().has_value());
    }
}

TEST(EtalonIcon, VariantsPlaceTheirPlotsApart) {
    // drawEtalonWithValues: plot at x + 10 with its top 1 + 15 + 7 below the box's top.
    {
        PaintedSurface p;
        drawEtalonWithValues(p.canvas, kFlatTop, kAmplitude, kBox, kLineHeight);
        // The plot starts at x 110 with its top at 123, which is 100 + 1 + 15 + 7; the pixels just
        // above it and just left of it stay white.
        expectProbes(p, {{110, 123, kBlack}, {140, 123, kBlack}, {140, 122, kWhite}, {109, 140, kWhite}},
                     "with values");
        bool listed = false;
        // Black in column 181 or 183 shows the values listed right of the box.
        for (int y = 101; y < 200; ++y) listed = listed || p.at(181, y) == kBlack || p.at(183, y) == kBlack;
        EXPECT_TRUE(listed);
    }
    // drawEtalonLetterPlot: the plain icon 10 pixels to the right.
    {
        PaintedSurface p;
        drawEtalonLetterPlot(p.canvas, kFlatTop, kAmplitude, kBox, kLineHeight);
        expectProbes(p, {{110, 119, kBlack}, {140, 119, kBlack}, {174, 139, kBlack}, {175, 139, kWhite}},
                     "letter plot");
    }
    // drawEtalonIconGrey: a ground 2 pixels wider on each side.
    {
        PaintedSurface p;
        drawEtalonIconGrey(p.canvas, kFlatTop, kAmplitude, 1, kBox, kLineHeight);
        expectProbes(p, {{107, 116, kGrey163}, {177, 161, kGrey163}, {106, 139, kWhite}, {140, 119, kWhite}},
                     "grey variant");
        PaintedSurface plain;
        drawEtalonIconGrey(plain.canvas, kFlatTop, kAmplitude, 0, kBox, kLineHeight);
        // Flag 0 paints no ground, and the wave at (140, 119) is drawn black instead of white.
        expectProbes(plain, {{107, 116, kWhite}, {140, 119, kBlack}}, "grey variant off");
    }
}

TEST(EtalonIcon, TooShortAnEtalonDrawsOnlyItsCaption) {
    PaintedSurface p;
    const PulseHeader single = etalonOf(2, {100});
    // A single sample draws only the caption: the call still returns 1, and the ground pixel at
    // (97, 118) stays white.
    EXPECT_EQ(drawEtalonIcon(p.canvas, single, kAmplitude, IconGrey, kBox, kLineHeight), 1);
    EXPECT_EQ(p.at(97, 118), kWhite);
    PulseHeader lying = etalonOf(3, {1, 2, 3});
    lying.wSize = 50; // more samples claimed than held
    // wSize claims 50 samples while lpData holds 3; no pixel is checked, only that the call
    // completes.
    drawEtalonIcon(p.canvas, lying, kAmplitude, IconPlain, kBox, kLineHeight);
}

} // namespace
} // namespace halvern
