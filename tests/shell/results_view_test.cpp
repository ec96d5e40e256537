#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/results_layout.h"
#include "display/results_view.h"
#include "resources/resource_ids.h"
#include "shell/command_ids.h"
#include "state/codes.h"
#include "state/subset_apply.h"
#include "tests/display/results_fixture.h"
#include "tests/shell/results_text_reference.h"
#include "tests/shell/views_fixture.h"

namespace halvern {
namespace {

using platform::kBlack;
using platform::kWhite;
using platform::Rect;
using testing::PaintedWorkbench;
using testing::RecordedSurface;
using testing::ReferenceRun;

constexpr int kGraphRight = 1114;

// The tuples that the tuple runs look for: the current one and a reserve of three.
void chooseTuples(WorkbenchState& s) {
    SubsetArrays& a = s.subsets;
    const std::vector<std::vector<std::int32_t>> reserve{{3, 7, 12}, {1, 2}, {5, 9, 14, 20}};
    for (std::size_t r = 0; r < reserve.size(); ++r) {
        std::copy(reserve[r].begin(), reserve[r].end(), a.selectedSubsetArray[r].begin());
        a.selectedSubsetArraySize[r] = static_cast<std::int32_t>(reserve[r].size());
    }
    a.dwReserveCount = 3;
    a.dwChosenReserved = 1;
    std::copy(reserve[0].begin(), reserve[0].end(), a.selectedSubset.begin());
    a.dwSubsetCount = 3;
}

// A real run after start-up: the series type and the task chosen in the
// menu, a lost-data level of 25 for cut-off series, the tuples above for
// tuple series; the window repainted afterwards.
struct RunCase {
    int seriesItem;
    std::uint16_t seriesType;
    int taskItem;
    std::uint16_t mode;
};

struct RealRun : PaintedWorkbench {
    explicit RealRun(const RunCase& c) {
        WorkbenchState& s = state();
        host.sendCommand(c.seriesItem);
        host.sendCommand(c.taskItem);
        if (isCutOffType(c.seriesType)) {
            s.settings.wLostLevelNew = 25;
            s.settings.wSavedEnergyCreateNew = s.settings.wSavedEnergyProcNew = 75;
        }
        if (isTupleType(c.seriesType)) {
            chooseTuples(s);
            applySelectedSubset(host, s); // as "Next" in subset selection does
        }
        s.codes.dwViewState = kViewResults;
        host.sendCommand(CM_PROCESS_NEXT);
        repaint();
    }

    // The view drawn again onto a canvas that keeps its texts.
    RecordedSurface drawnAgain() {
        WorkbenchState& s = state();
        RecordedSurface p(1280, 1000);
        drawProcessingResults(p.canvas, resultsViewInputOf(s), s.subsets.patternTuplesRect);
        return p;
    }

