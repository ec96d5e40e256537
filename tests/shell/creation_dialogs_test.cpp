/*
 * Tests the creation dialogs: the parameter dialog 105, the series dialog 106 and the
 * required-etalons dialog 107. Each test opens a workbench fixture, queues DialogScript entries,
 * sends a menu command, and then checks the item texts each dialog opened and closed with, its
 * message boxes, and the workbench state. Scripts must be queued before the command is sent,
 * because the host plays them in order to the dialogs the command opens. Settings are kept in
 * three layers: chosen values from the panels, typed values from dialog 105, and the values in
 * force for runs. The tests check which layer each dialog reads and writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "formats/dialog_numbers.h"
#include "resources/dialog_ids.h"
#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/dialogs/creation_dialogs.h"
#include "shell/window/window_layout.h"
#include "tests/shell/workbench_fixture.h"

namespace halvern {
namespace {

using namespace dialog_ids::create_params;
using namespace dialog_ids::series_structure;
using namespace dialog_ids::required_etalons;
using platform::DialogScript;
using platform::HostEvent;

using Opened = testing::OpenedWorkbench;

// Builds a dialog 105 script that types the series size, Tmin and Tmax and presses OK. All other
// fields keep the text the dialog opened with.
DialogScript create105(const char* N, const char* Tmin, const char* Tmax) {
    // The chained calls return a temporary script, so std::move hands it out without a copy.
    return std::move(DialogScript().type(kIdSeriesSize, N).type(kIdTmin, Tmin).type(kIdTmax, Tmax).ok());
}

// ---- dialog 105 and 215 ------------------------------------------------

TEST(CreateParams, ShowsTheValuesInForceNotTheChosenOnes) {
    Opened wb;
    // Clicking the middle of the second length item changes only the chosen size. The dialog must
    // still show the in-force values of 1200, 40 and 181.
    const platform::Rect r = wb.state().layout.seriesLengthItemRect[1]; // 600, chosen only
    // Down and up at the same centre point make a single click on the item.
    wb.host.lButtonDown((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    wb.host.lButtonUp((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ASSERT_EQ(wb.state().settings.chosen.dwSeriesSize, 600u);
    // The in-force energy levels and the current etalon are set to non-default values, so the
    // checks below show which fields the dialog reads.
    wb.state().settings.inForce.wSavedEnergyCreate = 75;
    wb.state().settings.inForce.wSavedEnergyProc = 60;
    wb.state().lists.dwCurrentEtalon = 3;
    wb.host.sendCommand(CM_CREATE_PARAMS);
    const auto& opened = wb.host.dialogs().back().opened;
    EXPECT_EQ(opened.at(kIdSeriesSize).text, "1200");
    EXPECT_EQ(opened.at(kIdTmin).text, "40");
    EXPECT_EQ(opened.at(kIdTmax).text, "181");
    EXPECT_EQ(opened.at(kIdEtalonNumber).text, "3");
    EXPECT_EQ(opened.at(kIdSavedEnergyCreate).text, "75");
    EXPECT_EQ(opened.at(kIdSavedEnergyProc).text, "60");
}

// OK copies each field into the typed settings, and the etalon number goes to dwDefaultEtalon.
// Neither write changes the in-force values. A later Cancel only clears dwDialogResult and leaves
// the stored values as they were.
TEST(CreateParams, OkStoresTheDialogValuesAndCancelOnlyTheResult) {
    Opened wb;
    Settings& s = wb.state().settings;
    wb.host.dialogScripts.push_back(DialogScript()
                                        .type(kIdSeriesSize, "600")
                                        .type(kIdTmin, "30")
                                        .type(kIdTmax, "150")
                                        .type(kIdEtalonNumber, "7")
                                        .type(kIdSavedEnergyCreate, "80")
                                        .type(kIdSavedEnergyProc, "70")
                                        .ok());
    wb.host.sendCommand(CM_CREATE_PARAMS);
    // A dwDialogResult of 1 records the OK for the command that opened the dialog.
    EXPECT_EQ(wb.state().flags.dwDialogResult, 1u);
    EXPECT_EQ(s.typed.dwSeriesSize, 600u);
    EXPECT_EQ(s.typed.wTmin, 30);
    EXPECT_EQ(s.typed.wTmax, 150);
    EXPECT_EQ(wb.state().lists.dwDefaultEtalon, 7u);
    EXPECT_EQ(s.typed.wSavedEnergyCreate, 80);
    EXPECT_EQ(s.typed.wSavedEnergyProc, 70);
    EXPECT_EQ(s.inForce.dwSeriesSize, 1200u); // nothing in force
    EXPECT_EQ(wb.host.dialogs().back().result, 1);

    // The second script types different values and then cancels. The checks below confirm that 600
    // and 7 survive this.
    wb.host.dialogScripts.push_back(DialogScript().type(kIdSeriesSize, "200").type(kIdEtalonNumber, "9").cancel());
    wb.host.sendCommand(CM_CREATE_PARAMS);
    EXPECT_EQ(wb.state().flags.dwDialogResult, 0u);
    EXPECT_EQ(s.typed.dwSeriesSize, 600u);
    EXPECT_EQ(wb.state().lists.dwDefaultEtalon, 7u);
    EXPECT_EQ(wb.host.dialogs().back().result, 1);
}

// Each case types one bad value, presses OK and then Cancel. The refusal must show exactly one
// message box naming the field, keep the user's text in the item, and store nothing.
TEST(CreateParams, RefusesEveryUnsoundFieldNamingItAndStaysOpen) {
    const struct {
        int id;
        const char* typed;
        // The messages show the accepted ranges. The size runs from 20 to 32767, Tmin from 1 to
        // 65535 and no higher than Tmax, the etalon number from 1 to 20, and each energy level
        // from 0 to 100. Text that is empty or only blanks is reported as "nothing typed".
        const char* named; // a piece of the message
    } cases[] = {
        {kIdSeriesSize, "19", "Samples Length"},
        {kIdSeriesSize, "32768", "Samples Length"},
        {kIdSeriesSize, "-5", "Samples Length"},
        {kIdTmin, "0", "Min Length of Interval"},
        {kIdTmin, "65576", "Min Length of Interval"},
        {kIdTmin, "200", "Min Length of Interval (200) must not exceed Max Length of Interval (181)."},
        {kIdTmax, "0", "Max Length of Interval"},
        {kIdTmax, "19", "Max Length of Interval"},
        {kIdEtalonNumber, "0", "Etalon Number"},
        {kIdEtalonNumber, "21", "Etalon Number"},
        {kIdSavedEnergyCreate, "101", "creating series"},
        {kIdSavedEnergyProc, "-1", "processing series"},
        {kIdSavedEnergyCreate, "", "Saved Energy Level for creating series must be from 0 to 100 (nothing typed)."},
        {kIdSavedEnergyCreate, "abc", "Saved Energy Level for creating series must be from 0 to 100 (typed: abc)."},
        {kIdSavedEnergyProc, " ", "Saved Energy Level for processing series must be from 0 to 100 (nothing typed)."},
        {kIdSavedEnergyProc, "x5", "Saved Energy Level for processing series must be from 0 to 100 (typed: x5)."},
        {kIdTmin, "", "Min Length of Interval must be from 1 to 65535 (nothing typed)."},
    };
    // Each case gets a fresh workbench, so no refusal can depend on an earlier case.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.typed);
        Opened wb;
        // The value 77 acts as a sentinel: if it survives, the refused OK stored no typed
        // settings.
        wb.state().settings.typed.dwSeriesSize = 77;
        // The bad value, OK (refused), then Cancel.
        wb.host.dialogScripts.push_back(DialogScript().type(c.id, c.typed).ok().cancel());
        wb.host.sendCommand(CM_CREATE_PARAMS);
        const platform::DialogRecord& d = wb.dialog(0);
        ASSERT_EQ(d.messageBoxes.size(), 1u);
        EXPECT_NE(d.messageBoxes[0].text.find(c.named), std::string::npos) << d.messageBoxes[0].text;
        // The closed text equals the typed text, so the dialog did not reformat or clear the bad
        // value.
        EXPECT_EQ(d.closed.at(c.id).text, c.typed); // the user's text kept
        EXPECT_EQ(wb.state().flags.dwDialogResult, 0u);
        EXPECT_EQ(wb.state().settings.typed.dwSeriesSize, 77u);
        // dwDefaultEtalon keeps its fresh-window value of 1 when the dialog is refused.
        EXPECT_EQ(wb.state().lists.dwDefaultEtalon, 1u);
    }
}

// The probe answers every item with "1200" and records whether endDialog was called. An EN_CHANGE
// notification carrying the OK or Cancel id must not be handled as a button press.
TEST(CreateParams, AnEditsChangeNotificationMatchesNoButton) {
    struct Probe : platform::DialogContext {
        std::string itemText(int) const override { return "1200"; }
        void setItemText(int, const std::string&) override {}
        int isButtonChecked(int) const override { return 0; }
        void checkButton(int, int) override {}
        void checkRadioButton(int, int, int) override {}
        bool isItemEnabled(int) const override { return true; }
        void enableItem(int, bool) override {}
        void endDialog(int) override { ended = true; }
        int messageBox(std::string_view, std::string_view, unsigned) override { return 1; }
        bool ended = false;
    } probe;
    WorkbenchState state;
    // The dialog procedure is built on a bare WorkbenchState, with no window or host, so onCommand
    // is tested directly.
    createParamsDlgProc proc(state);
    EXPECT_FALSE(proc.onCommand(probe, platform::kIdOkButton, platform::kEnChange));
    EXPECT_FALSE(proc.onCommand(probe, platform::kIdCancelButton, platform::kEnChange));
    EXPECT_FALSE(probe.ended);
}

// Opening dialog 105 first repairs the etalon lists. An empty required list becomes {1}, and a
// current etalon that is not selected moves to the first selected one. In the second case,
// selected {4, 9} and current 2 give current 4. In the third, current 21 lies outside the 1 to 20
// range and becomes the only selected etalon, 7.
TEST(CreateParams, RepairsTheRequiredListAndTheCurrentEtalon) {
    const struct {
        const char* name;
        std::vector<int> selected;
        std::uint16_t requiredCount;
        std::uint32_t current, expectedCurrent;
        std::uint16_t expectedCount;
    } cases[] = {
        {"empty list", {}, 0, 5, 1, 1},
        {"current not selected", {4, 9}, 2, 2, 4, 2},
        {"current outside the alphabet", {7}, 1, 21, 7, 1},
        {"none selected", {}, 3, 5, 5, 3},
        {"current selected", {2, 5}, 2, 5, 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Opened wb;
        EtalonLists& lists = wb.state().lists;
        // The selection flags are cleared and rebuilt from each case, so earlier flags cannot leak
        // in. Etalon e maps to index e - 1.
        lists.wEtalonSelected.fill(0);
        for (int e : c.selected) lists.wEtalonSelected[e - 1] = 1;
        lists.wRequiredCount = c.requiredCount;
        lists.dwCurrentEtalon = c.current;
        // The sequence's first entry is set to 9 as a marker. Only the empty-list repair may
        // overwrite it with 1.
        lists.lpEtalonSequence[0] = 9;
        wb.host.sendCommand(CM_CREATE_PARAMS);
        EXPECT_EQ(lists.dwCurrentEtalon, c.expectedCurrent);
        EXPECT_EQ(lists.wRequiredCount, c.expectedCount);
        // The repair opens no dialog of its own: the only dialog is 105.
        EXPECT_EQ(wb.host.dialogs().size(), 1u);
        // The etalon number shown is the repaired current etalon, not the one set before the
        // command.
        EXPECT_EQ(wb.dialog(0).opened.at(kIdEtalonNumber).text, std::to_string(c.expectedCurrent));
        if (c.requiredCount == 0) {
            EXPECT_EQ(lists.lpRequiredList[0], 1);
            EXPECT_EQ(lists.lpEtalonSequence[0], 1);
            EXPECT_EQ(lists.wEtalonSelected[0], 1);
        } else {
            EXPECT_EQ(lists.lpEtalonSequence[0], 9);
        }
    }
}

// ---- " Create series... " and dialog 106 ----------------------------------

// After " Fixed Number of Whole Pulses", so the run shows results.
struct WholePulses : Opened {
    // Clearing events after the series command means later checks of commands, dialogs and
    // invalidations see only what the test itself caused.
    WholePulses() {
        host.sendCommand(CM_SERIES_FIXED_WHOLE);
        host.clearEvents();
    }
};

// With size 600, Tmin 40 and Tmax 181, the pulse range is 600 / 181 = 3 to 600 / 40 = 15. The
// proposed count is the midpoint, (3 + 15) / 2 = 9. The typed list of nine etalons then builds the
// series, and the noise level 10922 lies at the top of its range.
TEST(CreateSeries, ProposesTheMidpointAndRunsTheUsersSeries) {
    WholePulses wb;
    WorkbenchState& st = wb.state();
    // Chosen energy 55 and in-force lost level 7 are set so the checks can show which values the
    // run replaced.
    st.settings.chosen.wSavedEnergyCreate = 55;
    st.settings.inForce.wLostLevel = 7;
    wb.host.dialogScripts.push_back(DialogScript()
                                        .type(kIdSeriesSize, "600")
                                        .type(kIdTmin, "40")
                                        .type(kIdTmax, "181")
                                        .type(kIdSavedEnergyCreate, "80")
                                        .type(kIdSavedEnergyProc, "90")
                                        .ok());
    wb.host.dialogScripts.push_back(
        DialogScript().type(kIdSequence, "2, 3, 4,5,6,7,8,9, 10").type(kIdNoiseLevel, "10922").ok());
    wb.host.sendCommand(CM_CREATE_SERIES);
    // dialog(1) is dialog 106, the second dialog opened after 105.
    const auto& opened = wb.dialog(1).opened;
    EXPECT_EQ(opened.at(kIdPulsesCaption).text, "Number of Pulses in Series (from 3 to 15)");
    EXPECT_EQ(opened.at(kIdPulsesNumber).text, "9");
    EXPECT_EQ(opened.at(kIdSequenceCaption).text, "Sequence of Etalons in Series (values from 1 to 20)");
    // The list shown has one entry for each proposed pulse, taken from the current etalon
    // sequence.
    EXPECT_EQ(opened.at(kIdSequence).text, "1,1,1,1,1,1,1,1,1");
    EXPECT_EQ(opened.at(kIdNoiseLevel).text, "20");
    // Negative entries are dialog ids, listed among the command ids in the order they occurred.
    EXPECT_EQ(wb.commandsAndDialogs(), (std::vector<int>{CM_CREATE_SERIES, CM_CREATE_PARAMS, -105, -106,
                                                         CM_BUILD_SERIES})); // 209, 210, 218 run inside 216
    const Settings& s = st.settings;
    EXPECT_EQ(s.inForce.dwSeriesSize, 600u);
    EXPECT_EQ(s.inForce.wMinPulses, 3);
    EXPECT_EQ(s.inForce.wMaxPulses, 15);
    EXPECT_EQ(s.inForce.wPulsesNumber, 9);
    EXPECT_EQ(s.inForce.wSavedEnergyCreate, 80);
    EXPECT_EQ(s.inForce.wSavedEnergyProc, 90);
    EXPECT_EQ(s.chosen.wSavedEnergyCreate, 55); // chosen values untouched
    EXPECT_EQ(s.inForce.wLostLevel, 7);
    EXPECT_EQ(s.typed.wNoiseLevel, 10922);
    EXPECT_EQ(s.inForce.wNoiseLevel, 10922);
    EXPECT_EQ(st.codes.wSeriesType, kSeriesCreatedFixed);
    EXPECT_EQ(st.codes.dwViewState, kViewResults);
    EXPECT_EQ(st.records.lpSeriesHeader->wImpulseQuantity, 9);
    // The first nine sequence entries equal the typed list, so the series was built from the
    // user's own sequence.
    const std::vector<std::uint16_t> first(st.lists.lpEtalonSequence.begin(), st.lists.lpEtalonSequence.begin() + 9);
    EXPECT_EQ(first, (std::vector<std::uint16_t>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The sequence and the chains record are grown to hold the range's maximum of 15 pulses.
    EXPECT_GE(st.lists.lpEtalonSequence.size(), 15u);
    EXPECT_GE(st.records.wChainsMaxPulses, 15);
    // All three change flags must be clear after the run.
    EXPECT_EQ(st.flags.dwSeriesLengthChanged + st.flags.dwNoiseLevelChanged + st.flags.dwLostDataLevelChanged, 0u);
    // Each of the three setting panels must be invalidated with erase at least once, so the new
    // values get painted.
    for (const platform::Rect& panel :
         {st.layout.seriesLengthPanelRect, st.layout.noiseLevelPanelRect, st.layout.lostDataLevelPanelRect}) {
        bool invalidated = false;
        for (const HostEvent& e : wb.invalidations()) invalidated = invalidated || (e.rect == panel && e.erase);
        EXPECT_TRUE(invalidated);
    }
}

// Dialog 106 computes its range from dialog 105, and a count outside that range is replaced by the
// midpoint. In the first case, 50 lies outside 3 to 15, so 9 is used. In the second, 65545 is
// 65536 + 9, so its low 16 bits fall inside the range, and the count used is still 9. In the last
// case, Tmax 620 exceeds the size 600, and the lower bound becomes 1.
TEST(CreateSeries, CountRulesOfDialog106) {
    const struct {
        const char* name;
        const char* N;
        const char* Tmax;
        const char* count;
        std::uint16_t wMinPulsesNew, used;
    } cases[] = {
        {"count outside the range", "600", "181", "50", 3, 9},
        {"count whose low bits lie inside", "600", "181", "65545", 3, 9},
        {"count inside", "600", "181", "4", 3, 4},
        {"Tmax above the length plus 19", "600", "620", "1", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WholePulses wb;
        wb.host.dialogScripts.push_back(create105(c.N, "40", c.Tmax));
        wb.host.dialogScripts.push_back(DialogScript().type(kIdPulsesNumber, c.count).ok());
        wb.host.sendCommand(CM_CREATE_SERIES);
        EXPECT_EQ(wb.state().settings.chosen.wMinPulses, c.wMinPulsesNew);
        // "Number of Pulses in Series (" is 28 characters long, so "from" must start right after
        // the parenthesis. The trailing space makes the match a whole number.
        EXPECT_EQ(wb.dialog(1).opened.at(kIdPulsesCaption).text.find("from " + std::to_string(c.wMinPulsesNew) + " "),
                  28u);
        EXPECT_EQ(wb.state().settings.inForce.wPulsesNumber, c.used);
    }
}

// Builds n entries cycling through 2 to 20 and then 1, each followed by ", ". listOf(3) gives "2,
// 3, 4, ", and every entry lies in the range 1 to 20.
std::string listOf(int n) {
    std::string list;
    for (int i = 1; i <= n; ++i) list += std::to_string(i % 20 + 1) + ", ";
    return list;
}

// The list is read and checked for the count typed beside it (the range's
// middle when that count lies outside the range), and the series is made of
// exactly those entries.
TEST(CreateSeries, ReadsAndChecksTheListForTheCountTyped) {
    const struct {
        const char* count;
        std::string list;
        std::uint16_t used;  // 0: refused
        const char* refusal; // a piece of the message
    } cases[] = {
        {"6", "2, 3, 4, 5, 6, 7", 6, nullptr},
        {"25", listOf(25), 25, nullptr},
        {"50", listOf(18), 18, nullptr},
        {"abc", listOf(18), 18, nullptr},
        {"25", listOf(18), 0, "has 18 entries, fewer than the Number of Pulses in Series (25)."},
        {"6", "1, 2, 3", 0, "has 3 entries, fewer than the Number of Pulses in Series (6)."},
        {"50", listOf(17), 0,
         "has 17 entries, fewer than the Number of Pulses in Series (18, the middle of 6 to 30, taken for \"50\")."},
        {"7", "1, 2, 3, 4, 5, 6, 21", 0, "Sequence of Etalons in Series, entry 7 must be from 1 to 20 (typed: 21)."},
        {"6", "1, 2, 3, 4, 5, 6, 21", 6, nullptr}, // entries past the count are not read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " / " + c.list);
        WholePulses wb; // 1200: 6 to 30, 18 proposed
        wb.host.dialogScripts.push_back(create105("1200", "40", "181"));
        wb.host.dialogScripts.push_back(
            DialogScript().type(kIdPulsesNumber, c.count).type(kIdSequence, c.list).ok().cancel());
        // The user sequence is copied so a refusal can be shown to leave it unchanged.
        const std::vector<std::uint16_t> before = wb.state().lists.lpUserSequence;
        wb.host.sendCommand(CM_CREATE_SERIES);
        const WorkbenchState& st = wb.state();
        const platform::DialogRecord& d = wb.dialog(1);
        if (c.refusal) {
            ASSERT_EQ(d.messageBoxes.size(), 1u);
            EXPECT_NE(d.messageBoxes[0].text.find(c.refusal), std::string::npos) << d.messageBoxes[0].text;
            EXPECT_EQ(st.lists.lpUserSequence, before);
            // After a refused OK and then a Cancel, the chosen count is still the 18 proposed for
            // 1200, and the series type is still the whole-pulse one.
            EXPECT_EQ(st.settings.chosen.wPulsesNumber, 18);
            EXPECT_EQ(st.codes.wSeriesType, kSeriesFixedWhole);
            continue;
        }
        EXPECT_TRUE(d.messageBoxes.empty());
        // The expected series is read from the same text by the shared list reader, limited to the
        // count used. Entries beyond that count play no part.
        const std::vector<std::int32_t> typed = readNumberList(c.list, c.used);
        // The stored entries are copied into int32 values to compare with the reader's output.
        const std::vector<std::int32_t> made(st.lists.lpEtalonSequence.begin(),
                                             st.lists.lpEtalonSequence.begin() + c.used);
        EXPECT_EQ(made, typed);
        EXPECT_EQ(st.settings.inForce.wPulsesNumber, c.used);
        EXPECT_EQ(st.records.lpSeriesHeader->wImpulseQuantity, c.used);
    }
}

// A refused sequence or noise level is named, the dialog stays open with
// the text typed, and a Cancel then leaves everything as it was.
TEST(CreateSeries, RefusesAnUnsoundSequenceOrNoiseLevel) {
    const struct {
        int id;
        const char* typed;
        const char* named; // a piece of the message
    } cases[] = {
        {kIdSequence, "1,2,21,4,5,6,7,8,9", "entry 3 must be from 1 to 20 (typed: 21)"},
        {kIdSequence, "1,2,3,4,5,6,7,0,9", "entry 8"},
        {kIdSequence, "1, 2,, 4,5,6,7,8,9", "entry 3 must be from 1 to 20 (typed: 0)"},
        {kIdSequence, "1,2,3",
         "Sequence of Etalons in Series has 3 entries, fewer than the Number of Pulses in Series (9)."},
        {kIdSequence, "1, 2, 3, 4, 5, 6, 7, 8, ", "has 8 entries, fewer than the Number of Pulses in Series (9)"},
        {kIdSequence, "", "has 0 entries"},
        {kIdNoiseLevel, "-5", "Noise Level must be from 0 to 10922 (typed: -5)."},
        {kIdNoiseLevel, "65576", "Noise Level must be from 0 to 10922 (typed: 65576)."},
        {kIdNoiseLevel, "32767", "Noise Level"},
        {kIdNoiseLevel, "10923", "Noise Level"},
        {kIdNoiseLevel, "", "Noise Level must be from 0 to 10922 (nothing typed)."},
        {kIdNoiseLevel, "abc", "Noise Level must be from 0 to 10922 (typed: abc)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.typed);
        WholePulses wb;
        wb.host.dialogScripts.push_back(create105("600", "40", "181"));
        wb.host.dialogScripts.push_back(DialogScript().type(c.id, c.typed).ok().cancel());
        const std::vector<std::uint16_t> before = wb.state().lists.lpUserSequence;
        // The whole settings object is copied so both noise-level layers can be compared after the
        // Cancel.
        const Settings settingsBefore = wb.state().settings;
        wb.host.sendCommand(CM_CREATE_SERIES);
        const platform::DialogRecord& d = wb.dialog(1);
        ASSERT_EQ(d.messageBoxes.size(), 1u);
        EXPECT_NE(d.messageBoxes[0].text.find(c.named), std::string::npos) << d.messageBoxes[0].text;
        EXPECT_EQ(d.closed.at(c.id).text, c.typed);
        EXPECT_EQ(wb.state().settings.typed.wNoiseLevel, settingsBefore.typed.wNoiseLevel);
        EXPECT_EQ(wb.state().settings.inForce.wNoiseLevel, settingsBefore.inForce.wNoiseLevel);
        EXPECT_EQ(wb.state().settings.chosen.wPulsesNumber, 18); // as after a Cancel
        EXPECT_EQ(wb.state().settings.inForce.dwSeriesSize, 1200u);
        EXPECT_EQ(wb.state().codes.wSeriesType, kSeriesFixedWhole);
    }
}

// After a run, with dialog 105 allowing more pulses than the chains record
// holds (Tmin 10: 59 pulses): a Cancel keeps the run's records as they were.
TEST(CreateSeries, CancelInEitherDialogPutsNothingInForce) {
    // Runs the same check twice: once cancelling in dialog 105, once accepting 105 and cancelling
    // in 106.
    for (int cancelled : {105, 106}) {
        SCOPED_TRACE(cancelled);
        WholePulses wb;
        // Processing data first fills the chains record with pretenders. The check below confirms
        // it has some, so a Cancel that rebuilt the records would be caught.
        wb.host.sendCommand(CM_PROCESSING_NEXT_DATA);
        wb.host.clearEvents();
        const SeriesHeader series = *wb.state().records.lpSeriesHeader;
        const ChainsHeader chains = *wb.state().records.lpChainsHeader;
        ASSERT_GT(chains.wPretenders, 0);
        const DialogScript dialog105 =
            DialogScript().type(kIdSeriesSize, "600").type(kIdTmin, "10").type(kIdEtalonNumber, "4");
        if (cancelled == 105) {
            wb.host.dialogScripts.push_back(DialogScript(dialog105).cancel());
        } else {
            wb.host.dialogScripts.push_back(DialogScript(dialog105).ok());
            wb.host.dialogScripts.push_back(DialogScript().type(kIdPulsesNumber, "5").cancel());
        }
        wb.host.sendCommand(CM_CREATE_SERIES);
        const WorkbenchState& st = wb.state();
        testing::expectSameSeries(*st.records.lpSeriesHeader, series);
        testing::expectSameChains(*st.records.lpChainsHeader, chains);
        // The chains capacity stays at 30, the maximum for 1200 / 40. The larger range allowed by
        // Tmin 10 never takes effect.
        EXPECT_EQ(st.records.wChainsMaxPulses, 30);
        EXPECT_EQ(st.settings.chosen.wPulsesNumber, 18);
        EXPECT_EQ(st.settings.inForce.dwSeriesSize, 1200u);
        EXPECT_EQ(st.settings.chosen.dwSeriesSize, 1200u);
        EXPECT_EQ(st.codes.wSeriesType, kSeriesFixedWhole);
        EXPECT_EQ(st.lists.dwCurrentEtalon, 1u);
        // The etalon number of 105 stays once 105 was accepted.
        EXPECT_EQ(st.lists.dwDefaultEtalon, cancelled == 105 ? 1u : 4u);
        // A cancelled creation repaints nothing.
        EXPECT_TRUE(wb.invalidations().empty());
    }
}

// Creating a series while the unfixed whole-pulse type is selected gives the created-unfixed type,
// in both the state and the chains header. The menu check stays on the unfixed item.
TEST(CreateSeries, UnfixedTypeBecomesAKnownCountRunWithTheUsersCount) {
    Opened wb;
    wb.host.sendCommand(CM_SERIES_UNFIXED_WHOLE);
    wb.host.dialogScripts.push_back(create105("600", "40", "181"));
    wb.host.dialogScripts.push_back(DialogScript().type(kIdPulsesNumber, "12").type(kIdSequence, listOf(12)).ok());
    wb.host.sendCommand(CM_CREATE_SERIES);
    EXPECT_EQ(wb.state().codes.wSeriesType, kSeriesCreatedUnfixed);
    EXPECT_EQ(wb.state().records.lpSeriesHeader->wImpulseQuantity, 12);
    EXPECT_EQ(wb.state().records.lpChainsHeader->wSeriesType, kSeriesCreatedUnfixed);
    EXPECT_TRUE(wb.host.isMenuItemChecked(CM_SERIES_UNFIXED_WHOLE));
    EXPECT_FALSE(wb.host.isMenuItemChecked(CM_SERIES_FIXED_WHOLE));
}

// Size 32767 with Tmin 20 and Tmax 181 gives a range of 32767 / 181 = 181 to 32767 / 20 = 1638.
// The midpoint is (181 + 1638) / 2 = 909.
TEST(CreateSeries, TheLongestListIsShownWholeAndReadBackWhole) {
    WholePulses wb;
    wb.host.dialogScripts.push_back(DialogScript()
                                        .type(kIdSeriesSize, "32767")
                                        .type(kIdTmin, "20")
                                        .type(kIdTmax, "181")
                                        .type(kIdEtalonNumber, "20")
                                        .ok());
    wb.host.dialogScripts.push_back(DialogScript().type(kIdNoiseLevel, "0").ok());
    wb.host.sendCommand(CM_CREATE_SERIES);
    EXPECT_EQ(wb.state().settings.chosen.wMinPulses, 181);
    EXPECT_EQ(wb.state().settings.chosen.wMaxPulses, 1638);
    const std::string& shown = wb.dialog(1).opened.at(kIdSequence).text;
    // Entries are joined by commas with none after the last. Thirty "1," take 60 characters and
    // 879 "20," take 2637, giving 2697. Dropping the final comma leaves 2696.
    EXPECT_EQ(shown.size(), 2696u);
    EXPECT_EQ(wb.dialog(1).opened.at(kIdPulsesNumber).text, "909");
    // A list this long must be read back without any refusal.
    EXPECT_TRUE(wb.dialog(1).messageBoxes.empty());
    ASSERT_TRUE(wb.state().records.lpSeriesHeader);
    EXPECT_EQ(wb.state().records.lpSeriesHeader->wImpulseQuantity, 909);
    // The first 30 entries came from the etalon sequence (1), the new ones are 20.
    EXPECT_EQ(wb.state().lists.lpEtalonSequence[29], 1);
    // Entries from index 30 onward, past the old capacity of 30, take the default etalon 20 typed
    // in dialog 105.
    EXPECT_EQ(wb.state().lists.lpEtalonSequence[30], 20);
    EXPECT_EQ(wb.state().lists.lpEtalonSequence[908], 20);
}

// ---- " New pulses... " and dialog 107 ------------------------------------

TEST(NewPulses, CountAndListRules) {
    const struct {
        const char* count;
        const char* list;
        std::vector<std::uint16_t> stored;
    } cases[] = {
        {"5", "3,1,4,9,20", {3, 1, 4, 9, 20}},
        {"4", "5 , 6,  7 8", {5, 6, 7, 8}},
        {"2", "7,8,9", {7, 8}},
        {"20", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                                      11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " / " + c.list);
        Opened wb;
        EtalonLists& lists = wb.state().lists;
        // A starting count of 3 shows that the stored count comes from the dialog.
        lists.wRequiredCount = 3;
        wb.host.dialogScripts.push_back(
            DialogScript().type(kIdRequiredCount, c.count).type(kIdRequiredList, c.list).ok());
        wb.host.sendCommand(CM_NEW_PULSES);
        const std::vector<std::uint16_t> stored(lists.lpRequiredList.begin(),
                                                lists.lpRequiredList.begin() + lists.wRequiredCount);
        EXPECT_EQ(stored, c.stored);
        for (int e = 1; e <= 20; ++e) {
            const bool listed = std::find(stored.begin(), stored.end(), e) != stored.end();
            EXPECT_EQ(lists.wEtalonSelected[e - 1], listed ? 1 : 0) << e;
        }
        // Subset selection shows the candidates of the new list.
        const auto repainted = wb.invalidations();
        ASSERT_EQ(repainted.size(), 1u);
        EXPECT_EQ(repainted[0].rect, viewArea(wb.state().layout));
        EXPECT_TRUE(repainted[0].erase);
        EXPECT_EQ(wb.commandsAndDialogs(), (std::vector<int>{CM_NEW_PULSES, -107}));
    }
}

// A count or list that is no count or list of etalons is named with its
// range; the dialog stays open and a Cancel then leaves everything as it was.
TEST(NewPulses, RefusesAnUnsoundCountOrList) {
    const struct {
        const char* count;
        const char* list;
        const char* message;
    } cases[] = {
        {"abc", "25, 99, 3", "Number of Required Etalons must be from 1 to 20 (typed: abc)."},
        {"", "1,2", "Number of Required Etalons must be from 1 to 20 (nothing typed)."},
        {"0", "2,4", "Number of Required Etalons must be from 1 to 20 (typed: 0)."},
        {"-2", "2,4,6", "Number of Required Etalons must be from 1 to 20 (typed: -2)."},
        {"21", "7,8,9", "Number of Required Etalons must be from 1 to 20 (typed: 21)."},
        {"65537", "7,8,9", "Number of Required Etalons must be from 1 to 20 (typed: 65537)."},
        {"3", "25, 99, 3", "List of Required Etalons, entry 1 must be from 1 to 20 (typed: 25)."},
        {"2", "-5,2", "List of Required Etalons, entry 1 must be from 1 to 20 (typed: -5)."},
        {"3", "4,,6", "List of Required Etalons, entry 2 must be from 1 to 20 (typed: 0)."},
        {"5", "3,1,4", "List of Required Etalons has 3 entries, fewer than the Number of Required Etalons (5)."},
        {"1", "", "List of Required Etalons has 0 entries, fewer than the Number of Required Etalons (1)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " / " + c.list);
        Opened wb;
        // The whole lists object is copied, so the comparison below catches any change a refusal
        // makes.
        const EtalonLists before = wb.state().lists;
        wb.host.dialogScripts.push_back(
            DialogScript().type(kIdRequiredCount, c.count).type(kIdRequiredList, c.list).ok().cancel());
        wb.host.sendCommand(CM_NEW_PULSES);
        const platform::DialogRecord& d = wb.dialog(0);
        ASSERT_EQ(d.messageBoxes.size(), 1u);
        EXPECT_EQ(d.messageBoxes[0].text, c.message);
        EXPECT_EQ(d.messageBoxes[0].caption, "List of Required Etalons");
        EXPECT_EQ(d.closed.at(kIdRequiredCount).text, c.count); // the user's text kept
        EXPECT_EQ(wb.state().lists, before);
        EXPECT_TRUE(wb.invalidations().empty());
    }
}

// On a fresh window, the dialog opens with all 20 etalons required, listed in order. Cancelling
// leaves the count at 20, stores nothing, and repaints nothing.
TEST(NewPulses, ShowsTheListAndCancelChangesNothing) {
    Opened wb;
    wb.host.dialogScripts.push_back(DialogScript().type(kIdRequiredCount, "2").type(kIdRequiredList, "5,6").cancel());
    wb.host.sendCommand(CM_NEW_PULSES);
    const auto& opened = wb.dialog(0).opened;
    EXPECT_EQ(opened.at(kIdRequiredCount).text, "20");
    EXPECT_EQ(opened.at(kIdListCaption).text, "List of Required Etalons (from 1 to 20)");
    EXPECT_EQ(opened.at(kIdRequiredList).text, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20");
    EXPECT_EQ(wb.state().lists.wRequiredCount, 20);
    EXPECT_EQ(wb.state().lists.lpRequiredList[0], 1);
    EXPECT_TRUE(wb.invalidations().empty()); // the list shown stays the list
}

} // namespace
} // namespace halvern
