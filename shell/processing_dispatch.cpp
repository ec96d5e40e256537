/*
 * Picks the processing programme for a run and calls it with views taken from the workbench state.
 * chooseProcessing splits on the processing mode: the two tuple modes go to their own choosers,
 * which may ask for subset selection or withhold the programme, and the remaining modes pick a
 * single-pulse programme by task and series type. runProgramme then gathers the etalons, the
 * required list, the current subset, the stored tuples and the settings, and passes them to the
 * chosen routine. It runs nothing when there is no series record.
 */
#include "shell/processing_dispatch.h"

#include <algorithm>
#include <span>

#include "processing/known_detection.h"
#include "processing/known_recognition.h"
#include "processing/known_tuple_detection.h"
#include "processing/known_tuple_recognition.h"
#include "processing/unknown_detection.h"
#include "processing/unknown_recognition.h"
#include "processing/unknown_tuple_detection.h"
#include "processing/unknown_tuple_recognition.h"
#include "state/codes.h"

namespace halvern {
namespace {

// Without a current subset, selection is shown and nothing runs; detection never looks at the
// stored tuples.
ProcessingChoice chooseTupleDetection(std::uint16_t seriesType, const SubsetCounts& c) {
    if (c.dwSubsetCount <= 0) return {true, Programme::None};
    return {false, isUnknownCountTupleType(seriesType) ? Programme::DetectUnknownTuples : Programme::DetectKnownTuples};
}

ProcessingChoice chooseTupleRecognition(std::uint16_t seriesType, const SubsetCounts& c) {
    const bool noSubset = c.dwSubsetCount <= 0 || c.storedTupleEmpty;
    // An empty reserve asks for selection but, unlike a missing subset or an empty stored tuple,
    // still lets the programme run.
    const bool select = noSubset || c.dwReserveCount <= 0;
    if (noSubset) return {select, Programme::None};
    return {select,
            isUnknownCountTupleType(seriesType) ? Programme::RecognizeUnknownTuples : Programme::RecognizeKnownTuples};
}

// The candidates of the single-etalon programmes: the required etalons.
std::span<const std::uint16_t> requiredEtalons(const EtalonLists& lists) {
    // wRequiredCount is cut to the list's size, so a count larger than the list yields only the
    // entries that exist.
    std::size_t n = std::min<std::size_t>(lists.wRequiredCount, lists.lpRequiredList.size());
    return {lists.lpRequiredList.data(), n};
}

// The current subset: its first dwSubsetCount entries.
std::span<const std::int32_t> currentSubset(const SubsetArrays& a) {
    // A negative dwSubsetCount counts as zero, which gives an empty span.
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(a.dwSubsetCount, 0)),
                                          a.selectedSubset.size());
    return {a.selectedSubset.data(), n};
}

// The stored tuples: their lengths, their rows and how many are stored.
struct ReserveView {
    std::span<const std::int32_t> sizes;
    std::span<const std::vector<std::int32_t>> rows;
    // sizes and rows span the whole arrays; only the first count entries are meant to be read.
    std::int32_t count = 0;
};

ReserveView reserveOf(const SubsetArrays& a) {
    // count is dwReserveCount cut to the length of both arrays, with a negative count taken as
    // zero.
    std::size_t n = std::min({static_cast<std::size_t>(std::max(a.dwReserveCount, 0)),
                              a.selectedSubsetArraySize.size(), a.selectedSubsetArray.size()});
    return {a.selectedSubsetArraySize, a.selectedSubsetArray, static_cast<std::int32_t>(n)};
}

} // namespace

SubsetCounts subsetCountsOf(const SubsetArrays& a) {
    SubsetCounts c{a.dwSubsetCount, a.dwReserveCount, false};
    const auto stored = static_cast<std::size_t>(std::max(a.dwReserveCount, 0));
    // Only the first dwReserveCount lengths are checked, further bounded by the sizes array; a
    // single length of zero or less sets the flag.
    for (std::size_t i = 0; i < stored && i < a.selectedSubsetArraySize.size(); ++i)
        if (a.selectedSubsetArraySize[i] <= 0) c.storedTupleEmpty = true;
    return c;
}

