#include "display/statistics/statistics_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <string>
#include <vector>

#include "display/common/drawing_conventions.h"
#include "display/common/text_fit.h"
#include "display/statistics/statistics_energies.h"
#include "display/statistics/statistics_layout.h"
#include "display/statistics/statistics_text_room.h"
#include "display/statistics/statistics_texts.h"
#include "model/series_codes.h"
#include "tests/display/statistics_fixture.h"
#include "tests/support/failing_allocation.h"

namespace halvern {
namespace {

using platform::Font;
using platform::kBlack;
using platform::kWhite;
using platform::Rect;
using testing::FontedText;
using testing::FontSelection;
using testing::StatisticsScene;

constexpr Rect kSceneArea{10, 10, 1009, 709}; // the graph area of StatisticsScene, 1000 by 700
// Lines of the layout in that area: x = Gl + mx, the energies at Gt + 10 lh + 1.
constexpr int kLeftX = 22;
constexpr int kEnergiesY = 161;
constexpr int kElapsedY = kEnergiesY + 5 * 16;
constexpr int kFormulaY = kElapsedY + 3 * 16;

Font symbol(int height) { return Font{"Symbol", height, 408}; }

TEST(StatisticsLayout, AThousandBySevenHundredArea) {
    const StatisticsLayout g = layOutStatistics(kSceneArea, 15, 20, 29);
    struct Field {
        const char* name;
        int value;
        int expected;
    };
    const Field fields[] = {
        {"W", g.W, 1000},         {"H", g.H, 700},
        {"mx", g.mx, 12},         {"mT", g.mT, 11},
        {"mT2", g.mT2, 5},        {"lhs", g.lhs, 15},
        {"rows", g.rows, 10},     {"iconW", g.iconW, 50},
        {"boxW", g.boxW, 154},    {"boxLeft", g.boxLeft, 844},
        {"boxTop", g.boxTop, 28}, {"avail", g.avail, 666},
        {"iconH", g.iconH, 44},   {"boxH", g.boxH, 666},
        {"fA", g.fA, 32},         {"pH0", g.pH0, 620},
        {"pW0", g.pW0, 410},      {"ys", g.ys, 64},
        {"xs", g.xs, 14},         {"plotW", g.plotW, 392},
        {"plotH", g.plotH, 640},  {"plotL", g.plotL, 381},
        {"plotT", g.plotT, 34},   {"formulaFontHeight", g.formulaFontHeight, 28},
    };
    for (const Field& f : fields) EXPECT_EQ(f.value, f.expected) << f.name;
    EXPECT_TRUE(g.hasPlot);
}

TEST(StatisticsLayout, FewNoiseLevelsAndNoRequiredEtalon) {
    // One level: no step to divide by, the column step from the row spacing alone.
    const StatisticsLayout one = layOutStatistics(kSceneArea, 15, 20, 1);
    EXPECT_TRUE(one.hasPlot);
    EXPECT_EQ(one.xs, 14); // even((64 + 2) / 5)
    EXPECT_EQ(one.plotW, 0);
    EXPECT_EQ(one.plotL, 844 - 72 + 1);
    // Two levels: the plot is as wide as its width allows, within the row term.
    EXPECT_EQ(layOutStatistics(kSceneArea, 15, 20, 2).xs, 14);
    EXPECT_EQ(layOutStatistics(kSceneArea, 15, 20, 200).xs, 2); // even(410 / 199)
    EXPECT_FALSE(layOutStatistics(kSceneArea, 15, 20, 0).hasPlot);
    // No required etalon: no rows, no shrink, a box 2 mT high.
    const StatisticsLayout none = layOutStatistics(kSceneArea, 15, 0, 29);
    EXPECT_EQ(none.rows, 0);
    EXPECT_EQ(none.iconH, 60);
    EXPECT_EQ(none.boxH, 22);
    // Fonts in a low graph area: two pixels above the line height.
    const StatisticsLayout low = layOutStatistics(Rect{0, 0, 999, 199}, 15, 20, 29);
    EXPECT_EQ(low.fA, 17);
    EXPECT_EQ(low.formulaFontHeight, 17);
}

TEST(StatisticsView, BorderRunsOnePixelOutsideTheGraphAreaAtRightAndBottom) {
    StatisticsScene scene;
    const auto p = scene.paint();
    EXPECT_EQ(p->result, 1);
    for (int y : {40, 300, 700, 710}) {
        EXPECT_EQ(p->at(10, y), kBlack) << y;
        EXPECT_EQ(p->at(1010, y), kBlack) << y;
        EXPECT_EQ(p->at(1011, y), kWhite) << y;
        EXPECT_EQ(p->at(9, y), kWhite) << y;
    }
    for (int x : {10, 100, 1010}) { // left of the noise-axis labels, which stand over the bottom side
        EXPECT_EQ(p->at(x, 710), kBlack) << x;
        EXPECT_EQ(p->at(x, 711), kWhite) << x;
    }
    EXPECT_EQ(p->at(1005, 10), kBlack);
}

TEST(StatisticsView, NineHeadingLinesInThePaintFont) {
    StatisticsScene scene;
    const auto p = scene.paint();
    const std::vector<std::string> expected{
        " statistical simulation for detection in series with known number of whole pulses ",
        " series length 1200, ",
        " involves  5, 10, 15 pulses from [6-30],",
        " with length 20, amplitude 128",
        " Tmin=40, Tmax=181,",
        " number of 29 noise levels",
        " from 0 to 140 with step 5",
        " restored error, componentwise case",
        " for volume of  100 repeats"};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const int y = 10 - 7 + static_cast<int>(k) * 16;
        ASSERT_EQ(p->canvas.texts[k], (FontedText{20, y, expected[k], Font::stock()})) << k;
    }
}

TEST(StatisticsView, HeadingLinesOfOtherRuns) {
    struct Case {
        std::vector<std::int16_t> values, levels;
        const char* task;
        std::string involves, levelsLine;
    };
    const Case cases[] = {
        {{5, 10, 15, 20, 25, 30},
         {20, 35, 50},
         nullptr,
         " involves  5, 10,..., 30 pulses from [6-30],",
         " from 20 to 50 with step 15"},
        {{7}, {-10, -20}, "detection", " involves  7 pulses from [6-30],", " from -10 to -20 with step -10"},
        {{}, {20}, "detection", " involves pulses from [6-30],", " from 20 to 20 with step 0"},
    };
    for (const Case& c : cases) {
        StatisticsScene scene(1, 1, 6, 29);
        RestoreErrorHeader& e = *scene.errors;
        e.wVariousPulses = static_cast<std::uint16_t>(c.values.size());
        std::copy(c.values.begin(), c.values.end(), e.wPulseValues.begin());
        e.wNoiseLevels = static_cast<std::uint16_t>(c.levels.size());
        std::copy(c.levels.begin(), c.levels.end(), e.lpNoiseLevels.begin());
        e.lpTaskName = c.task;
        e.lpSeriesTypeName = nullptr;
        const StatisticsHeading lines = statisticsHeading(e, &scene.s.series, 128, 0);
        EXPECT_EQ(lines[0], c.task ? " statistical simulation for detection in series with (null) "
                                   : " statistical simulation for (null) in series with (null) ");
        EXPECT_EQ(lines[2], c.involves);
        EXPECT_EQ(lines[5], " number of " + std::to_string(c.levels.size()) + " noise levels");
        EXPECT_EQ(lines[6], c.levelsLine);
    }
}

TEST(StatisticsView, PictureTitles) {
    const std::pair<std::uint32_t, const char*> titles[] = {
        {0, " restored error, componentwise case"},     {1, " restored error, agregate form"},
        {2, " detection error, componentwise case"},    {3, " detection error, agregate form"},
        {4, " recognition error, componentwise case"},  {5, " recognition error, agregate form"},
        {12, " recognition error, componentwise case"}, {13, " recognition error, agregate form"}};
    for (const auto& [picture, title] : titles) EXPECT_EQ(pictureTitle(picture), title) << picture;
}

TEST(StatisticsView, AlphabetBoxOfPlainIcons) {
    struct Case {
        int count;
        std::vector<testing::FontedText> icons; // the icons' captions, in drawing order
    };
    const Font stock = Font::stock();
    // Icon left = boxLeft + mx + c (iconW + 2 mx), caption two rows below the icon's top.
    const Case cases[] = {{1, {{856, 41, " a ", stock}}},
                          {5,
                           {{856, 41, " a ", stock},
                            {930, 41, " d ", stock},
                            {856, 121, " b ", stock},
                            {930, 121, " e ", stock},
                            {856, 201, " c ", stock}}}};
    for (const Case& c : cases) {
        StatisticsScene scene;
        scene.list = testing::etalonsUpTo(c.count);
        const auto p = scene.paint();
        const int boxH = (60 + 5 + 15) * ((2 * c.count + 2) / 4) + 22;
        for (int y = 29; y < 28 + boxH; ++y) {
            ASSERT_EQ(p->at(844, y), kBlack) << y;
            ASSERT_EQ(p->at(844 + 154, y), kBlack) << y;
        }
        EXPECT_EQ(p->at(900, 28 + boxH), kBlack);
        EXPECT_EQ(p->at(900, 29 + boxH), kWhite);
        EXPECT_EQ(p->canvas.textAt(851, 17), c.count == 1 ? " Alphabet, 1 item " : " Alphabet, 5 items ");
        std::vector<FontedText> captions;
        for (const FontedText& t : p->canvas.texts)
            if (t.text.size() == 3 && t.text[0] == ' ' && t.text[2] == ' ') captions.push_back(t);
        EXPECT_EQ(captions, c.icons) << c.count;
        for (int y = 28; y < 28 + boxH; ++y) // no grey or red ground anywhere in the box
            for (int x = 844; x <= 998; ++x)
                ASSERT_TRUE(p->at(x, y) == kWhite || p->at(x, y) == kBlack) << x << "," << y;
    }
}

TEST(StatisticsView, NarrowBoxTakesTheShortCaptionAndUnlistedEtalonsHaveNoIcon) {
    StatisticsScene scene;
    scene.state.layout.graphAreaRect = Rect{10, 10, 509, 709}; // W 500: mx 6, iconW 25, boxW 77
    scene.list = {0, 3, 25};
    const auto p = scene.paint();
    EXPECT_TRUE(p->canvas.drew(" Alph: 3 "));
    EXPECT_TRUE(p->canvas.drew(" c "));
    EXPECT_FALSE(p->canvas.drew(" y "));
    EXPECT_FALSE(p->canvas.drew(" ` "));
}

TEST(StatisticsView, AHeadingLineTooWideForItsRoomIsDrawnSmallerInItsPlace) {
    StatisticsScene scene;
    scene.state.layout.graphAreaRect = Rect{10, 10, 609, 709}; // W 600: the plot's frame at 246
    const auto p = scene.paint();
    const StatisticsLayout g = layOutStatistics(scene.state.layout.graphAreaRect, 15, 20, 29);
    ASSERT_EQ(g.plotL, 247);
    const auto lineAt = [&](int k) {
        for (const FontedText& t : p->canvas.texts)
            if (t.x == 20 && t.y == 10 - 7 + k * 16) return t;
        return FontedText{};
    };
    // The short series-length line keeps the paint font; the pulses line, as wide as the
    // room and more, is drawn smaller where it stands and ends short of the error labels.
    EXPECT_EQ(lineAt(1), (FontedText{20, 19, " series length 1200, ", Font::stock()}));
    const FontedText involves = lineAt(2);
    EXPECT_EQ(involves.text, " involves  5, 10, 15 pulses from [6-30],");
    EXPECT_EQ(involves.font.face, "");
    EXPECT_GT(involves.font.height, 0);
    EXPECT_LT(involves.font.height, 16);
    platform::Surface probe(1, 1);
    platform::RasterCanvas measure(probe);
    EXPECT_GT(measure.textExtent(involves.text).cx, g.plotL - 2 - 20); // too wide in the paint font
    measure.selectFont(involves.font);
    EXPECT_LE(20 + measure.textExtent(involves.text).cx, g.plotL - 2);
    // hFont holds the smaller font while it is selected, and what it held before afterwards.
    const auto& selections = p->canvas.selections;
    const auto smaller = std::find(selections.begin(), selections.end(), FontSelection{involves.font, involves.font});
    ASSERT_NE(smaller, selections.end());
    ASSERT_NE(smaller + 1, selections.end());
    EXPECT_EQ(*(smaller + 1), (FontSelection{Font::stock(), involves.font}));
    EXPECT_EQ(scene.state.handles.hFont, Font::stock());
}

// The first heading line keeps its place and the paint font where it fits;
// too wide for the area even at the readable floor, it goes with single
// blanks, then ends after the task's name, then after "statistical
// simulation", never past the area's right side.
TEST(StatisticsView, AFirstHeadingLineTooWideAtTheFloorEndsAfterAWholeClause) {
    const std::string line =
        " statistical simulation for joint detection and identification in series with known number of whole pulses ";
    const std::string single = withSingleBlanks(line);
    const std::string afterTask = "statistical simulation for joint detection and identification ... ";
    const std::string afterSimulation = "statistical simulation ... ";
    platform::Surface probe(1, 1);
    platform::RasterCanvas measure(probe);
    const auto rightAtFloor = [&](const std::string& text) {
        return textBoxAtHeight(measure, 20, 3, text, kReadableFontCell).right;
    };
    struct Case {
        int right; // of the graph area, whose border stands one pixel further
        std::string drawn;
        bool paintFont;
    };
    const Case cases[] = {{1009, line, true},
                          {rightAtFloor(line) - 1, line, false},
                          {rightAtFloor(line) - 2, single, false},
                          {rightAtFloor(single) - 2, afterTask, false},
                          {rightAtFloor(afterTask) - 2, afterSimulation, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        StatisticsScene scene(kSeriesFixedWhole, kTaskJointDetection);
        scene.state.layout.graphAreaRect = Rect{10, 10, c.right, 709};
        const auto p = scene.paint();
        const FontedText& first = p->canvas.texts.at(0);
        EXPECT_EQ(first.text, c.drawn);
        EXPECT_EQ(first.x, 20);
        EXPECT_EQ(first.y, 3);
        EXPECT_EQ(first.font == Font::stock(), c.paintFont);
        EXPECT_GE(textMetricsOf(first.font).tmHeight, kReadableFontCell);
        EXPECT_LE(textBox(first.font, first.x, first.y, first.text, TextBoxPart::Glyphs).right, c.right + 1);
    }
}

// The boxes of the texts drawn, in the fonts they were drawn in.
std::vector<Rect> textBoxesOf(const testing::FontRecordingCanvas& c) {
    std::vector<Rect> boxes;
    for (const FontedText& t : c.texts) boxes.push_back(textBox(t.font, t.x, t.y, t.text));
    return boxes;
}

// Where the left column's texts fit beside the plot at least at the readable
// floor the plot stands where the formulas put it; in narrower areas it
// narrows, by its column step, until they do, and no text is drawn smaller
// than the floor or over another.
TEST(StatisticsView, ThePlotGivesTheLeftColumnRoomOnlyWhereItsTextsCannotStandAtTheFloor) {
    struct Case {
        int width;
        bool narrowed;
    };
    for (const Case c : {Case{1000, false}, Case{600, false}, Case{450, true}}) {
        StatisticsScene scene;
        scene.state.layout.graphAreaRect = Rect{10, 10, 10 + c.width - 1, 709};
        const StatisticsLayout g = layOutStatistics(scene.state.layout.graphAreaRect, 15, 20, 29);
        const auto p = scene.paint();
        const int plotL = p->canvas.plotLeft(g.plotT, g.plotT + g.plotH);
        if (c.narrowed) {
            EXPECT_GT(plotL, g.plotL) << c.width;
        } else {
            EXPECT_EQ(plotL, g.plotL) << c.width;
        }
        const std::vector<Rect> boxes = textBoxesOf(p->canvas);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const FontedText& t = p->canvas.texts[i];
            EXPECT_TRUE(t.font.height == 0 || t.font.height >= kReadableFontCell) << c.width << " " << t.text;
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(meets(boxes[i], boxes[j]))
                    << c.width << ": \"" << t.text << "\" meets \"" << p->canvas.texts[j].text << "\"";
        }
    }
}

// Curves that all end above the full scale ask for their labels at one
// place above the plot: the first stands there, each other one moves to the
// nearest free place with its top within the plot's height.
TEST(StatisticsView, AnEndLabelThatMovesKeepsItsTopWithinThePlotsHeight) {
    StatisticsScene scene;
    scene.state.stat = {};
    scene.state.stat.dwFixedUpperBound = 1;
    scene.state.stat.dUpperBound = 0.001; // T = 1: every curve ends far above the top
    for (auto& row : scene.errors->lpErrors) std::fill(row.begin(), row.end(), 1000000);
    const auto p = scene.paint();
    const StatisticsLayout g = layOutStatistics(kSceneArea, 15, 20, 29);
    std::vector<FontedText> labels;
    for (const FontedText& t : p->canvas.texts)
        if (t.x == g.plotL + 29 * g.xs) labels.push_back(t);
    ASSERT_EQ(labels.size(), 3u);
    const int partY = labels[0].y; // the plot's top, raised
    EXPECT_LT(partY, g.plotT);
    for (std::size_t k = 1; k < labels.size(); ++k) {
        EXPECT_GE(labels[k].y, g.plotT) << labels[k].text;
        EXPECT_LE(labels[k].y, g.plotT + g.plotH) << labels[k].text;
        EXPECT_EQ(labels[k].font, labels[0].font) << labels[k].text;
    }
}

// A text whose place is taken moves to the nearest free place with its top
// in the range, even where a nearer one lies outside it; its own place
// counts wherever it lies.
TEST(StatisticsView, ANearestFreePlaceKeepsItsTopInTheRange) {
    const Font font = symbol(20);
    const int cell = textMetricsOf(font).tmHeight;
    struct Case {
        int y;
        std::vector<Rect> obstacles;
        int expected;
    };
    const Rect taken{0, 50, 100, 50 + cell}; // the text's place
    const Case cases[] = {
        {50, {}, 50},                                // free: stays
        {50, {taken}, 50 + cell},                    // up would be as near, but lies above the range
        {50, {taken, {0, 50 + cell, 100, 300}}, -1}, // nothing free inside the range
        {10, {}, 10},                                // its own place, though above the range
    };
    for (const Case& c : cases) {
        TextRoom room{Rect{0, 0, 100, 400}, c.obstacles};
        const auto place = nearestFreePlace(font, 10, c.y, TopRange{40, 250}, "30", room);
        if (c.expected < 0) {
            EXPECT_FALSE(place.has_value() && place->font == font) << c.y;
        } else {
            ASSERT_TRUE(place.has_value()) << c.y;
            EXPECT_EQ(place->y, c.expected) << c.y;
            EXPECT_EQ(place->font, font) << c.y;
        }
    }
}

TEST(StatisticsView, EnergiesLineOfTheStartUpList) {
    StatisticsScene scene;
    const auto p = scene.paint();
    EXPECT_EQ(p->canvas.textAt(kLeftX, kEnergiesY), "etEnergy=72000, Rmin=-72000, Rmax=0");
    const auto e = referenceEnergies(scene.s.series, *scene.errors, scene.list);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->minSq, 3600);
    EXPECT_EQ(e->etEnergy - e->Rmin, 2 * 72000);
}

