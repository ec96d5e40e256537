/*
 * Writes the workbench's subset choice into the series record. In tuple-recognition mode the
 * reserve rows go in through storeReserve; in every other mode the current subset goes in through
 * storeCurrentSubset. The three entry points share that split and differ only in how they treat an
 * empty choice and what they return.
 */
#include "state/subset_apply.h"

#include "model/series_header.h"

namespace halvern {
namespace {

// Hands over the reserve rows, their lengths, the used count, both capacities, the chosen row and
// the employment and start settings; the add call's result is the result.
bool storeReserve(platform::MessageSink& window, WorkbenchState& state) {
    const SubsetArrays& a = state.subsets;
    return addSomeSelectedSubsetToSeriesHeader(
        window, a.selectedSubsetArraySize, a.selectedSubsetArray, a.dwReserveCount,
        static_cast<std::int32_t>(a.dwReserveCapacity), static_cast<std::int32_t>(a.dwSubsetCapacity),
        a.dwChosenReserved, state.subsetSettings.wSubsetEmployment, state.subsetSettings.wSubsetInitPosition,
        state.records.lpSeriesHeader.get());
}

void storeCurrentSubset(platform::MessageSink& window, WorkbenchState& state) {
    const SubsetArrays& a = state.subsets;
    // The current subset's count is narrowed to 16 bits for the record.
    addSelectedSubsetToSeriesHeader(window, a.selectedSubset, static_cast<std::uint16_t>(a.dwSubsetCount),
                                    state.subsetSettings.wSubsetEmployment, state.subsetSettings.wSubsetInitPosition,
                                    state.records.lpSeriesHeader.get());
}

} // namespace

bool applySelectedSubset(platform::MessageSink& window, WorkbenchState& state) {
    if (!state.subsets.exist() || !state.records.lpSeriesHeader) return false;
    if (state.codes.wProcessingMode == kModeTupleRecognition) {
        if (state.subsets.dwReserveCount <= 0) return false;
        storeReserve(window, state);
        return true;
    }
    if (state.subsets.dwSubsetCount <= 0) return false;
    storeCurrentSubset(window, state);
    return true;
}

void storeSubsetState(platform::MessageSink& window, WorkbenchState& state) {
    if (!state.subsets.exist() || !state.records.lpSeriesHeader) return;
    if (state.codes.wProcessingMode == kModeTupleRecognition)
        storeReserve(window, state);
    else
        storeCurrentSubset(window, state);
}

bool storeReserveForRun(platform::MessageSink& window, WorkbenchState& state) {
    SeriesHeader* record = state.records.lpSeriesHeader.get();
    // Nothing is needed here, so the run may go on.
    if (state.codes.wProcessingMode != kModeTupleRecognition || !state.subsets.exist() || !record) return true;
    if (state.subsets.dwReserveCount > 0) return storeReserve(window, state);
    // An empty reserve clears the record's stored tuples, so the run compares with none rather
    // than with stale ones.
    record->wSubsetsQuantity = 0;
    return true;
}

} // namespace halvern
