#include "shell/commands/creation_commands.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/required_list.h"
#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/commands/repaint_commands.h"
#include "shell/commands/simulation_commands.h"
#include "shell/dialogs/creation_dialogs.h"
#include "shell/dialogs/settings_dialogs.h"
#include "shell/pipeline/pulse_capacity.h"
#include "state/codes.h"
#include "state/pulse_count_rule.h"
#include "state/subset_apply.h"

namespace halvern {
namespace {

bool isSelected(const EtalonLists& lists, std::uint32_t number) {
    return number >= 1 && number <= lists.wEtalonSelected.size() && lists.wEtalonSelected[number - 1] == 1;
}

// Empty required list: etalon 1 alone, current and selected. True when
// anything changed.
bool repairEmptyRequiredList(EtalonLists& lists) {
    if (lists.wRequiredCount != 0) return false;
    if (lists.lpRequiredList.empty()) lists.lpRequiredList.resize(1);
    lists.wRequiredCount = 1;
    lists.lpRequiredList[0] = 1;
    if (!lists.lpEtalonSequence.empty()) lists.lpEtalonSequence[0] = 1;
    lists.dwCurrentEtalon = 1;
    lists.wEtalonSelected[0] = 1;
    return true;
}

// A current etalon that is not selected (or names no etalon) becomes the
// lowest selected one; with none selected it stays.
bool makeCurrentEtalonSelected(EtalonLists& lists) {
    if (isSelected(lists, lists.dwCurrentEtalon)) return false;
    for (std::size_t i = 0; i < lists.wEtalonSelected.size(); ++i) {
        if (lists.wEtalonSelected[i] != 1) continue;
        lists.dwCurrentEtalon = static_cast<std::uint32_t>(i + 1);
        return true;
    }
    return false;
}

// The last part of " Create series... ": the values of both dialogs put in place;
// the saved-energy levels in force at once, the chosen ones untouched.
void putCreationValuesInPlace(WorkbenchState& state) {
    Settings& s = state.settings;
    copyFields(s.chosen, s.typed, kFieldLength | kFieldPulsesNumber | kFieldNoise);
    copyFields(s.inForce, s.typed, kFieldDistances | kFieldSavedEnergy);
    putInForce(s, kFieldPulseBounds);
    state.lists.dwCurrentEtalon = state.lists.dwDefaultEtalon;
}

// The middle of " Create series... ": the new length's pulse-count bounds
// chosen with their midpoint asked, dialog 106 shown and room made for its
// count. False on a Cancel or a failure (reported); the caller then gives
// back the count asked before.
bool askSeriesStructure(platform::Window& window, WorkbenchState& state) {
    Settings& s = state.settings;
    EtalonLists& lists = state.lists;
    setPulseBounds(s.chosen, boundsOfLength(s.typed.dwSeriesSize, s.typed, WorkbenchState::wEtalonLength, true));
    s.chosen.wPulsesNumber = pulseCountMidpoint(s.chosen.wMinPulses, s.chosen.wMaxPulses);
    // Dialog 106 shows and edits the new largest count of entries. The chains
    // record waits for its OK: remade now, a Cancel would leave the last
    // run's chains wiped. A failure (reported) ends the command as a Cancel.
    if (!growEtalonSequences(window, lists, s.chosen.wMaxPulses)) return false;
    for (std::size_t i = 0; i < lists.lpUserSequence.size(); ++i)
        lists.lpUserSequence[i] = i < lists.lpEtalonSequence.size() ? lists.lpEtalonSequence[i]
                                                                    : static_cast<std::uint16_t>(lists.dwDefaultEtalon);

    state.flags.dwDialogResult = 0;
    seriesStructureDlgProc structure(state);
    window.dialogBox(kSeriesStructureDialogId, structure);
    if (state.flags.dwDialogResult == 0) return false;
    return reservePulseCapacity(window, state, s.chosen.wMaxPulses);
}

void createSeries(platform::Window& window, WorkbenchState& state) {
    window.sendCommand(CM_CREATE_PARAMS);
    if (state.flags.dwDialogResult == 0) return;
    Settings& s = state.settings;
    EtalonLists& lists = state.lists;
    const std::uint16_t askedBefore = s.chosen.wPulsesNumber;
    if (!askSeriesStructure(window, state)) {
        s.chosen.wPulsesNumber = askedBefore;
        return;
    }

    putCreationValuesInPlace(state);
    std::copy_n(lists.lpUserSequence.begin(), lists.lpEtalonSequence.size(), lists.lpEtalonSequence.begin());
    state.flags.dwSeriesLengthChanged = 1;
    state.flags.dwNoiseLevelChanged = 1;
    state.flags.dwLostDataLevelChanged = 1;
    state.codes.dwViewState = kViewResults;
    Codes& c = state.codes;
    if (c.wSeriesType == kSeriesFixedWhole)
        c.wSeriesType = kSeriesCreatedFixed;
    else if (c.wSeriesType == kSeriesUnfixedWhole)
        c.wSeriesType = kSeriesCreatedUnfixed;
    // The run entered here skips the step that derives the processing mode;
    // derive it, so a series-type command's choice is what processes the series.
    c.wProcessingMode = processingModeFor(c.wTaskType, c.wSeriesType);
    window.sendCommand(CM_BUILD_SERIES);
}

// What the views show of the etalon lists: the required etalons and the selection.
struct ShownLists {
    std::vector<std::uint16_t> required;
    std::array<std::uint16_t, kEtalonsNumber> selected;
    bool operator==(const ShownLists&) const = default;
};

ShownLists shownLists(const EtalonLists& lists) {
    const std::size_t n = std::min<std::size_t>(lists.wRequiredCount, lists.lpRequiredList.size());
    return {{lists.lpRequiredList.begin(), lists.lpRequiredList.begin() + n}, lists.wEtalonSelected};
}

// The views drawn from the required list or the selection: the grid and
// subset selection (its candidates). The results and the statistics show
// the list of their run, from its copy, and only before any run does the
// results view's alphabet box show the list in force. The parameter editor
// shows neither.
bool showsEtalonLists(const WorkbenchState& state) {
    const std::uint32_t view = state.codes.dwViewState;
    if (view == kViewResults)
        return state.codes.wResultsKind != kResultsStatistics && state.records.lpResultsCopy == nullptr;
    return view == kViewEtalonGrid || view == kViewSubsetSelection;
}

void newPulses(platform::Window& window, WorkbenchState& state) {
    EtalonLists& lists = state.lists;
    const ShownLists before = shownLists(lists);
    if (lists.lpRequiredList.empty() || lists.wRequiredCount > lists.wRequiredListSize()) {
        if (!getRequiredList(window, WorkbenchState::wEtalonsNumber, lists.lpRequiredList)) return;
        lists.wRequiredCount = WorkbenchState::wEtalonsNumber;
    }
    requiredEtalonsDlgProc required(state);
    window.dialogBox(kRequiredEtalonsDialogId, required);
    // An entry that names no etalon (0 or above 20) becomes its position.
    for (std::size_t i = 0; i < lists.wRequiredCount; ++i)
        if (lists.lpRequiredList[i] == 0 || lists.lpRequiredList[i] > WorkbenchState::wEtalonsNumber)
            lists.lpRequiredList[i] = static_cast<std::uint16_t>(i + 1);
    const auto listed = std::span(lists.lpRequiredList).first(lists.wRequiredCount);
    for (std::size_t i = 0; i < std::min<std::size_t>(lists.wRequiredListSize(), lists.wEtalonSelected.size()); ++i)
        lists.wEtalonSelected[i] = std::find(listed.begin(), listed.end(), i + 1) != listed.end() ? 1 : 0;
    // The view shows the new list, so that a press acts on what is shown.
    if (shownLists(lists) != before && showsEtalonLists(state)) redrawGraph(window, state, true);
}

void subsetSettings(platform::Window& window, WorkbenchState& state) {
    subsetSettingsDlgProc dialog(state);
    window.dialogBox(kSubsetSettingsDialogId, dialog);
    storeSubsetState(window, state);
}

// The results of a run are the one view drawn from the drawing settings; a
// changed setting repaints it whole, not only where the dialog lay.
void drawingSettings(platform::Window& window, WorkbenchState& state) {
    const DrawingSettings before = state.drawing;
    drawingSettingsDlgProc dialog(state);
    window.dialogBox(kDrawingSettingsDialogId, dialog);
    const bool resultsShown = state.codes.dwViewState == kViewResults && state.codes.wResultsKind != kResultsStatistics;
    if (state.drawing != before && resultsShown) redrawGraph(window, state, true);
}

} // namespace

void createParams(platform::Window& window, WorkbenchState& state) {
    EtalonLists& lists = state.lists;
    const bool repaired = repairEmptyRequiredList(lists);
    const bool moved = makeCurrentEtalonSelected(lists);
    // The alphabet shows the selection and the current etalon.
    if (repaired || moved) redrawAlphabet(window, state);
    state.flags.dwDialogResult = 0; // a dialog that cannot open counts as cancelled
    createParamsDlgProc dialog(state);
    window.dialogBox(kCreateParamsDialogId, dialog);
}

bool runDialogCommand(platform::Window& window, WorkbenchState& state, int id) {
    switch (id) {
    case CM_CREATE_SERIES: createSeries(window, state); return true;
    case CM_NEW_PULSES: newPulses(window, state); return true;
    case CM_SUBSET_SETTINGS: subsetSettings(window, state); return true;
    case CM_DRAWING_SETTINGS: drawingSettings(window, state); return true;
    case CM_STATISTICAL_SIMULATION: statisticalSimulation(window, state); return true;
    case CM_SHOW_STATISTICAL_SIMULATION: showStatisticalSimulation(window, state); return true;
    default: return false;
    }
}

} // namespace halvern
