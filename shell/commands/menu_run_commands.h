#pragma once

#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// The menu commands that start or repeat a run, or switch to subset
// selection: " Select set of pulses", " Processing Same Data",
// " Processing Next Data ", " More details", " Type more detales",
// " Fixed case", " Unfixed case", the four repeat commands and
// " Debugging repeat ". Returns false for any other id.
bool runMenuCommand(platform::Window& window, WorkbenchState& state, int id);

// CM_SELECT_SET_OF_PULSES: kViewSubsetSelection and the graph area repainted.
void selectSetOfPulses(platform::Window& window, WorkbenchState& state);

} // namespace halvern
