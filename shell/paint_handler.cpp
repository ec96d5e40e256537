#include "shell/paint_handler.h"

#include "shell/state/codes.h"

namespace halvern {

void onPaint(platform::Window& window, WorkbenchState& state, platform::Canvas& /*canvas*/,
             const platform::Region& /*updateRegion*/) {
    switch (state.codes.dwViewState) {
    case kViewResults:
        // The one-shot "draw over the old picture" ends with this paint.
        state.flags.dwTypeMoreDetails = 0;
        break;
    case kViewSubsetSelection:
        // The subset arrays come into being at the first paint of this view.
        allocSelectedSubsetArrays(window, state.subsets, state.subsetSettings.dwReservedSubsetsMax);
        break;
    default: break;
    }
}

} // namespace halvern
