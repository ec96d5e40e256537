/*
 * Tests the statistics view of the results area as the window paints it. SimulatedWorkbench runs a
 * tiny detection simulation through statCutoffMorvath. CrowdedStatisticsWorkbench fills the error
 * tables by hand so curve ends coincide. TupleStatisticsWorkbench completes a tuple-recognition
 * record over a three-tuple reserve, and SimulatingWorkbench runs simulations through the menu and
 * scripted dialogs. Each takes a run copy with takeRunCopy, and tests compare the window's framed
 * graph area with what DrawDetectionArrayZ draws alone. They also check text and frame placement
 * at three window sizes, presses on the pattern tuple rows, and that the view survives later
 * processing and refused runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "display/statistics/statistics_layout.h"
#include "display/statistics/statistics_view.h"
#include "platform/canvas/raster_canvas.h"
#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/window/window_layout.h"
#include "simulation/simulation_driver.h"
#include "state/codes.h"
#include "state/subset_apply.h"
#include "tests/shell/views_fixture.h"
#include "tests/support/text_boxes.h"

namespace halvern {
namespace {

using platform::DialogScript;
using platform::Rect;
using platform::Surface;
using testing::centreOf;
using testing::isBlank;
using testing::PaintedWorkbench;
using testing::showsBitmap;

// The real window after a tiny finished simulation of single-etalon
// detection, run through the driver over the workbench's own records: pulse
// values 6 and 8, noise levels 0 and 20, two repeats.
struct SimulatedWorkbench : PaintedWorkbench {
    // With the defaults the record gets two noise levels 20 apart, giving levels 0 and 20. levels
    // and levelStep are the only parts a caller can change.
    explicit SimulatedWorkbench(std::uint16_t levels = 2, std::uint16_t levelStep = 20) {
        WorkbenchState& s = state();
        s.codes.wSeriesType = kSeriesFixedWhole;
        s.codes.wProcessingMode = kTaskDetection;
        Records& r = s.records;
        // Sized for 2 pulse values, levels noise levels and 2 repeats, then labelled by
        // initRestErrHeader. Both calls must succeed before the driver runs.
        EXPECT_TRUE(getRestErrHeader(host, 2, levels, 2, r.lpRestErrorHeader));
        EXPECT_EQ(initRestErrHeader(host, 2, 6, 2, levels, 0, levelStep, 2, r.lpRestErrorHeader.get()), 1);
        const SimulationShared shared{s.seeds, WorkbenchState::wAmplitude, s.subsetSettings.wSubsetProceeding,
                                      s.flags.dwDebugRepeat, s.simulation.times};
        EXPECT_EQ(statCutoffMorvath(host, r.lpRestErrorHeader.get(), WorkbenchState::wEtalonsNumber, r.etalons,
                                    s.lists.wRequiredCount, s.lists.lpRequiredList, kSeriesFixedWhole, kTaskDetection,
                                    100, 100, r.lpSeriesHeader, shared),
                  1);
        // The statistics copy is taken from the series record, the required list and the
        // amplitude. Removing it leaves the graph area blank (see the next test), so the view
        // depends on it.
        EXPECT_TRUE(takeRunCopy(host, CopiedView::Statistics, r.lpSeriesHeader.get(), s.lists.lpRequiredList,
                                s.lists.wRequiredCount, WorkbenchState::wAmplitude, r.lpStatisticsCopy));
        // Results view, statistics kind, picture 2, with dwTypeMoreDetails set to 1. A paint is
        // expected to clear that flag back to 0.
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

// After a full repaint the flag is cleared, the stock font is in place, and the elapsed time
// equals end minus start. Every pixel of the framed graph area must equal what DrawDetectionArrayZ
// paints alone on a blank surface of the window's size. Over 5000 of them must be non-white, so an
// empty picture cannot pass.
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
    // Drawn alone from the live records with picture 2, the same picture the constructor set in
    // dwStatView.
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

// Taking away any one piece leaves the framed graph area blank after a repaint: the completion
// flag, the error record or the statistics copy. The flag is still cleared and the Start button is
// still drawn.
TEST(StatisticsPaint, GraphAreaStaysEmptyWithoutACompleteRecordAndItsCopy) {
    enum class Missing { Completion, Record, Copy };
    for (Missing missing : {Missing::Completion, Missing::Record, Missing::Copy}) {
        SimulatedWorkbench w;
        WorkbenchState& s = w.state();
        if (missing == Missing::Completion) s.records.lpRestErrorHeader->ifComplete = 0; // a run stopped in it
        if (missing == Missing::Record) s.records.lpRestErrorHeader.reset();
        if (missing == Missing::Copy) s.records.lpStatisticsCopy.reset();
        w.repaint();
        EXPECT_TRUE(isBlank(w.host.surface(), w.framedGraphArea())) << static_cast<int>(missing);
        EXPECT_EQ(s.flags.dwTypeMoreDetails, 0u);
        EXPECT_TRUE(showsBitmap(w.host.surface(), s.handles.hButtonStart, s.layout.startButtonRect));
    }
}

// A finished single-etalon detection run of five pulse values 6, 12, ...,
// 30 over 29 noise levels 0, 5, ..., 140 and two repeats, its tables filled
// so that every curve of a picture ends at the same point: the restoring
// curves at half their largest error, the others at 0, on the bottom side.
struct CrowdedStatisticsWorkbench : PaintedWorkbench {
    // The menu commands select fixed-whole detection and a repaint runs before the record is
    // built. The record has 5 pulse values, 29 levels and 2 repeats, and addInitRestErrHeader
    // labels it for that series type and task.
    CrowdedStatisticsWorkbench() {
        WorkbenchState& s = state();
        host.sendCommand(CM_SERIES_FIXED_WHOLE);
        host.sendCommand(CM_TASK_DETECTION);
        repaint();
        Records& r = s.records;
        EXPECT_TRUE(getRestErrHeader(host, 5, 29, 2, r.lpRestErrorHeader));
        EXPECT_EQ(initRestErrHeader(host, 5, 6, 6, 29, 0, 5, 2, r.lpRestErrorHeader.get()), 1);
        EXPECT_EQ(addInitRestErrHeader(host, kSeriesFixedWhole, kTaskDetection, 100, 100, r.lpRestErrorHeader.get()),
                  1);
        RestoreErrorHeader& e = *r.lpRestErrorHeader;
        // For level i and value j, rising = i*(j+1). At i = 27, j = 4 that gives 135, so errors
        // 13500, detection 6750 and recognition min(2, 6) = 2. Row 20 forces errors to 20000, the
        // largest in the table. The last row, 28, puts errors at 10000, half of that, and the
        // other two tables at 0.
        for (std::size_t i = 0; i < 29; ++i)
            for (std::size_t j = 0; j < 5; ++j) {
                const auto rising = static_cast<std::int32_t>(i * (j + 1));
                e.lpErrors[i][j] = i == 28 ? 10000 : i == 20 ? 20000 : 100 * rising;
                e.lpDetectionErrors[i][j] = i == 28 ? 0 : 50 * rising;
                e.lpRecognitionErrors[i][j] = i == 28 ? 0 : std::min(2, rising / 20);
            }
        // No driver ran, so completion is set by hand; without it the graph area stays blank.
        e.ifComplete = 1;
        EXPECT_TRUE(takeRunCopy(host, CopiedView::Statistics, r.lpSeriesHeader.get(), s.lists.lpRequiredList,
                                s.lists.wRequiredCount, WorkbenchState::wAmplitude, r.lpStatisticsCopy));
    }
};

TEST(StatisticsPaint, NoTextOverAnotherOrAcrossAFrame) {
    struct Case {
        int width, height;
        std::uint32_t picture;
        double fixedBound; // 0: the automatic scale
    };
    std::vector<Case> cases;
    // Each of three sizes is paired with pictures 0, 2, 12 and 13 on the automatic scale and with
    // picture 0 under a fixed bound of 0.01, fifteen cases in all. The templates' zero size is
    // replaced by the pair.
    for (const auto& [width, height] : {std::pair{1400, 1050}, std::pair{1280, 1024}, std::pair{800, 600}})
        for (const Case c :
             {Case{0, 0, 0, 0.0}, Case{0, 0, 2, 0.0}, Case{0, 0, 12, 0.0}, Case{0, 0, 13, 0.0}, Case{0, 0, 0, 0.01}})
            cases.push_back({width, height, c.picture, c.fixedBound});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " picture " +
                     std::to_string(c.picture) + " bound " + std::to_string(c.fixedBound));
        CrowdedStatisticsWorkbench w;
        WorkbenchState& s = w.state();
        // A positive bound switches the fixed upper bound on; 0 keeps the automatic scale.
        s.stat.dwFixedUpperBound = c.fixedBound > 0.0 ? 1 : 0;
        s.stat.dUpperBound = c.fixedBound;
        s.codes.dwViewState = kViewResults;
        s.codes.wResultsKind = kResultsStatistics;
        s.codes.dwStatView = c.picture;
        w.host.resize(c.width, c.height);
        w.host.paint();
        const RunCopy& copy = *s.records.lpStatisticsCopy;
        const auto count = static_cast<std::uint16_t>(copy.requiredList.size());
        Surface alone(c.width, c.height);
        testing::TextBoxCanvas canvas(alone);
        // Redrawn alone from the run copy's amplitude, required list and series on a
        // TextBoxCanvas, which records every text box and frame. textClashes must then name no
        // text over another or across a frame.
        ASSERT_EQ(DrawDetectionArrayZ(w.host, canvas, s, copy.amplitude, c.picture, count, copy.requiredList,
                                      *s.records.lpRestErrorHeader, copy.viewSeries()),
                  1);
        EXPECT_EQ(testing::textClashes(canvas.texts, canvas.frames), std::vector<std::string>{});
        // Each heading line where its formula puts it: a line too wide for its room is drawn
        // smaller there, not elsewhere.
        const Rect& area = s.layout.graphAreaRect;
        const int lh = s.layout.dwLineHeight;
        for (int k = 0; k < 9; ++k)
            EXPECT_TRUE(std::any_of(canvas.texts.begin(), canvas.texts.end(),
                                    [&](const auto& t) {
                                        return t.box.left == area.left + 10 &&
                                               t.box.top == area.top - (lh >> 1) + k * (lh + 1);
                                    }))
                << "heading line " << k;
        // The plot as the formulas lay it out where the texts beside it fit; narrowed,
        // never widened, where they cannot stand at the readable floor (800 by 600).
        StatisticsLayout g = layOutStatistics(s.layout.graphAreaRect, s.layout.dwLineHeight, count, 29);
        const auto plotFrame = std::find_if(canvas.frames.begin(), canvas.frames.end(), [&](const Rect& f) {
            return f.top == g.plotT && f.bottom == g.plotT + g.plotH + 1;
        });
        ASSERT_NE(plotFrame, canvas.frames.end());
        if (c.width > 800) {
            EXPECT_EQ(plotFrame->left, g.plotL);
        } else {
            EXPECT_GT(plotFrame->left, g.plotL);
        }
        EXPECT_EQ(plotFrame->right - 1, g.boxLeft - 6 * g.mx + 1);
        // The measured frame replaces plotL and plotW, and xs becomes plotW / 28, the step between
        // 29 levels 0 to 28. Label positions below therefore follow what was drawn.
        g.plotL = plotFrame->left;
        g.plotW = plotFrame->right - 1 - g.plotL;
        g.xs = g.plotW / 28;
        // The curves' end labels all drawn, in the axis font, which stays readable.
        for (const auto& t : canvas.texts) EXPECT_GE(t.box.height(), kReadableFontCell) << t.text;
        std::vector<std::string> endLabels;
        for (const auto& t : canvas.texts)
            if (t.box.left == g.plotL + 29 * g.xs) {
                endLabels.push_back(t.text);
                EXPECT_GE(t.box.height(), 10) << t.text;
            }
        const std::vector<std::string> values{"6", "12", "18", "24", "30"};
        EXPECT_EQ(endLabels, c.picture == 13 ? std::vector<std::string>{"S"} : values);
        // In the window the plot's frame is whole: no text box erased any of it.
        for (int d : {0, 1}) {
            const int l = g.plotL - d, t = g.plotT - d, r = g.plotL + g.plotW + d, b = g.plotT + g.plotH + d;
            for (int x = l; x <= r; ++x) {
                ASSERT_EQ(w.at(x, t), platform::kBlack) << x << "," << t;
                ASSERT_EQ(w.at(x, b), platform::kBlack) << x << "," << b;
            }
            for (int y = t; y <= b; ++y) {
                ASSERT_EQ(w.at(l, y), platform::kBlack) << l << "," << y;
                ASSERT_EQ(w.at(r, y), platform::kBlack) << r << "," << y;
            }
        }
    }
}

// After a tuple recognition simulation over three stored tuples: the
// reserve chosen and stored in the series record, the error record labelled
// and completed by hand, the statistics view of picture 13 painted.
struct TupleStatisticsWorkbench : PaintedWorkbench {
    // Selects unfixed tuples and recognition, copies the three tuples into the reserve rows with
    // their sizes, and makes the first one chosen. applySelectedSubset then puts the choice into
    // force. The error record is 2 by 2 by 2, labelled for tuple recognition and completed by
    // hand, and the copy is taken before picture 13 is shown.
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
        // dwChosenReserved counts from 1; a press on row i is expected to set it to i + 1.
        a.dwChosenReserved = 1;
        EXPECT_TRUE(applySelectedSubset(host, s));
        Records& r = s.records;
        EXPECT_TRUE(getRestErrHeader(host, 2, 2, 2, r.lpRestErrorHeader));
        EXPECT_EQ(initRestErrHeader(host, 2, 6, 2, 2, 0, 20, 2, r.lpRestErrorHeader.get()), 1);
        EXPECT_EQ(addInitRestErrHeader(host, kSeriesUnfixedTuples, kModeTupleRecognition, 100, 100,
                                       r.lpRestErrorHeader.get()),
                  1);
        r.lpRestErrorHeader->ifComplete = 1;
        EXPECT_TRUE(takeRunCopy(host, CopiedView::Statistics, r.lpSeriesHeader.get(), s.lists.lpRequiredList,
                                s.lists.wRequiredCount, WorkbenchState::wAmplitude, r.lpStatisticsCopy));
        showStatistics();
    }

    // Resets the results codes to statistics picture 13 and repaints. Tests call this before each
    // press, so the rows hit are those of a fresh paint.
    void showStatistics() {
        WorkbenchState& s = state();
        s.codes.dwViewState = kViewResults;
        s.codes.wResultsKind = kResultsStatistics;
        s.codes.dwStatView = 13;
        repaint();
    }
};

// Rows are pressed in the order 2, 0, 1. Each press must send exactly CM_PROCESS_NEXT, make row i
// + 1 the chosen one, and copy that row's tuple into the series record's lpSubset.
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
    // A press 3 pixels below the last row's bottom must send only CM_NO_ACTION.
    w.press(rows[2].left + 5, rows[2].bottom + 3);
    EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_NO_ACTION});
}

// The reserve changes after the simulation; the view still draws the run's
// tuples 3 7, 1 2 5 and 9, and a press takes the tuple its row shows: those
// tuples are in force again, in the reserve and in the series record, with
// the pressed one current.
TEST(StatisticsPaint, APressTakesTheTupleItsRowShowsNotTheReservesRow) {
    const struct {
        const char* name;
        std::vector<std::vector<std::int32_t>> reserve; // the reserve after the simulation
        std::size_t row;
    } cases[] = {
        {"first row changed", {{11, 12}, {1, 2, 5}, {9}}, 0},
        {"rows reordered", {{9}, {3, 7}, {1, 2, 5}}, 1},
        {"one row left", {{4, 6, 8}}, 2},
    };
    const std::vector<std::vector<std::int16_t>> drawn{{3, 7}, {1, 2, 5}, {9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TupleStatisticsWorkbench w;
        WorkbenchState& s = w.state();
        SubsetArrays& a = s.subsets;
        // Only the first c.reserve.size() rows are overwritten; in "one row left" rows 1 and 2
        // keep their old tuples but fall outside the count of 1.
        for (std::size_t r = 0; r < c.reserve.size(); ++r) {
            std::copy(c.reserve[r].begin(), c.reserve[r].end(), a.selectedSubsetArray[r].begin());
            a.selectedSubsetArraySize[r] = static_cast<std::int32_t>(c.reserve[r].size());
        }
        a.dwReserveCount = static_cast<std::int32_t>(c.reserve.size());
        w.showStatistics();
        // Three rows are still shown whatever the reserve now holds, since the view draws the
        // tuples the run's copy stored.
        ASSERT_EQ(a.dwPatternTuplesShown, 3);
        const Rect row = a.patternTuplesRect[c.row];
        w.press(row.left + 5, row.top + 5);
        EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_PROCESS_NEXT});
        EXPECT_EQ(a.dwChosenReserved, static_cast<std::int32_t>(c.row) + 1);
        const SeriesHeader& series = *s.records.lpSeriesHeader;
        EXPECT_EQ(std::vector<std::int16_t>(series.lpSubset.begin(), series.lpSubset.begin() + series.wSubsetSize),
                  drawn[c.row]);
        // After the press the reserve count is 3 again. Both the reserve and the series record's
        // list hold the three drawn tuples in their drawn order.
        ASSERT_EQ(a.dwReserveCount, 3);
        ASSERT_EQ(series.wSubsetsQuantity, 3);
        for (std::size_t r = 0; r < 3; ++r) {
            const auto n = static_cast<std::size_t>(a.selectedSubsetArraySize[r]);
            EXPECT_EQ(std::vector<std::int16_t>(a.selectedSubsetArray[r].begin(), a.selectedSubsetArray[r].begin() + n),
                      drawn[r])
                << r;
            EXPECT_EQ(std::vector<std::int16_t>(series.selectedSubsetList[r].begin(),
                                                series.selectedSubsetList[r].begin() + series.selectedSubsetSize[r]),
                      drawn[r])
                << r;
        }
    }
}

// At each size picture 13 is redrawn alone with its three tuple rows. Clashes are judged on glyph
// boxes, not text cells, so the caption across the box's top edge does not count.
TEST(StatisticsPaint, TheTupleBoxAndTheTextsStayClearOfEachOther) {
    for (const auto& [width, height] : {std::pair{1400, 1050}, std::pair{1280, 1024}, std::pair{800, 600}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        TupleStatisticsWorkbench w;
        WorkbenchState& s = w.state();
        w.host.resize(width, height);
        w.host.paint();
        const RunCopy& copy = *s.records.lpStatisticsCopy;
        Surface alone(width, height);
        testing::TextBoxCanvas canvas(alone);
        ASSERT_EQ(DrawDetectionArrayZ(w.host, canvas, s, copy.amplitude, 13,
                                      static_cast<std::uint16_t>(copy.requiredList.size()), copy.requiredList,
                                      *s.records.lpRestErrorHeader, copy.viewSeries()),
                  1);
        EXPECT_EQ(s.subsets.dwPatternTuplesShown, 3);
        // The caption straddles the box's top: glyphs, not cells, must stay clear.
        EXPECT_EQ(testing::textClashes(canvas.texts, canvas.frames, {TextBoxPart::Glyphs, nullptr}),
                  std::vector<std::string>{});
    }
}

TEST(StatisticsPaint, OnlyRowsTheLastPaintDrewAreHit) {
    TupleStatisticsWorkbench w;
    WorkbenchState& s = w.state();
    const Rect lastRow = s.subsets.patternTuplesRect[2];
    // Lowering the copy's stored tuple count to 2 makes the next paint show two rows.
    s.records.lpStatisticsCopy->series.wSubsetsQuantity = 2; // the run's copy now holds two stored tuples
    w.showStatistics();
    EXPECT_EQ(s.subsets.dwPatternTuplesShown, 2);
    EXPECT_EQ(s.subsets.patternTuplesRect[2], lastRow); // stale, and not a target
    // The third row's rectangle keeps its old value, yet a press there hits nothing. Hit testing
    // is bounded by dwPatternTuplesShown, not by the rectangle array.
    w.press(lastRow.left + 5, lastRow.top + 5);
    EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_NO_ACTION});
}

// The real window running tiny simulations of single-etalon recognition
// through the menu: length 200, pulse counts 2 and 3, noise levels 0 and 10,
// two repeats, then dialog 114 played by the given script.
struct SimulatingWorkbench : PaintedWorkbench {
    SimulatingWorkbench() {
        host.sendCommand(CM_SERIES_FIXED_WHOLE);
        host.sendCommand(CM_TASK_RECOGNITION);
        repaint();
    }

    // Queues three dialog scripts, used in the order the dialogs open. The first two enter the
    // length and simulation settings described above, and the third, choice, picks what the
    // statistics view shows. CM_STATISTICAL_SIMULATION then runs the simulation, and a paint
    // follows.
    void simulate(DialogScript choice) {
        host.dialogScripts.push_back(std::move(DialogScript().type(1000, "200").ok()));
        host.dialogScripts.push_back(std::move(
            DialogScript().type(1015, "2").type(1016, "3").type(1018, "2").type(1020, "10").type(1021, "2").ok()));
        host.dialogScripts.push_back(std::move(choice));
        host.sendCommand(CM_STATISTICAL_SIMULATION);
        host.paint();
    }

    // What the window shows of the graph area and its border.
    Surface graphPicture() const { return copyOf(host.surface(), framedGraphArea()); }

    Rect framedGraphArea() const {
        const Rect& g = procedure.state().layout.graphAreaRect;
        return Rect{g.left, g.top, g.right + 1, g.bottom + 1};
    }

    // The rectangle is inclusive, so the copy is right - left + 1 wide. Pixel (x, y) lands at (x -
    // left, y - top).
    static Surface copyOf(const Surface& from, const Rect& r) {
        Surface out(r.right - r.left + 1, r.bottom - r.top + 1);
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) out.setPixel(x - r.left, y - r.top, from.pixel(x, y));
        return out;
    }
};

// The next test expects restoringComponents to leave picture 0 and recognitionSummaryWithBounds to
// leave picture 13.
DialogScript restoringComponents() { return std::move(DialogScript().click(1028).click(1030).ok()); }
DialogScript recognitionSummaryWithBounds() { return std::move(DialogScript().click(1034).click(1031).ok()); }

// After the run, pressing the second series-length item processes a 600-sample series.
// CM_NEW_PULSES with a scripted list of three pulses makes a new required list. Reopening
// statistics with an OK-only script must bring back the same picture with an identical graph area.
TEST(StatisticsPaint, TheViewShowsItsOwnRunWhateverWasProcessedOrChosenSince) {
    const std::pair<DialogScript, std::uint32_t> choices[] = {{restoringComponents(), 0},
                                                              {recognitionSummaryWithBounds(), 13}};
    for (const auto& [choice, picture] : choices) {
        SimulatingWorkbench w;
        WorkbenchState& s = w.state();
        w.simulate(choice);
        ASSERT_EQ(s.codes.dwStatView, picture);
        const Surface afterRun = w.graphPicture();

        // A series of another length processed, a new required list.
        w.host.lButtonDown(centreOf(s.layout.seriesLengthItemRect[1]).x, centreOf(s.layout.seriesLengthItemRect[1]).y);
        w.host.paint();
        ASSERT_EQ(s.records.lpSeriesHeader->dwSeriesSize, 600u);
        ASSERT_EQ(s.codes.wResultsKind, kResultsProcessing);
        w.host.dialogScripts.push_back(std::move(DialogScript().type(1014, "3").type(1013, "4,9,2").ok()));
        w.host.sendCommand(CM_NEW_PULSES);
        ASSERT_EQ(s.lists.wRequiredCount, 3);

        w.host.dialogScripts.push_back(std::move(DialogScript().ok()));
        w.host.sendCommand(CM_SHOW_STATISTICAL_SIMULATION);
        w.host.paint();
        EXPECT_EQ(s.codes.dwStatView, picture);
        EXPECT_TRUE(w.graphPicture() == afterRun) << picture;
    }
}

// Starts from three views: subset selection, processing results, or the statistics just shown.
// Switching to fixed-tuple detection with no current tuple makes the next simulation be refused
// with a message box. No statistics dialog may open, and the view codes and graph area must stay
// unchanged. Showing statistics afterwards must give the last completed run's picture.
TEST(StatisticsPaint, ARunThatDoesNotCompleteLeavesTheWindowInItsView) {
    enum class From { SubsetSelection, ProcessingResults, LastStatistics };
    for (From from : {From::SubsetSelection, From::ProcessingResults, From::LastStatistics}) {
        SCOPED_TRACE(static_cast<int>(from));
        SimulatingWorkbench w;
        WorkbenchState& s = w.state();
        w.simulate(recognitionSummaryWithBounds());
        const Surface lastRun = w.graphPicture();
        if (from == From::SubsetSelection) w.host.sendCommand(CM_SELECT_SET_OF_PULSES);
        if (from == From::ProcessingResults) w.host.sendCommand(CM_PROCESSING_NEXT_DATA);
        // Tuple detection without a current tuple: the run is refused.
        w.host.sendCommand(CM_SERIES_FIXED_TUPLES);
        w.host.sendCommand(CM_TASK_DETECTION);
        w.repaint();
        const Surface before = w.graphPicture();
        const Codes codes = s.codes;
        const std::size_t dialogsBefore = w.host.dialogs().size();

        w.simulate(recognitionSummaryWithBounds());
        w.host.dialogScripts.clear(); // those of dialogs a refusal did not open
        ASSERT_FALSE(w.host.messageBoxes().empty());
        EXPECT_EQ(w.host.messageBoxes().back().text, "Error: selected Subset is absence!");
        for (std::size_t i = dialogsBefore; i < w.host.dialogs().size(); ++i) {
            EXPECT_NE(w.dialog(i).templateId, kShowStatDialogId);
            EXPECT_NE(w.dialog(i).templateId, kShowStatParamsDialogId);
        }
        EXPECT_EQ(s.codes.dwViewState, codes.dwViewState);
        EXPECT_EQ(s.codes.wResultsKind, codes.wResultsKind);
        EXPECT_TRUE(w.graphPicture() == before);

        // The last completed run is still there to be shown, as it was.
        w.host.dialogScripts.push_back(std::move(DialogScript().ok()));
        w.host.sendCommand(CM_SHOW_STATISTICAL_SIMULATION);
        w.host.paint();
        EXPECT_TRUE(w.graphPicture() == lastRun);
    }
}

// whileDialogOpen runs while a dialog is open; only the statistics dialog is checked, and the
// codes must already say results and statistics. Painting what is pending and then an exposed
// rectangle must give the same surface as a full repaint. That surface must differ from the
// processing results picture.
TEST(StatisticsPaint, UnderTheChoiceOfPictureTheWindowShowsOnePicture) {
    SimulatingWorkbench w;
    WorkbenchState& s = w.state();
    w.host.sendCommand(CM_PROCESSING_NEXT_DATA); // the results of a processing run on the screen
    w.host.paint();
    const Surface results = w.host.surface();
    w.host.clearEvents();

    bool opened = false;
    w.host.whileDialogOpen = [&](int templateId) {
        if (templateId != kShowStatDialogId) return;
        opened = true;
        EXPECT_EQ(s.codes.dwViewState, kViewResults);
        EXPECT_EQ(s.codes.wResultsKind, kResultsStatistics);
        // The dialog's message loop paints what is pending, then the summary
        // box's place is exposed: the picture is what a repaint of it all draws.
        w.host.paint();
        w.host.invalidateRect(Rect{300, 300, 700, 500}, true);
        w.host.paint();
        const Surface underDialog = w.host.surface();
        w.host.invalidateAll(true);
        w.host.paint();
        EXPECT_TRUE(w.host.surface() == underDialog);
        EXPECT_FALSE(SimulatingWorkbench::copyOf(underDialog, w.framedGraphArea()) ==
                     SimulatingWorkbench::copyOf(results, w.framedGraphArea()));
    };
    w.simulate(recognitionSummaryWithBounds());
    ASSERT_TRUE(opened);
    // The whole view area was invalidated before the dialog opened.
    const auto& events = w.host.events();
    const auto dialog = std::find_if(events.begin(), events.end(), [](const platform::HostEvent& e) {
        return e.kind == platform::HostEvent::Kind::Dialog && e.id == kShowStatDialogId;
    });
    const Rect view = viewArea(s.layout);
    EXPECT_TRUE(std::any_of(events.begin(), dialog, [&](const platform::HostEvent& e) {
        return e.kind == platform::HostEvent::Kind::Invalidate && e.erase && e.rect == view;
    }));
}

} // namespace
} // namespace halvern
