#pragma once

#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// The left-button press: tests the point against the hit rectangles of the
// last paint in the fixed order of the current view (all four edges inside),
// lets the first hit act and sends its command; a press on nothing sends
// CM_NO_ACTION. One press performs at most one action.
void onLButtonDown(platform::Window& window, WorkbenchState& state, int x, int y);

// Key presses: the codes 0 and 1 repaint the whole window; no key sends them.
void onKeyDown(platform::Window& window, unsigned virtualKey);

} // namespace halvern
