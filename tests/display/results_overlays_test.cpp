/*
 * Checks the overlays drawn onto a results panel: dotted boxes around detected pulses, frames and
 * shading around detected tuples, fixed brackets, and position labels under the panel. Pixel tests
 * draw on a fresh white surface and compare the black or tinted pixels with sets built by
 * addVertical and addBox, using the column mapping i * 800 / 1199. Label tests read the recorded
 * or measured texts instead, checking wording, place, font height and spacing. The last test feeds
 * a one-sample series and arrays that hold less than their counts.
 */
#include "display/results/results_overlays.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/display/results_fixture.h"
#include "tests/platform/surface_probe.h"
#include "tests/support/text_boxes.h"

namespace halvern {
namespace {

using platform::kBlack;
using platform::Rect;
using testing::DrawnText;
using testing::PixelSet;
using testing::pixelsOfColor;
using testing::pixelsOtherThan;
using testing::Pulse;
using testing::RecordedSurface;
using testing::ResultsSeries;

// The top panel of a 1000 x 700 graph area over twenty etalons: w 800, h 142, midline 132;
// the series holds n 1200 samples.
constexpr Rect kPanel{12, 61, 812, 203};
// Half the panel height 142 below its top 61.
constexpr int kMid = 132;
constexpr platform::Color kTupleGround = platform::rgb(192, 191, 178);

// Maps sample i of the 1200 to a panel column, so the last sample 1199 lands on column 800, the
// panel width.
int column(int i) { return i * 800 / 1199; }

// Dots of a vertical at the panel column xr, rows kMid - i and kMid + i for even i below reach.
void addVertical(PixelSet& s, int xr, int reach) {
    // Stepping by two makes the vertical dotted, with both halves starting at the midline.
    for (int i = 0; i < reach; i += 2) {
        s.insert({12 + xr, kMid - i});
        s.insert({12 + xr, kMid + i});
    }
}

// Dotted box: verticals at columns xs and xe reach each way, and horizontal sides stand d above
// and below the midline with a dot at every second column from xs through xe.
void addBox(PixelSet& s, int xs, int xe, int reach, int d) {
    addVertical(s, xs, reach);
    addVertical(s, xe, reach);
    for (int x = xs; x <= xe; x += 2) {
        s.insert({12 + x, kMid - d});
        s.insert({12 + x, kMid + d});
    }
}

// A 20-sample pulse at 600 boxes columns 600 to 619, with reach 47 being 142 / 3. The kept-part
// marks fall on the box sides when all of 0..19 is kept, and inside the box for 5..14.
TEST(ResultOverlays, DetectedPulseBoxReachesAThirdOfThePanelWithKeptPartMarks) {
    for (const Pulse found : {Pulse{600, 3, 0, 19}, Pulse{600, 3, 5, 14}}) {
        RecordedSurface p(850, 230);
        ResultsSeries s;
        s.withFound({found});
        highlightDetectedPulses(p.canvas, s.series, kPanel);
        PixelSet expected;
        addBox(expected, column(600), column(619), 47, 48); // reach 47: dots to 46, top and bottom at 48
        addVertical(expected, column(600 + found.from), 47);
        addVertical(expected, column(600 + found.to), 47);
        EXPECT_EQ(pixelsOfColor(p.surface, kBlack), expected) << found.from;
    }
}

TEST(ResultOverlays, TupleFrameKeepsItsMarginInsideThePanel) {
    struct Case {
        std::int16_t first, last; // starts of the occurrence's first and last pulse
        int xs, xe;
    };
    // The frame runs from the first pulse's start to the last pulse's start + 19, widened 2 pixels
    // each way but held inside the panel's edges. Its reach of 53, with sides at 54, rises above
    // the pulse boxes' 47 and 48.
    const Case cases[] = {
        {0, 1180, 0, 800},                            // from sample 0 to the series' last sample: no margin
        {100, 1178, column(100) - 2, 799},            // right side at w - 2: a margin of 1
        {300, 500, column(300) - 2, column(519) + 2}, // inside: 2 pixels each way
    };
    for (const Case& c : cases) {
        RecordedSurface p(850, 230);
        ResultsSeries s;
        s.withFound({{c.first, 1, 0, 19}, {c.last, 2, 0, 19}}).withGroups({{1, 2}});
        frameDetectedTuples(p.canvas, s.series, kPanel);
        PixelSet expected;
        addBox(expected, c.xs, c.xe, 53, 54);
        EXPECT_EQ(pixelsOfColor(p.surface, kBlack), expected) << c.first;
    }
}

TEST(ResultOverlays, TupleShadeTintsFromFiftyThreeAboveToFiftyTwoBelowTheMidline) {
    RecordedSurface p(850, 230);
    ResultsSeries s;
    s.withFound({{300, 1, 0, 19}, {400, 2, 0, 19}, {700, 1, 0, 19}}).withGroups({{1, 2}, {3, 3}});
    shadeDetectedTuples(p.canvas, s.series, kPanel);
    PixelSet expected;
    // Groups are 1-based ranges of found pulses, so {3, 3} shades the pulse at 700 on its own;
    // each shade covers columns xs up to but not including xe.
    for (const auto& [xs, xe] :
         {std::pair{column(300) - 2, column(419) + 2}, std::pair{column(700) - 2, column(719) + 2}})
        for (int y = kMid - 53; y <= kMid + 52; ++y)
            for (int x = 12 + xs; x < 12 + xe; ++x) expected.insert({x, y});
    EXPECT_EQ(pixelsOfColor(p.surface, kTupleGround), expected);
    EXPECT_EQ(p.surface.pixel(0, 0), platform::kWhite);
    EXPECT_TRUE(pixelsOfColor(p.surface, kBlack).empty());
}

TEST(ResultOverlays, NoOccurrenceOrBrokenOccurrenceDrawsNothing) {
    struct Case {
        std::vector<std::pair<std::int16_t, std::int16_t>> groups;
        std::uint16_t stated; // wTupleGroups
    };
    // Nothing is drawn when the stated group count is 0, when a group starts at 0, or when it ends
    // past the two found pulses. A stated count of 4 with one held group still draws that group.
    const Case cases[] = {{{{1, 2}}, 0}, {{{0, 2}}, 1}, {{{1, 3}}, 1}, {{{1, 2}}, 4}};
    for (const Case& c : cases) {
        for (auto overlay : {frameDetectedTuples, shadeDetectedTuples}) {
            RecordedSurface p(850, 230);
            ResultsSeries s;
            s.withFound({{300, 1, 0, 19}, {400, 2, 0, 19}}).withGroups(c.groups);
            s.series.wTupleGroups = c.stated;
            overlay(p.canvas, s.series, kPanel);
            const bool drawsTheOneGoodGroup = c.stated == 4;
            EXPECT_EQ(!pixelsOtherThan(p.surface, platform::kWhite).empty(), drawsTheOneGoodGroup);
        }
    }
}

// The bracket's sides run from 17 to 123 pixels above the panel bottom 203, and its horizontals
// stand 17 in from the top and bottom, up to but not including xe. The kept part 5..14 leaves no
// mark.
TEST(ResultOverlays, BracketSpansAFixedBandWithoutKeptPartMarks) {
    RecordedSurface p(850, 230);
    ResultsSeries s;
    s.withFound({{600, 3, 5, 14}});
    bracketDetectedPulses(p.canvas, s.series, kPanel);
    PixelSet expected;
    const int xs = column(600), xe = column(619);
    for (int i = 17; i < 124; i += 2) {
        expected.insert({12 + xs, 203 - i});
        expected.insert({12 + xe, 203 - i});
    }
    for (int x = xs; x < xe; x += 2) {
        expected.insert({12 + x, 61 + 17});
        expected.insert({12 + x, 203 - 17});
    }
    EXPECT_EQ(pixelsOfColor(p.surface, kBlack), expected);
}

TEST(ResultOverlays, PositionLabelsNameTrueOrDetectedPulsesUnderThePanel) {
    struct Case {
        std::uint16_t type, selector;
        std::int32_t letters;
        std::vector<DrawnText> expected;
    };
    // Labels are anchored at 202, one row above the panel bottom 203, each 5 pixels left of its
    // pulse's column.
    const int y = 202;
    // Selector 0 labels both true pulses, and selectors 1 and 2 label the detected pulse at 131.
    // Type 2 adds the kept range and a trailing blank; types 1 and 36 do not. A set letter flag
    // adds the etalon letter (3 gives c, 1 gives a).
    const Case cases[] = {
        {2, 0, 1, {{12 + column(130) - 5, y, "130c[4..19] "}, {12 + column(400) - 5, y, "400a[0..19] "}}},
        {2, 1, 1, {{12 + column(131) - 5, y, "131c[2..19] "}}},
        {2, 2, 0, {{12 + column(131) - 5, y, "131[2..19] "}}},
        {1, 0, 0, {{12 + column(130) - 5, y, "130"}, {12 + column(400) - 5, y, "400"}}},
        {36, 1, 1, {{12 + column(131) - 5, y, "131c"}}},
    };
    for (const Case& c : cases) {
        RecordedSurface p(850, 230);
        ResultsSeries s;
        s.withTrue({{130, 3, 4, 19}, {400, 1, 0, 19}}).withFound({{131, 3, 2, 19}});
        drawPositionLabels(p.canvas, kPanel, c.type, c.selector, c.letters, s.series);
        EXPECT_EQ(p.canvas.texts, c.expected) << c.type << " " << c.selector;
    }
}

// A label keeps the paint font where it fits and shrinks where it must, with
// the labels crowded with it, never below the readable floor; where one would
// have to, the row stands at the floor with the labels that cannot stand
// clear left out, the first and the last kept. No two ever run together.
TEST(ResultOverlays, PositionLabelsStayReadableAndNeverRunTogether) {
    enum class Outcome { PaintFont, Smaller, Thinned };
    struct Case {
        const char* name;
        std::vector<std::int16_t> starts;
        std::uint16_t type; // 2: cut-off labels "start[from..to] "
        Outcome outcome;
        // Far past the 850-wide surface, so by default the room has no right limit.
        int right = 1000000;        // the room's right side
        bool boxAtTheRight = false; // a box stands from there on instead
    };
    const Case cases[] = {{"apart", {100, 400, 1000}, 1, Outcome::PaintFont},
                          {"close", {100, 140, 180, 1000, 1050}, 1, Outcome::Smaller}, // 27 and 33 pixels apart
                          {"crowded", {0, 20, 40, 60, 80, 100, 120, 140, 1140, 1160, 1180}, 1, Outcome::Thinned},
                          {"cut-off", {100, 150, 200, 250, 1180}, 2, Outcome::Thinned}, // long labels 33 pixels apart
                          {"last at the right side", {100, 600, 1175}, 2, Outcome::PaintFont, 830},
                          {"last at a box", {100, 600, 1175}, 2, Outcome::PaintFont, 830, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Pulse> pulses;
        for (const std::int16_t start : c.starts) pulses.push_back({start, 1, 0, 19});
        ResultsSeries s;
        s.withTrue(pulses);
        platform::Surface surface(850, 240);
        testing::TextBoxCanvas canvas(surface);
        const int paintFont = canvas.textMetrics().tmHeight;
        TextRoom room;
        // The limit comes either as the room's right bound or as an obstacle box starting at that
        // column, and labels must stop short of either.
        if (c.boxAtTheRight)
            room.obstacles.push_back(Rect{c.right, 0, c.right + 100, 1000});
        else
            room.bounds.right = c.right;
        drawPositionLabels(canvas, kPanel, c.type, LabelTruePulses, 0, s.series, room);
        ASSERT_FALSE(canvas.texts.empty());
        std::vector<int> heights;
        for (const testing::PlacedText& t : canvas.texts) {
            heights.push_back(t.box.bottom - t.box.top);
            EXPECT_GE(heights.back(), kReadableFontCell) << t.text;
            EXPECT_GE(t.glyphs.top, kPanel.bottom + 1) << t.text; // under the panel's bottom side
            EXPECT_LE(t.glyphs.right, c.right) << t.text;
        }
        const int smallest = *std::min_element(heights.begin(), heights.end());
        const int largest = *std::max_element(heights.begin(), heights.end());
        for (std::size_t i = 0; i + 1 < canvas.texts.size(); ++i)
            for (std::size_t j = i + 1; j < canvas.texts.size(); ++j) {
                const Rect& a = canvas.texts[i].glyphs;
                const Rect& b = canvas.texts[j].glyphs;
                EXPECT_TRUE(a.right + 2 <= b.left || b.right + 2 <= a.left)
                    << canvas.texts[i].text << " runs into " << canvas.texts[j].text;
            }
        // Expected text of a pulse's label, with the range only for type 2.
        const auto label = [&](std::int16_t start) { return positionLabelText(start, 1, 0, 19, false, c.type == 2); };
        switch (c.outcome) {
        case Outcome::PaintFont:
            EXPECT_EQ(smallest, paintFont);
            EXPECT_EQ(canvas.texts.size(), c.starts.size());
            break;
        case Outcome::Smaller:
            // 100 and 140 meet the label after them and share one font; 180
            // and 1050 fit and keep the paint font; 1000 shrinks for 1050.
            ASSERT_EQ(canvas.texts.size(), c.starts.size());
            EXPECT_LT(heights[0], paintFont);
            EXPECT_EQ(heights[0], heights[1]);
            EXPECT_EQ(heights[2], paintFont);
            EXPECT_LT(heights[3], paintFont);
            EXPECT_EQ(heights[4], paintFont);
            break;
        case Outcome::Thinned:
            EXPECT_EQ(largest, kReadableFontCell);
            EXPECT_LT(canvas.texts.size(), c.starts.size());
            ASSERT_GE(canvas.texts.size(), 2u);
            // The first two drawn labels belong to the first and the last pulse, so the row's ends
            // are placed before the middle labels that get left out.
            EXPECT_EQ(canvas.texts[0].text, label(c.starts.front()));
            EXPECT_EQ(canvas.texts[1].text, label(c.starts.back()));
            break;
        }
    }
}

// A one-sample series draws nothing with any overlay or label.
TEST(ResultOverlays, SeriesTooShortOrArraysShorterThanTheirCountsDrawOnlyWhatTheyHold) {
    RecordedSurface p(850, 230);
    ResultsSeries s(1);
    s.withFound({{0, 1, 0, 19}}).withGroups({{1, 1}});
    for (auto overlay : {highlightDetectedPulses, frameDetectedTuples, shadeDetectedTuples, bracketDetectedPulses})
        overlay(p.canvas, s.series, kPanel);
    drawPositionLabels(p.canvas, kPanel, 2, 1, 1, s.series);
    EXPECT_TRUE(pixelsOtherThan(p.surface, platform::kWhite).empty());

    ResultsSeries held;
    // A found count of 50 over one held pulse, with the cut-to and etalon arrays emptied, still
    // labels that pulse: the missing etalon shows the letter of 0 and the missing end shows 0.
    held.withFound({{600, 3, 0, 19}});
    held.series.wFoundQuantity = 50;
    held.series.lpFoundCutTo.clear();
    held.series.lpFoundEtalons.clear();
    highlightDetectedPulses(p.canvas, held.series, kPanel);
    drawPositionLabels(p.canvas, kPanel, 8, 1, 1, held.series);
    ASSERT_EQ(p.canvas.texts.size(), 1u);
    EXPECT_EQ(p.canvas.texts[0].text, "600`[0..0] ");
    // The box top 48 above the midline is drawn for the one held pulse.
    EXPECT_EQ(p.surface.pixel(12 + column(600), kMid - 48), kBlack);
}

} // namespace
} // namespace halvern
