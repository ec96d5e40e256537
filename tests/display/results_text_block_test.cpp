/*
 * Checks the results text block: the detected-pulse list, the table header, the chain rows and the
 * row of true pulses, then how resultTextBlock places them and drawBlockTexts fits them into a
 * room. The text builders take ResultsLabels, holding the labelled flag, series type, cMode and
 * letter flag, plus the fixture series or chains. Drawing tests compare recorded texts and
 * positions. Fitting tests measure glyph boxes on a TextBoxCanvas to check fonts, columns, and
 * lists cut only between whole entries and marked with " ... ".
 */
#include "display/results/results_text_block.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "display/results/results_figures.h"
#include "tests/display/results_fixture.h"
#include "tests/support/text_boxes.h"

namespace halvern {

// Lets gtest print a TableRow in failure messages as its left and right cells, each quoted, split
// by a bar.
void PrintTo(const TableRow& row, std::ostream* out) { *out << '"' << row.left << "\" | \"" << row.right << '"'; }

namespace {

using platform::Rect;
using testing::chainsOf;
using testing::DrawnText;
using testing::Pulse;
using testing::RecordedSurface;
using testing::ResultsSeries;

// Labels of a labelled run of the mode on the series type, or of none.
ResultsLabels run(std::uint16_t type, std::uint16_t mode) { return ResultsLabels{true, type, mode, mode != 1}; }
// Unlabelled labels carry no type or mode; only the letter flag varies.
ResultsLabels unlabelled(bool letters) { return ResultsLabels{false, 0, 0, letters}; }

// n detected (or true) pulses at 100, 150, ..., etalon k % 3 + 1, kept 2..17.
std::vector<Pulse> pulsesFrom100(int n) {
    std::vector<Pulse> out;
    for (int k = 0; k < n; ++k)
        out.push_back({static_cast<std::int16_t>(100 + 50 * k), static_cast<std::int16_t>(k % 3 + 1), 2, 17});
    return out;
}

TEST(ResultTextBlock, FoundListOfSingleEtalonRuns) {
    struct Case {
        ResultsLabels labels;
        int found, truePulses;
        std::string expected;
    };
    // The true count appears in parentheses only when it differs from the detected count.
    // Single-etalon lists stop after 9 entries with " ... ". A count of 1 takes "pulse" even
    // beside a true count of 2. Letters follow the letter flag, set by run for any mode but 1, and
    // types 2 and 8 add the kept range.
    const Case cases[] = {
        {run(1, 1), 17, 18, "Detected 17 (18) pulses:  100 150 200 250 300 350 400 450 500 ... "},
        {run(1, 1), 18, 18, "Detected 18 pulses:  100 150 200 250 300 350 400 450 500 ... "},
        {run(1, 1), 9, 9, "Detected 9 pulses:  100 150 200 250 300 350 400 450 500"},
        {run(1, 1), 0, 18, "Detected 0 (18) pulses: "},
        {run(1, 2), 1, 1, "Detected 1 pulse:  100a"},
        {run(4, 4), 2, 3, "Detected 2 (3) pulses:  100a 150b"},
        {run(2, 2), 2, 2, "Detected 2 pulses:  100a[2..17] 150b[2..17]"},
        {run(8, 1), 1, 2, "Detected 1 (2) pulse:  100[2..17]"},
        {unlabelled(false), 2, 2, "Detected 2 pulses:  100 150"},
        {run(40, 4), 2, 2, "Detected 2 pulses:  100a 150b"}, // not a tuple run: no groups
    };
    for (const Case& c : cases) {
        ResultsSeries s(2000);
        s.withFound(pulsesFrom100(c.found));
        s.series.wImpulseQuantity = static_cast<std::uint16_t>(c.truePulses);
        EXPECT_EQ(foundListText(c.labels, s.series), c.expected);
    }
}

TEST(ResultTextBlock, FoundListOfTupleRunsGroupsTheOccurrences) {
    struct Case {
        ResultsLabels labels;
        std::vector<std::pair<std::int16_t, std::int16_t>> groups;
        int found;
        std::string expected;
    };
    // Runs of type 36 and 40 in their own mode brace each occurrence, while run(36, 1) lists
    // plainly. Occurrences starting within the first 19 pulses are listed whole: one starting at
    // the 20th gives way to " ... ", and one starting at the 19th runs on to the 22nd.
    const Case cases[] = {
        {run(36, 36), {{1, 3}, {4, 6}}, 6, "Detected 6 pulses:  {100a 150b 200c}  {250a 300b 350c} "},
        {run(40, 40), {{1, 2}}, 2, "Detected 2 pulses:  {100a 150b} "},
        {run(36, 1), {{1, 2}}, 2, "Detected 2 pulses:  100 150"}, // detection, not a tuple run
        {{true, 36, 36, false}, {{2, 3}}, 3, "Detected 3 pulses:  {150 200} "},
        // the third occurrence begins with the 20th detected pulse
        {run(36, 36),
         {{1, 10}, {11, 19}, {20, 22}},
         22,
         "Detected 22 pulses:  {100a 150b 200c 250a 300b 350c 400a 450b 500c 550a}  "
         "{600b 650c 700a 750b 800c 850a 900b 950c 1000a}  ... "},
        {run(36, 36), {{19, 22}}, 22, "Detected 22 pulses:  {1000a 1050b 1100c 1150a} "}, // 19th pulse first: whole
    };
    for (const Case& c : cases) {
        ResultsSeries s(2000);
        s.withFound(pulsesFrom100(c.found)).withGroups(c.groups);
        s.series.wImpulseQuantity = static_cast<std::uint16_t>(c.found);
        EXPECT_EQ(foundListText(c.labels, s.series), c.expected);
    }
}

TEST(ResultTextBlock, LongListsAreBuiltWholeWhateverTheirLength) {
    ResultsSeries s(20000);
    s.withFound(pulsesFrom100(300)).withGroups({{1, 300}});
    s.series.wImpulseQuantity = 300;
    // The single occurrence starts at the first pulse, so all 300 are listed, ending at 100 + 50 *
    // 299 = 15050 with etalon 299 % 3 + 1 = 3, letter c.
    const std::string text = foundListText(run(36, 36), s.series);
    EXPECT_GT(text.size(), 1500u);
    EXPECT_EQ(text.substr(0, 26), "Detected 300 pulses:  {100");
    EXPECT_EQ(text.substr(text.size() - 9), " 15050c} ");
    // Counts above what the arrays hold list only what they hold.
    s.series.wFoundQuantity = 5000;
    s.series.lpGroupLast[0] = 5000;
    const std::string held = foundListText(run(36, 36), s.series);
    // substr(12) skips "Detected 300", so everything after the counts must match the 300-pulse
    // list.
    EXPECT_EQ(held, "Detected 5000 (300)" + text.substr(12));
}

TEST(ResultTextBlock, TableHeaderFollowsTheRun) {
    struct Case {
        ResultsLabels labels;
        TableRow expected;
    };
    const std::string plain = "  positions of etalons in series";
    const std::string named = "  positions and names of etalons in series";
    // Only mode 2 adds the " et" column here; the right header names etalons for type 4 and for
    // unlabelled labels with letters.
    const Case cases[] = {
        {run(1, 1), {" n  measure ", plain}},        {run(1, 2), {" n et  measure ", plain}},
        {run(4, 4), {" n  measure ", named}},        {run(36, 36), {" n  measure ", plain}},
        {unlabelled(true), {" n  measure ", named}}, {unlabelled(false), {" n  measure ", plain}},
    };
    for (const Case& c : cases) EXPECT_EQ(tableHeader(c.labels), c.expected);
}

TEST(ResultTextBlock, ChainRowsAndTheTrueRow) {
    const std::vector<Pulse> chain{{35, 3, 0, 19}, {120, 3, 2, 17}};
    struct Case {
        ResultsLabels labels;
        TableRow chainRow0, trueRow;
    };
    // The left cell numbers chains from 1, with the true row as 0, and right-aligns the measure.
    // Mode 2 adds the first pulse's etalon letter (c for the chain, b for the true row). Type 4,
    // and unlabelled with letters, put a letter after each start; type 2 adds a bracketed kept
    // range.
    const Case cases[] = {
        {run(1, 1), {" 1.     -2500", "  35  120"}, {" 0.       -70", "  30  110"}},
        {run(1, 2), {" 1.  c     -2500", "  35  120"}, {" 0.  b       -70", "  30  110"}},
        {run(4, 4), {" 1.     -2500", "  35c  120c"}, {" 0.       -70", "  30b  110a"}},
        {run(2, 1), {" 1.     -2500", "  35 [0..19]   120 [2..17] "}, {" 0.       -70", "  30 [1..3]   110 [0..19] "}},
        {unlabelled(true), {" 1.     -2500", "  35c  120c"}, {" 0.       -70", "  30b  110a"}},
    };
    for (const Case& c : cases) {
        ResultsSeries s(400);
        s.withTrue({{30, 2, 1, 3}, {110, 1, 0, 19}});
        EXPECT_EQ(chainRow(c.labels, chainsOf({{-2500, chain}}), 0), c.chainRow0);
        EXPECT_EQ(trueRow(c.labels, s.series, -70), c.trueRow);
    }
}

TEST(ResultTextBlock, ChainsOfMoreThanNineteenPulsesAndEmptyChains) {
    std::vector<Pulse> long25;
    for (int k = 0; k < 25; ++k) long25.push_back({static_cast<std::int16_t>(10 * k), 1, 0, 19});
    const ChainsHeader chains = chainsOf({{1, long25}, {2, {}}});
    std::string expected;
    for (int k = 0; k < 19; ++k) expected.append("  ").append(std::to_string(10 * k));
    EXPECT_EQ(chainRow(run(1, 1), chains, 0).right, expected + " ... ");
    EXPECT_EQ(chainRow(run(1, 1), chains, 1), (TableRow{" 2.         2", ""}));
    EXPECT_EQ(chainRow(run(1, 2), chains, 1).left, " 2.  `         2"); // no etalon: letter of 0
    ResultsSeries s(400);
    s.withTrue(long25);
    EXPECT_EQ(trueRow(run(1, 1), s.series, 0).right, expected + " ... ");
}

TEST(ResultTextBlock, DrawsSixChainsAtMostAndTheTrueRowAQuarterLineLower) {
    struct Case {
        int stored;
        long long shown;
    };
    for (const Case c : {Case{10, 6}, Case{2, 2}, Case{0, 0}}) {
        std::vector<testing::ChainSpec> specs;
        for (int i = 0; i < c.stored; ++i) specs.push_back({i * 10, {{static_cast<std::int16_t>(40 + i), 1, 0, 19}}});
        const ChainsHeader chains = chainsOf(specs);
        ResultsSeries s(400);
        s.withTrue({{40, 1, 0, 19}}).withFound({{40, 1, 0, 19}});
        RecordedSurface p;
        // The block starts at x 12 and top 539 with 15-pixel lines: list at 539, restoring error
        // at 554, header at 569. Chain rows start at 585, one pixel past the step, and right cells
        // stand 100 pixels over at 112.
        drawBlockTexts(p.canvas, resultTextBlock(p.canvas, 12, 539, 15, run(1, 1), chains, s.series));
        std::vector<DrawnText> expected{{12, 539, "Detected 1 pulse:  40"},
                                        {12, 554, restoringErrorText(getChainRestoringError(chains, s.series))},
                                        {12, 569, " n  measure "},
                                        {112, 569, "  positions of etalons in series"}};
        for (int r = 0; r < c.shown; ++r) {
            const TableRow row = chainRow(run(1, 1), chains, r);
            expected.push_back({12, 585 + 15 * r, row.left});
            expected.push_back({112, 585 + 15 * r, row.right});
        }
        // The true row stands 4 pixels below the slot after the last shown chain, so with no
        // chains it sits at 589.
        const int trueY = 585 + 15 * static_cast<int>(c.shown) + 4;
        expected.push_back({12, trueY, " 0.     -2000"}); // 20 samples of 10 * (10 - 20)
        expected.push_back({112, trueY, "  40"});
        EXPECT_EQ(shownChains(chains), c.shown);
        EXPECT_EQ(p.canvas.texts, expected) << c.stored;
    }
}

TEST(ResultTextBlock, ListsEndOnlyBetweenEntries) {
    struct Case {
        std::string text;
        std::vector<std::string> cuts; // the text cut at each place, mark included
    };
    const Case cases[] = {
        {"Detected 3 pulses:  100 150 200",
         {"Detected 3 pulses: ... ", "Detected 3 pulses:  100 ... ", "Detected 3 pulses:  100 150 ... "}},
        {"Detected 2 pulses:  100a[2..17] 150b[2..17]",
         {"Detected 2 pulses: ... ", "Detected 2 pulses:  100a[2..17] ... "}},
        {"Detected 4 pulses:  {10a 20b}  {30a 40b} ",
         {"Detected 4 pulses: ... ", "Detected 4 pulses:  {10a 20b} ... "}},
        {"  35 [0..19]   120 [2..17] ", {"  35 [0..19] ... "}},
        {"  35  120  1180", {"  35 ... ", "  35  120 ... "}},
        {"  positions and names of etalons in series", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> cuts;
        // Cutting at an entry start drops that entry and all after it and appends " ... ". Starts
        // come before the first entry and between entries, never after the last. A braced
        // occurrence counts as one entry, and text without a list offers none.
        for (const std::size_t at : entryStarts(c.text)) cuts.push_back(cutListText(c.text, at));
        EXPECT_EQ(cuts, c.cuts) << c.text;
    }
}

// The table keeps its place and font where its cells fit; a left cell wider
// than the left column moves the right column past it; a room too narrow
// even at the readable floor ends each list after a whole entry.
TEST(ResultTextBlock, TableColumnsHoldTheirWidestCellsAndListsEndBetweenEntries) {
    std::vector<Pulse> chain;
    for (int k = 0; k < 18; ++k) chain.push_back({static_cast<std::int16_t>(60 * k + 3), 1, 0, 19});
    // Measures near minus 1.2 million widen the left cells, and 18 pulses stay under the 19-entry
    // cap, so a wide room needs no cut.
    const ChainsHeader chains = chainsOf({{-1205794, chain}, {-1105794, chain}});
    ResultsSeries s(1200);
    s.withTrue(chain).withFound(chain);
    struct Case {
        ResultsLabels labels;
        int right; // the room's right side
        bool paintFont, cut;
    };
    for (const Case& c :
         {Case{run(1, 1), 1300, true, false}, Case{run(1, 2), 1300, true, false}, Case{run(1, 2), 420, false, true}}) {
        SCOPED_TRACE(c.right);
        platform::Surface surface(1400, 800);
        testing::TextBoxCanvas canvas(surface);
        const int paintFont = canvas.textMetrics().tmHeight;
        TextRoom room;
        room.bounds = Rect{0, 0, c.right, 800};
        drawBlockTexts(canvas, resultTextBlock(canvas, 12, 539, 15, c.labels, chains, s.series), room);
        int leftEdge = 0, rightColumn = -1;
        for (const testing::PlacedText& t : canvas.texts) {
            EXPECT_LE(t.glyphs.right, c.right) << t.text;
            EXPECT_GE(t.box.bottom - t.box.top, kReadableFontCell) << t.text;
            // Texts at x 12 below the restoring-error line are the table's left cells; the widest
            // sets how far right the right column must start.
            if (t.box.left == 12 && t.box.top > 539 + 15) {
                leftEdge = std::max(leftEdge, t.box.right);
                if (c.paintFont) {
                    EXPECT_EQ(t.box.bottom - t.box.top, paintFont) << t.text; // never squeezed
                }
            }
            // The found list and restoring-error line also start at x 12 and stay out of the
            // right-column checks.
            if (t.box.left == 12) continue;
            if (rightColumn < 0) rightColumn = t.box.left;
            EXPECT_EQ(t.box.left, rightColumn) << t.text;                // one column
            if (t.text.find("positions") != std::string::npos) continue; // the header fits
            EXPECT_EQ(t.box.bottom - t.box.top == paintFont, c.paintFont) << t.text;
            EXPECT_EQ(t.text.ends_with(" ... "), c.cut) << t.text;
        }
        EXPECT_GE(rightColumn, std::max(112, leftEdge));
        // Only for mode 1 must the right column stay at 112.
        if (c.labels.cMode == 1) {
            EXPECT_EQ(rightColumn, 112); // the left cells fit in 100 pixels
        }
    }
}

// A line that is no list keeps its text while it fits at the floor; narrower,
// it goes with single blanks, then ends after its last clause that fits.
TEST(ResultTextBlock, LinesTooWideAtTheFloorLoseTheirDoubledBlanksThenTheirLastClauses) {
    const std::string line = " series length 1200, Tmin=40, Tmax=181,  amplitude 128, noise level 35,  N/S 0.282";
    const std::string single = withSingleBlanks(line);
    // Doubled blanks become single and the leading blank goes.
    EXPECT_EQ(single, "series length 1200, Tmin=40, Tmax=181, amplitude 128, noise level 35, N/S 0.282");
    platform::Surface surface(1000, 100);
    testing::TextBoxCanvas probe(surface);
    const int x = 15;
    const int floor = kReadableFontCell;
    // Right sides of the original and the single-blank line, measured at the floor height from x
    // 15.
    const int full = textBoxAtHeight(probe, x, 20, line, floor).right;
    const int narrow = textBoxAtHeight(probe, x, 20, single, floor).right;
    ASSERT_LT(narrow, full);
    const std::string twoClauses = "series length 1200, Tmin=40 ... ";
    struct Case {
        int right; // the room's right side
        std::string drawn;
        bool atTheFloor;
    };
    // At 990 the line fits at the paint font. A room exactly as wide as a measured text keeps that
    // text at the floor, and one pixel less moves to the next step. The last step ends after the
    // final comma-separated clause that fits, followed by " ... ".
    const Case cases[] = {
        {990, line, false},
        {full, line, true},
        {full - 1, single, true},
        {narrow, single, true},
        {narrow - 1, "series length 1200, Tmin=40, Tmax=181, amplitude 128, noise level 35 ... ", true},
        {textBoxAtHeight(probe, x, 20, twoClauses, floor).right, twoClauses, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        testing::TextBoxCanvas canvas(surface);
        TextRoom room;
        room.bounds = Rect{0, 0, c.right, 100};
        drawBlockText(canvas, BlockText{x, 20, line}, room);
        ASSERT_EQ(canvas.texts.size(), 1u);
        EXPECT_EQ(canvas.texts[0].text, c.drawn);
        EXPECT_LE(canvas.texts[0].glyphs.right, c.right);
        EXPECT_EQ(canvas.texts[0].box.bottom - canvas.texts[0].box.top == floor, c.atTheFloor);
    }
}

TEST(ResultTextBlock, RestoringErrorLine) {
    EXPECT_EQ(restoringErrorText(0), "Restore Error 0. ");
    // The value prints as a signed integer followed by a period and a blank.
    EXPECT_EQ(restoringErrorText(-123456), "Restore Error -123456. ");
}

} // namespace
} // namespace halvern
