#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/common/alphabet_box.h"
#include "display/results/results_layout.h"
#include "display/results/results_pattern_tuples.h"
#include "tests/display/results_fixture.h"
#include "tests/platform/surface_probe.h"
#include "tests/support/text_boxes.h"

namespace halvern {
namespace {

using platform::kBlack;
using platform::kWhite;
using platform::Rect;
using testing::DrawnText;
using testing::kGrey163;
using testing::RecordedSurface;
using testing::ResultsSeries;

constexpr Rect kGraphArea1000x700{0, 0, 999, 699};
constexpr platform::Color kRed = platform::rgb(255, 0, 0);

// Whether the pixels on the sides of the rectangle (l, t, r, b) drawn by the
// rectangle call are black: columns l and r - 1, row b - 1, and row t up to
// where a caption may cover it.
bool outlined(const RecordedSurface& p, const Rect& r) {
    for (int x = r.left; x < r.right; ++x)
        if ((x < r.left + 5 && p.at(x, r.top) != kBlack) || p.at(x, r.bottom - 1) != kBlack) return false;
    for (int y = r.top; y < r.bottom; ++y)
        if (p.at(r.left, y) != kBlack || p.at(r.right - 1, y) != kBlack) return false;
    return p.at(r.left - 1, r.top + 1) == kWhite && p.at(r.right, r.top + 1) == kWhite;
}

// Where the icons' captions " %c " were drawn, in order.
std::vector<DrawnText> iconCaptions(const RecordedSurface& p) {
    std::vector<DrawnText> out;
    for (const DrawnText& t : p.canvas.texts)
        if (t.text.size() == 3 && t.text[0] == ' ' && t.text[2] == ' ') out.push_back(t);
    return out;
}

TEST(AlphabetBox, Captions) {
    struct Case {
        std::uint16_t count;
        int width;
        std::string caption;
    };
    for (const Case& c : {Case{20, 154, " Alphabet, 20 items "}, Case{1, 154, " Alphabet, 1 item "},
                          Case{1, 99, " Alph: 1 "}, Case{20, 99, " Alph: 20 "}, Case{3, 100, " Alphabet, 3 items "}})
        EXPECT_EQ(alphabetCaption(c.count, c.width), c.caption);
}

// The caption straddles the box's top where it fits; in a low graph area it
// would meet the first row's letters, in a narrow one run past the box: it
// shrinks there, never below the readable floor, and takes the short form
// where even that is too wide.
TEST(AlphabetBox, CaptionStaysWithinTheBoxAndOffTheFirstLetters) {
    struct Case {
        Rect graphArea;
        std::string caption;
        bool paintFont;
    };
    const Case cases[] = {{kGraphArea1000x700, " Alphabet, 20 items ", true},
                          {Rect{10, 10, 1009, 300}, " Alphabet, 20 items ", false},
                          {Rect{10, 10, 861, 589}, " Alphabet, 20 items ", false},
                          {Rect{10, 10, 679, 700}, " Alph: 20 ", true}}; // a box of 104
    std::vector<std::uint16_t> list;
    for (std::uint16_t e = 1; e <= 20; ++e) list.push_back(e);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.graphArea);
        platform::Surface surface(1100, 800);
        testing::TextBoxCanvas canvas(surface);
        ResultsSeries s;
        const ResultsLayout g = layOutResults(c.graphArea, 15, 20, false);
        drawAlphabetBox(canvas, g, 15, list, s.series, 128, 0);
        ASSERT_GE(canvas.texts.size(), 3u);
        const testing::PlacedText& caption = canvas.texts.front();
        EXPECT_EQ(caption.text, c.caption);
        EXPECT_EQ(caption.box.bottom - caption.box.top == canvas.textMetrics().tmHeight, c.paintFont);
        EXPECT_GE(caption.box.bottom - caption.box.top, kReadableFontCell);
        EXPECT_GT(caption.glyphs.left, g.boxLeft);
        EXPECT_LE(caption.glyphs.right, g.boxLeft + g.boxW);
        for (std::size_t i = 1; i < canvas.texts.size(); ++i)
            EXPECT_TRUE(intersect(caption.glyphs, canvas.texts[i].glyphs).isEmpty()) << canvas.texts[i].text;
    }
}

