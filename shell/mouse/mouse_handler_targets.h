#pragma once

#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// The targets the mouse handler tests; each returns true when the point hit
// it and it acted.

// The 20 cells of the etalon grid (view 5).
bool pressEtalonCell(platform::Window& window, WorkbenchState& state, int x, int y);

// The rows of the " pattern tuples " box of the results view (view 6).
bool pressPatternTupleRow(platform::Window& window, WorkbenchState& state, int x, int y);

// "Restart" (where it is drawn: view 6), "Next", "Exit" and the third button,
// in this order.
bool pressRestartButton(platform::Window& window, WorkbenchState& state, int x, int y);
bool pressNextButton(platform::Window& window, WorkbenchState& state, int x, int y);
bool pressExitButton(platform::Window& window, const WorkbenchState& state, int x, int y);
bool pressThirdButton(platform::Window& window, WorkbenchState& state, int x, int y);

// Whether a tuple series would go without its tuple: no current subset.
bool currentSubsetIsEmpty(const WorkbenchState& state);
// View 9 and the command that shows subset selection.
void showSubsetSelection(platform::Window& window, WorkbenchState& state);

// The options of the selector panels (every view).
bool pressSelectorOption(platform::Window& window, WorkbenchState& state, int x, int y);

} // namespace halvern