ProcessingChoice chooseProcessing(std::uint16_t mode, std::uint16_t seriesType, const SubsetCounts& counts) {
    if (mode == kModeTupleDetection) return chooseTupleDetection(seriesType, counts);
    if (mode == kModeTupleRecognition) return chooseTupleRecognition(seriesType, counts);
    // Outside the tuple modes the mode still carries the task type, since processingModeFor passes
    // non-tuple tasks through unchanged; any mode other than recognition, unknown values included,
    // runs a detection programme.
    const bool unknown = isUnknownCountSingleType(seriesType);
    if (mode == kTaskRecognition)
        return {false, unknown ? Programme::RecognizeUnknownPulses : Programme::RecognizeKnownPulses};
    return {false, unknown ? Programme::DetectUnknownPulses : Programme::DetectKnownPulses};
}

void runProgramme(platform::MessageSink& window, WorkbenchState& state, Programme programme) {
    SeriesHeader* series = state.records.lpSeriesHeader.get();
    // Without a series record nothing runs and nothing is reported.
    if (!series) return;
    const Settings& s = state.settings;
    // chains may be null and is passed on as it is.
    ChainsHeader* chains = state.records.lpChainsHeader.get();
    const std::span<const PulseHeader> etalons(state.records.etalons);
    const std::span<const std::uint16_t> required = requiredEtalons(state.lists);
    const ReserveView reserve = reserveOf(state.subsets);
    const std::uint16_t proceeding = state.subsetSettings.wSubsetProceeding;
    // Only the two unknown-count tuple programmes receive the debug counter, by reference, so
    // their changes land in the state.
    std::uint32_t& debug = state.flags.dwDebugRepeat;
    // Single-pulse programmes get the required etalons, tuple detection gets the current subset
    // and tuple recognition gets the stored tuples; every programme gets the same distances and
    // energy level.
    switch (programme) {
    case Programme::DetectKnownPulses:
        detectKnownPulses(window, etalons, required, s.wTmin, s.wTmax, s.wSavedEnergyProc, chains, *series);
        return;
    case Programme::DetectUnknownPulses:
        detectUnknownPulses(window, etalons, required, s.wTmin, s.wTmax, s.wSavedEnergyProc, chains, *series);
        return;
    case Programme::RecognizeKnownPulses:
        recognizeKnownPulses(window, etalons, required, s.wTmin, s.wTmax, s.wSavedEnergyProc, chains, *series);
        return;
    case Programme::RecognizeUnknownPulses:
        recognizeUnknownPulses(window, etalons, required, s.wTmin, s.wTmax, s.wSavedEnergyProc, chains, *series);
        return;
    case Programme::DetectKnownTuples:
        detectKnownTuples(window, etalons, currentSubset(state.subsets), proceeding, s.wTmin, s.wTmax,
                          s.wSavedEnergyProc, chains, *series);
        return;
    case Programme::DetectUnknownTuples:
        detectUnknownTuples(window, etalons, currentSubset(state.subsets), proceeding, s.wTmin, s.wTmax,
                            s.wSavedEnergyProc, chains, *series, debug);
        return;
    case Programme::RecognizeKnownTuples:
        recognizeKnownTuples(window, etalons, reserve.sizes, reserve.rows, reserve.count, proceeding, s.wTmin,
                             s.wTmax, s.wSavedEnergyProc, chains, *series);
        return;
    case Programme::RecognizeUnknownTuples:
        recognizeUnknownTuples(window, etalons, reserve.sizes, reserve.rows, reserve.count, proceeding, s.wTmin,
                               s.wTmax, s.wSavedEnergyProc, chains, *series, debug);
        return;
    // None ends the call; the switch has no default, so every Programme value is listed here.
    case Programme::None: return;
    }
}

} // namespace halvern
