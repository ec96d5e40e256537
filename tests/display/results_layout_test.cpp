/*
 * Checks layOutResults, which places the panels, text lines and icon box of the results graph
 * inside a graph area from a table of proportions. Each test lays out one area, line height and
 * etalon count and compares fields of the returned ResultsLayout.
 */
#include "display/results/results_layout.h"

#include <gtest/gtest.h>

#include "display/results/results_layout_table.h"

namespace halvern {
namespace {

using platform::Rect;

// Right and bottom are inclusive, so this area is 1000 by 700 pixels.
constexpr Rect kGraphArea1000x700{0, 0, 999, 699};

TEST(ResultsLayout, ProportionsTableRecordZeroGivesTheNamedFields) {
    const GraphLayout& r = graphLayoutTable[0];
    EXPECT_EQ(r.wLeftMargin(), 12);
    EXPECT_EQ(r.wTopMargin(), 15);
    EXPECT_EQ(r.wPanelWidth(), 800);
    EXPECT_EQ(r.wPanelHeight(), 330);
    EXPECT_EQ(r.wIconWidth(), 50);
    EXPECT_EQ(graphLayoutTable[3].proportions[4], 400);
    EXPECT_EQ(graphLayoutTable[2].proportions[11], 350);
}

TEST(ResultsLayout, TwentyEtalonsIn1000x700) {
    const ResultsLayout g = layOutResults(kGraphArea1000x700, 15, 20, false);
    EXPECT_EQ(g.PW, 800);
    EXPECT_EQ(g.PH, 142); // 141 raised to the next even number
    EXPECT_EQ(g.mx, 12);
    EXPECT_EQ(g.x0, 12);
    EXPECT_EQ(g.mT, 11);
    EXPECT_EQ(g.mT2, 5);
    EXPECT_EQ(g.lhs, 15);
    EXPECT_EQ(g.P1, 61);
    // Each panel stands PH 142 plus the line height 15 below the one before: 61, 218, 375.
    EXPECT_EQ(g.P2, 218);
    EXPECT_EQ(g.P3, 375);
    EXPECT_EQ(g.T, 539);
    EXPECT_EQ(g.rows, 10);
    EXPECT_EQ(g.iconW, 50);
    EXPECT_EQ(g.boxW, 154);
    EXPECT_EQ(g.boxLeft, 834);
    EXPECT_EQ(g.boxTop, 18);
    EXPECT_EQ(g.avail, 666);
    EXPECT_EQ(g.iconH, 44); // the eight-row size 60 would make the box 822 high
    EXPECT_EQ(g.boxH, 666);
    // Panel 2 starts at P2 and spans PW across from x0 and PH down: 12 + 800 = 812, 218 + 142 =
    // 360.
    EXPECT_EQ(g.panel(2), (Rect{12, 218, 812, 360}));
}

// rows is the count halved and rounded up. The box is 22 high plus iconH + 20 per row, so 3
// etalons give 2 rows and 22 + 2 * 80 = 182. At 9 rows an icon of 60 would need 742 of the 666
// available, so iconH drops to 51 (661 high) and the box takes all 666.
TEST(ResultsLayout, RowsAndIconHeightFollowTheRequiredCount) {
    struct Case {
        std::uint16_t count;
        int rows, iconH, boxH;
    };
    for (const Case c :
         {Case{3, 2, 60, 182}, Case{1, 1, 60, 102}, Case{16, 8, 60, 662}, Case{17, 9, 51, 666}, Case{0, 0, 60, 22}}) {
        const ResultsLayout g = layOutResults(kGraphArea1000x700, 15, c.count, false);
        EXPECT_EQ(g.rows, c.rows) << c.count;
        EXPECT_EQ(g.iconH, c.iconH) << c.count;
        EXPECT_EQ(g.boxH, c.boxH) << c.count;
    }
}

// With the special size, areas larger and smaller than 1000 by 700 get the same 618 by 112 panels.
TEST(ResultsLayout, SpecialGraphSizeFixesThePanels) {
    for (const Rect area : {kGraphArea1000x700, Rect{10, 10, 1114, 987}, Rect{10, 10, 400, 300}}) {
        const ResultsLayout g = layOutResults(area, 15, 20, true);
        EXPECT_EQ(g.PW, 618);
        EXPECT_EQ(g.PH, 112);
        EXPECT_EQ(g.P2 - g.P1, 112 + 15);
    }
}

TEST(ResultsLayout, AGraphAreaLowerThanEighteenLinesStillGivesAnEvenPanelHeight) {
    const ResultsLayout g = layOutResults(Rect{0, 0, 999, 200}, 15, 20, false);
    EXPECT_EQ(g.PH, -22); // 330 * (201 - 270) / 1000 = -22
    EXPECT_EQ(g.PH % 2, 0);
}

} // namespace
} // namespace halvern
