#include "shell/pipeline/pipeline.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "model/noise.h"
#include "model/series_synthesis.h"
#include "processing/records/chains_header.h"
#include "processing/workspace.h"
#include "resources/resource_ids.h"
#include "shell/commands/memory_texts.h"
#include "shell/commands/repaint_commands.h"
#include "shell/pipeline/processing_dispatch.h"
#include "shell/pipeline/pulse_capacity.h"
#include "state/codes.h"
#include "state/pulse_count_rule.h"
#include "state/run_copy.h"
#include "state/subset_apply.h"

namespace halvern {
namespace {

bool checkRequiredList(platform::MessageSink& window, const EtalonLists& lists) {
    if (lists.wRequiredCount > 0 && lists.wRequiredCount <= lists.lpRequiredList.size()) return true;
    window.messageBox("The List of Required Etalons is empty: select at least one etalon.", kInfoCaption,
                      platform::MbOk | platform::MbIconWarning);
    return false;
}

// Entry i of the sequence: a required etalon picked by a draw that loses its
// three low bits.
void drawEtalonSequence(WorkbenchState& state, std::uint16_t count) {
    EtalonLists& lists = state.lists;
    for (std::size_t i = 0; i < count; ++i) {
        auto r = static_cast<unsigned>(state.randForm.rand());
        lists.lpEtalonSequence[i] = lists.lpRequiredList[(r / 8) % lists.wRequiredCount];
    }
}

// CM_COMMIT_PARAMS with the bounds already computed and reserved for.
void commitParams(platform::Window& window, WorkbenchState& state, const PulseCountBounds& bounds) {
    Settings& s = state.settings;
    putInForce(s, kFieldLength | kFieldNoise | kFieldLostLevel | kFieldSavedEnergy);
    setPulseBounds(s.inForce, bounds);
    const std::uint16_t mode = state.codes.wProcessingMode;
    if (mode == kTaskDetection || mode == kTaskRecognition) {
        auto& seq = state.lists.lpEtalonSequence;
        std::fill_n(seq.begin(), std::min<std::size_t>(s.inForce.wMaxPulses, seq.size()), seq.empty() ? 0 : seq[0]);
    }
    buildSeriesStep(window, state);
}

} // namespace

void processNext(platform::Window& window, WorkbenchState& state) {
    if (!checkRequiredList(window, state.lists)) return;
    const auto bounds = reservedBoundsFor(window, state, state.settings.chosen.dwSeriesSize);
    if (!bounds) return;
    state.codes.wProcessingMode = processingModeFor(state.codes.wTaskType, state.codes.wSeriesType);
    drawEtalonSequence(state, bounds->wMaxPulses);
    commitParams(window, state, *bounds);
}

void commitParams(platform::Window& window, WorkbenchState& state) {
    if (const auto bounds = reservedBoundsFor(window, state, state.settings.chosen.dwSeriesSize))
        commitParams(window, state, *bounds);
}

namespace {

// The series of the settings in force, by the builder of the series type.
bool synthesiseSeries(platform::MessageSink& window, WorkbenchState& state) {
    SeriesChoice& s = state.settings.inForce;
    Records& r = state.records;
    const SynthesisRequest request{.settings = {.count = WorkbenchState::wEtalonsNumber,
                                                .L = WorkbenchState::wEtalonLength,
                                                .Tmin = s.wTmin,
                                                .Tmax = s.wTmax,
                                                .N = s.dwSeriesSize},
                                   .alphabet = r.etalons,
                                   .q = s.wPulsesNumber,
                                   .sequence = state.lists.lpEtalonSequence,
                                   .amplitude = WorkbenchState::wAmplitude,
                                   .e = s.wSavedEnergyCreate};
    if (isRandomCountType(state.codes.wSeriesType)) {
        if (!getUnfixedCutOffSeries(window, state.seeds, request, r.lpSeriesHeader)) return false;
        s.wPulsesNumber = r.lpSeriesHeader->wImpulseQuantity;
        return true;
    }
    return getCutOffSeries(window, state.seeds, request, r.lpSeriesHeader);
}

} // namespace

// Synthesis places the record's tuple whenever it holds one. Single-etalon
// detection and recognition make their series of copies of one etalon, so
// there the tuple is set aside and put back afterwards (where the record
// still holds room for it), to serve a later run that places it.
bool buildSeries(platform::MessageSink& window, WorkbenchState& state) {
    SeriesHeader* record = state.records.lpSeriesHeader.get();
    const std::uint16_t mode = state.codes.wProcessingMode;
    if ((mode != kTaskDetection && mode != kTaskRecognition) || !record || record->wSubsetSize == 0)
        return synthesiseSeries(window, state);
    const std::size_t size = std::min<std::size_t>(record->wSubsetSize, record->lpSubset.size());
    const std::vector<std::int16_t> tuple(record->lpSubset.begin(), record->lpSubset.begin() + size);
    record->wSubsetSize = 0;
    const bool made = synthesiseSeries(window, state);
    record = state.records.lpSeriesHeader.get();
    if (record && tuple.size() <= record->lpSubset.size() && tuple.size() <= record->wMaxPulses) {
        std::copy(tuple.begin(), tuple.end(), record->lpSubset.begin());
        record->wSubsetSize = static_cast<std::uint16_t>(tuple.size());
    }
    return made;
}

void buildSeriesStep(platform::Window& window, WorkbenchState& state) {
    // A recognition run places the tuple it will compare with: the reserve
    // is stored first, as " OK " stores it.
    if (!storeReserveForRun(window, state)) return;
    Settings& s = state.settings;
    putInForce(s, kFieldLength | kFieldNoise);
    s.inForce.wPulsesNumber = clampPulseCount(s.chosen.wPulsesNumber, s.inForce.wMinPulses, s.inForce.wMaxPulses);
    if (!buildSeries(window, state)) {
        window.messageBox("Не могу создать ряд!", kInfoCaption, platform::MbOk);
        return;
    }
    addNoiseStep(window, state);
}

void addNoiseStep(platform::Window& window, WorkbenchState& state) {
    if (!state.records.lpSeriesHeader) return;
    addNoise(window, state.settings.inForce.wNoiseLevel, WorkbenchState::wAmplitude, *state.records.lpSeriesHeader,
             state.seeds.wSeedNoise);
    processSeries(window, state);
}

namespace {

// The first part of CM_PROCESS_SERIES: the subset selection when the mode
// needs a subset, then the programme of the mode, with the copy of what the
// results view shows beside the records: the list searched and the tuples
// compared with, taken before the programme so that a copy that cannot be
// had refuses the run with the records as they were. False when nothing was
// built to process, the mode has no programme to run or the run was refused.
bool runChosenProgramme(platform::Window& window, WorkbenchState& state, std::unique_ptr<RunCopy>& copy) {
    SeriesHeader* series = state.records.lpSeriesHeader.get();
    if (!series) return false;
    const ProcessingChoice choice = chooseProcessing(state);
    if (choice.showSubsetSelection) window.sendCommand(CM_SELECT_SET_OF_PULSES);
    if (choice.programme == Programme::None) return false;
    const EtalonLists& lists = state.lists;
    if (!storeReserveForRun(window, state) ||
        !takeRunCopy(window, CopiedView::Results, series, lists.lpRequiredList, lists.wRequiredCount,
                     static_cast<std::int16_t>(WorkbenchState::wAmplitude), copy))
        return false;
    runProgramme(window, fastProgrammes(), choice.programme, programmeInputOf(state));
    copy->series.wRecognizedSubset = series->wRecognizedSubset; // the programme's answer
    return true;
}

} // namespace

void processSeries(platform::Window& window, WorkbenchState& state) {
    std::unique_ptr<RunCopy> copy;
    const bool ran = runChosenProgramme(window, state, copy);
    // A long series leaves megabytes of work areas, the build's among them
    // when no programme ran.
    threadWorkspace().release();
    if (!ran) return;
    state.records.lpResultsCopy = std::move(copy);

    const SeriesChoice& s = state.settings.inForce;
    if (!addToChainsHeader(window, state.codes.wSeriesType, state.codes.wProcessingMode, s.wSavedEnergyCreate,
                           s.wSavedEnergyProc, state.records.lpChainsHeader.get())) {
        window.messageBox("Ошибка addToChainsHeader!", " About ChainsHeader ", platform::MbOk);
        return;
    }
    state.codes.dwViewState = kViewResults;
    state.codes.wResultsKind = kResultsProcessing;
    redrawResults(window, state);
}

} // namespace halvern
