#include <gtest/gtest.h>

#include "display/statistics_view.h"
#include "platform/canvas/raster_canvas.h"
#include "simulation/simulation_driver.h"
#include "state/codes.h"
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

} // namespace
} // namespace halvern
