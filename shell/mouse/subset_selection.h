#pragma once

#include "display/subset_selection/subset_selection_view.h"
#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// Removes the marked entries of the current subset, keeping the order of the rest.
void deleteMarkedEntries(SubsetArrays& subsets);

// The presses of the subset-selection view's own targets, in their order;
// true when one of them acted (its command sent), false to go on with the
// common targets. Targets the last paint did not draw are not hit.
bool pressSubsetSelection(platform::Window& window, WorkbenchState& state, int x, int y);

} // namespace halvern