// The largest energy among the etalons of the default alphabet.
std::int32_t strongest(const std::vector<int>& etalons) {
    std::int32_t best = 0;
    for (int e : etalons) {
        std::int32_t sum = 0;
        for (std::int16_t v : testing::sharedAlphabet()[e - 1].lpData) sum += v * v;
        best = std::max(best, sum);
    }
    return best;
}

TEST(ReferenceEnergies, PairTupleFormAndStandIns) {
    struct Case {
        const char* name;
        std::uint16_t type, mode;
        std::vector<std::uint16_t> list;
        int firstPulse; // etalon of the first pulse
        std::vector<std::vector<std::int16_t>> stored;
        std::vector<int> energyOf; // etEnergy is the largest energy among these etalons
        std::int32_t Rmin, Rmax;
    };
    // Etalon 1 is the rectangle at 60, 2 its negation, 3 a unipolar half sine.
    const Case cases[] = {
        {"one unipolar etalon", 1, 1, {3}, 3, {}, {3}, 0, 0},
        {"entries outside the alphabet stand for the first pulse's", 1, 2, {0, 25}, 2, {}, {2}, 0, 0},
        {"a stand-in against a listed etalon", 1, 2, {0, 1}, 2, {}, {2}, -72000, 0},
        {"no required etalon", 1, 2, {}, 1, {}, {1}, 0, 0},
        {"tuple form with one stored tuple", 40, 40, {1, 2}, 1, {{3, 1}}, {3, 1}, 0, 0},
        {"tuple form, the same etalon in two tuples", 36, 40, {1, 2}, 3, {{1}, {1}}, {1}, 0, 72000},
        {"tuple form, negations in two tuples", 40, 40, {3}, 3, {{1, 0}, {2, 21}}, {1}, -72000, 0},
        {"tuple series under detection", 40, 36, {1, 2}, 3, {{1}, {1}}, {3}, -72000, 0},
        {"single-etalon series under tuple recognition", 1, 40, {1, 2}, 1, {{1}, {1}}, {1}, -72000, 0},
    };
    for (const Case& c : cases) {
        StatisticsScene scene(c.type, c.mode);
        SeriesHeader& s = scene.s.series;
        s.lpFirstPulse = s.lpPulsesList[c.firstPulse - 1];
        s.wSubsetsQuantity = static_cast<std::uint16_t>(c.stored.size());
        for (const auto& row : c.stored) {
            s.selectedSubsetSize.push_back(static_cast<std::int16_t>(row.size()));
            s.selectedSubsetList.push_back(row);
        }
        const auto e = referenceEnergies(s, *scene.errors, c.list);
        ASSERT_TRUE(e) << c.name;
        EXPECT_EQ(e->etEnergy, strongest(c.energyOf)) << c.name;
        EXPECT_EQ(e->Rmin, c.Rmin) << c.name;
        EXPECT_EQ(e->Rmax, c.Rmax) << c.name;
    }
}

