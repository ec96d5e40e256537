#include <gtest/gtest.h>

#include "display/statistics_view.h"
#include "platform/canvas/raster_canvas.h"
#include "resources/resource_ids.h"
#include "shell/command_ids.h"
#include "simulation/simulation_driver.h"
#include "state/codes.h"
#include "state/subset_apply.h"
#include "tests/shell/views_fixture.h"

namespace halvern {
namespace {

using platform::Rect;
using testing::isBlank;
using testing::PaintedWorkbench;
using testing::showsBitmap;

// The real window after a tiny finished simulation of single-etalon
// detection, run through the driver over the workbench's own records: pulse
// values 6 and 8, noise levels 0 and 20, two repeats.
struct SimulatedWorkbench : PaintedWorkbench {
    SimulatedWorkbench() {
        WorkbenchState& s = state();
        s.codes.wSeriesType = kSeriesFixedWhole;
        s.codes.wProcessingMode = kTaskDetection;
        Records& r = s.records;
        EXPECT_TRUE(getRestErrHeader(host, 2, 2, 2, r.lpRestErrorHeader));
        EXPECT_EQ(initRestErrHeader(host, 2, 6, 2, 2, 0, 20, 2, r.lpRestErrorHeader.get()), 1);
        const SimulationShared shared{s.seeds, WorkbenchState::wAmplitude, s.subsetSettings.wSubsetProceeding,
                                      s.flags.dwDebugRepeat, s.simulation.times};
        EXPECT_EQ(statCutoffMorvath(host, r.lpRestErrorHeader.get(), WorkbenchState::wEtalonsNumber, r.etalons,
                                    s.lists.wRequiredCount, s.lists.lpRequiredList, kSeriesFixedWhole, kTaskDetection,
                                    100, 100, r.lpSeriesHeader, shared),
                  1);
        s.codes.dwViewState = kViewResults;
        s.codes.wResultsKind = kResultsStatistics;
        s.codes.dwStatView = 2;
        s.flags.dwTypeMoreDetails = 1;
    }

    // The graph area with its border, which runs one pixel outside at right and bottom.
    Rect framedGraphArea() const {
        const Rect& g = procedure.state().layout.graphAreaRect;
        return Rect{g.left, g.top, g.right + 1, g.bottom + 1};
    }
};

TEST(StatisticsPaint, ViewSixOfKindTwoShowsTheStatisticsOfTheFinishedRun) {
    SimulatedWorkbench w;
    w.repaint();
    WorkbenchState& s = w.state();
    EXPECT_EQ(s.flags.dwTypeMoreDetails, 0u);
    EXPECT_EQ(s.handles.hFont, platform::Font::stock());
    EXPECT_EQ(s.simulation.tSimulationElapsed, s.simulation.times.tSimulationEnd - s.simulation.times.tSimulationStart);
    EXPECT_TRUE(showsBitmap(w.host.surface(), s.handles.hButtonStart, s.layout.startButtonRect));
    EXPECT_TRUE(showsBitmap(w.host.surface(), s.handles.hButtonNext, s.layout.nextButtonRect));

    // The window shows in its graph area exactly what the view draws alone.
    platform::Surface alone(w.host.surface().width(), w.host.surface().height());
    platform::RasterCanvas canvas(alone);
    EXPECT_EQ(DrawDetectionArrayZ(w.host, canvas, s, WorkbenchState::wAmplitude, 2, s.lists.wRequiredCount,
                                  s.lists.lpRequiredList, *s.records.lpRestErrorHeader, s.records.lpSeriesHeader.get()),
              1);
    const Rect area = w.framedGraphArea();
    int inked = 0;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) {
            ASSERT_EQ(w.at(x, y), alone.pixel(x, y)) << x << "," << y;
            inked += alone.pixel(x, y) != platform::kWhite;
        }
    EXPECT_GT(inked, 5000);
    EXPECT_TRUE(w.host.messageBoxes().empty());
}

TEST(StatisticsPaint, GraphAreaStaysEmptyWithoutACompleteRecord) {
    for (bool recordKept : {true, false}) {
        SimulatedWorkbench w;
        WorkbenchState& s = w.state();
        if (recordKept) s.records.lpRestErrorHeader->ifComplete = 0; // a later run refused or stopped
        else s.records.lpRestErrorHeader.reset();
        w.repaint();
        EXPECT_TRUE(isBlank(w.host.surface(), w.framedGraphArea())) << recordKept;
        EXPECT_EQ(s.flags.dwTypeMoreDetails, 0u);
        EXPECT_TRUE(showsBitmap(w.host.surface(), s.handles.hButtonStart, s.layout.startButtonRect));
    }
}

// After a tuple recognition simulation over three stored tuples: the
// reserve chosen and stored in the series record, the error record labelled
// and completed by hand, the statistics view of picture 13 painted.
struct TupleStatisticsWorkbench : PaintedWorkbench {
    TupleStatisticsWorkbench() {
        WorkbenchState& s = state();
        host.sendCommand(CM_SERIES_UNFIXED_TUPLES);
        host.sendCommand(CM_TASK_RECOGNITION);
        SubsetArrays& a = s.subsets;
        const std::vector<std::vector<std::int32_t>> reserve{{3, 7}, {1, 2, 5}, {9}};
        for (std::size_t r = 0; r < reserve.size(); ++r) {
            std::copy(reserve[r].begin(), reserve[r].end(), a.selectedSubsetArray[r].begin());
            a.selectedSubsetArraySize[r] = static_cast<std::int32_t>(reserve[r].size());
        }
        a.dwReserveCount = 3;
        a.dwChosenReserved = 1;
        EXPECT_TRUE(applySelectedSubset(host, s));
        Records& r = s.records;
        EXPECT_TRUE(getRestErrHeader(host, 2, 2, 2, r.lpRestErrorHeader));
        EXPECT_EQ(initRestErrHeader(host, 2, 6, 2, 2, 0, 20, 2, r.lpRestErrorHeader.get()), 1);
        EXPECT_EQ(addInitRestErrHeader(host, kSeriesUnfixedTuples, kModeTupleRecognition, 100, 100,
                                       r.lpRestErrorHeader.get()),
                  1);
        r.lpRestErrorHeader->ifComplete = 1;
        showStatistics();
    }

