#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/common/drawing_conventions.h"
#include "display/results/results_view.h"
#include "processing/programmes/printed_names.h"
#include "state/codes.h"
#include "tests/display/results_fixture.h"
#include "tests/display/statistics_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/text_boxes.h"

namespace halvern {
namespace {

using platform::Rect;
using testing::chainsOf;
using testing::Pulse;
using testing::ResultsSeries;
using testing::TextBoxCanvas;

// The graph areas of the window at 1400 x 1050, 1280 x 1024 and 800 x 600.
struct WindowSize {
    const char* name;
    Rect graphArea;
};
constexpr WindowSize kSizes[] = {
    {"1400x1050", {10, 10, 1234, 1019}}, {"1280x1024", {10, 10, 1114, 995}}, {"800x600", {10, 10, 634, 571}}};

// The runs whose results the view shows: series type and processing mode.
struct ResultsRun {
    const char* name;
    std::uint16_t type, mode;
};
constexpr ResultsRun kRuns[] = {{"detection", 1, kTaskDetection},
                                {"recognition", 1, kTaskRecognition},
                                {"tuple detection", 36, kModeTupleDetection},
                                {"tuple recognition", 36, kModeTupleRecognition}};

// Eighteen pulses as a run over a series of 1200 finds them: runs of close
// starts, 4-digit ones, and the last one at the series' end.
std::vector<Pulse> eighteenPulses() {
    const std::int16_t starts[] = {0,   40,  80,  120, 160, 200, 246, 287,  330,
                                   380, 436, 477, 643, 794, 845, 917, 1076, 1180};
    std::vector<Pulse> pulses;
    for (std::size_t k = 0; k < std::size(starts); ++k)
        pulses.push_back({starts[k], static_cast<std::int16_t>(1 + 2 * (k % 3)), 0, 19});
    return pulses;
}

std::vector<Pulse> shifted(std::vector<Pulse> pulses, int by) {
    for (Pulse& p : pulses) p.start = static_cast<std::int16_t>(std::min(p.start + by, 1180));
    return pulses;
}

// The results of a run over the default alphabet with every etalon required,
// three stored tuples and six candidate chains.
struct LaidOutRun {
    WorkbenchState state;
    ResultsSeries s{1200, testing::defaultEtalons()};
    ChainsHeader chains;
    std::vector<std::uint16_t> list = testing::etalonsUpTo(20);

    LaidOutRun(const Rect& graphArea, const ResultsRun& run) {
        state.layout.graphAreaRect = graphArea;
        state.layout.dwLineHeight = 15;
        testing::RecordingWindow w;
        allocSelectedSubsetArrays(w, state.subsets, 10);
        const std::vector<Pulse> pulses = eighteenPulses();
        s.withTrue(pulses).withFound(pulses).withGroups({{1, 3}, {4, 6}, {7, 9}, {10, 12}, {13, 15}, {16, 18}});
        s.series.wMinPulses = 6;
        s.series.wMaxPulses = 30;
        s.series.lpSubset = {1, 3, 5};
        s.series.wSubsetSize = 3;
        s.series.selectedSubsetList = {{1, 3, 5}, {2, 4, 6}, {5, 3}};
        s.series.selectedSubsetSize = {3, 3, 2};
        s.series.wSubsetsQuantity = 3;
        s.series.wRecognizedSubset = 3;
        state.subsets.dwChosenReserved = 1;
        std::vector<testing::ChainSpec> specs;
        for (int c = 0; c < 6; ++c) specs.push_back({-1205794 + 40000 * c, shifted(pulses, 3 * c)});
        chains = chainsOf(specs);
        chains.wKind = 2;
        chains.wSeriesType = run.type;
        chains.wProcessingMode = run.mode;
        chains.lpSeriesTypeName = seriesTypeName(run.type);
        chains.lpTaskName = processingModeName(run.mode);
    }

    // The heading's task line, the border's caption.
    std::string taskLine() const {
        return formatText(" %s for series with %s ", printableName(chains.lpTaskName),
                          printableName(chains.lpSeriesTypeName));
    }

    // The view painted with every etalon required; returns the tuple rows drawn.
    int paint(TextBoxCanvas& canvas, std::span<Rect> rows) {
        ResultsViewInput in = resultsViewInputOf(state);
        in.wRequiredCount = 20;
        in.lpRequiredList = list;
        in.chains = &chains;
        in.series = &s.series;
        return drawProcessingResults(canvas, in, rows);
    }

