#pragma once

#include "platform/api/canvas.h"
#include "platform/api/region.h"
#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// Answers a paint request of the main window from the current state.
void onPaint(platform::Window& window, WorkbenchState& state, platform::Canvas& canvas,
             const platform::Region& updateRegion);

} // namespace halvern