TEST(AlphabetBox, ThreeEtalonsFillColumnZeroFirstAndTheRecognisedOneIsGrey) {
    RecordedSurface p;
    ResultsSeries s;
    const std::vector<std::uint16_t> list{3, 7, 12};
    const ResultsLayout g = layOutResults(kGraphArea1000x700, 15, 3, false);
    drawAlphabetBox(p.canvas, g, 15, list, s.series, 128, 7);
    EXPECT_TRUE(outlined(p, Rect{834, 18, 989, 201}));
    EXPECT_EQ(p.canvas.texts.front(), (DrawnText{841, 7, " Alphabet, 3 items "}));
    EXPECT_EQ(iconCaptions(p), (std::vector<DrawnText>{{846, 31, " c "}, {920, 31, " l "}, {846, 111, " g "}}));
    EXPECT_EQ(p.at(844, 130), kGrey163); // the ground of etalon 7's icon, plot top 128
    EXPECT_EQ(p.at(844, 50), kWhite);    // etalon 3's icon is plain
    EXPECT_EQ(p.at(918, 50), kWhite);
}

TEST(AlphabetBox, TwentyEtalonsInTwoColumnsOfTenAndUnlistedEtalonsLeftOut) {
    RecordedSurface p;
    ResultsSeries s;
    std::vector<std::uint16_t> list;
    for (std::uint16_t e = 1; e <= 20; ++e) list.push_back(e);
    list[5] = 25; // the series record lists no etalon 25
    const ResultsLayout g = layOutResults(kGraphArea1000x700, 15, 20, false);
    drawAlphabetBox(p.canvas, g, 15, list, s.series, 128, 0);
    const std::vector<DrawnText> captions = iconCaptions(p);
    ASSERT_EQ(captions.size(), 19u);
    EXPECT_EQ(captions[0], (DrawnText{846, 31, " a "}));
    EXPECT_EQ(captions[1], (DrawnText{920, 31, " k "}));
    EXPECT_EQ(captions.back(), (DrawnText{920, 31 + 9 * 64, " t "})); // rows of iconH 44 + mT2 5 + lh 15
}

TEST(AlphabetBox, EndedAboveARowItsIconsShrinkUntilTheRowsFitButKeepALine) {
    struct Case {
        std::uint16_t count;
        int bottom;
        int iconH, boxH; // boxTop stays 18
        bool above;
    };
    const Case cases[] = {
        {20, 461, 22, 442, true},  // ten rows of (442 - 22) / 10 - 20
        {20, 685, 44, 666, true},  // below the box: nothing changes
        {3, 461, 60, 182, true},   // the short box already ends above
        {3, 150, 34, 130, true},   // two rows of (131 - 22) / 2 - 20
        {20, 300, 15, 372, false}, // ten rows would need plots of 7: they keep 15 and reach past
    };
    for (const Case& c : cases) {
        AlphabetBoxLayout g = layOutResults(kGraphArea1000x700, 15, c.count, false);
        EXPECT_EQ(endAlphabetBoxAbove(g, 15, c.bottom), c.above) << c.count << " " << c.bottom;
        EXPECT_EQ(g.iconH, c.iconH) << c.count << " " << c.bottom;
        EXPECT_EQ(g.boxH, c.boxH) << c.count << " " << c.bottom;
        EXPECT_EQ(g.boxTop, 18);
    }
}

TEST(AlphabetBox, StartedBelowARowItsIconsShrinkButKeepALine) {
    struct Case {
        int top;
        bool moved;
        int boxTop, iconH, boxH;
    };
    const Case cases[] = {
        {10, true, 18, 44, 666},   // above the box: nothing changes
        {78, true, 78, 38, 602},   // ten rows of (606 - 22) / 10 - 20
        {400, false, 18, 44, 666}, // plots of 7 would be too low: nothing changes
    };
    for (const Case& c : cases) {
        AlphabetBoxLayout g = layOutResults(kGraphArea1000x700, 15, 20, false);
        EXPECT_EQ(startAlphabetBoxBelow(g, 15, c.top), c.moved) << c.top;
        EXPECT_EQ(g.boxTop, c.boxTop) << c.top;
        EXPECT_EQ(g.iconH, c.iconH) << c.top;
        EXPECT_EQ(g.boxH, c.boxH) << c.top;
    }
}

ResultsLayout layoutIn1000x700(std::uint16_t count) { return layOutResults(kGraphArea1000x700, 15, count, false); }

PatternTupleInput tupleRun(std::uint16_t type, std::uint16_t mode, std::int32_t chosen = 0) {
    return PatternTupleInput{15, 128, type, mode, chosen};
}

TEST(PatternTupleBox, SingleTupleOfThreeEtalonsIn1000x700) {
    RecordedSurface p;
    ResultsSeries s;
    s.series.lpSubset = {3, 7, 12};
    s.series.wSubsetSize = 3;
    std::vector<Rect> rows(10, Rect{1, 2, 3, 4});
    EXPECT_EQ(drawPatternTupleBox(p.canvas, layoutIn1000x700(20), tupleRun(36, 36), s.series, rows), 0);
    EXPECT_TRUE(outlined(p, Rect{622, 612, 813, 685}));
    EXPECT_EQ(iconCaptions(p), (std::vector<DrawnText>{{630, 615, " c "}, {692, 615, " g "}, {754, 615, " l "}}));
    const platform::Size cx = p.canvas.textExtent(" pattern tuple ");
    EXPECT_EQ(p.canvas.texts.back(),
              (DrawnText{813 - (cx.cx + 10), 614 - ((cx.cy >> 1) + (cx.cy >> 2)), " pattern tuple "}));
    EXPECT_EQ(rows[0], (Rect{1, 2, 3, 4}));
}

