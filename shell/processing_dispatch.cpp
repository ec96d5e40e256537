#include "shell/processing_dispatch.h"

#include <algorithm>
#include <span>

#include "processing/known_detection.h"
#include "shell/state/codes.h"

namespace halvern {
namespace {

ProcessingChoice chooseTupleDetection(std::uint16_t seriesType, const SubsetCounts& c) {
    if (c.dwSubsetCount <= 0) return {true, Programme::None};
    return {false, isUnknownCountTupleType(seriesType) ? Programme::DetectUnknownTuples : Programme::DetectKnownTuples};
}

ProcessingChoice chooseTupleRecognition(std::uint16_t seriesType, const SubsetCounts& c) {
    const bool noSubset = c.dwSubsetCount <= 0 || c.storedTupleEmpty;
    const bool select = noSubset || c.dwReserveCount <= 0;
    if (noSubset) return {select, Programme::None};
    return {select,
            isUnknownCountTupleType(seriesType) ? Programme::RecognizeUnknownTuples : Programme::RecognizeKnownTuples};
}

// The candidates of the single-etalon programmes: the required etalons.
std::span<const std::uint16_t> requiredEtalons(const EtalonLists& lists) {
    std::size_t n = std::min<std::size_t>(lists.wRequiredCount, lists.lpRequiredList.size());
    return {lists.lpRequiredList.data(), n};
}

} // namespace

SubsetCounts subsetCountsOf(const SubsetArrays& a) {
    SubsetCounts c{a.dwSubsetCount, a.dwReserveCount, false};
    const auto stored = static_cast<std::size_t>(std::max(a.dwReserveCount, 0));
    for (std::size_t i = 0; i < stored && i < a.selectedSubsetArraySize.size(); ++i)
        if (a.selectedSubsetArraySize[i] <= 0) c.storedTupleEmpty = true;
    return c;
}

ProcessingChoice chooseProcessing(std::uint16_t mode, std::uint16_t seriesType, const SubsetCounts& counts) {
    if (mode == kModeTupleDetection) return chooseTupleDetection(seriesType, counts);
    if (mode == kModeTupleRecognition) return chooseTupleRecognition(seriesType, counts);
    const bool unknown = isUnknownCountSingleType(seriesType);
    if (mode == kTaskRecognition)
        return {false, unknown ? Programme::RecognizeUnknownPulses : Programme::RecognizeKnownPulses};
    return {false, unknown ? Programme::DetectUnknownPulses : Programme::DetectKnownPulses};
}

void runProgramme(platform::MessageSink& window, WorkbenchState& state, Programme programme) {
    SeriesHeader* series = state.records.lpSeriesHeader.get();
    if (!series) return;
    const Settings& s = state.settings;
    ChainsHeader* chains = state.records.lpChainsHeader.get();
    const std::span<const PulseHeader> etalons(state.records.etalons);
    switch (programme) {
    case Programme::DetectKnownPulses:
        detectKnownPulses(window, etalons, requiredEtalons(state.lists), s.wTmin, s.wTmax, s.wSavedEnergyProc, chains,
                          *series);
        return;
    default:
        return;
    }
}

} // namespace halvern
