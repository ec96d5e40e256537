#pragma once

#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// CM_CREATE_PARAMS: repairs an empty required list, makes the current etalon
// a selected one and opens the dialog kCreateParamsDialogId; dwDialogResult
// tells the sender OK (1) or Cancel.
void createParams(platform::Window& window, WorkbenchState& state);

// The menu commands that open dialogs: " Create series... ",
// " New pulses... ", " Subset settings ...", " Drawing settings ...",
// " Statistical Simulation" and " Show Statistical Simulation". False for
// any other id.
bool runDialogCommand(platform::Window& window, WorkbenchState& state, int id);

} // namespace halvern
