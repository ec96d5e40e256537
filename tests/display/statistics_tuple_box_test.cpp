#include "display/statistics/statistics_tuple_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "display/common/text_fit.h"
#include "display/statistics/statistics_layout.h"
#include "tests/display/statistics_fixture.h"

namespace halvern {
namespace {

using platform::kBlack;
using platform::kWhite;
using platform::Rect;
using testing::StatisticsScene;

// The scene's 1000 by 700 area: the box's corner under the time lines.
constexpr int kBx = 22, kBy = 161 + 8 * 16;
constexpr int kFormulaY = kBy; // where the formula line stands without a box

// The stored tuples and the current one in the series record, the shell's
// row rectangles made and marked.
void withTuples(StatisticsScene& scene, const std::vector<std::vector<std::int16_t>>& stored,
                const std::vector<std::int16_t>& current) {
    testing::RecordingWindow w;
    allocSelectedSubsetArrays(w, scene.state.subsets, 10);
    SeriesHeader& s = scene.s.series;
    s.wSubsetsQuantity = static_cast<std::uint16_t>(stored.size());
    for (const auto& row : stored) {
        s.selectedSubsetSize.push_back(static_cast<std::int16_t>(row.size()));
        s.selectedSubsetList.push_back(row);
    }
    s.lpSubset = current;
    s.wSubsetSize = static_cast<std::uint16_t>(current.size());
    auto& rects = scene.state.subsets.patternTuplesRect;
    ASSERT_EQ(rects.size(), 10u);
    std::fill(rects.begin(), rects.end(), Rect{1, 2, 3, 4});
}

// Whether (l, t, r, b) was drawn by the rectangle call: column l and row
// b - 1 black from l to r - 1 and white past it.
::testing::AssertionResult outlined(const StatisticsScene::Painted& p, const Rect& r) {
    for (int y = r.top + 2; y < r.bottom; ++y)
        if (p.at(r.left, y) != kBlack) return ::testing::AssertionFailure() << "left side at " << y;
    for (int x = r.left; x < r.right; ++x)
        if (p.at(x, r.bottom - 1) != kBlack) return ::testing::AssertionFailure() << "bottom at " << x;
    if (p.at(r.right, r.bottom - 1) != kWhite) return ::testing::AssertionFailure() << "past the right side";
    return ::testing::AssertionSuccess();
}

// Whether the caption stands at its Part corner's column in the paint font,
// no more than a quarter of its height above the corner (as far as it still
// straddles the box's top side) and clear of the icons' letters.
::testing::AssertionResult captionAt(const StatisticsScene::Painted& p, std::string_view caption, int x, int y) {
    const platform::Size cx = p.canvas.textExtent(caption);
    for (const testing::FontedText& t : p.canvas.texts) {
        if (t.text != caption) continue;
        if (t.x != x || t.y > y || t.y < y - (cx.cy >> 2) || t.font != platform::Font::stock())
            return ::testing::AssertionFailure() << "at " << t.x << "," << t.y;
        const Rect box = textBox(t.font, t.x, t.y, t.text, TextBoxPart::Glyphs);
        for (const testing::FontedText& l : p.canvas.texts)
            if (l.text.size() == 3 && l.text[0] == ' ' &&
                meets(box, textBox(l.font, l.x, l.y, l.text, TextBoxPart::Glyphs)))
                return ::testing::AssertionFailure() << "meets" << l.text;
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "not drawn";
}

std::vector<std::string> iconLetters(const StatisticsScene::Painted& p, int below, int right = 400) {
    std::vector<std::string> out;
    // Each icon's caption as " x ": in a cell narrower than that the letter goes alone.
    for (const auto& t : p.canvas.texts) {
        if (t.x >= right || t.y < below - 5) continue;
        if (t.text.size() == 3 && t.text[0] == ' ' && t.text[2] == ' ')
            out.push_back(t.text);
        else if (t.text.size() == 1 && t.text[0] >= 'a' && t.text[0] <= 'z')
            out.push_back(" " + t.text + " ");
    }
    return out;
}

TEST(StatisticsTupleBox, StoredTuplesUnderTupleRecognition) {
    StatisticsScene scene(40, 40);
    withTuples(scene, {{1, 2}, {3, 4, 5}, {6}}, {1, 2});
    const auto p = scene.paint();
    // gv 2, gh 2, cellW 50, cellH (8 (44 + 4 + 15) + 5) / 9 = 56, boxW2 52 * 3 + 3, boxH2 58 * 3 + 2.
    const int boxW2 = 159, boxH2 = 176;
    EXPECT_TRUE(outlined(*p, Rect{kBx, kBy - 3 + 1, kBx + boxW2, kBy + boxH2}));
    const auto& rects = scene.state.subsets.patternTuplesRect;
    EXPECT_EQ(rects[0], (Rect{24, kBy + 1, 24 + boxW2, kBy + 1 + 58}));
    EXPECT_EQ(rects[1], (Rect{24, kBy + 1 + 58, 24 + boxW2, kBy + 1 + 116}));
    EXPECT_EQ(rects[2], (Rect{24, kBy + 1 + 116, 24 + boxW2, kBy + 1 + 174}));
    for (std::size_t i = 3; i < rects.size(); ++i) EXPECT_EQ(rects[i], (Rect{1, 2, 3, 4}));
    EXPECT_EQ(scene.state.subsets.dwPatternTuplesShown, 3);
    EXPECT_EQ(iconLetters(*p, kBy), (std::vector<std::string>{" a ", " b ", " c ", " d ", " e ", " f "}));
    // The caption ends 10 pixels short of the right side and straddles the top, risen off
    // the first row's letters.
    const platform::Size cx = p->canvas.textExtent(" pattern tuples ");
    EXPECT_TRUE(captionAt(*p, " pattern tuples ", kBx + boxW2 - (cx.cx + 10), kBy - ((cx.cy >> 1) + (cx.cy >> 2))));
    // The formula line moves down by the box and two margins.
    EXPECT_EQ(p->canvas.textAt(22, kFormulaY + boxH2 + 22), "e(s)=E||C-<C>||2/||C||2");
}

// Long stored tuples narrow their cells so that the box ends left of the
// plot and of the error labels beside its rows; many rows lower their cells
// so that the box and the formula lines stay inside the border, the rows
// keeping a line and two gaps apart; where even those pass it, the box and
// then the time lines close up the blank lines above them.
TEST(StatisticsTupleBox, StoredRowsEndLeftOfThePlotAndStayInsideTheView) {
    struct Case {
        int tuples, length;
        int height;    // of the graph area
        bool lowered;  // the rows' pitch is below the formulas' 58
        bool plots;    // the icons have plots (else the rows show their letters alone)
        bool narrowed; // the plot narrows for the letters
        bool risen;    // the box and the time lines rise into the blank lines above them
    };
    for (const Case c : {Case{3, 6, 700, false, true, false, false}, Case{3, 20, 700, false, true, true, false},
                         Case{10, 20, 700, true, true, true, false}, Case{10, 20, 600, true, false, false, false},
                         Case{10, 20, 461, true, false, false, true}}) {
        StatisticsScene scene(40, 40);
        scene.state.layout.graphAreaRect.bottom = 10 + c.height - 1;
        const StatisticsLayout g = layOutStatistics(scene.state.layout.graphAreaRect, 15, 20, 29);
        std::vector<std::vector<std::int16_t>> stored(static_cast<std::size_t>(c.tuples));
        for (int t = 0; t < c.tuples; ++t)
            for (int m = 0; m < c.length; ++m) stored[t].push_back(static_cast<std::int16_t>(1 + (t + m) % 20));
        withTuples(scene, stored, {1});
        const auto p = scene.paint();
        ASSERT_EQ(scene.state.subsets.dwPatternTuplesShown, c.tuples);
        const auto& rects = scene.state.subsets.patternTuplesRect;
        const int gh = 2, gv = (g.mT >> 3) + 1;
        const int boxRight = rects[0].right - gh, boxBottom = rects[c.tuples - 1].bottom + gv - (gv >> 1);
        // The box stands three lines under the elapsed time; where its rows at their least
        // would still pass the formula lines' room, it rises, then the time lines with it.
        const int by = rects[0].top - (gv >> 1);
        EXPECT_EQ(by < kBy, c.risen) << by;
        const auto elapsed = std::find_if(p->canvas.texts.begin(), p->canvas.texts.end(),
                                          [](const auto& t) { return t.text.starts_with("elapsed time"); });
        ASSERT_NE(elapsed, p->canvas.texts.end());
        EXPECT_EQ(elapsed->y, std::min(kBy - 3 * 16, by - 2 * 16)) << by;
        // No text of the column over another.
        for (auto a = p->canvas.texts.begin(); a != p->canvas.texts.end(); ++a)
            for (auto b = a + 1; b != p->canvas.texts.end(); ++b)
                if (a->x < boxRight && b->x < boxRight) {
                    EXPECT_FALSE(meets(textBox(a->font, a->x, a->y, a->text, TextBoxPart::Glyphs),
                                       textBox(b->font, b->x, b->y, b->text, TextBoxPart::Glyphs)))
                        << a->text << " meets " << b->text;
                }
        const int plotL = p->canvas.plotLeft(g.plotT, g.plotT + g.plotH);
        EXPECT_LE(boxRight, plotL - 2 * gh) << c.length;
        for (const testing::FontedText& t : p->canvas.texts) {
            const Rect box = textBox(t.font, t.x, t.y, t.text);
            if (t.text.starts_with("0.0") && box.top < boxBottom && box.bottom > by) {
                EXPECT_LE(boxRight, box.left - 2 * gh) << t.text;
            }
            if (t.x == 22 && t.y > by) {
                EXPECT_LE(box.bottom, 10 + c.height) << t.text; // the formula lines
            }
        }
        // Cells as wide as their letters: the plot narrows for the long rows.
        const int letters = textBox(platform::Font::stock(), 0, 0, " m ").width();
        EXPECT_GE(boxRight - kBx, (letters - 1 + gh) * c.length + gh + 1) << c.length;
        EXPECT_EQ(plotL > g.plotL, c.narrowed) << c.length;
        // Every letter of every row drawn once, in order, inside the view; an icon's plot
        // (its vertical axis) at least a line high.
        std::vector<std::string> expected;
        for (int t = 0; t < c.tuples; ++t)
            for (int m = 0; m < c.length; ++m) expected.push_back({' ', static_cast<char>('a' + (t + m) % 20), ' '});
        EXPECT_EQ(iconLetters(*p, by, boxRight), expected) << c.tuples << " of " << c.length;
        for (const testing::FontedText& t : p->canvas.texts)
            if (t.x < boxRight && t.y > by - 5) {
                const Rect box = textBox(t.font, t.x, t.y, t.text, TextBoxPart::Glyphs);
                EXPECT_TRUE(box.left >= 10 && box.top >= 10 && box.bottom <= 10 + c.height) << t.text;
            }
        int plots = 0;
        for (const auto& line : p->canvas.polylines)
            if (line.size() == 2 && line[0].x == line[1].x && line[0].x < boxRight && line[0].y > by &&
                line[1].y < boxBottom) {
                EXPECT_GE(line[1].y - line[0].y, 15);
                ++plots;
            }
        EXPECT_EQ(plots > 0, c.plots) << c.tuples << " in " << c.height;
        const int pitch = rects[1].top - rects[0].top;
        EXPECT_EQ(pitch < 58, c.lowered) << c.tuples;
        EXPECT_GE(pitch, 15 + 2 * gv) << c.tuples;
    }
}

TEST(StatisticsTupleBox, NoBoxWithoutATupleToShow) {
    struct Case {
        std::uint16_t type, mode;
        std::vector<std::vector<std::int16_t>> stored;
        std::vector<std::int16_t> current;
    };
    for (const Case& c : {Case{40, 40, {}, {1, 2}}, Case{36, 36, {{1}}, {}}, Case{1, 1, {{1}}, {1, 2}}}) {
        StatisticsScene scene(c.type, c.mode);
        withTuples(scene, c.stored, c.current);
        const auto p = scene.paint();
        EXPECT_EQ(p->canvas.textAt(22, kFormulaY), "e(s)=E||C-<C>||2/||C||2") << c.type << "/" << c.mode;
        EXPECT_FALSE(p->canvas.drew(" pattern tuple"));
        EXPECT_EQ(scene.state.subsets.dwPatternTuplesShown, 0);
        EXPECT_EQ(scene.state.subsets.patternTuplesRect[0], (Rect{1, 2, 3, 4}));
    }
}

TEST(StatisticsTupleBox, CurrentTupleUnderAnyOtherTask) {
    struct Case {
        std::uint16_t type, mode;
        std::vector<std::int16_t> current;
        int boxW2; // 0: the caption's width + 20
        std::vector<std::string> icons;
    };
    // gv 3, gh 4, cellW 58; the box may reach plotL - 2 gh - bx = 351 pixels, and beside the
    // error label "0.03" (left side 341) only 341 - 2 gh - bx = 311.
    const std::vector<std::int16_t> twelve{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<std::int16_t> hundred(100, 3);
    const Case cases[] = {
        {36, 36, {3, 7, 12}, 62 * 3 + 5, {" c ", " g ", " l "}},
        {40, 36, {3, 0, 25, 7}, 62 * 4 + 5, {" c ", " g "}}, // entries the alphabet lacks are left out
        {36, 36, {5}, 0, {" e "}},
        {36,
         36,
         twelve,
         25 * 12 + 5,
         {" a ", " b ", " c ", " d ", " e ", " f ", " g ", " h ", " i ", " j ", " k ", " l "}},
        {36, 36, hundred, 3 * 100 + 5, {}}, // cells of no width: box and caption only
    };
    for (const Case& c : cases) {
        StatisticsScene scene(c.type, c.mode);
        withTuples(scene, {{1}, {2}}, c.current);
        const auto p = scene.paint();
        const platform::Size cx = p->canvas.textExtent(" pattern tuple ");
        const int boxW2 = c.boxW2 == 0 ? cx.cx + 20 : c.boxW2;
        const int boxH2 = 44 + 6 + 15 + 6;
        EXPECT_TRUE(outlined(*p, Rect{kBx, kBy - 3 + 1, kBx + boxW2, kBy + boxH2})) << c.current.size();
        EXPECT_LE(kBx + boxW2, 381 - 8);
        EXPECT_TRUE(captionAt(*p, " pattern tuple ", kBx + boxW2 - (cx.cx + 10), kBy - ((cx.cy >> 1) + (cx.cy >> 2))))
            << c.current.size();
        EXPECT_EQ(iconLetters(*p, kBy), c.icons) << c.current.size();
        EXPECT_EQ(scene.state.subsets.dwPatternTuplesShown, 0);
        EXPECT_EQ(p->canvas.textAt(22, kFormulaY + boxH2 + 22), "e(s)=E||C-<C>||2/||C||2");
    }
}

} // namespace
} // namespace halvern
