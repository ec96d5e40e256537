/*
 * Tests what creating the workbench window leaves in its state: default lists, button and font
 * handles, the twenty etalon records, an empty chains record, a hidden in-place edit control and
 * the subset arrays made by the first paint. Other tests cover the menu check marks and check that
 * the first series matches one generated directly from fresh generator states. They also check
 * that a missing bitmap or unusable start settings end creation with one message box and release
 * what was made, and that the exit command releases everything. Each test builds its own
 * testing::Workbench and calls host.create() before reading its state.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "model/etalons.h"
#include "model/series_synthesis.h"
#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "tests/model/model_test_support.h"
#include "tests/shell/workbench_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/workbench_defaults.h"

namespace halvern {
namespace {

using platform::HostEvent;
using testing::TestRequest;

TEST(Startup, StartStateAfterCreation) {
    testing::Workbench wb;
    ASSERT_TRUE(wb.host.create());
    const WorkbenchState& s = wb.state();

    testing::expectDefaults(s, &testing::DefaultField::started);

    // All 20 etalons start selected, with flag 1 each. The required list then holds their numbers
    // 1 to 20 in order, and both sequences are 30 copies of etalon 1.
    EXPECT_EQ(s.lists.wEtalonSelected,
              (std::array<std::uint16_t, 20>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    ASSERT_EQ(s.lists.wRequiredListSize(), 20);
    for (std::uint16_t i = 0; i < 20; ++i) EXPECT_EQ(s.lists.lpRequiredList[i], i + 1);
    EXPECT_EQ(s.lists.lpEtalonSequence, std::vector<std::uint16_t>(30, 1));
    EXPECT_EQ(s.lists.lpUserSequence, std::vector<std::uint16_t>(30, 1));

    EXPECT_TRUE(s.handles.hButtonStart && s.handles.hButtonExit && s.handles.hButtonNext &&
                s.handles.hButtonSelectAll && s.handles.hButtonUnselectAll);
    EXPECT_EQ(s.handles.hButtonNext->width(), 144);
    EXPECT_EQ(s.handles.hButtonNext->height(), 32);
    ASSERT_TRUE(s.handles.hFont);
    EXPECT_TRUE(s.handles.hFont->isStock());
    // Etalon records are numbered from 1, so index i holds number i + 1, and each starts with size
    // 20.
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(s.records.etalons[i].wNumber, i + 1);
        EXPECT_EQ(s.records.etalons[i].wSize, 20);
    }

    // The chains record: 10 chains of 30 pulses, empty and unlabelled.
    ASSERT_TRUE(s.records.lpChainsHeader);
    const ChainsHeader& chains = *s.records.lpChainsHeader;
    EXPECT_EQ(chains.wMaxSize, 10);
    EXPECT_EQ(chains.wMaxPulses, 30);
    EXPECT_EQ(chains.wPretenders, 0);
    EXPECT_EQ(chains.wSeriesType, 0);
    EXPECT_EQ(chains.wProcessingMode, 0);
    EXPECT_EQ(chains.lpTaskName, nullptr);
    EXPECT_EQ(chains.lpSeriesTypeName, nullptr);

    // Creation makes no rest-error record and raises no message box.
    EXPECT_FALSE(s.records.lpRestErrorHeader);
    EXPECT_TRUE(wb.host.messageBoxes().empty());

    // The in-place edit control exists at zero size.
    EXPECT_TRUE(wb.host.editControl().exists);
    EXPECT_EQ(wb.host.editControl().id, IDC_TMIN_TEXT);
    EXPECT_EQ(wb.host.editControl().text, "Tmin Text");
    EXPECT_FALSE(wb.host.editControl().isVisible());
    EXPECT_TRUE(s.handles.hEditTmin);

    // The first paint, in view 9, made the subset-selection arrays.
    EXPECT_TRUE(s.subsets.exist());
    EXPECT_EQ(s.subsets.dwSubsetCount, 0);
    EXPECT_EQ(s.subsets.dwReserveCount, 0);
    // Both counts stay 0 while the selection array already has its 10 rows.
    EXPECT_EQ(s.subsets.selectedSubsetArray.size(), 10u);
}

// After creation exactly two items carry a check mark: one series type and one task. The eight
// other items of those two groups are unchecked, and `<< id` puts the failing item's id into the
// message.
TEST(Startup, CheckMarksOnTheStartTaskAndSeriesTypeOnly) {
    testing::Workbench wb;
    ASSERT_TRUE(wb.host.create());
    const int marked[] = {CM_SERIES_FIXED_TUPLES, CM_TASK_DETECTION};
    const int unmarked[] = {CM_SERIES_FIXED_WHOLE,     CM_SERIES_UNFIXED_WHOLE,  CM_SERIES_FIXED_CUTOFFS,
                            CM_SERIES_UNFIXED_CUTOFFS, CM_SERIES_UNFIXED_TUPLES, CM_TASK_RECOGNITION,
                            CM_TASK_JOINT_DETECTION,   CM_TASK_SERIES_PROCESSING};
    for (int id : marked) EXPECT_TRUE(wb.host.isMenuItemChecked(id)) << id;
    for (int id : unmarked) EXPECT_FALSE(wb.host.isMenuItemChecked(id)) << id;
}

// The first series has 1200 samples and 18 pulses, and its noisy data is the very same data as its
// pure data.
TEST(Startup, FirstSeriesIsAFixedCountSeriesWithoutNoise) {
    testing::Workbench wb;
    ASSERT_TRUE(wb.host.create());
    const WorkbenchState& s = wb.state();
    ASSERT_TRUE(s.records.lpSeriesHeader);
    const SeriesHeader& series = *s.records.lpSeriesHeader;
    EXPECT_EQ(series.dwSeriesSize, 1200u);
    EXPECT_EQ(series.wImpulseQuantity, 18);
    EXPECT_EQ(series.lpNoisyData, series.lpPureData);

    // The same series from the same generator states, made directly.
    testing::RecordingWindow w;
    ModelSeeds seeds;
    Alphabet alphabet{};
    ASSERT_TRUE(makeEtalons(w, seeds, 128, 20, 20, alphabet));
    std::vector<std::uint16_t> sequence(30, 1);
    std::unique_ptr<SeriesHeader> direct;
    ASSERT_TRUE(getCutOffSeries(w, seeds, TestRequest(sequence).withAlphabet(alphabet), direct));
    testing::expectSameSeries(series, *direct);
    EXPECT_EQ(s.seeds.wSeedPosition, seeds.wSeedPosition);
    EXPECT_EQ(s.seeds.wSeedNoise, 10597); // no noise drawn
    EXPECT_EQ(s.randForm.state(), 1u);    // no etalon choice drawn
}

// For each bitmap in load order, that bitmap and all after it are removed. Creation must fail, the
// window must stay closed, and exactly one OK box captioned "Fatal Error" must name the first
// missing bitmap as "No Bitmap <name>".
TEST(Startup, BitmapsLoadInOrderAndTheFirstMissingOneIsFatal) {
    const std::array<std::string, 5> order{"ButtonStart", "ButtonExit", "IDB_BITMAP1", "IDB_BITMAP5", "IDB_BITMAP4"};
    for (std::size_t missing = 0; missing < order.size(); ++missing) {
        SCOPED_TRACE(order[missing]);
        // This one and every later one are missing: only the first is reported.
        platform::Resources res = programResources();
        for (std::size_t k = missing; k < order.size(); ++k) res.removeBitmap(order[k]);
        testing::Workbench wb(res);
        EXPECT_FALSE(wb.host.create());
        EXPECT_FALSE(wb.host.isOpen());
        ASSERT_EQ(wb.host.messageBoxes().size(), 1u);
        EXPECT_EQ(wb.host.messageBoxes()[0].text, "No Bitmap <" + order[missing] + ">");
        EXPECT_EQ(wb.host.messageBoxes()[0].caption, "Fatal Error");
        EXPECT_EQ(wb.host.messageBoxes()[0].style, platform::MbOk);
        EXPECT_FALSE(wb.state().handles.hButtonStart); // released again
        EXPECT_FALSE(wb.state().records.lpChainsHeader);
        // No Paint event is recorded, so a failed creation never reaches the first paint.
        for (const HostEvent& e : wb.host.events()) EXPECT_NE(e.kind, HostEvent::Kind::Paint);
    }
    // With a later bitmap missing the earlier ones are all tried first.
    platform::Resources res = programResources();
    res.removeBitmap("IDB_BITMAP4");
    testing::Workbench wb(res);
    EXPECT_FALSE(wb.host.create());
    ASSERT_EQ(wb.host.messageBoxes().size(), 1u);
    EXPECT_EQ(wb.host.messageBoxes()[0].text, "No Bitmap <IDB_BITMAP4>");
}

// Settings that leave no sequence or chains record to make end the creation
// like a missing bitmap, and everything made so far is released.
TEST(Startup, UnusableStartSettingsAreFatalAndReleaseWhatWasMade) {
    // Each case names itself for SCOPED_TRACE and spoils the state through a plain function
    // pointer, to which the captureless lambdas below convert.
    struct Case {
        const char* what;
        void (*spoil)(WorkbenchState&);
    };
    const Case cases[] = {
        {"Tmin 0", [](WorkbenchState& s) { s.settings.inForce.wTmin = 0; }},
        {"Tmax 0", [](WorkbenchState& s) { s.settings.inForce.wTmax = 0; }},
        {"length below the etalon", [](WorkbenchState& s) { s.choices.seriesLengthChoice.dwValue[2] = 10; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::Workbench wb;
        // The state is spoiled before create(), so creation reads the spoiled settings. The single
        // box it raises is captioned "CM_INFO", not "Fatal Error".
        c.spoil(wb.state());
        EXPECT_FALSE(wb.host.create());
        ASSERT_EQ(wb.host.messageBoxes().size(), 1u);
        EXPECT_EQ(wb.host.messageBoxes()[0].caption, "CM_INFO");
        const WorkbenchState& s = wb.state();
        // The buttons, etalon data, lists, and the chains and series records must all be gone
        // again after the failure.
        EXPECT_FALSE(s.handles.hButtonExit);
        EXPECT_TRUE(s.records.etalons[0].lpData.empty());
        EXPECT_TRUE(s.lists.lpRequiredList.empty());
        EXPECT_TRUE(s.lists.lpEtalonSequence.empty());
        EXPECT_FALSE(s.records.lpChainsHeader);
        EXPECT_FALSE(s.records.lpSeriesHeader);
    }
}

// CM_EXIT closes the window. The destruction that follows empties every handle, etalon buffer,
// list and record, brings the counts to 0, and frees the subset arrays down to a reserve capacity
// of 0.
TEST(Startup, DestructionReleasesEverything) {
    testing::Workbench wb;
    ASSERT_TRUE(wb.host.create());
    wb.host.sendCommand(CM_EXIT);
    EXPECT_FALSE(wb.host.isOpen());
    const WorkbenchState& s = wb.state();
    EXPECT_FALSE(s.handles.hButtonStart || s.handles.hButtonExit || s.handles.hButtonNext ||
                 s.handles.hButtonSelectAll || s.handles.hButtonUnselectAll || s.handles.hFont);
    for (const PulseHeader& e : s.records.etalons) EXPECT_TRUE(e.lpData.empty());
    EXPECT_TRUE(s.lists.lpRequiredList.empty());
    EXPECT_EQ(s.lists.wRequiredCount, 0);
    EXPECT_EQ(s.lists.wEtalonSequenceSize(), 0);
    EXPECT_EQ(s.lists.wUserSequenceSize(), 0);
    EXPECT_FALSE(s.records.lpSeriesHeader);
    EXPECT_FALSE(s.records.lpChainsHeader);
    EXPECT_FALSE(s.subsets.exist());
    EXPECT_EQ(s.subsets.dwReserveCapacity, 0u);
    EXPECT_TRUE(s.subsets.selectedSubsetArray.empty());
}

} // namespace
} // namespace halvern