TEST(ReferenceEnergies, ShiftsRunFromMinusLToLAndShortEtalonsAreReadAsFarAsTheyGo) {
    const std::vector<std::int16_t> rect(20, 60);
    EXPECT_EQ(crossCorrelation(rect, rect, 20, -20), 0);
    EXPECT_EQ(crossCorrelation(rect, rect, 20, 20), 0);
    EXPECT_EQ(crossCorrelation(rect, rect, 20, 19), 3600);
    EXPECT_EQ(crossCorrelation(rect, rect, 20, -19), 3600);
    EXPECT_EQ(crossCorrelation(rect, rect, 20, 0), 72000);
    const std::vector<std::int16_t> shortPulse(5, 60);
    EXPECT_EQ(crossCorrelation(shortPulse, rect, 20, 0), 5 * 3600);
    EXPECT_EQ(crossCorrelation(rect, shortPulse, 20, 3), 5 * 3600);
    EXPECT_EQ(crossCorrelation(rect, shortPulse, 20, 16), 4 * 3600);

    StatisticsScene scene;
    PulseHeader five = testing::etalonOf(1, shortPulse);
    five.wSize = 20; // claims more samples than its block holds
    scene.s.series.lpFirstPulse = &five;
    scene.list = {30};
    const auto e = referenceEnergies(scene.s.series, *scene.errors, scene.list);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->etEnergy, 5 * 3600);
    EXPECT_EQ(e->minSq, 3600);
    EXPECT_EQ(e->Rmin, 0);
}

