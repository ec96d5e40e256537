#pragma once

#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// CM_APPLY_CHOICES: the three selector choices become the chosen values
// (length with its bounds and midpoint count, noise, lost data with the two
// saved-energy levels) and the whole window is repainted. Nothing is put in
// force and nothing is built. Settings the bounds cannot be made for are
// refused with a message, nothing changed.
void applyChoices(platform::Window& window, WorkbenchState& state);

} // namespace halvern
