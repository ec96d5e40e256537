#include <algorithm>

#include "shell/command_ids.h"
#include "shell/mouse_handler_targets.h"
#include "state/codes.h"
#include "state/subset_apply.h"

namespace halvern {

// A row of the results view's " pattern tuples " box, after a tuple
// recognition run: the stored tuple of that row becomes current and the next
// run starts with it. Only the rows that the last paint drew are tested.
bool pressPatternTupleRow(platform::Window& window, WorkbenchState& state, int x, int y) {
    if (!isTupleType(state.codes.wSeriesType) || state.codes.wProcessingMode != kModeTupleRecognition) return false;
    SubsetArrays& a = state.subsets;
    const std::int32_t rows =
        std::min({a.dwReserveCount, a.dwPatternTuplesShown, static_cast<std::int32_t>(a.patternTuplesRect.size())});
    for (std::int32_t i = 0; i < rows; ++i) {
        if (!hitsInclusive(a.patternTuplesRect[static_cast<std::size_t>(i)], x, y)) continue;
        a.dwChosenReserved = i + 1;
        applySelectedSubset(window, state);
        window.sendCommand(CM_PROCESS_NEXT);
        return true;
    }
    return false;
}

} // namespace halvern