TEST(StatisticsView, TimeLinesAndTheElapsedTimeStored) {
    struct Case {
        std::time_t elapsed;
        const char* line;
    };
    for (const Case c : {Case{3725, "elapsed time 1:02:05"}, Case{59, "elapsed time 0:00:59"},
                         Case{36000, "elapsed time 10:00:00"}, Case{-5, "elapsed time 0:00:00"}}) {
        StatisticsScene scene;
        scene.state.simulation.times = {1000000, 1000000 + c.elapsed};
        const auto p = scene.paint();
        EXPECT_EQ(p->canvas.textAt(kLeftX, kElapsedY), c.line);
        EXPECT_EQ(scene.state.simulation.tSimulationElapsed, std::max<std::time_t>(c.elapsed, 0));
        EXPECT_EQ(p->canvas.textAt(kLeftX, kEnergiesY + 3 * 16), ctimeText(1000000));
        EXPECT_EQ(p->canvas.textAt(kLeftX, kEnergiesY + 4 * 16), ctimeText(1000000 + c.elapsed));
    }
}

TEST(StatisticsView, CtimeTextWithoutItsNewlineAndEmptyForATimeItCannotConvert) {
    for (std::time_t t : {std::time_t{0}, std::time_t{1000000}, std::time_t{1781000000}}) {
        std::string expected = std::ctime(&t);
        expected.pop_back();
        EXPECT_EQ(ctimeText(t), expected) << t;
    }
    EXPECT_EQ(ctimeText(LLONG_MAX), "");
    StatisticsScene scene;
    scene.state.simulation.times = {0, LLONG_MAX};
    const auto p = scene.paint();
    EXPECT_EQ(p->canvas.textAt(kLeftX, kEnergiesY + 4 * 16), "");
}

