/*
 * Tests for the subset-selection panel of the workbench window. They cover where its candidate
 * cells, subset row, buttons and reserve rows are laid out; how presses build, mark, replace and
 * delete entries; and what OK, Cancel, Accept and Clear All do to the series record and the view
 * state. The SubsetView fixture sets the processing mode, repaints, then presses at the centres of
 * the rectangles the layout stored and repaints again. This lets each test check the SubsetArrays
 * fields, the commands sent and the pixel colours of the same fresh frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/noise.h"
#include "model/series_synthesis.h"
#include "model/subset_placement.h"
#include "platform/canvas/raster_canvas.h"
#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/mouse/subset_selection.h"
#include "state/codes.h"
#include "tests/model/model_test_support.h"
#include "tests/platform/surface_probe.h"
#include "tests/shell/views_fixture.h"
#include "tests/support/recording_window.h"

namespace halvern {
namespace {

using platform::kBlack;
using platform::kWhite;
using platform::Rect;
using testing::centreOf;
using testing::PaintedWorkbench;
using testing::RecordingWindow;

// Each value indexes ButtonsWhileSelectedSubsetRect, so the order must match the layout's: the
// plain panel draws indices 0 to 3, and the tuple panel also draws Accept (4) and Clear All (5).
enum Button { DeleteAll, Delete, Cancel, Ok, Accept, ClearAll };

// The window at start-up (plain panel, mode 36), or with the tuple panel.
struct SubsetView : PaintedWorkbench {
    // The mode is set before the first repaint because the layout chooses between the plain and
    // the tuple panel from it.
    explicit SubsetView(std::uint16_t mode = kModeTupleDetection) {
        state().codes.wProcessingMode = mode;
        repaint();
    }
    // A live reference into the workbench state, so every read sees the effect of the latest
    // press.
    SubsetArrays& a() { return state().subsets; }

    // The host is painted after each press so that the pixel checks that follow read the repainted
    // surface rather than the one before the press.
    void pressAt(const Rect& r) {
        const auto c = centreOf(r);
        press(c.x, c.y);
        host.paint();
    }
    void pressCandidate(int i) { pressAt(a().candidateCellRect[i]); }
    void pressCell(int j) { pressAt(a().possibleSubsetRect[j]); }
    void pressButton(Button b) { pressAt(a().ButtonsWhileSelectedSubsetRect[b]); }

    // Only the first dwSubsetCount slots are copied; slots past the count are not part of the
    // subset, whatever they hold.
    std::vector<std::int32_t> subset() {
        return std::vector<std::int32_t>(a().selectedSubset.begin(), a().selectedSubset.begin() + a().dwSubsetCount);
    }
    std::vector<std::int32_t> marks() {
        return std::vector<std::int32_t>(a().selectedSubsetMarks.begin(),
                                         a().selectedSubsetMarks.begin() + a().dwSubsetCount);
    }
    // A reserve row is copied only up to its own stored size, which may be 0 for a row accepted
    // from an empty subset.
    std::vector<std::int32_t> reserveRow(int i) {
        const auto& row = a().selectedSubsetArray[i];
        return std::vector<std::int32_t>(row.begin(), row.begin() + a().selectedSubsetArraySize[i]);
    }
};

using Entries = std::vector<std::int32_t>;

// Computes the expected button width as the widest measured label plus 4 * 7 = 28 pixels; if the
// widest extent is 60, each button is 88 wide. A 10x10 scratch surface is enough because only text
// extents are read.
int buttonWidth(const std::vector<std::string>& labels) {
    platform::Surface scratch(10, 10);
    platform::RasterCanvas canvas(scratch);
    int widest = 0;
    for (const std::string& l : labels) widest = std::max(widest, canvas.textExtent(l).cx);
    return widest + 4 * 7;
}

// Pitch 108 across: cell 9 starts at 22 + 9 * 108 = 994. Pitch 116 down: the second candidate row
// starts at 24 + 116 = 140. The subset row sits below both, and the buttons sit below it from y
// 408.
TEST(SubsetSelection, PlainPanelLayoutAt1280x1000) {
    SubsetView v;
    const SubsetArrays& a = v.a();
    // Margins 6 and 7, cells 102 by 109 on a pitch of 108 across and 116 down.
    EXPECT_EQ(a.candidateCellRect[0], (Rect{22, 24, 124, 133}));
    EXPECT_EQ(a.candidateCellRect[9], (Rect{994, 24, 1096, 133}));
    EXPECT_EQ(a.candidateCellRect[10], (Rect{22, 140, 124, 249}));
    EXPECT_EQ(a.candidateCellRect[19], (Rect{994, 140, 1096, 249}));
    EXPECT_EQ(a.subsetRowRect, (Rect{16, 278, 1108, 401}));
    EXPECT_EQ(a.possibleSubsetRect[0], (Rect{22, 285, 124, 394}));
    EXPECT_EQ(a.possibleSubsetRect[9], (Rect{994, 285, 1096, 394}));

    const int bw = buttonWidth({" Delete All ", " Delete ", " Cancel ", " OK "});
    for (int k = 0; k < 4; ++k) {
        // Buttons are laid from the row's left edge at a pitch of bw + 14; with bw = 88 the lefts
        // are 16, 118, 220 and 322.
        const int x = 16 + k * (bw + 14);
        EXPECT_EQ(a.ButtonsWhileSelectedSubsetRect[k], (Rect{x, 408, x + bw, 437})) << k;
    }
    // The rectangle vector holds room for eight buttons even though the plain panel counts and
    // draws only four.
    EXPECT_EQ(a.ButtonsWhileSelectedSubsetRect.size(), 8u);
    EXPECT_EQ(a.dwButtonsNumber, 4);
    EXPECT_EQ(a.dwButtonsDrawn, 4);
}

TEST(SubsetSelection, TuplePanelLayoutWithTheReserve) {
    SubsetView v(kModeTupleRecognition);
    const SubsetArrays& a = v.a();
    const int bw = buttonWidth({" Delete All ", " Delete ", " Cancel ", " OK ", " Accept ", " Clear All "});
    // Delete All, Delete, Accept and Clear All run from the left at the same pitch, while Cancel
    // and OK are right-aligned so that OK ends at 1108 and Cancel ends 14 pixels before it. With
    // bw = 88, Cancel spans 898 to 986 and OK spans 1020 to 1108.
    const int left[] = {16, 16 + bw + 14, 1108 - 2 * (bw + 7), 1108 - bw, 16 + 2 * (bw + 14), 16 + 3 * (bw + 14)};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(a.ButtonsWhileSelectedSubsetRect[k], (Rect{left[k], 408, left[k] + bw, 437})) << k;
    EXPECT_EQ(a.dwButtonsDrawn, 6);
    // Reserve from 444: five rows of 101 plus 7 in each of two columns 543 wide; elements 52 wide.
    EXPECT_EQ(a.possibleSubsetArrayRect[0][10], (Rect{16, 444, 560, 546}));
    EXPECT_EQ(a.possibleSubsetArrayRect[4][10], (Rect{16, 876, 560, 978}));
    EXPECT_EQ(a.possibleSubsetArrayRect[5][10], (Rect{565, 444, 1109, 546}));
    // The element rectangles start two pixels above and beside the frame's top-left corner.
    EXPECT_EQ(a.possibleSubsetArrayRect[0][0], (Rect{18, 442, 67, 522}));
    EXPECT_EQ(a.possibleSubsetArrayRect[9][9], (Rect{565 + 488, 874, 565 + 537, 954}));
}

// At every usual size the six buttons stand apart, inside the row's width and
// above the reserve; only where Clear All would meet Cancel does it take the
// next row at the left (merely near it, it keeps its place), and it still
// clears the reserve there.
TEST(SubsetSelection, TuplePanelButtonsStandApartAtTheUsualSizes) {
    // The wraps flag marks the one size, 800x600, where Clear All is expected to drop to a second
    // row at the left edge.
    struct Case {
        const char* name;
        int width, height;
        bool wraps;
    };
    const Case cases[] = {{"1400x1050", 1400, 1050, false}, {"1280x1024", 1280, 1024, false},
                          {"1024x768", 1024, 768, false},   {"900x700", 900, 700, false},
                          {"800x600", 800, 600, true},      {"853x640", 853, 640, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubsetView v(kModeTupleRecognition);
        v.host.resize(c.width, c.height);
        v.repaint();
        const SubsetArrays& a = v.a();
        const auto& b = a.ButtonsWhileSelectedSubsetRect;
        ASSERT_EQ(a.dwButtonsDrawn, 6);
        for (int i = 0; i < 6; ++i) {
            EXPECT_GE(b[i].left, a.subsetRowRect.left) << i;
            EXPECT_LE(b[i].right, a.subsetRowRect.right) << i;
            EXPECT_LT(b[i].bottom, a.possibleSubsetArrayRect[0][10].top) << i;
            for (int j = i + 1; j < 6; ++j) EXPECT_TRUE(intersect(b[i], b[j]).isEmpty()) << i << " meets " << j;
        }
        // Delete, Accept and a Clear All left on the first row keep their pitch.
        const int pitch = b[Delete].left - b[DeleteAll].left;
        EXPECT_EQ(b[Accept].left, b[Delete].left + pitch);
        EXPECT_EQ(b[Accept].top, b[DeleteAll].top);
        if (c.wraps) {
            EXPECT_EQ(b[ClearAll].left, b[DeleteAll].left);
            EXPECT_GT(b[ClearAll].top, b[DeleteAll].bottom);
        } else {
            EXPECT_EQ(b[ClearAll].left, b[Accept].left + pitch);
            EXPECT_EQ(b[ClearAll].top, b[DeleteAll].top);
        }
        // Accept and Clear All must still be hittable at each size: one accepted subset makes one
        // reserve row, and Clear All removes it.
        v.pressCandidate(0);
        v.pressButton(Accept);
        ASSERT_EQ(v.a().dwReserveCount, 1);
        v.pressButton(ClearAll);
        EXPECT_EQ(v.a().dwReserveCount, 0);
    }
}

// Candidate cells come from the required list in order, and only wRequiredCount of them are drawn;
// pressing candidate k adds lpRequiredList[k], here candidate 2 adds 8 and candidate 6 adds 20.
TEST(SubsetSelection, CandidatesAreTheRequiredEtalonsInListOrder) {
    SubsetView v;
    EtalonLists& lists = v.state().lists;
    lists.lpRequiredList = {3, 5, 8, 9, 11, 15, 20};
    lists.wRequiredCount = 7;
    v.repaint();
    // Seven framed cells in the first row, none after them.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(v.at(22 + k * 108, 60), kBlack) << k;
    EXPECT_EQ(v.at(22 + 7 * 108, 60), kWhite);
    EXPECT_EQ(v.at(22, 160), kWhite);
    v.pressCandidate(2);
    v.pressCandidate(6);
    EXPECT_EQ(v.subset(), (Entries{8, 20}));
    v.pressCandidate(7); // not drawn: hits nothing of the panel
    EXPECT_EQ(v.subset(), (Entries{8, 20}));
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_NO_ACTION}));
}

// With the default list, candidate i adds entry i + 1, and duplicates are kept: candidates 3, 1, 3
// give {4, 2, 4}, all unmarked.
TEST(SubsetSelection, PressesBuildTheCurrentSubset) {
    SubsetView v;
    v.pressCandidate(3);
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_REDRAW_SUBSET}));
    v.pressCandidate(1);
    v.pressCandidate(3);
    EXPECT_EQ(v.subset(), (Entries{4, 2, 4}));
    EXPECT_EQ(v.marks(), (Entries{0, 0, 0}));
    // Row cells show the entries: framed in black, the rest in light grey.
    EXPECT_EQ(v.at(22 + 2 * 108, 300), kBlack);
    EXPECT_EQ(v.at(22 + 3 * 108, 300), platform::rgb(160, 160, 160));

    // Pressing a row cell marks its entry without changing the subset.
    v.pressCell(1);
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_REDRAW_SUBSET}));
    EXPECT_EQ(v.marks(), (Entries{0, 1, 0}));
    EXPECT_EQ(v.at(22 + 108 + 10, 330), platform::rgb(163, 163, 163)); // the marked icon on grey
    // A new entry with a mark present drops the marked entries and appends the new one: {4, 2, 4}
    // with entry 1 marked, plus candidate 5, gives {4, 4, 6}.
    v.pressCandidate(5);
    EXPECT_EQ(v.subset(), (Entries{4, 4, 6}));

    v.pressCell(2);
    // x 127 falls in the gap between cell 0, which ends at 124, and cell 1, which starts at 130.
    v.press(127, 340); // between two cells of the row: only clears the marks
    EXPECT_EQ(v.marks(), (Entries{0, 0, 0}));
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_REDRAW_SUBSET}));
}

// The ring of pixels just inside r, or on its edges, or just outside them.
std::vector<platform::Point> ringOf(const Rect& r, int inset) {
    const int l = r.left + inset, t = r.top + inset, rt = r.right - 1 - inset, b = r.bottom - 1 - inset;
    std::vector<platform::Point> out;
    for (int x = l; x <= rt; ++x) out.insert(out.end(), {{x, t}, {x, b}});
    for (int y = t; y <= b; ++y) out.insert(out.end(), {{l, y}, {rt, y}});
    return out;
}

// A marked entry's cell is grey from its frame inwards, with nothing white
// left along its edges, at every size and in both panels.
TEST(SubsetSelection, AMarkedEntryIsGreyFromFrameToFrame) {
    constexpr platform::Color kGrey = platform::rgb(163, 163, 163);
    struct Case {
        const char* name;
        std::uint16_t mode;
        int width, height;
    };
    const Case cases[] = {
        {"plain panel", kModeTupleDetection, 1280, 1000},
        {"plain panel, small window", kModeTupleDetection, 800, 600},
        {"tuple panel", kModeTupleRecognition, 1280, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubsetView v(c.mode);
        v.host.resize(c.width, c.height);
        v.repaint();
        v.pressCandidate(3);
        v.pressCandidate(1);
        // Both branches leave the last of the two entries marked: Accept marks both, while
        // pressing cell 1 marks only the second, which is what the final check on marks.back()
        // relies on.
        if (c.mode == kModeTupleRecognition)
            v.pressButton(Accept); // marks every entry of the accepted subset
        else
            v.pressCell(1);
        const Entries marks = v.marks();
        ASSERT_EQ(marks.size(), 2u);
        for (std::size_t j = 0; j < marks.size(); ++j) {
            SCOPED_TRACE(j);
            const Rect cell = v.a().possibleSubsetRect[j];
            for (platform::Point p : ringOf(cell, 1))
                ASSERT_EQ(v.at(p.x, p.y) == kGrey, marks[j] != 0) << p.x << "," << p.y;
            for (platform::Point p : ringOf(cell, 0)) ASSERT_EQ(v.at(p.x, p.y), kBlack) << p.x << "," << p.y;
            for (platform::Point p : ringOf(cell, -1)) ASSERT_NE(v.at(p.x, p.y), kGrey) << p.x << "," << p.y;
        }
        EXPECT_EQ(marks.back(), 1);
    }
}

// Delete removes only marked entries, so with no mark it changes nothing. After cell 2 is marked,
// Delete removes entry 3. Delete All then empties the subset and also zeroes every slot of
// selectedSubset.
TEST(SubsetSelection, DeleteButtons) {
    SubsetView v;
    for (int i : {0, 1, 2, 3}) v.pressCandidate(i);
    v.pressButton(Delete); // no mark: unchanged
    EXPECT_EQ(v.subset(), (Entries{1, 2, 3, 4}));
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_REDRAW_SUBSET}));
    v.pressCell(2);
    v.pressButton(Delete);
    EXPECT_EQ(v.subset(), (Entries{1, 2, 4}));
    v.pressButton(DeleteAll);
    EXPECT_EQ(v.a().dwSubsetCount, 0);
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_REDRAW_SUBSET}));
    EXPECT_TRUE(std::all_of(v.a().selectedSubset.begin(), v.a().selectedSubset.end(), [](int e) { return e == 0; }));
}

// Calls the deletion routine directly. Marks at positions 0, 2 and 3 of {5, 6, 7, 8, 9} leave {6,
// 9} in their original order, the count drops from 5 to 2, and the marks of the two surviving
// slots are cleared.
TEST(SubsetSelection, DeletingMarkedEntriesKeepsTheOrderOfTheRest) {
    SubsetArrays a;
    a.selectedSubset = {5, 6, 7, 8, 9, 0, 0, 0, 0, 0};
    a.selectedSubsetMarks = {1, 0, 1, 1, 0, 0, 0, 0, 0, 0};
    a.dwSubsetCount = 5;
    deleteMarkedEntries(a);
    EXPECT_EQ(a.dwSubsetCount, 2);
    EXPECT_EQ(a.selectedSubset[0], 6);
    EXPECT_EQ(a.selectedSubset[1], 9);
    EXPECT_EQ(a.selectedSubsetMarks[0] + a.selectedSubsetMarks[1], 0);
}

// Ten entries fill the default row, so candidate 15 is refused at first. After cell 4 (entry 5) is
// marked, the same press drops entry 5 and appends 16 at the end.
TEST(SubsetSelection, FullSubsetTakesANewEntryOnlyInPlaceOfAMarkedOne) {
    SubsetView v;
    for (int i = 0; i < 10; ++i) v.pressCandidate(i);
    v.pressCandidate(15);
    EXPECT_EQ(v.subset(), (Entries{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    v.pressCell(4);
    v.pressCandidate(15);
    EXPECT_EQ(v.subset(), (Entries{1, 2, 3, 4, 6, 7, 8, 9, 10, 16}));
}

// Cancel empties the subset, starts a run with CM_PROCESS_NEXT and clears the
// series-length-changed flag.
TEST(SubsetSelection, CancelEmptiesTheSubsetAndRunsWithout) {
    SubsetView v;
    v.pressCandidate(0);
    v.state().flags.dwSeriesLengthChanged = 1;
    v.pressButton(Cancel);
    EXPECT_EQ(v.a().dwSubsetCount, 0);
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_PROCESS_NEXT}));
    EXPECT_EQ(v.state().flags.dwSeriesLengthChanged, 0);
    // Tuple detection without a subset comes back to subset selection.
    EXPECT_EQ(v.state().codes.dwViewState, kViewSubsetSelection);
}

// With an empty subset OK only redraws and stays in subset selection. Candidates 4, 7 and 2 are
// stored in the series record as 16-bit entries 5, 8 and 3, and the view moves to the results.
TEST(SubsetSelection, OkStoresTheSubsetIntoTheSeriesAndRuns) {
    SubsetView v;
    v.pressButton(Ok); // nothing to apply yet
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_REDRAW_RESERVE}));
    EXPECT_EQ(v.state().codes.dwViewState, kViewSubsetSelection);

    for (int i : {4, 7, 2}) v.pressCandidate(i);
    v.pressButton(Ok);
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_PROCESS_NEXT}));
    const SeriesHeader& series = *v.state().records.lpSeriesHeader;
    EXPECT_EQ(series.wSubsetSize, 3);
    EXPECT_EQ(std::vector<std::int16_t>(series.lpSubset.begin(), series.lpSubset.begin() + 3),
              (std::vector<std::int16_t>{5, 8, 3}));
    EXPECT_EQ(v.state().codes.dwViewState, kViewResults);
}

// The tuple a-c-e chosen here: single-etalon detection and recognition make
// their series of copies of the first drawn etalon without it; every other
// task gets the series synthesis makes with it, from the same generator
// states and the drawn sequence. The tuple stays in the record either way and
// makes the next tuple series.
TEST(SubsetSelection, OnlySingleEtalonTasksLeaveTheChosenTupleOut) {
    // The table pairs each series type and task with a subset employment. tupleInSeries is false
    // only for the plain detection and recognition tasks.
    const struct {
        int seriesType, task;
        std::uint16_t employment;
        bool tupleInSeries;
    } cases[] = {
        {CM_SERIES_FIXED_WHOLE, CM_TASK_DETECTION, SubsetComplete, false},
        {CM_SERIES_FIXED_WHOLE, CM_TASK_RECOGNITION, SubsetSingleRandom, false},
        {CM_SERIES_FIXED_WHOLE, CM_TASK_JOINT_DETECTION, SubsetSingleRandom, true},
        {CM_SERIES_FIXED_WHOLE, CM_TASK_SERIES_PROCESSING, SubsetSingleRandom, true},
        {CM_SERIES_FIXED_WHOLE, CM_TASK_SERIES_PROCESSING, SubsetComplete, true},
        {CM_SERIES_UNFIXED_WHOLE, CM_TASK_DETECTION, SubsetComplete, false},
        {CM_SERIES_FIXED_CUTOFFS, CM_TASK_RECOGNITION, SubsetComplete, false},
        {CM_SERIES_UNFIXED_CUTOFFS, CM_TASK_JOINT_DETECTION, SubsetSingleRandom, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seriesType) + "/" + std::to_string(c.task) + "/" + std::to_string(c.employment));
        SubsetView v;
        WorkbenchState& st = v.state();
        st.subsetSettings.wSubsetEmployment = c.employment;
        // Candidates 0, 2 and 4 make the tuple {1, 3, 5}.
        for (int i : {0, 2, 4}) v.pressCandidate(i);
        v.pressButton(Ok);
        v.host.sendCommand(c.seriesType);
        v.host.sendCommand(c.task);
        // The generator state, the seeds, the header and the etalon sequence are copied before the
        // run, so the expected series can be rebuilt from the same starting point.
        RandForm rand = st.randForm;
        ModelSeeds seeds = st.seeds;
        auto expected = std::make_unique<SeriesHeader>(*st.records.lpSeriesHeader);
        std::vector<std::uint16_t> sequence = st.lists.lpEtalonSequence;
        v.host.sendCommand(CM_PROCESSING_NEXT_DATA);
        ASSERT_EQ(st.codes.dwViewState, kViewResults);

        const SeriesChoice& s = st.settings.inForce;
        const EtalonLists& lists = st.lists;
        ASSERT_LE(s.wMaxPulses, sequence.size());
        // Replays the drawing of the sequence: each of the first wMaxPulses draws r picks index (r
        // / 8) % wRequiredCount of the required list. With r = 100 and 20 required etalons, that
        // is index 12.
        for (std::size_t k = 0; k < s.wMaxPulses; ++k) {
            const auto r = static_cast<unsigned>(rand.rand());
            sequence[k] = lists.lpRequiredList[(r / 8) % lists.wRequiredCount];
        }
        // For the single-etalon tasks the whole drawn span repeats the first drawn etalon, and the
        // expected header carries no subset into synthesis.
        if (!c.tupleInSeries) {
            std::fill_n(sequence.begin(), s.wMaxPulses, sequence[0]);
            expected->wSubsetSize = 0;
        }
        RecordingWindow w;
        const auto& alphabet = st.records.etalons;
        const SynthesisRequest request{.settings = {.count = WorkbenchState::wEtalonsNumber,
                                                    .L = WorkbenchState::wEtalonLength,
                                                    .Tmin = s.wTmin,
                                                    .Tmax = s.wTmax,
                                                    .N = s.dwSeriesSize},
                                       .alphabet = alphabet,
                                       .q = s.wPulsesNumber,
                                       .sequence = sequence,
                                       .amplitude = WorkbenchState::wAmplitude,
                                       .e = s.wSavedEnergyCreate};
        // Random-count series types are rebuilt with the unfixed generator and all others with the
        // fixed one, both from the copied seeds and request.
        const bool made = isRandomCountType(st.codes.wSeriesType) ? getUnfixedCutOffSeries(w, seeds, request, expected)
                                                                  : getCutOffSeries(w, seeds, request, expected);
        ASSERT_TRUE(made);
        // Noise is added to the expected series with the same noise seed the run uses.
        addNoise(w, s.wNoiseLevel, WorkbenchState::wAmplitude, *expected, seeds.wSeedNoise);

        const SeriesHeader& series = *st.records.lpSeriesHeader;
        ASSERT_EQ(series.wImpulseQuantity, expected->wImpulseQuantity);
        EXPECT_EQ(series.lpPureData, expected->lpPureData);
        EXPECT_EQ(series.lpNoisyData, expected->lpNoisyData);
        EXPECT_EQ(series.lpPositions, expected->lpPositions);
        const std::vector<std::int16_t> etalons(series.lpEtalonNumbers.begin(),
                                                series.lpEtalonNumbers.begin() + series.wImpulseQuantity);
        EXPECT_EQ(etalons, std::vector<std::int16_t>(expected->lpEtalonNumbers.begin(),
                                                     expected->lpEtalonNumbers.begin() + series.wImpulseQuantity));
        // Compares the workbench's seeds after the run with the copy the replay used.
        EXPECT_TRUE(testing::sameSeeds(st.seeds, seeds));
        const std::vector<std::int16_t> tuple{1, 3, 5};
        // The tuple 1-3-5 must appear as a contiguous run in the series exactly for the tasks that
        // use it.
        EXPECT_EQ(std::search(etalons.begin(), etalons.end(), tuple.begin(), tuple.end()) != etalons.end(),
                  c.tupleInSeries);
        // Even when synthesis left the tuple out, the record still holds the three chosen entries.
        ASSERT_EQ(series.wSubsetSize, 3);
        EXPECT_EQ(std::vector<std::int16_t>(series.lpSubset.begin(), series.lpSubset.begin() + 3), tuple);

        v.host.sendCommand(CM_SERIES_FIXED_TUPLES);
        v.host.sendCommand(CM_TASK_DETECTION);
        v.host.sendCommand(CM_PROCESSING_NEXT_DATA);
        ASSERT_EQ(st.codes.wProcessingMode, kModeTupleDetection);
        const SeriesHeader& tupleSeries = *st.records.lpSeriesHeader;
        ASSERT_GT(tupleSeries.wImpulseQuantity, 3);
        const std::vector<std::int16_t> tupleEtalons(
            tupleSeries.lpEtalonNumbers.begin(), tupleSeries.lpEtalonNumbers.begin() + tupleSeries.wImpulseQuantity);
        // Under complete employment the tuple series repeats 1, 3, 5 cyclically from its first
        // pulse; under single-random employment the tuple only has to appear somewhere.
        if (c.employment == SubsetComplete) {
            for (std::size_t k = 0; k < tupleEtalons.size(); ++k) EXPECT_EQ(tupleEtalons[k], tuple[k % 3]) << k;
        } else {
            EXPECT_NE(std::search(tupleEtalons.begin(), tupleEtalons.end(), tuple.begin(), tuple.end()),
                      tupleEtalons.end());
        }
    }
}

// A Tmin of 65535 makes the run refused: the command is still sent and a message box appears, but
// the view stays in subset selection.
TEST(SubsetSelection, ARefusedRunAfterOkOrCancelStaysInSubsetSelection) {
    for (Button button : {Ok, Cancel}) {
        SubsetView v;
        for (int i : {4, 7, 2}) v.pressCandidate(i);
        v.state().settings.inForce.wTmin = 65535; // the run is refused
        v.pressButton(button);
        EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_PROCESS_NEXT}));
        EXPECT_FALSE(v.host.messageBoxes().empty());
        EXPECT_EQ(v.state().codes.dwViewState, kViewSubsetSelection) << button;
    }
}

// Accept copies the current subset into the next reserve row and chooses it, with dwChosenReserved
// counting rows from 1. It also marks every current entry, so the next candidate replaces the
// whole subset: {1, 2} becomes {3}.
TEST(SubsetSelection, AcceptAndClearAllBuildTheReserve) {
    SubsetView v(kModeTupleRecognition);
    v.pressCandidate(0);
    v.pressCandidate(1);
    v.pressButton(Accept);
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_REDRAW_RESERVE}));
    EXPECT_EQ(v.a().dwReserveCount, 1);
    EXPECT_EQ(v.a().dwChosenReserved, 1);
    EXPECT_EQ(v.reserveRow(0), (Entries{1, 2}));
    // The accepted subset stays current, marked for replacement by the next drawing.
    EXPECT_EQ(v.marks(), (Entries{1, 1}));
    EXPECT_EQ(v.a().dwMarkCurrentSubset, 0u);
    v.pressCandidate(2);
    EXPECT_EQ(v.subset(), (Entries{3}));
    v.pressButton(Accept);
    EXPECT_EQ(v.reserveRow(1), (Entries{3}));
    EXPECT_EQ(v.a().dwChosenReserved, 2);

    // The chosen row's icons are on red, the other's plain; rows past the
    // stored ones keep the light frame.
    const Rect& chosen = v.a().possibleSubsetArrayRect[1][0];
    // Only the chosen row's icon area, just below its element rectangle, is red.
    EXPECT_EQ(v.at(chosen.left + 2, chosen.bottom + 10), platform::rgb(255, 0, 0));
    const Rect& plain = v.a().possibleSubsetArrayRect[0][0];
    EXPECT_NE(v.at(plain.left + 2, plain.bottom + 10), platform::rgb(255, 0, 0));
    // (16, 500) lies on row 0's left frame line, which is black once the row is stored. Row 2's
    // frame at y 444 + 2 * 108 + 50 still shows the light colour because nothing is stored there.
    EXPECT_EQ(v.at(16, 500), kBlack);
    EXPECT_EQ(v.at(16, 444 + 2 * 108 + 50), platform::rgb(215, 220, 205));

    // Pressing a stored row's frame chooses it and redraws the reserve.
    v.pressAt(v.a().possibleSubsetArrayRect[0][10]);
    EXPECT_EQ(v.a().dwChosenReserved, 1);
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_REDRAW_RESERVE}));

    // Clear All drops every row but leaves dwChosenReserved as it was, and row 0's frame returns
    // to the light colour.
    v.pressButton(ClearAll);
    EXPECT_EQ(v.a().dwReserveCount, 0);
    EXPECT_EQ(v.a().dwChosenReserved, 1);
    EXPECT_EQ(v.at(16, 500), platform::rgb(215, 220, 205));
}

// The chosen row's red icons and every icon's letter box stay inside the
// row's frame: the frame's top line stays whole, and clearing the reserve,
// which repaints the rows, leaves no red behind.
TEST(SubsetSelection, ReserveIconsStayInsideTheirRowsFrame) {
    for (const auto& [width, height] : {std::pair{1400, 1050}, std::pair{1024, 768}, std::pair{800, 600}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        SubsetView v(kModeTupleRecognition);
        v.host.resize(width, height);
        v.repaint();
        for (int i = 0; i < 10; ++i) v.pressCandidate(i);
        v.pressButton(Accept);
        ASSERT_EQ(v.a().dwChosenReserved, 1);
        const Rect row = v.a().possibleSubsetArrayRect[0][10];
        int red = 0;
        // Scans a band five pixels above and below the frame and counts red pixels that are not
        // strictly inside it; the frame's top line must stay black along its full width.
        for (int x = row.left; x < row.right; ++x) {
            EXPECT_EQ(v.at(x, row.top), kBlack) << x;
            for (int y = row.top - 5; y <= row.bottom + 5; ++y) {
                const bool inside = x > row.left && x < row.right - 1 && y > row.top && y < row.bottom - 1;
                if (!inside && v.at(x, y) == platform::rgb(255, 0, 0)) ++red;
            }
        }
        EXPECT_EQ(red, 0);
        EXPECT_EQ(v.at(row.left + 5, row.bottom - 10), platform::rgb(255, 0, 0));

        v.pressButton(ClearAll);
        ASSERT_EQ(v.a().dwReserveCount, 0);
        const platform::Surface& s = v.host.surface();
        // After Clear All repaints the rows, no red pixel may remain anywhere on the surface.
        EXPECT_TRUE(testing::pixelsOfColor(s, platform::rgb(255, 0, 0)).empty());
    }
}

TEST(SubsetSelection, FullReserveStoresNothingButChoosesItsLastRow) {
    SubsetView v(kModeTupleRecognition);
    // An empty current subset still uses up a reserve row, whose stored size is 0.
    v.pressButton(Accept); // an empty current subset makes a row of length 0
    EXPECT_EQ(v.a().selectedSubsetArraySize[0], 0);
    for (int i = 1; i < 10; ++i) {
        v.pressCandidate(i);
        v.pressButton(Accept);
    }
    EXPECT_EQ(v.a().dwReserveCount, 10);
    // Pressing row 3's frame chooses it before the reserve is full.
    v.pressAt(v.a().possibleSubsetArrayRect[3][10]);
    // The current subset {10} is marked from the last Accept, so candidate 12 replaces it with
    // {13}.
    v.pressCandidate(12);
    // With all ten rows used, Accept stores nothing. Row 9 keeps {10}, yet the last row becomes
    // chosen and the current entry is marked again.
    v.pressButton(Accept);
    EXPECT_EQ(v.a().dwReserveCount, 10);
    EXPECT_EQ(v.a().dwChosenReserved, 10);
    EXPECT_EQ(v.reserveRow(9), (Entries{10}));
    EXPECT_EQ(v.a().dwMarkCurrentSubset, 0u);
    EXPECT_EQ(v.marks(), (Entries{1}));
}

TEST(SubsetSelection, OkInTupleRecognitionStoresTheReserve) {
    SubsetView v(kModeTupleRecognition);
    v.state().codes.wTaskType = kTaskRecognition;
    // In tuple recognition OK applies the reserve, not the current subset, so an empty reserve
    // only redraws.
    v.pressButton(Ok); // empty reserve: nothing to apply
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_REDRAW_RESERVE}));
    for (int i : {0, 1}) v.pressCandidate(i);
    v.pressButton(Accept);
    v.pressCandidate(6);
    v.pressButton(Accept);
    v.pressButton(Ok);
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_PROCESS_NEXT}));
    const SeriesHeader& series = *v.state().records.lpSeriesHeader;
    // Two accepted rows, {1, 2} and {7}, become the record's subset list with their sizes.
    EXPECT_EQ(series.wSubsetsQuantity, 2);
    EXPECT_EQ(series.selectedSubsetSize[0], 2);
    EXPECT_EQ(series.selectedSubsetList[1][0], 7);
}

TEST(SubsetSelection, RowShowsOnlyTheCellsThatExist) {
    SubsetView v;
    for (int i = 0; i < 6; ++i) v.pressCandidate(i);
    // Lowering wMaxPulses to 3 limits the row to three cells, though six entries stay in the
    // subset.
    v.state().records.lpSeriesHeader->wMaxPulses = 3;
    v.repaint();
    // Three cells; the fourth entry has no cell, is not drawn and cannot be marked.
    EXPECT_EQ(v.at(22 + 2 * 108, 300), kBlack);
    EXPECT_EQ(v.at(22 + 3 * 108, 300), kWhite);
    EXPECT_TRUE(testing::isBlank(v.host.surface(), Rect{22 + 3 * 108, 286, 1100, 393}));
    // A press where the fourth cell would be marks nothing, yet it still sends the subset redraw;
    // a press on cell 1 marks entry 1.
    v.press(22 + 3 * 108 + 50, 340);
    EXPECT_EQ(v.marks(), (Entries{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_REDRAW_SUBSET}));
    v.press(22 + 108 + 50, 340);
    EXPECT_EQ(v.marks(), (Entries{0, 1, 0, 0, 0, 0}));
}

// With 200 samples the series holds at most 5 pulses: the plain row shows 5
// cells and the tuple row 10, but neither takes a sixth entry.
TEST(SubsetSelection, RowTakesNoMoreEntriesThanItShowsAndTheSeriesHolds) {
    struct Case {
        int task;
        std::size_t lengthOption;
        int cells;
        std::int32_t held;
    };
    const Case cases[] = {
        {CM_TASK_DETECTION, 0, 5, 5}, {CM_TASK_RECOGNITION, 0, 10, 5}, {CM_TASK_DETECTION, 2, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.task << " " << c.lengthOption);
        SubsetView v;
        v.host.sendCommand(c.task);
        v.repaint();
        // A tuple run, then one of the chosen length, then back to subset selection with an empty subset.
        v.pressCandidate(0);
        // In recognition the candidate goes in through Accept and is applied by OK; in detection
        // OK applies it directly.
        v.pressButton(c.task == CM_TASK_RECOGNITION ? Accept : Ok);
        if (c.task == CM_TASK_RECOGNITION) v.pressButton(Ok);
        ASSERT_EQ(v.state().codes.dwViewState, kViewResults);
        // Picking a series length and pressing start returns to subset selection, where Delete All
        // empties what the earlier run left.
        v.pressAt(v.state().layout.seriesLengthItemRect[c.lengthOption]);
        ASSERT_EQ(v.state().codes.dwViewState, kViewResults);
        v.pressAt(v.state().layout.startButtonRect);
        ASSERT_EQ(v.state().codes.dwViewState, kViewSubsetSelection);
        v.pressButton(DeleteAll);
        ASSERT_EQ(subsetRowCells(v.state(), c.task == CM_TASK_RECOGNITION), c.cells);
        // Twelve presses stop at the held count, and since candidate i adds i + 1, the last entry
        // equals that count.
        for (int i = 0; i < 12; ++i) v.pressCandidate(i);
        EXPECT_EQ(v.a().dwSubsetCount, c.held);
        EXPECT_EQ(v.subset().back(), c.held);
        // A full row still lets a marked entry be replaced.
        v.pressCell(0);
        v.pressCandidate(15);
        EXPECT_EQ(v.a().dwSubsetCount, c.held);
        EXPECT_EQ(v.subset().back(), 16);
    }
}

// Without a series record the row draws no cells. Neither OK nor Next under unfixed tuples applies
// anything; both only redraw and stay in subset selection.
TEST(SubsetSelection, NoSeriesRecordDrawsAnEmptyRowAndAppliesNothing) {
    SubsetView v;
    v.pressCandidate(0);
    v.state().records.lpSeriesHeader.reset();
    v.repaint();
    EXPECT_EQ(v.at(22, 300), kWhite);
    v.pressButton(Ok);
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_REDRAW_RESERVE}));
    const auto next = centreOf(v.state().layout.nextButtonRect);
    v.state().codes.wSeriesType = kSeriesUnfixedTuples;
    v.press(next.x, next.y);
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_REDRAW_RESERVE}));
    EXPECT_EQ(v.state().codes.dwViewState, kViewSubsetSelection);
}

// Each case undoes the panel a different way after it was drawn. Button presses must then hit
// nothing, and the candidate cells still respond only when the button rectangles alone were
// cleared.
TEST(SubsetSelection, PanelThatWasNotDrawnHasNoTargets) {
    struct Case {
        const char* what;
        void (*undo)(WorkbenchState&);
        bool candidatesDrawn;
    };
    const Case cases[] = {
        {"button block lost", [](WorkbenchState& s) { s.subsets.ButtonsWhileSelectedSubsetRect.clear(); }, true},
        {"no panel drawn", [](WorkbenchState& s) { s.subsets.dwButtonsDrawn = 0; }, false},
        {"no arrays", [](WorkbenchState& s) { freeSelectedSubsetArrays(s.subsets); }, false},
    };
    for (const Case& c : cases) {
        SubsetView v;
        const auto button = centreOf(v.a().ButtonsWhileSelectedSubsetRect[Ok]);
        const auto candidate = centreOf(v.a().candidateCellRect[0]);
        c.undo(v.state());
        v.press(button.x, button.y);
        EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_NO_ACTION})) << c.what;
        v.press(candidate.x, candidate.y);
        EXPECT_EQ(v.sentCommands(), (std::vector<int>{c.candidatesDrawn ? CM_REDRAW_SUBSET : CM_NO_ACTION})) << c.what;
    }
}

// At 200x150 the panel is not drawn, so the point that hit candidate 0 at the default size now
// hits nothing and adds no entry.
TEST(SubsetSelection, SmallWindowShowsNoPanelAndHitsNone) {
    SubsetView v;
    ASSERT_TRUE(hitsInclusive(v.a().candidateCellRect[0], 30, 30));
    v.host.resize(200, 150);
    v.host.paint();
    v.press(30, 30);
    EXPECT_EQ(v.sentCommands(), (std::vector<int>{CM_NO_ACTION}));
    EXPECT_EQ(v.a().dwSubsetCount, 0);
}

} // namespace
} // namespace halvern