    void showStatistics() {
        WorkbenchState& s = state();
        s.codes.dwViewState = kViewResults;
        s.codes.wResultsKind = kResultsStatistics;
        s.codes.dwStatView = 13;
        repaint();
    }
};

TEST(StatisticsPaint, ARowOfThePatternTupleBoxChoosesTheTupleAndStartsARun) {
    TupleStatisticsWorkbench w;
    WorkbenchState& s = w.state();
    ASSERT_EQ(s.subsets.dwPatternTuplesShown, 3);
    const std::vector<Rect> rows(s.subsets.patternTuplesRect.begin(), s.subsets.patternTuplesRect.begin() + 3);
    EXPECT_LT(rows[0].left, s.layout.graphAreaRect.left + 40); // in the left column, under the time lines
    for (std::int32_t i : {2, 0, 1}) {
        w.showStatistics();
        const Rect& row = rows[static_cast<std::size_t>(i)];
        w.press(row.left + 5, row.top + 5);
        EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_PROCESS_NEXT}) << i;
        EXPECT_EQ(s.subsets.dwChosenReserved, i + 1);
        const SeriesHeader& series = *s.records.lpSeriesHeader;
        ASSERT_EQ(series.wSubsetSize, s.subsets.selectedSubsetArraySize[static_cast<std::size_t>(i)]);
        for (int m = 0; m < series.wSubsetSize; ++m)
            EXPECT_EQ(series.lpSubset[m], s.subsets.selectedSubsetArray[static_cast<std::size_t>(i)][m]);
    }
    // Below the last row nothing was drawn: nothing is hit.
    w.showStatistics();
    w.press(rows[2].left + 5, rows[2].bottom + 3);
    EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_NO_ACTION});
}

TEST(StatisticsPaint, OnlyRowsTheLastPaintDrewAreHit) {
    TupleStatisticsWorkbench w;
    WorkbenchState& s = w.state();
    const Rect lastRow = s.subsets.patternTuplesRect[2];
    s.records.lpSeriesHeader->wSubsetsQuantity = 2; // the record now holds two stored tuples
    w.showStatistics();
    EXPECT_EQ(s.subsets.dwPatternTuplesShown, 2);
    EXPECT_EQ(s.subsets.patternTuplesRect[2], lastRow); // stale, and not a target
    w.press(lastRow.left + 5, lastRow.top + 5);
    EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_NO_ACTION});
}

} // namespace
} // namespace halvern