TEST(StatisticsView, FormulaAndAxisFontLinesInTheSymbolFace) {
    // The axis font's metrics as the canvas gives them.
    platform::Surface probe(10, 10);
    platform::RasterCanvas metrics(probe);
    metrics.selectFont(symbol(28));
    const int formulaPitch = metrics.textMetrics().tmHeight + metrics.textMetrics().tmExternalLeading - 1;

    const std::pair<std::uint32_t, const char*> formulas[] = {{0, "e(s)=E||C-<C>||2/||C||2"},
                                                              {1, "e(s)=E||C-<C>||2/||C||2"},
                                                              {2, "e(s)=E||h-<h>||2/||h||2"},
                                                              {3, "e(s)=E||h-<h>||2/||h||2"},
                                                              {4, ""},
                                                              {5, ""},
                                                              {12, ""},
                                                              {13, ""}};
    for (const auto& [picture, formula] : formulas) {
        StatisticsScene scene;
        scene.picture = picture;
        const auto p = scene.paint();
        // The axis font is the one asked for (fA, 32) or a smaller one its labels can be read at.
        ASSERT_EQ(p->canvas.selections.size(), 4u);
        const int axisHeight = p->canvas.selections[2].selected.height;
        EXPECT_GE(axisHeight, 8);
        EXPECT_LE(axisHeight, 32);
        metrics.selectFont(symbol(axisHeight));
        const std::string axisLine = formatText(" %d -> %d", axisHeight, metrics.textMetrics().tmHeight);
        std::vector<FontedText> column; // what follows the elapsed time in the left column
        for (const FontedText& t : p->canvas.texts)
            if (t.x == kLeftX && t.y > kElapsedY) column.push_back(t);
        EXPECT_EQ(column,
                  (std::vector<FontedText>{{kLeftX, kFormulaY, formula, symbol(28)},
                                           {kLeftX, kFormulaY + formulaPitch + 1, axisLine, symbol(axisHeight)}}))
            << picture;
        // Each font held in hFont while selected; the stock font there again on return.
        EXPECT_EQ(p->canvas.selections, (std::vector<FontSelection>{{symbol(28), symbol(28)},
                                                                    {Font::stock(), symbol(28)},
                                                                    {symbol(axisHeight), symbol(axisHeight)},
                                                                    {Font::stock(), symbol(axisHeight)}}))
            << picture;
        EXPECT_EQ(scene.state.handles.hFont, Font::stock());
        EXPECT_EQ(p->canvas.state().font, Font::stock());
    }
}

