/*
 * Builds the workbench state when the main window is created and releases it when the window is
 * destroyed. onCreate runs its steps in a fixed order because each reads what the one before left:
 * the processing mode is derived from the series and task types before the selection and view use
 * it, and the length is put in force before the pulse-count bounds are computed. The resulting
 * maximum pulse count then sizes the etalon sequences and the chains record.
 */
#include "shell/window/startup.h"

#include "model/etalons.h"
#include "model/required_list.h"
#include "processing/records/chains_header.h"
#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/commands/menu_choice_commands.h"
#include "shell/mouse/etalon_selection.h"
#include "shell/pipeline/pipeline.h"
#include "shell/pipeline/pulse_capacity.h"
#include "shell/window/button_bitmaps.h"
#include "state/codes.h"

namespace halvern {
namespace {

bool makeAlphabetAndList(platform::Window& window, WorkbenchState& state) {
    Records& r = state.records;
    // Drops any data the etalon records still hold before they are made again.
    for (PulseHeader& e : r.etalons) e.lpData = {};
    if (!makeEtalons(window, state.seeds, static_cast<std::int16_t>(WorkbenchState::wAmplitude),
                     WorkbenchState::wEtalonsNumber, WorkbenchState::wEtalonLength, r.etalons))
        return false;
    // At first the required list covers every etalon.
    state.lists.wRequiredCount = WorkbenchState::wEtalonsNumber;
    return getRequiredList(window, WorkbenchState::wEtalonsNumber, state.lists.lpRequiredList);
}

void setMenuChecksAndModes(platform::Window& window, WorkbenchState& state) {
    Codes& c = state.codes;
    c.wSeriesType = kSeriesFixedTuples;
    checkSeriesTypeItem(window, CM_SERIES_FIXED_TUPLES);
    c.wTaskType = kTaskDetection;
    checkTaskItem(window, CM_TASK_DETECTION);
    // Derived only after both types are set; the selection step below and every later layout read
    // it.
    c.wProcessingMode = processingModeFor(c.wTaskType, c.wSeriesType);
    c.wResultsKind = kResultsProcessing;
}

void setSelectionAndView(WorkbenchState& state) {
    EtalonLists& lists = state.lists;
    // A mode equal to the detection task code works on one etalon: the default one becomes current
    // and the only one selected. Every other mode starts with all etalons selected.
    const bool single = state.codes.wProcessingMode == kTaskDetection;
    if (single) {
        lists.dwCurrentEtalon = lists.dwDefaultEtalon;
        selectOnly(lists, lists.dwCurrentEtalon);
    } else {
        selectAll(lists);
    }
    const bool tuples =
        state.codes.wProcessingMode == kModeTupleDetection || state.codes.wProcessingMode == kModeTupleRecognition;
    state.codes.dwViewState = tuples ? kViewSubsetSelection : kViewEtalonGrid;
    // Runs after the selection is settled, since it reads the lists just changed.
    rebuildRequiredList(lists);
}

bool setLengthAndBounds(platform::Window& window, WorkbenchState& state) {
    Settings& s = state.settings;
    ChoiceTable& length = state.choices.seriesLengthChoice;
    length.dwIndex = length.dwCount;
    s.chosen.dwSeriesSize = length.chosenValue();
    putInForce(s, kFieldLength);
    // The bounds come from the length just put in force; without them creation stops.
    auto bounds = pulseCountBoundsFor(window, s.inForce.dwSeriesSize, s.inForce);
    if (!bounds) return false;
    // The chosen length is applied within the bounds before the pulse count is put in force, and
    // that count's maximum is what onCreate later uses for sizes.
    chooseLength(s, s.chosen.dwSeriesSize, *bounds);
    putInForce(s, kFieldPulsesNumber);
    return true;
}

void setNoiseChoice(WorkbenchState& state) {
    // Noise starts at entry 1 of its table; the value is narrowed to the signed 16-bit field.
    state.choices.noiseLevelChoice.dwIndex = 1;
    state.settings.chosen.wNoiseLevel = static_cast<std::int16_t>(state.choices.noiseLevelChoice.chosenValue());
    putInForce(state.settings, kFieldNoise);
}

void setLostDataChoice(WorkbenchState& state) {
    ChoiceTable& lost = state.choices.lostDataLevelChoice;
    // The series type set in setMenuChecksAndModes decides the starting entry: 2 for cut-off
    // series, 1 otherwise.
    lost.dwIndex = isCutOffType(state.codes.wSeriesType) ? 2 : 1;
    setLostLevel(state.settings.chosen, static_cast<std::int16_t>(lost.chosenValue()));
    // The lost level and the saved energy are put in force together.
    putInForce(state.settings, kFieldLostLevel | kFieldSavedEnergy);
}

} // namespace

bool onCreate(platform::Window& window, WorkbenchState& state, const platform::Resources& resources) {
    // Bitmaps come first, so a missing one stops creation before anything else is made.
    if (!loadButtonBitmaps(window, resources, state.handles)) return false;
    state.handles.hFont = platform::Font::stock();
    if (!makeAlphabetAndList(window, state)) return false;
    setMenuChecksAndModes(window, state);
    setSelectionAndView(state);
    if (!setLengthAndBounds(window, state)) return false;
    // Must follow setLengthAndBounds, whose pulse count sizes the sequences.
    if (!growEtalonSequences(window, state.lists, state.settings.inForce.wMaxPulses)) return false;
    setNoiseChoice(state);
    // The kept chain count is set before the chains record is grown.
    state.records.wChainsMaxSize = kChainsKept;
    if (!growChainsRecord(window, state.records, state.settings.inForce.wMaxPulses)) return false;
    setLostDataChoice(state);
    // The first series, without noise: the observed series equals the pure
    // one. A failure has been reported by the builder; the window still opens.
    buildSeries(window, state);
    // hEditTmin only marks that the edit control now exists.
    window.createEditControl(IDC_TMIN_TEXT, "Tmin Text");
    state.handles.hEditTmin = true;
    return true;
}

void onDestroy(WorkbenchState& state) {
    Handles& h = state.handles;
    // Resetting an empty optional does nothing, so slots never filled by a creation that stopped
    // early need no check.
    h.hButtonStart.reset();
    h.hButtonExit.reset();
    h.hButtonNext.reset();
    h.hButtonSelectAll.reset();
    h.hButtonUnselectAll.reset();
    h.hFont.reset();
    Records& r = state.records;
    for (PulseHeader& e : r.etalons) e.lpData = {};
    state.lists.lpRequiredList = {};
    state.lists.wRequiredCount = 0;
    state.lists.lpEtalonSequence = {};
    state.lists.lpUserSequence = {};
    freeSeriesHeader(r.lpSeriesHeader);
    freeChainsHeader(r.lpChainsHeader);
    freeRestErrHeader(r.lpRestErrorHeader);
    r.lpStatisticsCopy.reset();
    r.lpResultsCopy.reset();
    freeParamsHeader(r.lpParamsHeader);
    freeSelectedSubsetArrays(state.subsets);
}

} // namespace halvern
