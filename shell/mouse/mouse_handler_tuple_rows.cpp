#include <algorithm>
#include <vector>

#include "shell/commands/command_ids.h"
#include "shell/mouse/mouse_handler_targets.h"
#include "state/codes.h"
#include "state/run_copy.h"
#include "state/subset_apply.h"

namespace halvern {
namespace {

// The stored tuples that the view draws, those of the copy taken for its
// run, become the reserve again, so that a pressed row is the tuple it
// shows and the run it starts recognises among the tuples on show. False,
// with the reserve as it was, when they do not fit it.
bool takeShownTuples(const SeriesHeader& series, SubsetArrays& a) {
    const std::size_t nT = series.wSubsetsQuantity;
    if (nT > a.dwReserveCapacity || nT > a.selectedSubsetArray.size() || nT > a.selectedSubsetArraySize.size() ||
        nT > series.selectedSubsetSize.size() || nT > series.selectedSubsetList.size())
        return false;
    std::int32_t stored = 0;
    for (std::size_t t = 0; t < nT; ++t) {
        const std::vector<std::int16_t>& row = series.selectedSubsetList[t];
        const std::size_t n =
            std::min(static_cast<std::size_t>(std::max<int>(series.selectedSubsetSize[t], 0)), row.size());
        const std::vector<std::int32_t> tuple(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(n));
        stored =
            addSelectedSubsetToReserve(tuple, static_cast<std::int32_t>(n), a.selectedSubsetArraySize,
                                       a.selectedSubsetArray, stored, static_cast<std::int32_t>(a.dwReserveCapacity));
    }
    a.dwReserveCount = stored;
    return true;
}

// The series record whose stored tuples the view shows: that of the copy of
// the simulation or of the processing run on show; none before any run.
const SeriesHeader* shownTuples(const WorkbenchState& state) {
    const bool statistics = state.codes.wResultsKind == kResultsStatistics;
    const RunCopy* copy = (statistics ? state.records.lpStatisticsCopy : state.records.lpResultsCopy).get();
    return copy != nullptr ? copy->viewSeries() : nullptr;
}

} // namespace

// A row of the " pattern tuples " box of view 6, after a tuple recognition
// run: the stored tuple of that row becomes current and the next run starts
// with it. Only the rows that the last paint drew are tested. The view draws
// the tuples of its run, which may since have left the reserve: the press
// puts them back in force first.
bool pressPatternTupleRow(platform::Window& window, WorkbenchState& state, int x, int y) {
    if (!isTupleType(state.codes.wSeriesType) || state.codes.wProcessingMode != kModeTupleRecognition) return false;
    SubsetArrays& a = state.subsets;
    const SeriesHeader* shown = shownTuples(state);
    const std::int32_t drawnRows =
        shown != nullptr ? static_cast<std::int32_t>(shown->wSubsetsQuantity) : a.dwReserveCount;
    const std::int32_t rows =
        std::min({drawnRows, a.dwPatternTuplesShown, static_cast<std::int32_t>(a.patternTuplesRect.size())});
    for (std::int32_t i = 0; i < rows; ++i) {
        if (!hitsInclusive(a.patternTuplesRect[static_cast<std::size_t>(i)], x, y)) continue;
        if (shown != nullptr && !takeShownTuples(*shown, a)) return false;
        a.dwChosenReserved = i + 1;
        applySelectedSubset(window, state);
        window.sendCommand(CM_PROCESS_NEXT);
        return true;
    }
    return false;
}

} // namespace halvern