// Many noise levels leave a column step of 2 or 0, so no axis font lets
// every noise label fit its spacing: the labels are drawn at the readable
// floor, the first and the last level kept, the others left out where they
// would meet a label drawn (the axis name, which would cross the plot's
// frame, too), and no text of the view is drawn smaller than the floor.
TEST(StatisticsView, AxisLabelsThatNoFontMakesReadableAreThinnedAtTheFloor) {
    struct Case {
        std::uint16_t levels;
        int xs;
        bool middleKept; // some level between the first and the last is drawn
    };
    for (const Case c : {Case{200, 2, true}, Case{1000, 0, false}}) {
        StatisticsScene scene(1, 1, 3, c.levels);
        ASSERT_EQ(layOutStatistics(scene.state.layout.graphAreaRect, 15, 20, c.levels).xs, c.xs);
        const auto p = scene.paint();
        EXPECT_EQ(p->canvas.selections.at(2).selected, symbol(kReadableFontCell)) << c.levels;
        const long long lastLevel = (c.levels - 1) / 4 * 4;
        const std::string first = "  0", last = formatText("%3d", static_cast<int>(5 * lastLevel));
        std::vector<Rect> noise;
        bool middle = false;
        const int labelsTop = 34 + 640; // under the plot
        for (const FontedText& t : p->canvas.texts) {
            if (t.font.height != 0) {
                EXPECT_GE(t.font.height, kReadableFontCell) << t.text;
            }
            if (t.font != symbol(kReadableFontCell) || t.y < labelsTop) continue;
            noise.push_back(textBox(t.font, t.x, t.y, t.text));
            middle = middle || (t.text != first && t.text != last && t.text != "s");
        }
        EXPECT_TRUE(p->canvas.drew(first)) << c.levels;
        EXPECT_EQ(p->canvas.drew(last), c.xs > 0) << c.levels; // at step 0 it stands on the first
        EXPECT_EQ(middle, c.middleKept) << c.levels;
        for (std::size_t i = 0; i < noise.size(); ++i)
            for (std::size_t j = i + 1; j < noise.size(); ++j)
                EXPECT_FALSE(meets(noise[i], noise[j])) << c.levels << ": " << i << " " << j;
        for (const char* label : {"0.00", "0.05"}) EXPECT_TRUE(p->canvas.drew(label)) << label;
    }
}

