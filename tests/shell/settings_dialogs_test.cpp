/*
 * Tests the subset-settings dialog (111) and the drawing-settings dialog (112). Each test queues a
 * DialogScript on the host, then sends the menu command. It inspects the ControlSnapshot taken
 * when the dialog opened, before the script's clicks, and the workbench state left afterwards. The
 * checks cover which radios and boxes show the stored values, that OK takes the clicks while
 * Cancel keeps the stored values, and that subset settings copies the current subset into the
 * series record whatever the outcome. None of these tests expects an invalidation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/dialog_ids.h"
#include "resources/resource_ids.h"
#include "state/subset_arrays.h"
#include "tests/shell/workbench_fixture.h"

namespace halvern {
namespace {

using namespace dialog_ids::subset_settings;
using namespace dialog_ids::drawing_settings;
using platform::BstChecked;
using platform::DialogScript;

using Opened = testing::OpenedWorkbench;

const platform::ControlSnapshot& opened(const Opened& wb) { return wb.host.dialogs().back().opened; }

// The ids of the checked controls among ids when the last dialog opened.
std::vector<int> checkedAmong(const Opened& wb, std::initializer_list<int> ids) {
    // The result follows the order of ids, not the order in which controls were checked, so an
    // expected vector must list its matches in that order.
    std::vector<int> out;
    for (int id : ids)
        if (opened(wb).at(id).checked == BstChecked) out.push_back(id);
    return out;
}

// ---- dialog 111 and " Subset settings ..." --------------------------------

TEST(SubsetSettings, RadiosShowEmploymentAndProceeding) {
    // Employment 1 to 5 each check their own radio, while 0 and 9 check Complete. Proceeding 2
    // checks Shifted, and 0, 1 or 3 check Complete. For example, {9, 2} checks Complete and
    // Shifted.
    const struct {
        std::uint16_t employment, proceeding;
        int employmentRadio, proceedingRadio;
    } cases[] = {{1, 1, kIdEmploymentSingleRandom, kIdProceedingComplete},
                 {2, 2, kIdEmploymentSingleFixed, kIdProceedingShifted},
                 {3, 1, kIdEmploymentMultipleRandom, kIdProceedingComplete},
                 {4, 0, kIdEmploymentComplete, kIdProceedingComplete},
                 {5, 2, kIdEmploymentShiftedComplete, kIdProceedingShifted},
                 {0, 3, kIdEmploymentComplete, kIdProceedingComplete},
                 {9, 2, kIdEmploymentComplete, kIdProceedingShifted}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.employment);
        Opened wb;
        wb.state().subsetSettings.wSubsetEmployment = c.employment;
        wb.state().subsetSettings.wSubsetProceeding = c.proceeding;
        wb.host.dialogScripts.push_back(DialogScript().ok());
        wb.host.sendCommand(CM_SUBSET_SETTINGS);
        EXPECT_EQ(checkedAmong(wb, {kIdEmploymentSingleRandom, kIdEmploymentSingleFixed, kIdEmploymentMultipleRandom,
                                    kIdEmploymentComplete, kIdEmploymentShiftedComplete}),
                  std::vector<int>{c.employmentRadio});
        EXPECT_EQ(checkedAmong(wb, {kIdProceedingComplete, kIdProceedingShifted}), std::vector<int>{c.proceedingRadio});
        // The start-position edit always opens showing "1" and disabled, whatever the case.
        EXPECT_EQ(opened(wb).at(kIdInitPosition).text, "1");
        EXPECT_FALSE(opened(wb).at(kIdInitPosition).enabled);
        // An untouched OK keeps even a value no radio stands for.
        EXPECT_EQ(wb.state().subsetSettings.wSubsetEmployment, c.employment);
        EXPECT_EQ(wb.state().subsetSettings.wSubsetProceeding, c.proceeding);
        EXPECT_EQ(wb.state().subsetSettings.wSubsetInitPosition, 1);
    }
}

TEST(SubsetSettings, OkTakesThePressesAndCancelRestoresThem) {
    Opened wb;
    SubsetSettings& s = wb.state().subsetSettings;
    wb.host.dialogScripts.push_back(
        DialogScript().click(kIdEmploymentSingleFixed).click(kIdProceedingShifted).type(kIdInitPosition, "7").ok());
    wb.host.sendCommand(CM_SUBSET_SETTINGS);
    // Single fixed gives employment 2 and Shifted gives proceeding 2, the same pairing as the
    // radio table above.
    EXPECT_EQ(s.wSubsetEmployment, 2);
    EXPECT_EQ(s.wSubsetProceeding, 2);
    EXPECT_EQ(s.wSubsetInitPosition, 1); // the disabled edit cannot be typed into

    // A value other than 1 is planted so that the check below shows Cancel keeps it rather than
    // resetting it.
    s.wSubsetInitPosition = 3;
    wb.host.dialogScripts.push_back(
        DialogScript().click(kIdEmploymentShiftedComplete).click(kIdProceedingComplete).cancel());
    wb.host.sendCommand(CM_SUBSET_SETTINGS);
    EXPECT_EQ(s.wSubsetEmployment, 2);
    EXPECT_EQ(s.wSubsetProceeding, 2);
    EXPECT_EQ(s.wSubsetInitPosition, 3);
    EXPECT_EQ(wb.host.dialogs().back().result, 1);
    // Neither the OK nor the Cancel closing asks for a repaint.
    EXPECT_TRUE(wb.invalidations().empty());
}

TEST(SubsetSettings, StoresTheSubsetStateIntoTheSeriesRecordWhateverTheOutcome) {
    const struct {
        const char* name;
        std::uint16_t mode;
        bool ok;
    } cases[] = {{"other mode, OK", 36, true},
                 {"other mode, Cancel", 1, false},
                 {"mode 40, OK", 40, true},
                 {"mode 40, Cancel", 40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Opened wb;
        WorkbenchState& st = wb.state();
        // allocSelectedSubsetArrays returns 1 on success; 10 is the size argument passed to it.
        ASSERT_EQ(allocSelectedSubsetArrays(wb.host, st.subsets, 10), 1);
        SubsetArrays& a = st.subsets;
        // The current subset is {4, 9}, and the reserve holds one row, {5, 6, 7}.
        a.selectedSubset[0] = 4;
        a.selectedSubset[1] = 9;
        a.dwSubsetCount = 2;
        a.selectedSubsetArray[0][0] = 5;
        a.selectedSubsetArray[0][1] = 6;
        a.selectedSubsetArray[0][2] = 7;
        a.selectedSubsetArraySize[0] = 3;
        a.dwReserveCount = 1;
        a.dwChosenReserved = 1;
        st.codes.wProcessingMode = c.mode;
        wb.host.dialogScripts.push_back(c.ok ? DialogScript().click(kIdEmploymentMultipleRandom).ok()
                                             : DialogScript().click(kIdEmploymentMultipleRandom).cancel());
        wb.host.sendCommand(CM_SUBSET_SETTINGS);
        const SeriesHeader& series = *st.records.lpSeriesHeader;
        const std::vector<std::int16_t> expected =
            c.mode == 40 ? std::vector<std::int16_t>{5, 6, 7} : std::vector<std::int16_t>{4, 9};
        // Asserting the size first keeps begin() + wSubsetSize within lpSubset in the range
        // comparison below.
        ASSERT_EQ(series.wSubsetSize, expected.size());
        EXPECT_EQ(std::vector<std::int16_t>(series.lpSubset.begin(), series.lpSubset.begin() + series.wSubsetSize),
                  expected);
        // The stored mode follows the closing: 3 after OK with Multiple random clicked, 4 after
        // Cancel in this workbench.
        EXPECT_EQ(series.wSubsetMode, c.ok ? 3 : 4);
        EXPECT_EQ(series.wSubsetsQuantity, c.mode == 40 ? 1 : 0);
        EXPECT_TRUE(wb.invalidations().empty());
    }
}

// Arrays are allocated but nothing is selected, so the stored size of 0 replaces the planted 2. No
// dialog script is queued here.
TEST(SubsetSettings, AnEmptyCurrentSubsetIsStoredToo) {
    Opened wb;
    WorkbenchState& st = wb.state();
    ASSERT_EQ(allocSelectedSubsetArrays(wb.host, st.subsets, 10), 1);
    st.records.lpSeriesHeader->wSubsetSize = 2; // an older subset
    wb.host.sendCommand(CM_SUBSET_SETTINGS);
    EXPECT_EQ(st.records.lpSeriesHeader->wSubsetSize, 0);
}

// There are two guards. With the arrays freed, the record keeps its size of 2. With the record
// reset, it stays null. The dialog still opens both times, hence the count of 2.
TEST(SubsetSettings, StoresNothingWithoutARecordOrArrays) {
    Opened wb;
    WorkbenchState& st = wb.state();
    freeSelectedSubsetArrays(st.subsets);
    st.records.lpSeriesHeader->wSubsetSize = 2;
    wb.host.sendCommand(CM_SUBSET_SETTINGS);
    EXPECT_EQ(st.records.lpSeriesHeader->wSubsetSize, 2);
    ASSERT_EQ(allocSelectedSubsetArrays(wb.host, st.subsets, 10), 1);
    st.records.lpSeriesHeader.reset();
    wb.host.sendCommand(CM_SUBSET_SETTINGS);
    EXPECT_FALSE(st.records.lpSeriesHeader);
    EXPECT_EQ(wb.host.dialogs().size(), 2u);
}

// ---- dialog 112 and " Drawing settings ..." -------------------------------

TEST(DrawingSettings, OpensWithTheSettingsAndAnUntouchedOkKeepsThem) {
    const struct {
        std::uint16_t highlight;
        int radio;
    } cases[] = {{0, kIdTuplesNone}, {1, kIdTuplesDotted}, {2, kIdTuplesColoured}, {7, kIdTuplesColoured}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highlight);
        Opened wb;
        DrawingSettings& d = wb.state().drawing;
        d.wTuplesHighlight = c.highlight;
        d.dwHighlightDetected = 5; // any nonzero value checks its box
        wb.host.dialogScripts.push_back(DialogScript().ok());
        wb.host.sendCommand(CM_DRAWING_SETTINGS);
        EXPECT_EQ(checkedAmong(wb, {kIdTuplesDotted, kIdTuplesColoured, kIdTuplesNone}), std::vector<int>{c.radio});
        // Only the special graph size box is unchecked, matching dwSpecialGraphSize of 0 in this
        // workbench.
        EXPECT_EQ(checkedAmong(wb, {kIdHighlightDetected, kIdShadedOriginal, kIdSpecialGraphSize, kIdFrameGraphFields}),
                  (std::vector<int>{kIdHighlightDetected, kIdShadedOriginal, kIdFrameGraphFields}));
        EXPECT_EQ(d.wTuplesHighlight, c.highlight);
        // These defaults of an opened workbench are unchanged by an untouched OK: frame fields 1,
        // shaded original 1, special graph size 0.
        EXPECT_EQ(d.dwFrameGraphFields, 1u);
        EXPECT_EQ(d.dwShadedOriginal, 1u);
        EXPECT_EQ(d.dwSpecialGraphSize, 0u);
        EXPECT_EQ(wb.invalidations().size(), 0u);
    }
}

TEST(DrawingSettings, OkTakesThePressesAndCancelRestoresEveryOne) {
    Opened wb;
    DrawingSettings& d = wb.state().drawing;
    wb.host.dialogScripts.push_back(DialogScript()
                                        .click(kIdFrameGraphFields)
                                        .click(kIdHighlightDetected)
                                        .click(kIdSpecialGraphSize)
                                        .click(kIdShadedOriginal)
                                        .click(kIdTuplesNone)
                                        .cancel());
    wb.host.sendCommand(CM_DRAWING_SETTINGS);
    // After Cancel, all five values are as they were before the clicks: frame 1, highlight
    // detected 0, special size 0, shaded 1, tuple highlight 2.
    EXPECT_EQ(d.dwFrameGraphFields, 1u);
    EXPECT_EQ(d.dwHighlightDetected, 0u);
    EXPECT_EQ(d.dwSpecialGraphSize, 0u);
    EXPECT_EQ(d.dwShadedOriginal, 1u);
    EXPECT_EQ(d.wTuplesHighlight, 2);

    wb.host.dialogScripts.push_back(DialogScript()
                                        .click(kIdFrameGraphFields)
                                        .click(kIdHighlightDetected)
                                        .click(kIdSpecialGraphSize)
                                        .click(kIdShadedOriginal)
                                        .click(kIdTuplesDotted)
                                        .ok());
    wb.host.sendCommand(CM_DRAWING_SETTINGS);
    // Under OK, the same four clicks flip each box from its earlier value, and the Dotted radio
    // gives tuple highlight 1.
    EXPECT_EQ(d.dwFrameGraphFields, 0u);
    EXPECT_EQ(d.dwHighlightDetected, 1u);
    EXPECT_EQ(d.dwSpecialGraphSize, 1u);
    EXPECT_EQ(d.dwShadedOriginal, 0u);
    EXPECT_EQ(d.wTuplesHighlight, 1);
    // Even with every drawing setting changed, this workbench records no invalidation.
    EXPECT_TRUE(wb.invalidations().empty());
}

} // namespace
} // namespace halvern
