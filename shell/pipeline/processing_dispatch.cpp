/*
 * Turns the workbench state into the decision of what the processing step runs and into the input
 * a programme reads. subsetCountsOf reduces the subset arrays to two counts and a flag,
 * chooseProcessing maps mode, series type and those counts to a choice, and programmeInputOf
 * gathers the records, lists and settings in force into one ProgrammeInput. The helper views cut
 * each count to the array it indexes, so a negative or oversized count gives a shorter span rather
 * than a read past the end.
 */
#include "shell/pipeline/processing_dispatch.h"

#include <algorithm>
#include <span>

#include "model/series_codes.h"

namespace halvern {
namespace {

// The candidates of the single-etalon programmes: the required etalons.
std::span<const std::uint16_t> requiredEtalons(const EtalonLists& lists) {
    // wRequiredCount may exceed the list, so the span is cut to the list's size; for example, a
    // count of 5 with a 3-entry list gives 3 entries.
    std::size_t n = std::min<std::size_t>(lists.wRequiredCount, lists.lpRequiredList.size());
    return {lists.lpRequiredList.data(), n};
}

// The current subset: its first dwSubsetCount entries.
std::span<const std::int32_t> currentSubset(const SubsetArrays& a) {
    // A negative dwSubsetCount counts as zero, which gives an empty span.
    std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(a.dwSubsetCount, 0)), a.selectedSubset.size());
    return {a.selectedSubset.data(), n};
}

// How many stored tuples the arrays hold: dwReserveCount, within both arrays.
std::int32_t storedTupleCount(const SubsetArrays& a) {
    // The count is also cut to the shorter of the two arrays, so a programme can index both the
    // sizes and the rows below it.
    std::size_t n = std::min({static_cast<std::size_t>(std::max(a.dwReserveCount, 0)), a.selectedSubsetArraySize.size(),
                              a.selectedSubsetArray.size()});
    return static_cast<std::int32_t>(n);
}

} // namespace

SubsetCounts subsetCountsOf(const SubsetArrays& a) {
    SubsetCounts c{a.dwSubsetCount, a.dwReserveCount, false};
    const auto stored = static_cast<std::size_t>(std::max(a.dwReserveCount, 0));
    // Only the first dwReserveCount lengths are checked, further bounded by the sizes array; a
    // single length of zero or less is enough to set the flag.
    for (std::size_t i = 0; i < stored && i < a.selectedSubsetArraySize.size(); ++i)
        if (a.selectedSubsetArraySize[i] <= 0) c.storedTupleEmpty = true;
    return c;
}

ProcessingChoice chooseProcessing(std::uint16_t mode, std::uint16_t seriesType, const SubsetCounts& c) {
    // The programme is looked up before the mode tests, so each tuple branch only decides whether
    // to replace it with None.
    const Programme programme = programmeFor(mode, seriesType);
    if (mode == kModeTupleDetection) {
        if (c.dwSubsetCount <= 0) return {true, Programme::None};
        return {false, programme};
    }
    if (mode == kModeTupleRecognition) {
        // Example: dwSubsetCount 3 with no empty tuple and dwReserveCount 0 shows selection and
        // keeps the programme; dwSubsetCount 0 shows selection with None.
        const bool noSubset = c.dwSubsetCount <= 0 || c.storedTupleEmpty;
        return {noSubset || c.dwReserveCount <= 0, noSubset ? Programme::None : programme};
    }
    // Every other mode runs its programme without subset selection, whatever the counts.
    return {false, programme};
}

ProcessingChoice chooseProcessing(const WorkbenchState& state) {
    return chooseProcessing(state.codes.wProcessingMode, state.codes.wSeriesType, subsetCountsOf(state.subsets));
}

ProgrammeInput programmeInputOf(WorkbenchState& state) {
    const SeriesChoice& s = state.settings.inForce;
    const SubsetArrays& a = state.subsets;
    ProgrammeInput input;
    input.etalons = state.records.etalons;
    input.required = requiredEtalons(state.lists);
    input.subset = currentSubset(a);
    input.reserveSizes = a.selectedSubsetArraySize;
    input.reserveRows = a.selectedSubsetArray;
    input.reserveCount = storedTupleCount(a);
    input.proceeding = state.subsetSettings.wSubsetProceeding;
    input.Tmin = s.wTmin;
    input.Tmax = s.wTmax;
    input.level = s.wSavedEnergyProc;
    // chains and series are raw pointers taken with get(), so the input must be used before either
    // record is replaced.
    input.chains = state.records.lpChainsHeader.get();
    input.series = state.records.lpSeriesHeader.get();
    // The programme gets the address of the debug counter, so any change it makes lands in the
    // state itself.
    input.dwDebugRepeat = &state.flags.dwDebugRepeat;
    return input;
}

} // namespace halvern