TEST(StatisticsView, WithoutASeriesRecordOnlyWhatTheErrorRecordGives) {
    StatisticsScene scene;
    scene.withSeries = false;
    const auto p = scene.paint();
    EXPECT_EQ(p->result, 1);
    EXPECT_EQ(p->at(1010, 300), kBlack);
    const auto& c = p->canvas;
    EXPECT_TRUE(c.textAt(20, 3).has_value());
    EXPECT_FALSE(c.drew(" series length") || c.drew(" involves") || c.drew(" with length") || c.drew(" Tmin="));
    EXPECT_EQ(c.textAt(20, 3 + 5 * 16), " number of 29 noise levels");
    EXPECT_EQ(c.textAt(20, 3 + 8 * 16), " for volume of  100 repeats");
    EXPECT_EQ(c.textAt(851, 17), " Alphabet, 20 items ");
    EXPECT_FALSE(c.drew(" a "));
    EXPECT_FALSE(c.drew("etEnergy"));
    EXPECT_EQ(c.textAt(kLeftX, kElapsedY), "elapsed time 1:02:05");
    EXPECT_EQ(c.textAt(kLeftX, kFormulaY), "e(s)=E||C-<C>||2/||C||2");
}

TEST(StatisticsView, WithoutAFirstPulseNoEnergiesLine) {
    StatisticsScene scene;
    scene.s.series.lpFirstPulse = nullptr;
    const auto p = scene.paint();
    EXPECT_FALSE(p->canvas.drew("etEnergy"));
    EXPECT_EQ(p->canvas.textAt(20, 3 + 16), " series length 1200, ");
    EXPECT_TRUE(p->canvas.drew(" a "));
    EXPECT_EQ(p->canvas.textAt(kLeftX, kElapsedY), "elapsed time 1:02:05");
}