TEST(PatternTupleBox, SingleTupleBottomFollowsTheAlphabetBoxFromEightRowsOn) {
    struct Case {
        std::uint16_t count;
        int bottomRow; // last row of the outline
    };
    for (const Case c : {Case{14, 699 - 15 - 1}, Case{15, 18 + 662}, Case{20, 18 + 666}}) {
        RecordedSurface p;
        ResultsSeries s;
        s.series.lpSubset = {3, 7, 12};
        s.series.wSubsetSize = 3;
        const ResultsLayout g = layoutIn1000x700(c.count);
        drawPatternTupleBox(p.canvas, g, tupleRun(40, 1), s.series, {});
        EXPECT_EQ(p.at(700, c.bottomRow), kBlack) << c.count;
        EXPECT_EQ(p.at(700, c.bottomRow + 1), kWhite) << c.count;
        EXPECT_EQ(p.at(812, c.bottomRow - 5), kBlack) << c.count; // ends where the panels' frames end
    }
}

TEST(PatternTupleBox, FourStoredTuplesIn1000x700WithTheirHighlights) {
    struct Case {
        std::uint16_t recognised;
        std::int32_t chosen;
        platform::Color row1, row2;
    };
    const Case cases[] = {
        {2, 3, kGrey163, kRed}, {2, 2, kGrey163, kWhite}, {0, 0, kWhite, kWhite}, {0, 2, kRed, kWhite}};
    for (const Case& c : cases) {
        RecordedSurface p;
        ResultsSeries s;
        s.series.selectedSubsetList = {{1, 2}, {3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14}, {15}};
        s.series.selectedSubsetSize = {2, 3, 5, 4, 1};
        s.series.wSubsetsQuantity = 4;
        s.series.wRecognizedSubset = c.recognised;
        std::vector<Rect> rows(10, Rect{1, 2, 3, 4});
        EXPECT_EQ(drawPatternTupleBox(p.canvas, layoutIn1000x700(20), tupleRun(36, 40, c.chosen), s.series, rows), 4);
        // Cells of 50 would put the box (724 to 987) over the last panel (to
        // 812): they narrow to 32, the box to the 173 pixels right of it.
        EXPECT_TRUE(outlined(p, Rect{814, 461, 987, 697}));
        EXPECT_EQ(
            std::vector<Rect>(rows.begin(), rows.begin() + 5),
            (std::vector<Rect>{
                {816, 464, 989, 522}, {816, 522, 989, 580}, {816, 580, 989, 638}, {816, 638, 989, 696}, {1, 2, 3, 4}}));
        const std::vector<DrawnText> captions = iconCaptions(p);
        ASSERT_EQ(captions.size(), 14u);
        EXPECT_EQ(captions[0], (DrawnText{818, 463, " a "}));
        EXPECT_EQ(captions[1], (DrawnText{852, 463, " b "}));
        EXPECT_EQ(captions[2], (DrawnText{818, 521, " c "}));
        EXPECT_EQ(p.at(816, 540), c.row1); // ground of the first icon of row 1 (plot top 538)
        EXPECT_EQ(p.at(816, 598), c.row2);
        EXPECT_EQ(p.at(816, 482), kWhite);
    }
}

