#pragma once

#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// " View series parameters...": the editor's record made or refreshed from
// the series in effect, view 10, the graph area repainted. With no series
// record, or when the record cannot be made, the view stays as it was.
void viewSeriesParams(platform::Window& window, WorkbenchState& state);

// The presses of view 10 before the common targets: " Cancel " and " OK ".
// True when the press hit one of them.
bool pressParamsEditor(platform::Window& window, WorkbenchState& state, int x, int y);

// Once the view is no longer 10, the edit control that the view placed is
// hidden again, whichever way the view was left.
void letParamsEditorGo(platform::Window& window, WorkbenchState& state);

} // namespace halvern
