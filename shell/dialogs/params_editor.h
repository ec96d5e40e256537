#pragma once

#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// " View series parameters...": the editor's record made or refreshed from
// the series in effect, kViewSeriesParams, the graph area repainted. With no
// series record, or when the record cannot be made, the view stays as it was.
void viewSeriesParams(platform::Window& window, WorkbenchState& state);

// The presses of kViewSeriesParams before the common targets: " Cancel ",
// " OK ", a count column (the chosen count), the a+ and b- markers and the
// Tmin and Tmax lines (their drags begin). True when the press hit one of
// them.
bool pressParamsEditor(platform::Window& window, WorkbenchState& state, int x, int y);

// In kViewSeriesParams: a drag moves its handle (a marker to the pointer's
// row, a line while the value it gives is admissible); otherwise the pointer
// hovers the handles, with the mouse captured and a sizing cursor while it is
// over any. Every change redraws the plot without erasing. Elsewhere nothing
// happens.
void onMouseMove(platform::Window& window, WorkbenchState& state, int x, int y);

// In kViewSeriesParams the first running drag ends with the value at the
// release point; the capture stays until the pointer leaves the handles.
void onLButtonUp(platform::Window& window, WorkbenchState& state, int x, int y);

// Once the view is no longer kViewSeriesParams, whichever way it was left:
// the edit control is hidden, a capture taken by hovering is released with
// the cursor put back, and no handle counts as hovered or dragged.
void letParamsEditorGo(platform::Window& window, WorkbenchState& state);

} // namespace halvern
