/*
 * Paints the etalon grid of a fixed layout once per test and probes single pixels: the bold,
 * bright wave and three-pixel frame of the selected cell, the dark wave and thin frame of the
 * other cells, the frame around the graph area and the caption line. It also checks that etalon
 * energy wraps in 32 bits.
 */
#include "display/common/etalon_grid.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/common/drawing_conventions.h"
#include "tests/display/canvas_fixture.h"

namespace halvern {
namespace {

using platform::Color;
using platform::kBlack;
using platform::kWhite;
using testing::etalonOf;
using testing::PaintedSurface;

// Colour of an unselected cell's thin frame.
constexpr Color kGrey127 = platform::rgb(127, 127, 127);

// The grid of a 1280 by 1000 client: cells 209 by 232, ten pixels apart from
// (20, 20), every etalon held at +128; etalon 1 selected, 2 not, 3 flagged 2.
struct GridFixture {
    GridFixture() {
        Layout& l = state.layout;
        l.dwLineHeight = 15;
        l.graphAreaRect = platform::Rect{10, 10, 1114, 987};
        l.wCellWidth = 209;
        l.wCellHeight = 232;
        l.wCellPlotWidth = 199;
        l.wCellPlotHeight = 222;
        for (int i = 0; i < 20; ++i) {
            // Cells step by 219, the 209-pixel width plus a 10-pixel gap, and rows step by 242,
            // the height 232 plus 10; each rectangle's right and bottom are inclusive, hence + 208
            // and + 231.
            const int x = 20 + (i % 5) * 219;
            const int y = 20 + (i / 5) * 242;
            l.etalonCellRect[i] = platform::Rect{x, y, x + 208, y + 231};
            state.records.etalons[i] = etalonOf(static_cast<std::uint16_t>(i + 1), std::vector<std::int16_t>(20, 128));
        }
        state.lists.wEtalonSelected.fill(0);
        state.lists.wEtalonSelected[0] = 1;
        // Flag 2 is neither 0 nor 1, and the probes expect etalon 3 to be drawn like an unselected
        // cell.
        state.lists.wEtalonSelected[2] = 2;
        drawEtalons(p.canvas, state);
    }

    WorkbenchState state;
    PaintedSurface p{1280, 1000};
};

struct Probe {
    int x, y;
    Color expected;
    const char* what;
};

TEST(EtalonGrid, SelectedCellHasABrightBoldWaveAndAThreePixelFrame) {
    const GridFixture f;
    // Plot box of cell 0: x 25, top 40, width 199, height 222 - 15 = 207, midline 143.
    const Probe probes[] = {
        {25, 200, kBlack, "axis below the wave"},
        {100, 143, kBlack, "midline"},
        {222, 143, kBlack, "midline ends one pixel short of the width"},
        {223, 143, kWhite, "past the midline"},
        {25, 100, kSelectedWave, "wave rises from the midline over the axis"},
        {100, 40, kSelectedWave, "wave at +A"},
        {100, 39, kSelectedWave, "pass one pixel up"},
        {100, 41, kWhite, "under the bold top"},
        {218, 100, kSelectedWave, "wave drops back at w - 6"},
        {219, 100, kSelectedWave, "pass one pixel right"},
        {220, 100, kWhite, "right of the wave"},
        {19, 100, kSelectionGrey, "outer frame"},
        {20, 100, kSelectionGrey, "frame"},
        {21, 100, kSelectionGrey, "inner frame"},
        {22, 100, kWhite, "inside the frame"},
        {230, 100, kSelectionGrey, "outer frame, right"},
        {228, 100, kSelectionGrey, "inner frame, right"},
        {100, 253, kSelectionGrey, "outer frame, bottom"},
        {100, 19, kSelectionGrey, "outer frame, top"},
    };
    // The bold wave shows as a second pass one pixel up and one pixel right of the first, hence
    // the probes at 39 and 219.
    for (const Probe& pr : probes) EXPECT_EQ(f.p.at(pr.x, pr.y), pr.expected) << pr.what;
}

TEST(EtalonGrid, UnselectedCellsHaveADarkWaveAndAThinFrame) {
    const GridFixture f;
    // 239 and 458 are the left edges of cells 1 and 2: 20 + 219 and 20 + 2 * 219.
    for (int cx : {239, 458}) { // etalon 2 (flag 0) and etalon 3 (flag 2)
        const Probe probes[] = {
            {cx - 1, 100, kWhite, "no outer frame"}, {cx, 100, kGrey127, "frame"},
            {cx + 1, 100, kWhite, "no inner frame"}, {cx + 209, 100, kGrey127, "frame, right"},
            {cx + 80, 40, kUnselectedWave, "wave"},  {cx + 80, 39, kUnselectedWave, "bold wave"},
        };
        for (const Probe& pr : probes) EXPECT_EQ(f.p.at(pr.x, pr.y), pr.expected) << pr.what << " of cell at " << cx;
    }
}

TEST(EtalonGrid, GraphFrameLiesOnePixelOutsideTheArea) {
    const GridFixture f;
    // The area runs from (10, 10) to (1114, 987); its frame's left and top sides lie on 10, while
    // its right and bottom sides lie one past the area, at 1115 and 988.
    for (auto [x, y] : {std::pair{10, 500}, {1115, 500}, {500, 988}, {500, 10}})
        EXPECT_EQ(f.p.at(x, y), kBlack) << x << "," << y;
    EXPECT_EQ(f.p.at(1116, 500), kWhite);
    EXPECT_EQ(f.p.at(500, 989), kWhite);
}

TEST(EtalonGrid, CaptionTakesTheLineAboveThePlot) {
    const GridFixture f;
    bool caption = false;
    // Rows 25 to 39 lie between the cell top plus 5 and the plot top 40, one line height of 15.
    for (int y = 25; y < 40; ++y)
        for (int x = 25; x < 200; ++x) caption = caption || f.p.at(x, y) == kBlack;
    EXPECT_TRUE(caption);
}

TEST(EtalonEnergy, SumsSquaresWrappingIn32Bits) {
    // 20 * 128 * 128 = 327680.
    EXPECT_EQ(etalonEnergy(etalonOf(1, std::vector<std::int16_t>(20, 128))), 327680);
    EXPECT_EQ(etalonEnergy(etalonOf(1, {3, -4})), 25);
    // 32767 squared is 1073676289, and twenty of them make 21473525780; less 5 * 2^32 that is
    // -1310700.
    EXPECT_EQ(etalonEnergy(etalonOf(1, std::vector<std::int16_t>(20, 32767))), -1310700);
    // 300^2 + 400^2 = 250000.
    EXPECT_EQ(formatText(" pulse %d [%d]", 7, etalonEnergy(etalonOf(7, {300, 400}))), " pulse 7 [250000]");
}

} // namespace
} // namespace halvern