// In a small window the grounds of highlighted icons would reach past their
// cells: the alphabet box's grey icon stays in its cell, the red row of the
// tuple box inside the box's frame.
TEST(PatternTupleBox, HighlightedIconsStayInTheirCellsInASmallWindow) {
    constexpr Rect kGraphArea800x600{10, 10, 634, 571};
    ResultsSeries s;
    s.series.selectedSubsetList = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    s.series.selectedSubsetSize = {3, 3, 3};
    s.series.wSubsetsQuantity = 3;
    std::vector<std::uint16_t> list;
    for (std::uint16_t e = 1; e <= 20; ++e) list.push_back(e);
    for (const int highlighted : {1, 10, 11, 20}) {
        RecordedSurface p(700, 600);
        ResultsLayout g = layOutResults(kGraphArea800x600, 15, 20, false);
        drawAlphabetBox(p.canvas, g, 15, list, s.series, 128, highlighted);
        const int k = highlighted - 1;
        const Rect cell = iconCell(g, 15, k % g.rows, k / g.rows);
        int grey = 0;
        for (const auto& [x, y] : testing::pixelsOfColor(p.surface, kGrey163)) {
            ++grey;
            EXPECT_TRUE(cell.contains(x, y)) << highlighted << " at " << x << "," << y << " outside " << cell;
        }
        EXPECT_GT(grey, 0);
    }
    for (const std::int32_t chosen : {1, 3}) {
        RecordedSurface p(700, 600);
        const ResultsLayout g = layOutResults(kGraphArea800x600, 15, 20, false);
        std::vector<Rect> rows(10);
        drawPatternTupleBox(p.canvas, g, tupleRun(36, 40, chosen), s.series, rows);
        const Rect inside{rows[0].left - 1, rows[0].top - 2, rows[0].right - 3, rows[2].bottom - 1};
        int red = 0;
        for (const auto& [x, y] : testing::pixelsOfColor(p.surface, kRed)) {
            ++red;
            EXPECT_TRUE(x > inside.left && x < inside.right && y < inside.bottom) << chosen << " at " << x << "," << y;
        }
        EXPECT_GT(red, 0);
    }
}

TEST(PatternTupleBox, RowsBeyondTheirRectanglesAreDrawnButNotRecorded) {
    RecordedSurface p;
    ResultsSeries s;
    s.series.selectedSubsetList = {{1, 2}, {3, 4, 5}, {6}};
    s.series.selectedSubsetSize = {2, 3, 9}; // the last states more than its row holds
    s.series.wSubsetsQuantity = 5;           // and the record holds three rows
    std::vector<Rect> rows(2);
    EXPECT_EQ(drawPatternTupleBox(p.canvas, layoutIn1000x700(20), tupleRun(40, 40), s.series, rows), 2);
    EXPECT_EQ(iconCaptions(p).size(), 6u);
    EXPECT_EQ(rows[1].top - rows[0].top, 58);
}

TEST(PatternTupleBox, NarrowBoxesWidenToTheirCaptionAndWideOnesShrinkTheirCells) {
    {
        RecordedSurface p;
        ResultsSeries s;
        s.series.lpSubset = {5};
        s.series.wSubsetSize = 1;
        drawPatternTupleBox(p.canvas, layoutIn1000x700(20), tupleRun(36, 36), s.series, {});
        const int width = p.canvas.textExtent(" pattern tuple ").cx + 20;
        EXPECT_TRUE(outlined(p, Rect{813 - width, 612, 813, 685}));
        EXPECT_EQ(iconCaptions(p), (std::vector<DrawnText>{{813 - width + 8, 615, " e "}}));
    }
    {
        RecordedSurface p;
        ResultsSeries s;
        s.series.lpSubset.assign(20, 2);
        s.series.wSubsetSize = 20;
        const ResultsLayout g = layOutResults(Rect{0, 0, 399, 699}, 15, 20, false); // PW 320, mx 4
        drawPatternTupleBox(p.canvas, g, tupleRun(36, 36), s.series, {});
        // cells of 13 + a gap of 2: the box is 303 wide and ends at x0 + PW;
        // the letters, narrower than " b ", go without their blanks.
        std::vector<DrawnText> captions;
        for (const DrawnText& t : p.canvas.texts)
            if (t.text == "b") captions.push_back(t);
        ASSERT_EQ(captions.size(), 20u);
        EXPECT_EQ(captions[1].x - captions[0].x, 15);
        EXPECT_EQ(p.at(324, 650), kBlack);
        EXPECT_EQ(p.at(22, 650), kBlack);
        EXPECT_EQ(p.at(21, 650), kWhite);
    }
}

TEST(PatternTupleBox, DrawnOnlyForTupleSeriesWithSomethingToShow) {
    struct Case {
        std::uint16_t type, mode, subsetSize, stored;
    };
    for (const Case c : {Case{1, 36, 3, 2}, Case{36, 36, 0, 2}, Case{40, 40, 3, 0}, Case{8, 40, 3, 2}}) {
        RecordedSurface p;
        ResultsSeries s;
        s.series.lpSubset = {1, 2, 3};
        s.series.wSubsetSize = c.subsetSize;
        s.series.selectedSubsetList = {{1}, {2}};
        s.series.selectedSubsetSize = {1, 1};
        s.series.wSubsetsQuantity = c.stored;
        std::vector<Rect> rows(10);
        EXPECT_EQ(drawPatternTupleBox(p.canvas, layoutIn1000x700(20), tupleRun(c.type, c.mode), s.series, rows), 0);
        EXPECT_TRUE(p.canvas.texts.empty()) << c.type << " " << c.mode;
    }
}

} // namespace
} // namespace halvern
