/*
 * Exercises the simulation commands end to end through a scripted host. Tests queue DialogScripts
 * that the host plays in order against the dialogs a command opens, send the command, and then
 * inspect the recorded dialogs, message boxes and invalidations along with the shared
 * WorkbenchState. The parameters command walks dialog 105 and then 110. A statistical simulation
 * also opens a results dialog, 113 or 114, and its outcome is compared with the same run made by
 * calling the driver functions directly from copied states. The show command is tested on a
 * workbench that holds a prepared completed record, checking what its dialog shows, keeps, refuses
 * and repaints.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "resources/dialog_ids.h"
#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/commands/simulation_commands.h"
#include "shell/window/window_layout.h"
#include "simulation/simulation_driver.h"
#include "tests/shell/views_fixture.h"
#include "tests/shell/workbench_fixture.h"
#include "tests/support/comma_locale.h"
#include "tests/support/recording_window.h"

namespace halvern {
namespace {

using namespace dialog_ids::create_params;
using namespace dialog_ids::location_params;
using namespace dialog_ids::show_stat;
using platform::BstChecked;
using platform::DialogScript;
using platform::HostEvent;

using Opened = testing::OpenedWorkbench;

// A tiny run: length 200 (counts 1 to 5), counts 2 and 3, levels 0 and 10, two repeats.
DialogScript tiny105() { return std::move(DialogScript().type(kIdSeriesSize, "200").ok()); }
// Fields left untyped keep the values dialog 110 opens with, so the start-up increment of 1 makes
// counts 2 and 3 two pulse counts, and the starting level stays 0.
DialogScript tiny110() {
    return std::move(DialogScript()
                         .type(kIdFrom, "2")
                         .type(kIdTo, "3")
                         .type(kIdNoiseSteps, "2")
                         .type(kIdNoiseIncrement, "10")
                         .type(kIdRepeats, "2")
                         .ok());
}

// Fixes the series type to whole pulses and then clears the recorded events, so later checks on
// dialogs and messages see only what the test itself causes.
struct WholePulses : Opened {
    WholePulses() {
        host.sendCommand(CM_SERIES_FIXED_WHOLE);
        host.clearEvents();
    }
    // Queues the three scripts in the order the command opens its dialogs: 105, then 110, then the
    // results dialog. The caller's script answers the results dialog and defaults to a plain OK.
    void runTiny(DialogScript show = DialogScript().ok()) {
        host.dialogScripts.push_back(tiny105());
        host.dialogScripts.push_back(tiny110());
        host.dialogScripts.push_back(std::move(show));
        host.sendCommand(CM_STATISTICAL_SIMULATION);
    }
};

// ---- dialog 110 and 214 -----------------------------------------------

TEST(SimulationParams, Dialog110ShowsTheCallersRangeAndCancelEndsTheCommand) {
    // An untouched OK in 105 reaches 110. There, 7 is typed into From and then cancelled, so the
    // typed value must not reach any setting.
    Opened wb;
    wb.host.dialogScripts.push_back(DialogScript().ok());
    wb.host.dialogScripts.push_back(DialogScript().type(kIdFrom, "7").cancel());
    wb.host.sendCommand(CM_SIMULATION_PARAMS);
    // The record for dialog 110 is the second one, which is why dialog(1) is read below.
    ASSERT_EQ(wb.dialogIds(), (std::vector<int>{105, 110}));
    const auto& opened = wb.dialog(1).opened;
    const std::vector<std::pair<int, const char*>> shown = {{kIdFrom, "6"},        {kIdTo, "30"},
                                                            {kIdIncrement, "1"},   {kIdNoiseInitial, "0"},
                                                            {kIdNoiseSteps, "29"}, {kIdNoiseIncrement, "5"},
                                                            {kIdRepeats, "100"}};
    // The failure message streams the control id, so a mismatch names the field.
    for (const auto& [id, text] : shown) EXPECT_EQ(opened.at(id).text, text) << id;
    // A Cancel in 110 leaves the dialog result at 0 and keeps the chosen pulses and repeats at
    // their start-up 6 and 100.
    EXPECT_EQ(wb.state().flags.dwDialogResult, 0u);
    EXPECT_EQ(wb.state().settings.chosen.wMinPulses, 6);
    EXPECT_EQ(wb.state().simulation.wRepeats, 100);
}

// Every field opens with a value its own check accepts: the setting in force
// brought into the field's range, so an untouched OK goes through.
TEST(SimulationParams, Dialog110OpensWithValuesItsChecksAccept) {
    // Each case types a series length into 105, adjusts the simulation parameters before the
    // command runs, and lists the texts dialog 110 must open with.
    const struct {
        const char* name;
        const char* length;
        void (*set)(SimulationParams&);
        std::vector<std::pair<int, const char*>> shown;
    } cases[] = {
        {"a length with no pulse at the smallest count",
         "100",
         [](SimulationParams&) {},
         {{kIdFrom, "1"}, {kIdTo, "3"}}},
        {"the start-up settings", "1200", [](SimulationParams&) {}, {{kIdFrom, "6"}, {kIdTo, "30"}}},
        {"no level and no repeat",
         "1200",
         [](SimulationParams& p) {
             // Zero steps and zero repeats open as 1, the smallest value the checks accept,
             // because a typed 0 is refused for both fields.
             p.wNoiseSteps = 0;
             p.wRepeats = 0;
         },
         {{kIdNoiseSteps, "1"}, {kIdRepeats, "1"}}},
        {"levels beyond the largest exact one",
         "1200",
         [](SimulationParams& p) {
             // The last level is the initial level plus (steps - 1) times the increment. With 29
             // steps, an initial level of 20000 is first cut to 10922, which leaves room only for
             // an increment of 0. With an initial level of 0, an increment of 400 becomes 390,
             // because 28 * 390 = 10920 fits but 28 * 391 = 10948 does not.
             p.wNoiseInitial = 20000;
             p.wNoiseIncrement = 400;
         },
         {{kIdNoiseInitial, "10922"}, {kIdNoiseIncrement, "0"}}},
        {"a last level beyond the largest exact one",
         "1200",
         [](SimulationParams& p) { p.wNoiseIncrement = 400; },
         {{kIdNoiseInitial, "0"}, {kIdNoiseSteps, "29"}, {kIdNoiseIncrement, "390"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Opened wb;
        // The adjustment is applied to the state before the command, so dialog 110 opens from
        // those values.
        c.set(wb.state().simulation);
        wb.host.dialogScripts.push_back(DialogScript().type(kIdSeriesSize, c.length).ok());
        wb.host.dialogScripts.push_back(DialogScript().ok());
        wb.host.sendCommand(CM_SIMULATION_PARAMS);
        ASSERT_EQ(wb.dialogIds(), (std::vector<int>{105, 110}));
        for (const auto& [id, text] : c.shown) EXPECT_EQ(wb.dialog(1).opened.at(id).text, text) << id;
        // The streamed text is evaluated only on failure. It shows the refusal that an untouched
        // OK should never raise.
        EXPECT_TRUE(wb.dialog(1).messageBoxes.empty()) << wb.dialog(1).messageBoxes[0].text;
        // A result of 1 means both dialogs closed with an accepted OK.
        EXPECT_EQ(wb.state().flags.dwDialogResult, 1u);
    }
}

TEST(SimulationParams, PutsTheValuesInForceAndCountsThePulseValues) {
    Opened wb;
    WorkbenchState& st = wb.state();
    // The etalon sequence is pre-filled with 9 so that the first-time fill with the typed etalon
    // number can be told apart.
    st.lists.lpEtalonSequence.assign(st.lists.lpEtalonSequence.size(), 9);
    wb.host.dialogScripts.push_back(
        DialogScript().type(kIdEtalonNumber, "4").type(kIdSavedEnergyCreate, "70").type(kIdSavedEnergyProc, "60").ok());
    wb.host.dialogScripts.push_back(DialogScript()
                                        .type(kIdIncrement, "5")
                                        .type(kIdNoiseInitial, "3")
                                        .type(kIdNoiseSteps, "4")
                                        .type(kIdNoiseIncrement, "2")
                                        .type(kIdRepeats, "7")
                                        .ok());
    wb.host.sendCommand(CM_SIMULATION_PARAMS);
    EXPECT_EQ(st.flags.dwDialogResult, 1u);
    const Settings& s = st.settings;
    // From and To were not typed, so the start-up 6 and 30 are put in force.
    EXPECT_EQ(s.inForce.wMinPulses, 6);
    EXPECT_EQ(s.inForce.wMaxPulses, 30);
    EXPECT_EQ(s.inForce.wSavedEnergyCreate, 70);
    EXPECT_EQ(s.inForce.wSavedEnergyProc, 60);
    EXPECT_EQ(st.lists.dwDefaultEtalon, 4u);
    EXPECT_EQ(st.lists.dwCurrentEtalon, 1u);
    // The pulse counts run from 6 to 30 in steps of 5, giving (30 - 6) / 5 + 1 = 5 counts.
    EXPECT_EQ(st.simulation.wPulseCounts, 5); // 6, 11, 16, 21, 26
    EXPECT_EQ(st.simulation.wNoiseInitial, 3);
    EXPECT_EQ(st.simulation.wNoiseSteps, 4);
    EXPECT_EQ(st.simulation.wNoiseIncrement, 2);
    EXPECT_EQ(st.simulation.wRepeats, 7);
    // The first-time fill with the etalon number of 105, before 110 opened.
    EXPECT_EQ(std::vector<std::uint16_t>(st.lists.lpEtalonSequence.begin(), st.lists.lpEtalonSequence.begin() + 30),
              std::vector<std::uint16_t>(30, 4));
    // The first-simulation flag is cleared once the fill has happened, and that clearing is what
    // stops the second pass from refilling.
    EXPECT_EQ(st.simulation.dwFirstSimulation, 0u);

    // Once per program run only, and kept after a Cancel in 110.
    wb.host.dialogScripts.push_back(DialogScript().type(kIdEtalonNumber, "8").ok());
    // A typed increment of 0 is stored as 1, which gives (30 - 6) / 1 + 1 = 25 pulse counts.
    wb.host.dialogScripts.push_back(DialogScript().type(kIdIncrement, "0").ok());
    wb.host.sendCommand(CM_SIMULATION_PARAMS);
    // The etalon number 8 typed on the second pass does not refill the sequence, which still
    // starts with 4.
    EXPECT_EQ(st.lists.lpEtalonSequence[0], 4);
    EXPECT_EQ(st.simulation.wPulsesIncrement, 1);
    EXPECT_EQ(st.simulation.wPulseCounts, 25);
}

// An OK in 105 followed by a Cancel in 110 still leaves the first fill in place, while the series
// length in force stays at the start-up 1200.
TEST(SimulationParams, TheFirstFillStaysAfterACancelIn110) {
    Opened wb;
    WorkbenchState& st = wb.state();
    wb.host.dialogScripts.push_back(DialogScript().type(kIdEtalonNumber, "3").ok());
    wb.host.dialogScripts.push_back(DialogScript().cancel());
    wb.host.sendCommand(CM_SIMULATION_PARAMS);
    EXPECT_EQ(st.lists.lpEtalonSequence[29], 3);
    EXPECT_EQ(st.settings.inForce.dwSeriesSize, 1200u);
}

// Each case types one value into dialog 110 and presses OK. The refusal must name the field's
// label, and nothing may be applied.
TEST(SimulationParams, Dialog110RefusesWhatTheRunCannotUse) {
    const struct {
        int id;
        const char* typed;
        const char* named;
    } cases[] = {
        {kIdFrom, "0", "from"},
        {kIdFrom, "5", "from"},
        {kIdFrom, "31", "from"},
        {kIdTo, "5", "to"},
        {kIdTo, "31", "to"},
        {kIdNoiseSteps, "0", "Steps"},
        {kIdRepeats, "0", "Repeats"},
        {kIdIncrement, "65536", "incr."},
        {kIdNoiseIncrement, "1200", "Increment per Step"},
        {kIdNoiseInitial, "32768", "Initial Level"},
        {kIdNoiseInitial, "10923", "Initial Level"},
        {kIdNoiseInitial, "-5", "Initial Level"},
        {kIdNoiseIncrement, "391", "Increment per Step"},
        {kIdIncrement, "", "incr."},
        {kIdNoiseInitial, "abc", "Initial Level"},
        {kIdNoiseIncrement, " ", "Increment per Step"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.typed);
        Opened wb;
        wb.host.dialogScripts.push_back(DialogScript().ok());
        // The refused OK keeps the dialog open, so the Cancel that follows is what ends the
        // command.
        wb.host.dialogScripts.push_back(DialogScript().type(c.id, c.typed).ok().cancel());
        wb.host.sendCommand(CM_SIMULATION_PARAMS);
        const platform::DialogRecord& d = wb.dialog(1);
        ASSERT_EQ(d.messageBoxes.size(), 1u);
        EXPECT_NE(d.messageBoxes[0].text.find(c.named), std::string::npos) << d.messageBoxes[0].text;
        // The refusal and the Cancel together leave the result at 0 and the start-up repeats and
        // pulses in force.
        EXPECT_EQ(wb.state().flags.dwDialogResult, 0u);
        EXPECT_EQ(wb.state().simulation.wRepeats, 100);
        EXPECT_EQ(wb.state().settings.chosen.wMinPulses, 6);
    }
    // The first and the last level may reach the largest exact noise level:
    // 0 + 28 * 390 = 10920, and 10922 alone.
    for (const auto& [id, typed] : {std::pair{kIdNoiseIncrement, "390"}, std::pair{kIdNoiseInitial, "10922"}}) {
        Opened wb;
        wb.host.dialogScripts.push_back(DialogScript().ok());
        // The step count typed with each value keeps the last level within the largest exact level
        // for the field under test.
        wb.host.dialogScripts.push_back(
            DialogScript().type(id, typed).type(kIdNoiseSteps, id == 1019 ? "1" : "29").ok());
        wb.host.sendCommand(CM_SIMULATION_PARAMS);
        EXPECT_EQ(wb.state().flags.dwDialogResult, 1u) << typed;
        // The stored value of the field that was typed must equal the typed number.
        EXPECT_EQ(id == 1020 ? wb.state().simulation.wNoiseIncrement : wb.state().simulation.wNoiseInitial,
                  std::stoi(typed));
    }
}

// Two untouched OKs put the start-up values in force. The summary then lists the series parameters
// followed by the counts, levels and repeats, in the exact text the command builds.
TEST(SimulationParams, TheSummaryOfTheStartUpRun) {
    Opened wb;
    wb.host.dialogScripts.push_back(DialogScript().ok());
    wb.host.dialogScripts.push_back(DialogScript().ok());
    wb.host.sendCommand(CM_SIMULATION_PARAMS);
    EXPECT_EQ(simulationSummary(wb.state()),
              "Create series parameters:\nдлина серии: 1200\nwTmin: 40\nwTmax: 181\nдлина эталона: 20\n"
              "MinPulses: 6 -> 6\nMaxPulses: 30 -> 30\n\npulses: 25, from 6 to 30 incr 1 \n"
              "noise level: from 0 to 29 incr 5\nnumber of repeats: 100\n");
}

// ---- " Statistical Simulation" ------------------------------------------

TEST(StatisticalSimulation, PutsTheChosenLevelsInForceEvenWhenCancelled) {
    // Either dialog may end the command with Cancel, and in both cases the chosen levels must
    // already be in force.
    for (int cancelledIn : {105, 110}) {
        SCOPED_TRACE(cancelledIn);
        WholePulses wb;
        Settings& s = wb.state().settings;
        // These chosen values differ from the start-up ones, so both their display in 105 and
        // their transfer to the values in force are visible.
        s.chosen.wLostLevel = 25;
        s.chosen.wSavedEnergyCreate = 75;
        s.chosen.wSavedEnergyProc = 70;
        if (cancelledIn == 105) {
            wb.host.dialogScripts.push_back(DialogScript().cancel());
        } else {
            wb.host.dialogScripts.push_back(DialogScript().ok());
            wb.host.dialogScripts.push_back(DialogScript().cancel());
        }
        wb.host.sendCommand(CM_STATISTICAL_SIMULATION);
        EXPECT_EQ(wb.dialog(0).opened.at(kIdSavedEnergyCreate).text, "75");
        EXPECT_EQ(wb.dialog(0).opened.at(kIdSavedEnergyProc).text, "70");
        // The levels are put in force before any dialog result is known, so a Cancel in 105 or in
        // 110 still keeps them.
        EXPECT_EQ(s.inForce.wLostLevel, 25);
        EXPECT_EQ(s.inForce.wSavedEnergyCreate, 75);
        EXPECT_EQ(s.inForce.wSavedEnergyProc, 70);
        EXPECT_TRUE(wb.host.messageBoxes().empty());
        // A cancelled command makes no run, so no error record exists.
        EXPECT_FALSE(wb.state().records.lpRestErrorHeader);
    }
}

// Two fixtures start from identical states. One runs the command, and the other replays the same
// run by calling the driver functions directly.
TEST(StatisticalSimulation, ACompletedRunEqualsTheDriverCalledDirectly) {
    WholePulses wb;
    WholePulses direct;
    wb.runTiny();

    // The same run straight through the driver from the same states.
    WorkbenchState& d = direct.state();
    Settings& s = d.settings;
    // These are the values the tiny dialogs put in force: length 200, counts 2 to 3, and the
    // detection mode the command derives for whole pulses.
    s.inForce.dwSeriesSize = 200;
    s.inForce.wMinPulses = 2;
    s.inForce.wMaxPulses = 3;
    d.codes.wProcessingMode = kTaskDetection;
    // The series header is cut using the start-up summary's etalon length 20, wTmin 40 and wTmax
    // 181, together with the tiny length of 200.
    ASSERT_TRUE(getCutOffSeriesHeader(direct.host, 20, 20, 40, 181, 200, d.records.lpSeriesHeader));
    std::unique_ptr<RestoreErrorHeader> record;
    ASSERT_TRUE(getRestErrHeader(direct.host, 2, 2, 2, record));
    // The error record is sized and initialised from the tiny run's counts, levels and repeats,
    // and the test requires the call to return 1.
    ASSERT_EQ(initRestErrHeader(direct.host, 2, 2, 1, 2, 0, 10, 2, record.get()), 1);
    SimulationTimes times;
    // The seeds come from the direct fixture's own state, so both runs draw the same random
    // sequence.
    const SimulationShared shared{d.seeds, 128, 1, d.flags.dwDebugRepeat, times};
    statCutoffMorvath(direct.host, record.get(), 20, d.records.etalons, d.lists.wRequiredCount, d.lists.lpRequiredList,
                      kSeriesFixedWhole, kTaskDetection, 100, 100, d.records.lpSeriesHeader, shared);

    const WorkbenchState& st = wb.state();
    ASSERT_TRUE(st.records.lpRestErrorHeader);
    const RestoreErrorHeader& got = *st.records.lpRestErrorHeader;
    EXPECT_EQ(got.ifComplete, 1);
    EXPECT_EQ(got.wProcessingMode, kTaskDetection);
    // Every error table must match, which shows the command hands the driver exactly these
    // arguments.
    for (std::size_t t = 0; t < kErrorTables; ++t) EXPECT_EQ(errorTable(got, t), errorTable(*record, t)) << t;
    testing::expectSameSeries(*st.records.lpSeriesHeader, *d.records.lpSeriesHeader);
    // The seeds after both runs must agree, so the command advances them just as a direct call
    // does.
    EXPECT_EQ(st.seeds.wSeedNoise, d.seeds.wSeedNoise);
    EXPECT_EQ(st.seeds.wSeedPosition, d.seeds.wSeedPosition);
    // A completed run records a non-zero start time and an end time no earlier than the start.
    EXPECT_NE(st.simulation.times.tSimulationStart, 0);
    EXPECT_GE(st.simulation.times.tSimulationEnd, st.simulation.times.tSimulationStart);

    // A detection task opens results dialog 113 after the two parameter dialogs.
    EXPECT_EQ(wb.dialogIds(), (std::vector<int>{105, 110, 113}));
    ASSERT_EQ(wb.host.messageBoxes().size(), 1u);
    EXPECT_EQ(wb.host.messageBoxes()[0].caption, "getPulseEstAsRepeats");
    // After a completed run the window switches to the statistics results view.
    EXPECT_EQ(st.codes.dwViewState, kViewResults);
    EXPECT_EQ(st.codes.wResultsKind, kResultsStatistics);
}

// With the recognition task the results dialog is 114, and the record stores the recognition mode.
TEST(StatisticalSimulation, RecognitionOpensDialog114) {
    WholePulses wb;
    wb.host.sendCommand(CM_TASK_RECOGNITION);
    wb.runTiny();
    EXPECT_EQ(wb.dialogIds(), (std::vector<int>{105, 110, 114}));
    EXPECT_EQ(wb.state().records.lpRestErrorHeader->wProcessingMode, kTaskRecognition);
}

// A first run completes. A second run is then set up that the driver refuses at its start, so the
// last results must survive untouched.
TEST(StatisticalSimulation, ARefusedRunKeepsTheLastResults) {
    WholePulses wb;
    wb.runTiny();
    ASSERT_TRUE(wb.state().records.lpRestErrorHeader);
    const RestoreErrorHeader* last = wb.state().records.lpRestErrorHeader.get();
    const auto lastTable = errorTable(*last, 0);
    const SimulationTimes lastTimes = wb.state().simulation.times;
    // Tuple detection with a tuple etalon outside the alphabet: the driver refuses at its start.
    wb.host.sendCommand(CM_SERIES_FIXED_TUPLES);
    wb.host.sendCommand(CM_TASK_DETECTION);
    // The tuple etalon value 25 lies outside the alphabet, which is what makes the driver refuse.
    wb.state().records.lpSeriesHeader->lpSubset[0] = 25;
    wb.state().records.lpSeriesHeader->wSubsetSize = 1;
    wb.host.clearEvents();
    wb.runTiny();
    // At least the summary box and then the driver's refusal are shown.
    EXPECT_GE(wb.host.messageBoxes().size(), 2u); // the summary, then the refusal
    // The record is neither replaced nor freed, and its completion flag, first table, mode and
    // start time all stay the same.
    ASSERT_EQ(wb.state().records.lpRestErrorHeader.get(), last);
    EXPECT_EQ(last->ifComplete, 1);
    EXPECT_EQ(errorTable(*last, 0), lastTable);
    EXPECT_EQ(last->wProcessingMode, kTaskDetection);
    EXPECT_EQ(wb.state().simulation.times.tSimulationStart, lastTimes.tSimulationStart);
    wb.host.clearEvents();
    // The show command still finds the kept results and switches to the results view.
    wb.host.sendCommand(CM_SHOW_STATISTICAL_SIMULATION);
    EXPECT_EQ(wb.state().codes.dwViewState, kViewResults);
}

// A tuple series without the tuples its task needs is refused by the command
// at once: the driver's message, no dialog, nothing changed.
TEST(StatisticalSimulation, ARunWithoutItsTuplesIsRefusedBeforeAnyDialog) {
    // Each case sets a series type and task, then sets the tuple size and the number of stored
    // tuples, and says whether the command must refuse before any dialog.
    const struct {
        const char* name;
        int seriesType, task;
        std::uint16_t tupleSize, storedTuples;
        bool refused;
    } cases[] = {
        {"tuple detection without a tuple", CM_SERIES_FIXED_TUPLES, CM_TASK_DETECTION, 0, 0, true},
        {"unknown-count tuples without a tuple", CM_SERIES_UNFIXED_TUPLES, CM_TASK_JOINT_DETECTION, 0, 0, true},
        {"tuple recognition without stored tuples", CM_SERIES_FIXED_TUPLES, CM_TASK_RECOGNITION, 2, 0, true},
        {"tuple recognition without a current tuple", CM_SERIES_FIXED_TUPLES, CM_TASK_RECOGNITION, 0, 1, true},
        {"tuple detection with its tuple", CM_SERIES_FIXED_TUPLES, CM_TASK_DETECTION, 2, 0, false},
        {"tuple recognition with both", CM_SERIES_FIXED_TUPLES, CM_TASK_RECOGNITION, 2, 1, false},
        {"single-etalon detection needs none", CM_SERIES_FIXED_WHOLE, CM_TASK_DETECTION, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Opened wb;
        WorkbenchState& st = wb.state();
        wb.host.sendCommand(c.seriesType);
        wb.host.sendCommand(c.task);
        SeriesHeader& series = *st.records.lpSeriesHeader;
        series.wSubsetSize = c.tupleSize;
        series.wSubsetsQuantity = c.storedTuples;
        st.settings.chosen.wLostLevel = 25;
        // Setting the mode to 0 makes it visible whether the command derived a mode before
        // refusing.
        st.codes.wProcessingMode = 0; // shows whether the command derived the mode
        wb.settle();
        // Only dialog 105 is scripted and it is cancelled, so the cases that are not refused stop
        // right after it.
        wb.host.dialogScripts.push_back(DialogScript().cancel());
        wb.host.sendCommand(CM_STATISTICAL_SIMULATION);
        if (!c.refused) {
            EXPECT_EQ(wb.dialogIds(), (std::vector<int>{105}));
            EXPECT_TRUE(wb.host.messageBoxes().empty());
            continue;
        }
        // A refusal shows exactly one box with the driver's text and caption. No dialog opens, the
        // command itself is the only recorded event, and nothing is invalidated.
        ASSERT_EQ(wb.host.messageBoxes().size(), 1u);
        EXPECT_EQ(wb.host.messageBoxes()[0].text, "Error: selected Subset is absence!");
        EXPECT_EQ(wb.host.messageBoxes()[0].caption, " About selectedSubset ");
        EXPECT_TRUE(wb.host.dialogs().empty());
        EXPECT_EQ(wb.commandsAndDialogs(), (std::vector<int>{CM_STATISTICAL_SIMULATION}));
        EXPECT_TRUE(wb.invalidations().empty());
        // The lost level is not put in force here, unlike after a Cancel, because the refusal
        // comes before that step. The mode stays at 0.
        EXPECT_EQ(st.settings.inForce.wLostLevel, 0);
        EXPECT_EQ(st.codes.wProcessingMode, 0);
        EXPECT_FALSE(st.records.lpRestErrorHeader);
        EXPECT_EQ(series.wSubsetSize, c.tupleSize);
    }
}

TEST(StatisticalSimulation, TheModeFollowsTheSeriesTypeInForce) {
    // The start-up mode is tuple detection, and the run derives detection from the whole-pulse
    // series in force.
    WholePulses wb; // start-up mode 36, not recomputed by the series-type command
    ASSERT_EQ(wb.state().codes.wProcessingMode, kModeTupleDetection);
    wb.runTiny();
    EXPECT_EQ(wb.state().codes.wProcessingMode, kTaskDetection);
    ASSERT_TRUE(wb.state().records.lpRestErrorHeader);
    EXPECT_EQ(wb.state().records.lpRestErrorHeader->wProcessingMode, kTaskDetection);
}

// The first run a user makes: the start-up window, the tuple of etalons 1,
// 3 and 5 chosen in subset selection and applied, then the simulation with
// the dialogs' settings (here fewer counts, levels and repeats). It is the
// driver's tuple detection of a fixed-count tuple series of whole pulses,
// processed whole, the tuple placed back to back from the first pulse, with
// every etalon required: the run the window's default benchmark makes.
TEST(StatisticalSimulation, TheFirstTupleRunIsTupleDetectionOfWholePulses) {
    // The window is painted so the subset cells and buttons have their rectangles. Each press is
    // followed by a paint, just as a user's clicks would be.
    testing::PaintedWorkbench wb;
    wb.repaint();
    WorkbenchState& st = wb.state();
    auto pressAt = [&](const platform::Rect& r) {
        const auto c = testing::centreOf(r);
        wb.press(c.x, c.y);
        wb.host.paint();
    };
    // Candidate cells 0, 2 and 4 select etalons 1, 3 and 5, as the cut header checks below.
    for (int candidate : {0, 2, 4}) pressAt(st.subsets.candidateCellRect[candidate]);
    pressAt(st.subsets.ButtonsWhileSelectedSubsetRect[3]); // OK
    ASSERT_EQ(st.records.lpSeriesHeader->wSubsetSize, 3);
    // Every etalon from 1 up to the workbench's count must be in the required list.
    std::vector<std::uint16_t> every(WorkbenchState::wEtalonsNumber);
    std::iota(every.begin(), every.end(), std::uint16_t{1});
    ASSERT_EQ(st.lists.wRequiredCount, every.size());
    EXPECT_TRUE(std::equal(every.begin(), every.end(), st.lists.lpRequiredList.begin()));

    // What the direct run starts from.
    ModelSeeds seeds = st.seeds;
    auto series = std::make_unique<SeriesHeader>(*st.records.lpSeriesHeader);
    std::uint32_t trace = st.flags.dwDebugRepeat;

    wb.host.dialogScripts.push_back(DialogScript().ok());
    // Dialog 110 is given three typed values, and 105 and the results dialog get plain OKs.
    wb.host.dialogScripts.push_back(DialogScript().type(1016, "7").type(1018, "2").type(1021, "2").ok());
    wb.host.dialogScripts.push_back(DialogScript().ok());
    wb.host.sendCommand(CM_STATISTICAL_SIMULATION);
    ASSERT_TRUE(st.records.lpRestErrorHeader);
    const RestoreErrorHeader& got = *st.records.lpRestErrorHeader;
    ASSERT_EQ(got.ifComplete, 1);

    testing::RecordingWindow w;
    // The copied header is cut with the start-up summary's values and the length 1200, and it
    // keeps the applied tuple.
    ASSERT_TRUE(getCutOffSeriesHeader(w, 20, 20, 40, 181, 1200, series));
    EXPECT_EQ(series->wSubsetMode, 4);
    EXPECT_EQ(series->wSubsetPosition, 1);
    EXPECT_EQ(std::vector<std::int16_t>(series->lpSubset.begin(), series->lpSubset.begin() + 3),
              (std::vector<std::int16_t>{1, 3, 5}));
    std::unique_ptr<RestoreErrorHeader> record;
    ASSERT_TRUE(getRestErrHeader(w, 2, 2, 2, record));
    ASSERT_EQ(initRestErrHeader(w, 2, 6, 1, 2, 0, 5, 2, record.get()), 1);
    SimulationTimes times;
    const SimulationShared shared{seeds, 128, 1, trace, times};
    // The driver is called directly in fixed-tuple tuple-detection mode with every etalon
    // required, and the test requires it to return 1.
    ASSERT_EQ(statCutoffMorvath(w, record.get(), 20, st.records.etalons, 20, every, kSeriesFixedTuples,
                                kModeTupleDetection, 100, 100, series, shared),
              1);
    // The direct run raises no message box.
    EXPECT_TRUE(w.boxes.empty());
    EXPECT_EQ(got.wSeriesType, kSeriesFixedTuples);
    EXPECT_EQ(got.wProcessingMode, kModeTupleDetection);
    for (std::size_t t = 0; t < kErrorTables; ++t) EXPECT_EQ(errorTable(got, t), errorTable(*record, t)) << t;
    testing::expectSameSeries(*st.records.lpSeriesHeader, *series);
    EXPECT_EQ(st.seeds.wSeedNoise, seeds.wSeedNoise);
    EXPECT_EQ(st.seeds.wSeedPosition, seeds.wSeedPosition);
}

// ---- " Show Statistical Simulation" -------------------------------------

// A workbench with a completed error record and its copy, made without a run.
struct Simulated : Opened {
    // Makes a minimal record marked complete and takes its statistics copy, then leaves another
    // view in force so the show command's switch is visible.
    Simulated() {
        EXPECT_TRUE(getRestErrHeader(host, 1, 1, 1, state().records.lpRestErrorHeader));
        state().records.lpRestErrorHeader->ifComplete = 1;
        const EtalonLists& l = state().lists;
        EXPECT_TRUE(takeRunCopy(host, CopiedView::Statistics, state().records.lpSeriesHeader.get(), l.lpRequiredList,
                                l.wRequiredCount, WorkbenchState::wAmplitude, state().records.lpStatisticsCopy));
        state().codes.dwViewState = kViewEtalonGrid;
        state().flags.dwButtonsAreaDirty = 0;
        // The noise-level flag is set so that tests can see the show command clear it.
        state().flags.dwNoiseLevelChanged = 1;
        host.clearEvents();
    }
};

// Without a completed simulation the command changes nothing and says why.
TEST(ShowStatisticalSimulation, SaysSoAndChangesNothingWithoutACompletedSimulation) {
    // Having no record, an incomplete record, or a complete record without a copy all count as
    // having no completed simulation.
    enum class Held { Nothing, IncompleteRecord, RecordWithoutCopy };
    for (Held held : {Held::Nothing, Held::IncompleteRecord, Held::RecordWithoutCopy}) {
        Opened wb;
        if (held != Held::Nothing) {
            ASSERT_TRUE(getRestErrHeader(wb.host, 1, 1, 1, wb.state().records.lpRestErrorHeader));
            wb.state().records.lpRestErrorHeader->ifComplete = held == Held::RecordWithoutCopy ? 1 : 0;
        }
        wb.host.sendCommand(CM_SHOW_STATISTICAL_SIMULATION);
        ASSERT_EQ(wb.host.messageBoxes().size(), 1u);
        EXPECT_EQ(wb.host.messageBoxes()[0].caption, " Show Statistical Simulation");
        EXPECT_EQ(wb.host.messageBoxes()[0].text, "No statistical simulation has completed yet: there is none to show. "
                                                  "Start one with \" Statistical Simulation\".");
        EXPECT_TRUE(wb.host.dialogs().empty());
        EXPECT_TRUE(wb.invalidations().empty());
        // The view and the results kind stay at their start-up values.
        EXPECT_EQ(wb.state().codes.dwViewState, kViewSubsetSelection);
        EXPECT_EQ(wb.state().codes.wResultsKind, kResultsProcessing);
    }
}

// Each case sets the task type and scripts the results dialog, then gives the stat view the
// command derives from the resulting settings.
TEST(ShowStatisticalSimulation, DerivesThePictureAndInvalidatesTheStatisticsView) {
    const struct {
        std::uint16_t task;
        DialogScript script;
        std::uint32_t view;
    } cases[] = {
        {1, DialogScript().ok(), 0},
        {1, DialogScript().click(kIdDetection).click(kIdSummary).ok(), 3},
        {2, DialogScript().click(kIdRecognition).click(kIdSummary).ok(), 13},
        {2, DialogScript().click(kIdRecognition).click(kIdBoundsIncl).ok(), 4},
        {2, DialogScript().click(kIdRecognition).click(kIdSummary).cancel(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        Simulated wb;
        WorkbenchState& st = wb.state();
        st.codes.wTaskType = c.task;
        wb.host.dialogScripts.push_back(c.script);
        wb.host.sendCommand(CM_SHOW_STATISTICAL_SIMULATION);
        // Task type 2 opens dialog 114 and any other task type opens 113.
        EXPECT_EQ(wb.dialogIds(), std::vector<int>{c.task == 2 ? 114 : 113});
        EXPECT_EQ(st.codes.dwStatView, c.view);
        EXPECT_EQ(st.codes.dwViewState, kViewResults);
        EXPECT_EQ(st.codes.wResultsKind, kResultsStatistics);
        const platform::Rect graph = viewArea(st.layout);
        platform::Rect buttons = st.layout.buttonsAreaRect;
        // The buttons area is invalidated one unit wider and taller than its stored rectangle.
        ++buttons.right;
        ++buttons.bottom;
        std::vector<std::pair<platform::Rect, bool>> got;
        for (const HostEvent& e : wb.invalidations()) got.emplace_back(e.rect, e.erase);
        // Three areas are invalidated: the graph, the buttons and the noise-level panel. Each is
        // clipped to the client rectangle and each erases.
        const std::vector<std::pair<platform::Rect, bool>> expected = {
            {platform::intersect(graph, wb.host.clientRect()), true},
            {platform::intersect(buttons, wb.host.clientRect()), true},
            {platform::intersect(st.layout.noiseLevelPanelRect, wb.host.clientRect()), true}};
        // The command's own invalidations come first; the window then repaints
        // whatever else the change of view shows differently (its buttons).
        ASSERT_GE(got.size(), expected.size());
        // Only the command's own leading invalidations are compared. Any repaints the window adds
        // later are cut off.
        got.resize(expected.size());
        EXPECT_EQ(got, expected);
        // Showing the results clears the noise-level flag that Simulated set.
        EXPECT_EQ(st.flags.dwNoiseLevelChanged, 0u);
    }
}

// Each case stores display settings and lists the radio and check ids that must open checked in
// the task's dialog.
TEST(ShowStatisticalSimulation, DialogsShowTheSettings) {
    const struct {
        bool recognition;
        std::uint32_t handling, viewCase, fixed, incl;
        std::vector<int> checked;
    } cases[] = {
        {false, 1, 1, 0, 1, {kIdRestoring, kIdComponentwise}},
        {false, 2, 2, 1, 1, {kIdDetection, kIdSummary, kIdFixedBound}},
        {false, 3, 7, 0, 1, {kIdRestoring, kIdComponentwise}},
        {true, 3, 1, 0, 1, {kIdRecognition, kIdComponentwise, kIdBoundsIncl}},
        {true, 2, 2, 1, 0, {kIdDetection, kIdSummary, kIdFixedBound}},
        {true, 9, 1, 0, 0, {kIdRestoring, kIdComponentwise}},
    };
    // The bound 0.25 must read "0.25" even while a decimal comma is in force.
    testing::CommaLocale comma; // the bound is shown the same with a decimal comma in force
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.recognition) + " " + std::to_string(c.handling));
        Simulated wb;
        StatDisplay& d = wb.state().stat;
        d.dwStatHandling = c.handling;
        d.dwStatViewCase = c.viewCase;
        d.dwFixedUpperBound = c.fixed;
        d.dwBoundsIncl = c.incl;
        wb.state().codes.wTaskType = c.recognition ? 2 : 1;
        wb.host.dialogScripts.push_back(DialogScript().ok());
        wb.host.sendCommand(CM_SHOW_STATISTICAL_SIMULATION);
        std::vector<int> checked;
        // Checked controls are gathered in the recorded order of ids, and the expected list is
        // sorted to match.
        for (const auto& [id, control] : wb.dialog(0).opened)
            if (control.checked == BstChecked) checked.push_back(id);
        std::vector<int> expected = c.checked;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(checked, expected);
        // The upper bound shows 0.25, the value in force on the prepared workbench.
        EXPECT_EQ(wb.dialog(0).opened.at(kIdUpperBound).text, "0.25");
        // An untouched OK keeps every setting, a handling no radio shows included.
        EXPECT_EQ(d.dwStatHandling, c.handling);
        EXPECT_EQ(d.dwStatViewCase, c.viewCase);
        EXPECT_EQ(d.dUpperBound, 0.25);
    }
}

// While the bound is fixed, a text without a number or a bound outside
// 0.001 to 1000 is named in either dialog; it stays open and a Cancel then
// leaves every display setting as it was.
TEST(ShowStatisticalSimulation, RefusesAnUnsoundFixedUpperBound) {
    // Each case pairs a typed bound with the text the refusal quotes between the parentheses.
    const struct {
        const char* typed;
        const char* shown; // in "(...)"
    } cases[] = {
        {"abc", "typed: abc"},       {"", "nothing typed"},       {"-1", "typed: -1"},       {"0", "typed: 0"},
        {"0.0009", "typed: 0.0009"}, {"1000.5", "typed: 1000.5"}, {"1e400", "typed: 1e400"},
    };
    for (std::uint16_t task : {1, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(task) + " " + c.typed);
            Simulated wb;
            wb.state().codes.wTaskType = task;
            wb.state().stat.dwFixedUpperBound = 1;
            const StatDisplay before = wb.state().stat;
            wb.host.dialogScripts.push_back(
                DialogScript().click(kIdDetection).type(kIdUpperBound, c.typed).ok().cancel());
            wb.host.sendCommand(CM_SHOW_STATISTICAL_SIMULATION);
            const platform::DialogRecord& d = wb.dialog(0);
            ASSERT_EQ(d.messageBoxes.size(), 1u);
            EXPECT_EQ(d.messageBoxes[0].text, "upper bound must be from 0.001 to 1000 (" + std::string(c.shown) + ").");
            // The caption depends on which dialog is open, 114 for task 2 and 113 otherwise.
            EXPECT_EQ(d.messageBoxes[0].caption,
                      task == 2 ? "Show Statistical Simulation" : " Show Statistical Simulation parameters");
            // The closed record still holds the typed text, which shows the dialog stayed open
            // after the refusal.
            EXPECT_EQ(d.closed.at(kIdUpperBound).text, c.typed);
            // The Cancel leaves every display setting equal to what it was before the command.
            EXPECT_EQ(wb.state().stat, before);
        }
    }
}

// Unchecking the fixed box makes the edit ignored, even a text with no number. Checking it reads
// the edit. The edges 0.001 and " 1e3" are accepted, the latter as 1000.
TEST(ShowStatisticalSimulation, TheUpperBoundAndCancel) {
    const struct {
        const char* name;
        DialogScript script;
        std::uint32_t fixedBefore;
        std::uint32_t fixed;
        double bound;
    } cases[] = {
        {"unchecked keeps the bound", DialogScript().type(kIdUpperBound, "0.9").click(kIdFixedBound).ok(), 1, 0, 0.25},
        {"checked reads the edit", DialogScript().click(kIdFixedBound).type(kIdUpperBound, "0.5").ok(), 0, 1, 0.5},
        {"unchecked ignores a text without a number",
         DialogScript().type(kIdUpperBound, "abc").click(kIdFixedBound).ok(), 1, 0, 0.25},
        {"the smallest bound", DialogScript().type(kIdUpperBound, "0.001").ok(), 1, 1, 0.001},
        {"the largest bound", DialogScript().type(kIdUpperBound, " 1e3").ok(), 1, 1, 1000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Simulated wb;
        wb.state().stat.dwFixedUpperBound = c.fixedBefore;
        wb.host.dialogScripts.push_back(c.script);
        wb.host.sendCommand(CM_SHOW_STATISTICAL_SIMULATION);
        EXPECT_EQ(wb.state().stat.dwFixedUpperBound, c.fixed);
        EXPECT_EQ(wb.state().stat.dUpperBound, c.bound);
    }
    // Every control in 114 is changed and the dialog is then cancelled, so all display settings
    // must stay at the prepared handling 1, view case 1, unfixed bound, inclusion on and bound
    // 0.25.
    Simulated wb;
    wb.state().codes.wTaskType = 2;
    wb.host.dialogScripts.push_back(DialogScript()
                                        .click(kIdDetection)
                                        .click(kIdSummary)
                                        .click(kIdFixedBound)
                                        .click(kIdBoundsIncl)
                                        .type(kIdUpperBound, "3")
                                        .click(kIdRecognition)
                                        .cancel());
    wb.host.sendCommand(CM_SHOW_STATISTICAL_SIMULATION);
    const StatDisplay& d = wb.state().stat;
    EXPECT_EQ(d.dwStatHandling, 1u);
    EXPECT_EQ(d.dwStatViewCase, 1u);
    EXPECT_EQ(d.dwFixedUpperBound, 0u);
    EXPECT_EQ(d.dwBoundsIncl, 1u);
    EXPECT_EQ(d.dUpperBound, 0.25);
}

} // namespace
} // namespace halvern