TEST(StatisticsView, NoNoiseLevelsNoLevelsLine) {
    StatisticsScene scene(1, 1, 3, 29);
    scene.errors->wNoiseLevels = 0;
    const auto p = scene.paint();
    EXPECT_EQ(p->result, 1);
    EXPECT_EQ(p->canvas.textAt(20, 3 + 5 * 16), " number of 0 noise levels");
    EXPECT_FALSE(p->canvas.textAt(20, 3 + 6 * 16).has_value());
    EXPECT_EQ(p->canvas.textAt(20, 3 + 7 * 16), " restored error, componentwise case");
}

TEST(StatisticsView, HeadingTextsHaveNoLengthLimit) {
    StatisticsScene scene;
    std::fill(scene.errors->wPulseValues.begin(), scene.errors->wPulseValues.end(), std::int16_t{-32768});
    scene.s.series.wMinPulses = 65535;
    scene.s.series.wMaxPulses = 65535;
    const auto lines = statisticsHeading(*scene.errors, &scene.s.series, 128, 0);
    EXPECT_EQ(lines[2], " involves  -32768, -32768, -32768 pulses from [65535-65535],");
    scene.errors->repeats = INT_MIN;
    EXPECT_EQ(statisticsHeading(*scene.errors, &scene.s.series, 128, 0)[8], " for volume of -2147483648 repeats");
}

TEST(StatisticsView, NoNormalisersNothingDrawn) {
    StatisticsScene scene;
    scene.state.simulation.tSimulationElapsed = 7;
    auto p = std::make_unique<StatisticsScene::Painted>(scene.state);
    testing::failAllocation(1); // the first allocation of the view is its normaliser block
    const int result = DrawDetectionArrayZ(scene.window, p->canvas, scene.state, 128, 0, 20, scene.list, *scene.errors,
                                           &scene.s.series);
    EXPECT_TRUE(testing::allocationFailed());
    EXPECT_EQ(result, 0);
    ASSERT_EQ(scene.window.boxes.size(), 1u);
    EXPECT_EQ(scene.window.boxes[0].text, "No memory to RestoredErrorNormalizer");
    EXPECT_EQ(scene.window.boxes[0].caption, " ERROR in DrawDetectionArrayZ ");
    EXPECT_EQ(scene.window.boxes[0].style, platform::MbOk);
    EXPECT_TRUE(p->canvas.texts.empty());
    EXPECT_TRUE(p->canvas.polylines.empty());
    for (int y = 0; y < 800; y += 7)
        for (int x = 0; x < 1100; x += 7) ASSERT_EQ(p->at(x, y), kWhite) << x << "," << y;
    EXPECT_EQ(scene.state.simulation.tSimulationElapsed, 7);
    EXPECT_EQ(scene.state.handles.hFont, std::nullopt); // as the scene's fresh state left it
}

} // namespace
} // namespace halvern