    // No text over another, none across a frame or the border, which is drawn
    // as lines round the inclusive graph area, one pixel out at the right and bottom.
    void expectTextsClear(const TextBoxCanvas& canvas, const Rect& g) const {
        std::vector<Rect> frames = canvas.frames;
        frames.push_back(Rect{g.left, g.top, g.right + 2, g.bottom + 2});
        const std::string task = taskLine();
        const auto isCaption = [&](std::string_view text) {
            return text == task || text.starts_with(" Alph") || text.starts_with(" pattern tuple");
        };
        for (const std::string& fault : testing::textClashes(canvas.texts, frames, {TextBoxPart::Glyphs, isCaption}))
            ADD_FAILURE() << fault;
    }
};

TEST(ResultsTextLayout, NoTextLiesOverAnotherOrAcrossAFrameAtTheUsualWindowSizes) {
    for (const WindowSize& size : kSizes) {
        for (const ResultsRun& run : kRuns) {
            SCOPED_TRACE(std::string(size.name) + ", " + run.name);
            LaidOutRun r(size.graphArea, run);
            platform::Surface surface(1400, 1050);
            TextBoxCanvas canvas(surface);
            r.paint(canvas, r.state.subsets.patternTuplesRect);
            r.expectTextsClear(canvas, size.graphArea);
            const std::string task = r.taskLine();

            // Every text the view writes is still there, however small.
            const auto drew = [&](std::string_view prefix) {
                for (const testing::PlacedText& t : canvas.texts)
                    if (t.text.starts_with(prefix)) return true;
                return false;
            };
            for (std::string_view text :
                 {std::string_view(task), std::string_view(" series length 1200, "), std::string_view(" pulses:"),
                  std::string_view("Detected 18 pulses: "), std::string_view("Restore Error "),
                  std::string_view(" 6. "), std::string_view(" 0. "), std::string_view("1180")})
                EXPECT_TRUE(drew(text)) << text;
            EXPECT_EQ(drew(" pattern tuple"), run.type == 36);
        }
    }
}

// The alphabet box and the stored tuples share the height: however many and
// however long the tuples, the boxes never meet, every alphabet icon and
// every tuple row keeps a plot of at least one line, and the texts stand clear.
TEST(ResultsTextLayout, AlphabetAndStoredTuplesShareTheRoomAtAnyCount) {
    const ResultsRun recognition{"tuple recognition", 36, kModeTupleRecognition};
    for (const WindowSize& size : kSizes) {
        for (const long long length : {1, 4, 10, 20}) {
            for (int tuples = 0; tuples <= 10; ++tuples) {
                SCOPED_TRACE(std::string(size.name) + ", " + std::to_string(tuples) + " tuples of " +
                             std::to_string(length));
                LaidOutRun r(size.graphArea, recognition);
                r.s.series.selectedSubsetList.assign(tuples, {});
                r.s.series.selectedSubsetSize.assign(tuples, static_cast<std::int16_t>(length));
                for (auto& row : r.s.series.selectedSubsetList)
                    for (long long m = 0; m < length; ++m) row.push_back(static_cast<std::int16_t>(1 + m % 20));
                r.s.series.wSubsetsQuantity = static_cast<std::uint16_t>(tuples);
                platform::Surface surface(1400, 1050);
                TextBoxCanvas canvas(surface);
                std::vector<Rect> rows(10);
                const int drawn = r.paint(canvas, rows);

                // The alphabet box is the frame at the graph area's right; the tuples' the lowest one.
                const Rect& g = size.graphArea;
                const Rect* alphabet = nullptr;
                const Rect* tupleBox = nullptr;
                for (const Rect& f : canvas.frames) {
                    if (!alphabet && f.right == g.right - (12 * (g.right - g.left + 1) / 1000) + 2) alphabet = &f;
                    if (drawn > 0 && f.left < rows[0].left && f.bottom >= rows[drawn - 1].bottom) tupleBox = &f;
                }
                ASSERT_NE(alphabet, nullptr);
                ASSERT_EQ(tupleBox != nullptr, drawn > 0);
                if (tupleBox) {
                    EXPECT_TRUE(intersect(*alphabet, *tupleBox).isEmpty()) << *alphabet << " meets " << *tupleBox;
                }
                std::vector<int> letterRows;
                for (const testing::PlacedText& t : canvas.texts)
                    if (t.text.size() == 3 && t.text[0] == ' ' && t.box.left < alphabet->left + 20 &&
                        t.box.left > alphabet->left && t.box.top < alphabet->bottom)
                        letterRows.push_back(t.box.top);
                ASSERT_EQ(letterRows.size(), 10u);
                for (std::size_t i = 1; i < letterRows.size(); ++i)
                    EXPECT_GE(letterRows[i] - letterRows[i - 1], 2 * 15) << "alphabet row " << i;
                for (int t = 1; t < drawn; ++t) EXPECT_GE(rows[t].top - rows[t - 1].top, 2 * 15) << "tuple row " << t;
                // All that the reserve can hold fit in a large window.
                if (size.graphArea.bottom > 900 && length <= 10) {
                    EXPECT_EQ(drawn, tuples);
                }
                EXPECT_GE(drawn, std::min(tuples, 3));
                r.expectTextsClear(canvas, g);
            }
        }
    }
}

} // namespace
} // namespace halvern
