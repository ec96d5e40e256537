/*
 * Drives whole processing runs through the workbench's command host and checks the resulting
 * state, command trail and repaints. Most tests open a fresh workbench and send one command, such
 * as the fixed-case, unfixed-case, next-data or same-data command. They then compare the records
 * with what a direct call of the model and processing routines gives from copied seeds, generator
 * state and records. Other tests cover runs that are refused or fail: an empty required list, an
 * unbuildable series, a missing series or chains record, failing allocations, and tuple
 * recognition without a usable tuple. The last test checks the table that picks a programme from
 * mode and series type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "model/noise.h"
#include "model/series_synthesis.h"
#include "processing/programmes/known_detection.h"
#include "processing/programmes/known_recognition.h"
#include "processing/programmes/known_tuple_detection.h"
#include "processing/programmes/known_tuple_recognition.h"
#include "processing/programmes/unknown_detection.h"
#include "processing/programmes/unknown_recognition.h"
#include "processing/programmes/unknown_tuple_detection.h"
#include "processing/programmes/unknown_tuple_recognition.h"
#include "processing/records/chains_header.h"
#include "processing/workspace.h"
#include "resources/resource_ids.h"
#include "shell/commands/command_dispatcher.h"
#include "shell/commands/command_ids.h"
#include "shell/mouse/etalon_selection.h"
#include "shell/pipeline/processing_dispatch.h"
#include "state/codes.h"
#include "tests/model/model_test_support.h"
#include "tests/shell/workbench_fixture.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/recording_window.h"

namespace halvern {
namespace {

using testing::TestRequest;
using Commands = std::vector<std::pair<int, int>>;

using Opened = testing::OpenedWorkbench;

// A fresh workbench starts from a fixed generator state, so the thirty drawn etalon numbers are
// pinned exactly. Any change to how many random values are taken before or during the draw shifts
// the whole sequence.
TEST(Pipeline, FirstRunOfAProgramDrawsTheDocumentedSequence) {
    Opened wb;
    wb.host.sendCommand(CM_PROCESS_NEXT);
    const std::vector<std::uint16_t> expected{6, 9,  12, 13, 17, 6, 15, 10, 11, 19, 14, 19, 11, 4, 6,
                                              2, 15, 13, 4,  20, 9, 6,  8,  20, 17, 8,  18, 20, 5, 7};
    EXPECT_EQ(wb.state().lists.lpEtalonSequence, expected);
}

TEST(Pipeline, StartUpRunTurnsToSubsetSelection) {
    Opened wb;
    wb.state().layout.graphAreaRect = {10, 10, 1114, 987};
    // From a fresh workbench with no subset chosen, the next-data run must stop at subset
    // selection. Each expected pair gives a command and how deeply it was sent from inside the
    // command before it.
    wb.host.sendCommand(CM_PROCESSING_NEXT_DATA);
    // The run makes the series and adds the noise without sending anything;
    // processing finds no subset chosen and sends the subset selection from
    // inside itself.
    EXPECT_EQ(wb.commands(),
              (Commands{{CM_PROCESSING_NEXT_DATA, 0}, {CM_PROCESS_NEXT, 1}, {CM_SELECT_SET_OF_PULSES, 2}}));
    auto inv = wb.invalidations();
    ASSERT_EQ(inv.size(), 1u);
    // The graph area (10, 10, 1114, 987) is invalidated with its top raised to 0 and its right and
    // bottom grown by 2, giving (10, 0, 1116, 989).
    EXPECT_EQ(inv[0].rect, (platform::Rect{10, 0, 1116, 989}));
    EXPECT_TRUE(inv[0].erase);
    EXPECT_EQ(inv[0].depth, 3);

    const WorkbenchState& s = wb.state();
    EXPECT_EQ(s.codes.dwViewState, 9u);
    EXPECT_EQ(s.codes.wProcessingMode, 36);
    // A series was built and noise added, but nothing processed or labelled;
    // the work areas of the build are given back all the same.
    EXPECT_TRUE(threadWorkspace().holdsNone());
    ASSERT_TRUE(s.records.lpSeriesHeader);
    // The noisy and pure samples differ, which shows the noise step ran on the new record.
    EXPECT_NE(s.records.lpSeriesHeader->lpNoisyData, s.records.lpSeriesHeader->lpPureData);
    // No chain was found or labelled, so the chains record has no pretenders and no task name.
    EXPECT_EQ(s.records.lpChainsHeader->wPretenders, 0);
    EXPECT_EQ(s.records.lpChainsHeader->lpTaskName, nullptr);
}

TEST(Pipeline, DrawnEtalonsComeFromTheRequiredList) {
    // Three required lists, with two, one and thirteen etalons, so the draw is checked on small
    // and large choices.
    const std::vector<std::vector<std::uint16_t>> lists{{3, 7}, {12}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}};
    for (const auto& required : lists) {
        Opened wb;
        EtalonLists& l = wb.state().lists;
        l.wEtalonSelected.fill(0);
        // Etalon numbers count from 1 and the selection array is indexed from 0, so etalon 3 sets
        // entry 2.
        for (std::uint16_t e : required) l.wEtalonSelected[e - 1] = 1;
        // The required list is rebuilt from the selection flags after they change, so the draw
        // sees the new choice.
        rebuildRequiredList(l);
        wb.host.sendCommand(CM_PROCESS_NEXT);
        std::set<std::uint16_t> seen(l.lpEtalonSequence.begin(), l.lpEtalonSequence.end());
        for (std::uint16_t e : seen) EXPECT_TRUE(std::find(required.begin(), required.end(), e) != required.end()) << e;
        // With a single required etalon, every drawn position must hold that one number.
        if (required.size() == 1) {
            EXPECT_EQ(seen.size(), 1u);
        }
    }
}

// " Fixed case" and " Unfixed case" run the whole chain; the series,
// findings and labelled chains equal a direct call of the same routines
// from the same generator states.
TEST(Pipeline, FixedAndUnfixedCaseRunsEqualADirectCall) {
    struct Case {
        int id;
        std::uint16_t seriesType;
    };
    // The fixed case is expected to set series type 1, and the unfixed case type 4.
    for (const Case& c : {Case{CM_FIXED_CASE, 1}, Case{CM_UNFIXED_CASE, 4}}) {
        SCOPED_TRACE(c.id);
        Opened wb;
        WorkbenchState& s = wb.state();
        // Seeds and generator are copied before the command, so the direct call below replays the
        // same random draws.
        ModelSeeds seeds = s.seeds;
        RandForm rand = s.randForm;
        // The record is regrown in place, so the direct call starts from a copy of it.
        auto series = std::make_unique<SeriesHeader>(*s.records.lpSeriesHeader);

        wb.host.sendCommand(c.id);
        EXPECT_EQ(wb.commands(), (Commands{{c.id, 0}, {CM_PROCESS_NEXT, 1}}));
        EXPECT_EQ(s.codes.wSeriesType, c.seriesType);
        EXPECT_EQ(s.codes.wProcessingMode, 1);
        EXPECT_EQ(s.codes.dwViewState, 6u);
        EXPECT_EQ(s.codes.wResultsKind, 1);
        EXPECT_TRUE(wb.host.messageBoxes().empty());

        testing::RecordingWindow w;
        std::vector<std::uint16_t> sequence(30);
        // The draw is replayed from the copied generator: each value v gives (v / 8) % 20 + 1,
        // which lies in 1 to 20; for example v = 175 gives 21 % 20 + 1 = 2. All thirty values are
        // taken even though only the first is kept, so the copy ends where the run's generator
        // does, and the two are compared below.
        for (auto& e : sequence) e = static_cast<std::uint16_t>((rand.rand() / 8) % 20 + 1);
        std::fill(sequence.begin(), sequence.end(), sequence[0]); // mode 1: one etalon for all pulses
        EXPECT_EQ(s.lists.lpEtalonSequence, sequence);

        // The direct call gets every etalon from 1 to 20 as required, the list the run is expected
        // to use on a fresh workbench.
        std::vector<std::uint16_t> required(20);
        for (std::uint16_t i = 0; i < 20; ++i) required[i] = i + 1;
        std::unique_ptr<ChainsHeader> chains;
        ASSERT_TRUE(getChainsHeader(w, 10, 30, chains));
        // Series type 1 takes the fixed build and known-pulse detection; the other type takes the
        // unfixed build and unknown-pulse detection.
        if (c.seriesType == 1) {
            ASSERT_TRUE(getCutOffSeries(w, seeds, TestRequest(sequence).withAlphabet(s.records.etalons), series));
            addNoise(w, 20, 128, *series, seeds.wSeedNoise);
            detectKnownPulses(w, s.records.etalons, required, 40, 181, 100, chains.get(), *series);
        } else {
            ASSERT_TRUE(
                getUnfixedCutOffSeries(w, seeds, TestRequest(sequence).withAlphabet(s.records.etalons), series));
            // The pulse count of the unfixed build must match the count in force in the settings.
            EXPECT_EQ(s.settings.inForce.wPulsesNumber, series->wImpulseQuantity);
            addNoise(w, 20, 128, *series, seeds.wSeedNoise);
            detectUnknownPulses(w, s.records.etalons, required, 40, 181, 100, chains.get(), *series);
        }
        // Labelling with the case's series type and mode 1 must return 1, as the run's own
        // labelling step does after processing.
        ASSERT_EQ(addToChainsHeader(w, c.seriesType, 1, 100, 100, chains.get()), 1);

        // Both records must match field for field, and something must have been found, so an empty
        // run cannot pass by matching an empty direct call.
        testing::expectSameSeries(*s.records.lpSeriesHeader, *series);
        testing::expectSameChains(*s.records.lpChainsHeader, *chains);
        EXPECT_GT(s.records.lpChainsHeader->wPretenders, 0);
        EXPECT_GT(s.records.lpSeriesHeader->wFoundQuantity, 0);
        // The workbench's seeds and generator must end in the same states as the copies after the
        // direct call, so the run takes exactly as many random values as the direct routines.
        EXPECT_EQ(s.seeds.wSeedNoise, seeds.wSeedNoise);
        EXPECT_EQ(s.seeds.wSeedPosition, seeds.wSeedPosition);
        EXPECT_EQ(s.seeds.wSeedCount, seeds.wSeedCount);
        EXPECT_EQ(s.randForm.state(), rand.state());
        // The direct routines reported to the recording window and raised no message box.
        EXPECT_TRUE(w.boxes.empty());
    }
}

// A processing run hands each programme the settings in force, the required list or
// the subset state, and labels the chains record: the same as calling the
// programme directly on copies of the records.
TEST(Pipeline, EachProgrammeGetsItsArgumentsFromTheState) {
    // Each case pairs a task and series type with a lambda that calls the programme the run should
    // pick, working on copies of the records.
    struct Case {
        std::uint16_t task, seriesType;
        void (*direct)(WorkbenchState&, SeriesHeader&, ChainsHeader&);
    };
    using Req = std::vector<std::uint16_t>;
    // The lambdas' arguments mirror the state set in the loop. The required etalons are 4 and 9,
    // and the current subset is {4, 9} with count 2. The stored rows are {4, 9} and {9, 2, 4},
    // with lengths 2 and 3 and two reserve rows.
    const Case cases[] = {
        {1, 1,
         [](WorkbenchState& s, SeriesHeader& r, ChainsHeader& c) {
             testing::RecordingWindow w;
             detectKnownPulses(w, s.records.etalons, Req{4, 9}, 40, 181, 100, &c, r);
         }},
        {4, 8,
         [](WorkbenchState& s, SeriesHeader& r, ChainsHeader& c) {
             testing::RecordingWindow w;
             detectUnknownPulses(w, s.records.etalons, Req{4, 9}, 40, 181, 100, &c, r);
         }},
        {2, 16,
         [](WorkbenchState& s, SeriesHeader& r, ChainsHeader& c) {
             testing::RecordingWindow w;
             recognizeKnownPulses(w, s.records.etalons, Req{4, 9}, 40, 181, 100, &c, r);
         }},
        {2, 4,
         [](WorkbenchState& s, SeriesHeader& r, ChainsHeader& c) {
             testing::RecordingWindow w;
             recognizeUnknownPulses(w, s.records.etalons, Req{4, 9}, 40, 181, 100, &c, r);
         }},
        {1, 36,
         [](WorkbenchState& s, SeriesHeader& r, ChainsHeader& c) {
             testing::RecordingWindow w;
             detectKnownTuples(w, s.records.etalons, std::vector<std::int32_t>{4, 9}, 2, 40, 181, 100, &c, r);
         }},
        {1, 40,
         [](WorkbenchState& s, SeriesHeader& r, ChainsHeader& c) {
             testing::RecordingWindow w;
             std::uint32_t debug = 0;
             detectUnknownTuples(w, s.records.etalons, std::vector<std::int32_t>{4, 9}, 2, 40, 181, 100, &c, r, debug);
         }},
        {2, 36,
         [](WorkbenchState& s, SeriesHeader& r, ChainsHeader& c) {
             testing::RecordingWindow w;
             const std::vector<std::vector<std::int32_t>> rows{{4, 9}, {9, 2, 4}};
             recognizeKnownTuples(w, s.records.etalons, std::vector<std::int32_t>{2, 3}, rows, 2, 2, 40, 181, 100, &c,
                                  r);
         }},
        {2, 40,
         [](WorkbenchState& s, SeriesHeader& r, ChainsHeader& c) {
             testing::RecordingWindow w;
             std::uint32_t debug = 0;
             const std::vector<std::vector<std::int32_t>> rows{{4, 9}, {9, 2, 4}};
             recognizeUnknownTuples(w, s.records.etalons, std::vector<std::int32_t>{2, 3}, rows, 2, 2, 40, 181, 100, &c,
                                    r, debug);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.task << " " << c.seriesType);
        Opened wb;
        WorkbenchState& s = wb.state();
        wb.host.sendCommand(CM_FIXED_CASE); // a noisy series to process
        s.codes.wTaskType = c.task;
        s.codes.wSeriesType = c.seriesType;
        // The mode is derived from task and type through processingModeFor rather than set by
        // hand.
        s.codes.wProcessingMode = processingModeFor(c.task, c.seriesType);
        s.lists.wEtalonSelected.fill(0);
        // Entries 3 and 8 select etalons 4 and 9, which matches the required list the lambdas
        // pass.
        s.lists.wEtalonSelected[3] = s.lists.wEtalonSelected[8] = 1;
        rebuildRequiredList(s.lists);
        s.subsetSettings.wSubsetProceeding = 2;
        SubsetArrays& a = s.subsets;
        a.selectedSubset[0] = 4;
        a.selectedSubset[1] = 9;
        a.dwSubsetCount = 2;
        // Stored rows are padded with zeros to eleven entries; the size array gives their real
        // lengths, 2 and 3.
        a.selectedSubsetArray[0] = {4, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        a.selectedSubsetArray[1] = {9, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0};
        a.selectedSubsetArraySize[0] = 2;
        a.selectedSubsetArraySize[1] = 3;
        a.dwReserveCount = 2;
        a.dwChosenReserved = 2;
        // The series and chains records are copied before the run, so the direct call starts from
        // the same records.
        SeriesHeader series = *s.records.lpSeriesHeader;
        ChainsHeader chains = *s.records.lpChainsHeader;

        wb.host.sendCommand(CM_PROCESSING_SAME_DATA);
        // The direct programme runs on the copies after the workbench run, and the result is then
        // labelled with the same series type and mode.
        c.direct(s, series, chains);
        testing::RecordingWindow w;
        ASSERT_EQ(addToChainsHeader(w, c.seriesType, s.codes.wProcessingMode, 100, 100, &chains), 1);
        testing::expectSameSeries(*s.records.lpSeriesHeader, series);
        testing::expectSameChains(*s.records.lpChainsHeader, chains);
        EXPECT_EQ(s.codes.dwViewState, 6u);
        // The labelled record carries the processing mode that was in force.
        EXPECT_EQ(s.records.lpChainsHeader->wProcessingMode, s.codes.wProcessingMode);
    }
}

TEST(Pipeline, ProcessingSameDataReprocessesTheSameSamples) {
    Opened wb;
    WorkbenchState& s = wb.state();
    wb.host.sendCommand(CM_FIXED_CASE);
    // The noisy samples, seeds and generator state are saved to show that the run draws nothing
    // and adds no new noise.
    const std::vector<std::int16_t> noisy = s.records.lpSeriesHeader->lpNoisyData;
    const ModelSeeds seeds = s.seeds;
    const std::uint32_t rand = s.randForm.state();
    // View state and results kind are moved away from their post-run values, so the reset to 6 and
    // 1 can be seen.
    s.codes.dwViewState = 9;
    s.codes.wResultsKind = 2;
    // Events are cleared so that the command trail holds only the same-data run.
    wb.host.clearEvents();

    wb.host.sendCommand(CM_PROCESSING_SAME_DATA);
    EXPECT_EQ(wb.commands(), (Commands{{CM_PROCESSING_SAME_DATA, 0}, {CM_PROCESS_SERIES, 1}}));
    EXPECT_EQ(s.records.lpSeriesHeader->lpNoisyData, noisy);
    EXPECT_EQ(s.seeds.wSeedNoise, seeds.wSeedNoise);
    EXPECT_EQ(s.seeds.wSeedPosition, seeds.wSeedPosition);
    EXPECT_EQ(s.randForm.state(), rand);
    EXPECT_EQ(s.codes.dwViewState, 6u);
    EXPECT_EQ(s.codes.wResultsKind, 1);
    EXPECT_EQ(s.records.lpChainsHeader->wProcessingMode, 1);
}

// Allocations failed one at a time all through a command that has no
// report of its own for them (saving the window's image): each is shown in
// a box and never ends the program, and the workbench still runs.
TEST(Pipeline, ALackOfMemoryEscapingACommandIsShownAndTheWorkbenchGoesOn) {
    Opened wb;
    WorkbenchState& s = wb.state();
    wb.host.sendCommand(CM_FIXED_CASE);
    // The image name carries the process id, so parallel test processes write different files; the
    // file is removed after the sweep.
    const std::string target =
        (std::filesystem::temp_directory_path() / ("halvern-oom-" + std::to_string(::getpid()) + ".bmp")).string();
    std::size_t reached = 0, lastLine = 0;
    // Each attempt fails allocation n. The lambda returns false once the command finished without
    // reaching allocation n.
    testing::failEachAllocation([&](std::size_t n) {
        const std::size_t boxes = wb.host.messageBoxes().size();
        // A file name is queued for the save dialog on every attempt, so each attempt saves to the
        // target path.
        wb.host.saveFileAnswers.push_back(target);
        testing::failAllocation(n);
        try {
            onCommand(wb.host, s, CM_SAVE_IMAGE_AS);
        } catch (const std::bad_alloc&) {
            // A bad_alloc arriving here has escaped the command, and the test counts it as a
            // failure.
            ADD_FAILURE() << "allocation " << n << " escaped the command";
        }
        if (!testing::allocationFailed()) return false;
        ++reached;
        // Every failed allocation must add at least one message box.
        EXPECT_GT(wb.host.messageBoxes().size(), boxes) << "allocation " << n;
        // Counts the failures that fell through to the generic out-of-memory box; the sweep
        // requires at least one.
        if (wb.host.messageBoxes().back().text == kCommandOutOfMemory) ++lastLine;
        return true;
    });
    std::filesystem::remove(target);
    // More than ten allocations inside the save command must have been failed.
    EXPECT_GT(reached, 10u);
    EXPECT_GT(lastLine, 0u);
    // After the sweep, a same-data run adds no box and reaches view 6, so the failed saves left
    // the workbench able to process.
    const std::size_t boxes = wb.host.messageBoxes().size();
    s.codes.dwViewState = 9;
    wb.host.sendCommand(CM_PROCESSING_SAME_DATA);
    EXPECT_EQ(wb.host.messageBoxes().size(), boxes);
    EXPECT_EQ(s.codes.dwViewState, 6u);
}

TEST(Pipeline, EmptyRequiredListRefusesTheRun) {
    Opened wb;
    WorkbenchState& s = wb.state();
    // Clearing every flag and rebuilding leaves the required list empty.
    s.lists.wEtalonSelected.fill(0);
    rebuildRequiredList(s.lists);
    const SeriesHeader* series = s.records.lpSeriesHeader.get();
    const std::vector<std::int16_t> pure = series->lpPureData;
    const std::vector<std::uint16_t> sequence = s.lists.lpEtalonSequence;

    wb.host.sendCommand(CM_PROCESSING_NEXT_DATA);
    // The refusal is a single info box. The trail stops at process-next, with no repaint, no draw,
    // the same series record object, and unchanged samples and view.
    ASSERT_EQ(wb.host.messageBoxes().size(), 1u);
    EXPECT_EQ(wb.host.messageBoxes()[0].caption, "CM_INFO");
    EXPECT_EQ(wb.commands(), (Commands{{CM_PROCESSING_NEXT_DATA, 0}, {CM_PROCESS_NEXT, 1}}));
    EXPECT_TRUE(wb.invalidations().empty());
    EXPECT_EQ(s.randForm.state(), 1u);
    EXPECT_EQ(s.lists.lpEtalonSequence, sequence);
    EXPECT_EQ(s.records.lpSeriesHeader.get(), series);
    EXPECT_EQ(series->lpPureData, pure);
    EXPECT_EQ(s.codes.dwViewState, 9u);
}

// A random-count series without a feasible pulse count: the old record is
// kept, the message shown, and nothing is processed or repainted.
TEST(Pipeline, UnbuildableRandomCountSeriesKeepsTheOldRecord) {
    Opened wb;
    WorkbenchState& s = wb.state();
    // Equal minimum and maximum of 21 with a 200-sample series leave no feasible pulse count for
    // the random-count build.
    s.settings.inForce.wTmin = 21;
    s.settings.inForce.wTmax = 21;
    s.choices.seriesLengthChoice.dwIndex = 1; // 200 samples: counts 10 to 9
    s.settings.chosen.dwSeriesSize = 200;
    const SeriesHeader* series = s.records.lpSeriesHeader.get();
    const std::vector<std::int16_t> pure = series->lpPureData;
    const std::uint16_t noiseSeed = s.seeds.wSeedNoise;
    wb.settle();

    wb.host.sendCommand(CM_UNFIXED_CASE);
    ASSERT_EQ(wb.host.messageBoxes().size(), 1u);
    EXPECT_EQ(wb.host.messageBoxes()[0].text, "Не могу создать ряд!");
    EXPECT_EQ(wb.host.messageBoxes()[0].caption, "CM_INFO");
    EXPECT_EQ(wb.host.messageBoxes()[0].style, platform::MbOk);
    // The old record object and its samples survive, and the noise seed is untouched, so no build
    // step advanced it.
    EXPECT_EQ(s.records.lpSeriesHeader.get(), series);
    EXPECT_EQ(series->lpPureData, pure);
    EXPECT_EQ(s.seeds.wSeedNoise, noiseSeed);
    // The length was put in force before the build failed: only its panel is repainted.
    const auto inv = wb.invalidations();
    // The panel frame is invalidated with its top raised by 7 and its right and bottom grown by 2.
    ASSERT_EQ(inv.size(), 1u);
    EXPECT_EQ(inv[0].rect, (platform::Rect{1124, 3, 1272, 102})); // the panel's frame is (1124, 10, 1270, 100)
    EXPECT_EQ(s.settings.inForce.dwSeriesSize, 200u);
    EXPECT_EQ(s.codes.dwViewState, 9u);
    EXPECT_EQ(s.records.lpChainsHeader->lpTaskName, nullptr);
}

TEST(Pipeline, NoSeriesRecordIsToleratedByEveryStep) {
    Opened wb;
    WorkbenchState& s = wb.state();
    s.records.lpSeriesHeader.reset();
    // Each step from noise to repeat is sent without a series record; none may recreate it, show a
    // box or change the view.
    for (int id : {CM_ADD_NOISE, CM_PROCESS_SERIES, CM_PROCESSING_SAME_DATA, CM_MORE_DETAILS, CM_DEBUGGING_REPEAT}) {
        wb.host.sendCommand(id);
        EXPECT_FALSE(s.records.lpSeriesHeader) << id;
    }
    EXPECT_TRUE(wb.host.messageBoxes().empty());
    EXPECT_EQ(s.codes.dwViewState, 9u);
    // A full run builds a new one.
    wb.host.sendCommand(CM_FIXED_CASE);
    EXPECT_TRUE(s.records.lpSeriesHeader);
    EXPECT_EQ(s.codes.dwViewState, 6u);
}

TEST(Pipeline, FailedLabellingStopsBeforeTheView) {
    Opened wb;
    WorkbenchState& s = wb.state();
    wb.host.sendCommand(CM_FIXED_CASE);
    // Dropping the chains record after a good run makes the labelling step of the next same-data
    // run fail.
    s.records.lpChainsHeader.reset();
    s.codes.dwViewState = 9;
    wb.settle();
    wb.host.sendCommand(CM_PROCESSING_SAME_DATA);
    ASSERT_FALSE(wb.host.messageBoxes().empty());
    EXPECT_EQ(wb.host.messageBoxes().back().text, "Ошибка addToChainsHeader!");
    EXPECT_EQ(wb.host.messageBoxes().back().caption, " About ChainsHeader ");
    // The failure stops the run before the results view: the view state stays 9 and nothing is
    // repainted.
    EXPECT_EQ(s.codes.dwViewState, 9u);
    EXPECT_TRUE(wb.invalidations().empty());
}

// Tuple recognition with no current subset, or with a stored tuple that has
// no member, ends as tuple detection does: subset selection, no programme.
TEST(Pipeline, TupleRecognitionWithoutAUsableTupleTurnsToSubsetSelection) {
    struct Case {
        const char* what;
        std::int32_t subsetCount;
        std::int32_t storedLength;
    };
    // In one case there is no current subset. In the other there is a current subset of two, but
    // the stored first row has length 0.
    const Case cases[] = {{"no current subset", 0, 2}, {"stored tuple of length 0", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Opened wb;
        WorkbenchState& s = wb.state();
        // Choosing the recognition task on a fresh workbench must give mode 40, which is asserted
        // before the subset state is set.
        wb.host.sendCommand(CM_TASK_RECOGNITION);
        ASSERT_EQ(s.codes.wProcessingMode, 40);
        SubsetArrays& a = s.subsets;
        a.selectedSubset[0] = 3;
        a.selectedSubset[1] = 5;
        a.dwSubsetCount = c.subsetCount;
        a.selectedSubsetArray[0][0] = 3;
        a.selectedSubsetArray[0][1] = 5;
        a.selectedSubsetArraySize[0] = c.storedLength;
        a.dwReserveCount = 1;
        a.dwChosenReserved = 1;
        // View 6 is set so that the switch back to 9 on subset selection can be seen.
        s.codes.dwViewState = 6;
        // Unchanged found positions show that no programme ran.
        const std::vector<std::int16_t> found = s.records.lpSeriesHeader->lpFoundPositions;
        wb.host.clearEvents();

        wb.host.sendCommand(CM_PROCESSING_SAME_DATA);
        EXPECT_EQ(wb.commands(),
                  (Commands{{CM_PROCESSING_SAME_DATA, 0}, {CM_PROCESS_SERIES, 1}, {CM_SELECT_SET_OF_PULSES, 2}}));
        EXPECT_EQ(s.codes.dwViewState, 9u);
        EXPECT_EQ(s.records.lpChainsHeader->lpTaskName, nullptr);
        EXPECT_EQ(s.records.lpSeriesHeader->lpFoundPositions, found);
    }
}

TEST(Pipeline, ProgrammeChoiceByModeAndSeriesType) {
    struct Case {
        std::uint16_t mode, type;
        SubsetCounts counts;
        ProcessingChoice choice;
    };
    // some holds nonzero first and second counts and a false flag, the setting in which every row
    // using it picks a programme.
    const SubsetCounts some{2, 3, false};
    // In these rows, modes 1, 4 and 64 pick pulse detection, unknown for types 4 and 8 and known
    // otherwise. Mode 2 picks recognition. Modes 36 and 40 pick the known tuple programme only for
    // type 36. A zero first count or a set flag gives true with no programme, while mode 40 with a
    // zero second count still picks its programme but returns true.
    const Case cases[] = {
        {1, 1, some, {false, Programme::DetectKnownPulses}},
        {1, 16, some, {false, Programme::DetectKnownPulses}},
        {1, 4, some, {false, Programme::DetectUnknownPulses}},
        {4, 8, some, {false, Programme::DetectUnknownPulses}},
        {64, 40, some, {false, Programme::DetectKnownPulses}},
        {64, 2, some, {false, Programme::DetectKnownPulses}},
        {2, 8, some, {false, Programme::RecognizeUnknownPulses}},
        {2, 32, some, {false, Programme::RecognizeKnownPulses}},
        {36, 36, some, {false, Programme::DetectKnownTuples}},
        {36, 40, some, {false, Programme::DetectUnknownTuples}},
        {36, 4, some, {false, Programme::DetectUnknownTuples}},
        {36, 36, {0, 3, false}, {true, Programme::None}},
        {40, 36, some, {false, Programme::RecognizeKnownTuples}},
        {40, 40, some, {false, Programme::RecognizeUnknownTuples}},
        {40, 36, {2, 0, false}, {true, Programme::RecognizeKnownTuples}},
        {40, 40, {0, 3, false}, {true, Programme::None}},
        {40, 40, {2, 3, true}, {true, Programme::None}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseProcessing(c.mode, c.type, c.counts), c.choice) << c.mode << " " << c.type;
}

} // namespace
} // namespace halvern
