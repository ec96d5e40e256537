#pragma once

#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// The task items of " Select Task Type" and the series-type items of
// " Select Series Type": each sets its code, checks its own item and clears
// the marks of the others. Returns false for an id that is neither.
bool chooseTask(platform::Window& window, WorkbenchState& state, int id);
bool chooseSeriesType(platform::Window& window, WorkbenchState& state, int id);

// Puts check marks on exactly the given task and series-type items.
void checkTaskItem(platform::Window& window, int id);
void checkSeriesTypeItem(platform::Window& window, int id);

} // namespace halvern