    ResultsLayout layout() {
        const WorkbenchState& s = state();
        return layOutResults(s.layout.graphAreaRect, s.layout.dwLineHeight, s.lists.wRequiredCount,
                             s.drawing.dwSpecialGraphSize != 0);
    }
};

const RunCase kRuns[] = {
    {CM_SERIES_FIXED_WHOLE, 1, CM_TASK_DETECTION, 1},
    {CM_SERIES_FIXED_WHOLE, 1, CM_TASK_RECOGNITION, 2},
    {CM_SERIES_FIXED_WHOLE, 1, CM_TASK_JOINT_DETECTION, 4},
    {CM_SERIES_FIXED_WHOLE, 1, CM_TASK_SERIES_PROCESSING, 64},
    {CM_SERIES_FIXED_CUTOFFS, 2, CM_TASK_DETECTION, 1},
    {CM_SERIES_FIXED_CUTOFFS, 2, CM_TASK_RECOGNITION, 2},
    {CM_SERIES_FIXED_CUTOFFS, 2, CM_TASK_JOINT_DETECTION, 4},
    {CM_SERIES_UNFIXED_WHOLE, 4, CM_TASK_DETECTION, 1},
    {CM_SERIES_UNFIXED_WHOLE, 4, CM_TASK_RECOGNITION, 2},
    {CM_SERIES_UNFIXED_WHOLE, 4, CM_TASK_JOINT_DETECTION, 4},
    {CM_SERIES_UNFIXED_CUTOFFS, 8, CM_TASK_DETECTION, 1},
    {CM_SERIES_UNFIXED_CUTOFFS, 8, CM_TASK_RECOGNITION, 2},
    {CM_SERIES_UNFIXED_CUTOFFS, 8, CM_TASK_SERIES_PROCESSING, 64},
    {CM_SERIES_FIXED_TUPLES, 36, CM_TASK_DETECTION, 36},
    {CM_SERIES_FIXED_TUPLES, 36, CM_TASK_RECOGNITION, 40},
    {CM_SERIES_FIXED_TUPLES, 36, CM_TASK_JOINT_DETECTION, 4},
    {CM_SERIES_UNFIXED_TUPLES, 40, CM_TASK_DETECTION, 36},
    {CM_SERIES_UNFIXED_TUPLES, 40, CM_TASK_RECOGNITION, 40},
};

TEST(ResultsViewAfterARun, TextBlockReadsAsTheRecordsSayForEverySeriesTypeAndMode) {
    for (const RunCase& c : kRuns) {
        RealRun w(c);
        const WorkbenchState& s = w.state();
        ASSERT_EQ(s.codes.dwViewState, kViewResults) << c.seriesType << " " << c.mode;
        const ChainsHeader& chains = *s.records.lpChainsHeader;
        const SeriesHeader& series = *s.records.lpSeriesHeader;
        ASSERT_EQ(chains.wProcessingMode, c.mode);
        ASSERT_EQ(chains.wSeriesType, c.seriesType);
        EXPECT_GT(series.wFoundQuantity, 0) << c.seriesType << " " << c.mode;
        const ReferenceRun ref{chains, series};
        const ResultsLayout g = w.layout();
        const int lh = s.layout.dwLineHeight;
        const RecordedSurface p = w.drawnAgain();
        EXPECT_EQ(p.canvas.textAt(g.x0, g.T), ref.foundList()) << c.seriesType << " " << c.mode;
        EXPECT_EQ(p.canvas.textAt(g.x0, g.T + lh), ref.restoringError()) << c.seriesType << " " << c.mode;
        EXPECT_EQ(p.canvas.textAt(g.x0, g.T + 2 * lh), ref.header()[0]);
        EXPECT_EQ(p.canvas.textAt(g.x0 + 100, g.T + 2 * lh), ref.header()[1]);
        const int shown = std::min<int>(chains.wPretenders, 6);
        EXPECT_GT(shown, 0);
        for (int r = 0; r < shown; ++r) {
            const int y = g.T + 3 * lh + 1 + r * lh;
            EXPECT_EQ(p.canvas.textAt(g.x0, y), ref.chainRow(r)[0]) << c.seriesType << " " << c.mode << " " << r;
            EXPECT_EQ(p.canvas.textAt(g.x0 + 100, y), ref.chainRow(r)[1]) << c.seriesType << " " << c.mode << " " << r;
        }
        const int trueY = g.T + 3 * lh + 1 + shown * lh + ((lh + 3) >> 2);
        EXPECT_EQ(p.canvas.textAt(g.x0, trueY), ref.trueRow()[0]) << c.seriesType << " " << c.mode;
        EXPECT_EQ(p.canvas.textAt(g.x0 + 100, trueY), ref.trueRow()[1]) << c.seriesType << " " << c.mode;
    }
}

TEST(ResultsViewAfterARun, PaintHandlerDrawsTheViewFromTheShellsRecords) {
    for (const RunCase& c : {kRuns[0], kRuns[5], kRuns[14]}) {
        RealRun w(c);
        const RecordedSurface p = w.drawnAgain();
        int differing = 0, drawn = 0;
        for (int y = 0; y < 1000; ++y)
            for (int x = 0; x <= kGraphRight; ++x) {
                differing += w.at(x, y) != p.at(x, y);
                drawn += p.at(x, y) != kWhite;
            }
        EXPECT_EQ(differing, 0) << c.seriesType << " " << c.mode;
        EXPECT_GT(drawn, 10000) << c.seriesType << " " << c.mode;
    }
}

TEST(ResultsViewAfterARun, SeriesProcessingShowsNothingForTupleSeriesAndAnUnnamedTaskOtherwise) {
    {
        RealRun w({CM_SERIES_FIXED_TUPLES, 36, CM_TASK_SERIES_PROCESSING, 64});
        EXPECT_EQ(w.state().codes.wProcessingMode, 64);
        EXPECT_TRUE(testing::isBlank(w.host.surface(), Rect{0, 0, kGraphRight + 1, 999}));
        EXPECT_EQ(w.at(1124, 50), kBlack); // the selector panels
    }
    RealRun w(kRuns[3]);
    const RecordedSurface p = w.drawnAgain();
    EXPECT_EQ(p.canvas.textAt(w.layout().x0, 10 - 7), " (null) for series with known number of whole pulses ");
    EXPECT_EQ(w.at(10, 500), kBlack); // the graph area's border
}

TEST(ResultsViewAfterARun, AClientAreaTooSmallForTheLayoutDrawsNoResults) {
    RealRun w(kRuns[0]);
    w.host.resize(200, 120);
    w.host.paint();
    EXPECT_TRUE(testing::isBlank(w.host.surface(), Rect{0, 0, 45, 119}));
    EXPECT_EQ(w.at(79, 50), kBlack); // the selector panels are still drawn
}

TEST(ResultsViewAfterARun, APatternTupleRowChoosesTheTupleForTheNextRun) {
    RealRun w({CM_SERIES_FIXED_TUPLES, 36, CM_TASK_RECOGNITION, 40});
    WorkbenchState& s = w.state();
    ASSERT_EQ(s.subsets.dwPatternTuplesShown, 3);
    const std::vector<Rect> rows(s.subsets.patternTuplesRect.begin(), s.subsets.patternTuplesRect.begin() + 3);
    struct Press {
        int x, y;
        std::int32_t chosen; // 0: no row hit
    };
    const Press presses[] = {{rows[1].left, rows[1].top + 5, 2},  {rows[2].right, rows[2].bottom, 3},
                             {rows[0].right, rows[0].bottom, 1},  {rows[0].left - 1, rows[0].top + 5, 0},
                             {rows[2].left + 5, rows[2].bottom + 1, 0}};
    for (const Press& p : presses) {
        s.subsets.dwChosenReserved = 9;
        w.repaint();
        w.press(p.x, p.y);
        if (p.chosen == 0) {
            EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_NO_ACTION}) << p.x << "," << p.y;
            EXPECT_EQ(s.subsets.dwChosenReserved, 9);
            continue;
        }
        EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_PROCESS_NEXT}) << p.x << "," << p.y;
        EXPECT_EQ(s.subsets.dwChosenReserved, p.chosen);
        const SeriesHeader& series = *s.records.lpSeriesHeader;
        const std::vector<std::int32_t>& row = s.subsets.selectedSubsetArray[p.chosen - 1];
        ASSERT_EQ(series.wSubsetSize, s.subsets.selectedSubsetArraySize[p.chosen - 1]);
        for (int m = 0; m < series.wSubsetSize; ++m) EXPECT_EQ(series.lpSubset[m], row[m]);
        EXPECT_EQ(s.records.lpChainsHeader->wProcessingMode, 40);
    }
}

