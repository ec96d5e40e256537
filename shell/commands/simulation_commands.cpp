#include "shell/commands/simulation_commands.h"

#include <algorithm>
#include <memory>

#include "platform/api/allocation.h"
#include "processing/workspace.h"
#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/commands/memory_texts.h"
#include "shell/commands/repaint_commands.h"
#include "shell/dialogs/simulation_dialogs.h"
#include "shell/pipeline/pulse_capacity.h"
#include "shell/window/shown_pictures.h"
#include "shell/window/window_layout.h"
#include "simulation/simulation_checks.h"
#include "simulation/simulation_driver.h"
#include "state/codes.h"
#include "state/run_copy.h"

namespace halvern {
namespace {

void putSimulationValuesInForce(Settings& s) {
    copyFields(s.chosen, s.typed, kFieldLength);
    copyFields(s.inForce, s.typed, kFieldLength | kFieldDistances | kFieldSavedEnergy);
    putInForce(s, kFieldPulseBounds);
}

std::string line(const std::string& text) { return text + "\n"; }
std::string number(unsigned value) { return std::to_string(value); }

// The error record of one run, made aside, and when the run completes the
// copy of what its view reads of the other records and the time stamps; a
// run that does not complete, or whose copy cannot be had, leaves the last
// completed results as they were.
bool runSimulation(platform::Window& window, WorkbenchState& state) {
    const SeriesChoice& s = state.settings.inForce;
    const SimulationParams& p = state.simulation;
    Records& r = state.records;
    std::unique_ptr<RestoreErrorHeader> record;
    if (!getRestErrHeader(window, p.wPulseCounts, p.wNoiseSteps, p.wRepeats, record)) {
        window.messageBox("Нет RestoreErrorHeader!", " About RestoreErrorHeader ", platform::MbOk);
        return false;
    }
    if (initRestErrHeader(window, p.wPulseCounts, s.wMinPulses, p.wPulsesIncrement, p.wNoiseSteps, p.wNoiseInitial,
                          p.wNoiseIncrement, p.wRepeats, record.get()) == 0) {
        window.messageBox("Ошибка initRestErrHeader!", " About RestoreErrorHeader ", platform::MbOk);
        return false;
    }
    SimulationTimes times = state.simulation.times;
    const SimulationShared shared{state.seeds, static_cast<std::int16_t>(WorkbenchState::wAmplitude),
                                  state.subsetSettings.wSubsetProceeding, state.flags.dwDebugRepeat, times};
    const EtalonLists& lists = state.lists;
    statCutoffMorvath(window, record.get(), WorkbenchState::wEtalonsNumber, r.etalons, lists.wRequiredCount,
                      lists.lpRequiredList, state.codes.wSeriesType, state.codes.wProcessingMode, s.wSavedEnergyCreate,
                      s.wSavedEnergyProc, r.lpSeriesHeader, shared);
    threadWorkspace().release(); // what a serial run's repeats kept on this thread
    if (record->ifComplete == 0) return false;
    std::unique_ptr<RunCopy> copy;
    if (!takeRunCopy(window, CopiedView::Statistics, r.lpSeriesHeader.get(), lists.lpRequiredList, lists.wRequiredCount,
                     static_cast<std::int16_t>(WorkbenchState::wAmplitude), copy))
        return false;
    r.lpRestErrorHeader = std::move(record);
    r.lpStatisticsCopy = std::move(copy);
    state.simulation.times = times;
    return true;
}

// The picture the display settings now choose, over the whole view area,
// with the buttons area and the panels whose setting changed.
void showStatisticsPicture(platform::Window& window, WorkbenchState& state) {
    const StatDisplay& d = state.stat;
    state.codes.dwStatView = statViewFor(d.dwStatHandling, d.dwStatViewCase, d.dwBoundsIncl);
    window.invalidateRect(viewArea(state.layout), true);
    window.invalidateRect(grownBy1(state.layout.buttonsAreaRect), true);
    state.flags.dwButtonsAreaDirty = 0;
    redrawChangedPanels(window, state);
}

} // namespace

void simulationParams(platform::Window& window, WorkbenchState& state) {
    window.sendCommand(CM_CREATE_PARAMS);
    if (state.flags.dwDialogResult == 0) return;
    Settings& s = state.settings;
    EtalonLists& lists = state.lists;
    const PulseCountBounds bounds = boundsOfLength(s.typed.dwSeriesSize, s.typed, WorkbenchState::wEtalonLength, false);
    setPulseBounds(s.chosen, bounds);
    if (state.simulation.dwFirstSimulation != 0) {
        const std::size_t n = std::min<std::size_t>(s.inForce.wMaxPulses, lists.lpEtalonSequence.size());
        std::fill_n(lists.lpEtalonSequence.begin(), n, static_cast<std::uint16_t>(lists.dwDefaultEtalon));
        state.simulation.dwFirstSimulation = 0;
    }
    state.flags.dwDialogResult = 0;
    locationParamsDlgProc location(state, bounds);
    window.dialogBox(kLocationParamsDialogId, location);
    if (state.flags.dwDialogResult == 0) return;
    // Room for the new largest count before anything is put in force.
    if (!reservePulseCapacity(window, state, s.chosen.wMaxPulses)) {
        state.flags.dwDialogResult = 0;
        return;
    }
    putSimulationValuesInForce(s);
    SimulationParams& p = state.simulation;
    if (p.wPulsesIncrement == 0) p.wPulsesIncrement = 1;
    p.wPulseCounts =
        static_cast<std::uint16_t>((static_cast<int>(s.inForce.wMaxPulses) - static_cast<int>(s.inForce.wMinPulses)) /
                                       static_cast<int>(p.wPulsesIncrement) +
                                   1);
}

std::string simulationSummary(const WorkbenchState& state) {
    const SeriesChoice& s = state.settings.inForce;
    const SeriesChoice& chosen = state.settings.chosen;
    const SimulationParams& p = state.simulation;
    return line("Create series parameters:") + line("длина серии: " + number(s.dwSeriesSize)) +
           line("wTmin: " + number(s.wTmin)) + line("wTmax: " + number(s.wTmax)) +
           line("длина эталона: " + number(WorkbenchState::wEtalonLength)) +
           line("MinPulses: " + number(chosen.wMinPulses) + " -> " + number(s.wMinPulses)) +
           line("MaxPulses: " + number(chosen.wMaxPulses) + " -> " + number(s.wMaxPulses)) + line("") +
           line("pulses: " + number(p.wPulseCounts) + ", from " + number(s.wMinPulses) + " to " + number(s.wMaxPulses) +
                " incr " + number(p.wPulsesIncrement) + " ") +
           line("noise level: from " + number(p.wNoiseInitial) + " to " + number(p.wNoiseSteps) + " incr " +
                number(p.wNoiseIncrement)) +
           line("number of repeats: " + number(p.wRepeats));
}

void statisticalSimulation(platform::Window& window, WorkbenchState& state) {
    // The simulation runs the task on the series type in force, as a
    // processing run does: derive the mode from them first.
    Codes& c = state.codes;
    const std::uint16_t mode = processingModeFor(c.wTaskType, c.wSeriesType);
    // A run the driver would refuse for want of a tuple is refused before
    // any dialog asks for its parameters, with nothing changed.
    if (!hasSimulationTuples(state.records.lpSeriesHeader.get(), c.wSeriesType, mode)) {
        reportMissingTuples(window);
        return;
    }
    c.wProcessingMode = mode;
    putInForce(state.settings, kFieldLostLevel | kFieldSavedEnergy);
    window.sendCommand(CM_SIMULATION_PARAMS);
    if (state.flags.dwDialogResult == 0) return;
    window.messageBox(simulationSummary(state), "getPulseEstAsRepeats", platform::MbOk);
    const SeriesChoice& s = state.settings.inForce;
    if (!getCutOffSeriesHeader(window, WorkbenchState::wEtalonsNumber, WorkbenchState::wEtalonLength, s.wTmin, s.wTmax,
                               s.dwSeriesSize, state.records.lpSeriesHeader)) {
        platform::reportLackOfMemory(window, kNoMemoryForSimulationSeries, kSimulationSeriesCaption,
                                     platform::MbOk | platform::MbIconWarning);
        return;
    }
    // A run that does not complete has said why; the window stays in its view.
    if (runSimulation(window, state)) showStatisticalSimulation(window, state);
}

void showStatisticalSimulation(platform::Window& window, WorkbenchState& state) {
    const RestoreErrorHeader* record = state.records.lpRestErrorHeader.get();
    if (record == nullptr || record->ifComplete == 0 || !state.records.lpStatisticsCopy) {
        window.messageBox("No statistical simulation has completed yet: there is none to show. Start one with "
                          "\" Statistical Simulation\".",
                          " Show Statistical Simulation", platform::MbOk | platform::MbIconInformation);
        return;
    }
    // The window turns to the statistics before the choice opens: whatever is
    // repainted while the dialog is up (the area a closed message box
    // uncovered, say) then belongs to the same picture as the rest.
    state.codes.wResultsKind = kResultsStatistics;
    state.codes.dwViewState = kViewResults;
    showStatisticsPicture(window, state);
    invalidateChangedPictures(window, state);
    if (state.codes.wTaskType == kTaskRecognition) {
        showStatDlgProc dialog(state);
        window.dialogBox(kShowStatDialogId, dialog);
    } else {
        showStatParamsDlgProc dialog(state);
        window.dialogBox(kShowStatParamsDialogId, dialog);
    }
    showStatisticsPicture(window, state);
}

} // namespace halvern