TEST(ResultsViewAfterARun, OnlyTheRowsTheLastPaintDrewAreHit) {
    RealRun w({CM_SERIES_UNFIXED_TUPLES, 40, CM_TASK_RECOGNITION, 40});
    WorkbenchState& s = w.state();
    ASSERT_EQ(s.subsets.dwPatternTuplesShown, 3);
    const Rect lastRow = s.subsets.patternTuplesRect[2];
    const Rect firstRow = s.subsets.patternTuplesRect[0];
    // The series record now holds two stored tuples: the third row keeps its stale rectangle.
    s.records.lpSeriesHeader->wSubsetsQuantity = 2;
    w.repaint();
    EXPECT_EQ(s.subsets.dwPatternTuplesShown, 2);
    w.press(lastRow.left + 5, lastRow.bottom - 2);
    EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_NO_ACTION});
    // Under any other view or results kind no row is drawn, so none is hit.
    s.codes.wResultsKind = kResultsStatistics;
    w.repaint();
    EXPECT_EQ(s.subsets.dwPatternTuplesShown, 0);
    w.press(firstRow.left + 5, firstRow.top + 5);
    EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_NO_ACTION});
    // Rows beyond the reserve's count are not tested, however many were drawn.
    s.codes.wResultsKind = kResultsProcessing;
    s.records.lpSeriesHeader->wSubsetsQuantity = 3;
    w.repaint();
    s.subsets.dwReserveCount = 1;
    w.press(lastRow.left + 5, lastRow.bottom - 2);
    EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_NO_ACTION});
    w.press(firstRow.left + 5, firstRow.top + 5);
    EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_PROCESS_NEXT});
}

} // namespace
} // namespace halvern
