#pragma once

#include "platform/api/window.h"
#include "shell/commands/memory_texts.h"
#include "state/workbench_state.h"

namespace halvern {

// The one handler of the main window's commands, menu and internal alike.
// Only the id is looked at; an id without a handler (217, 219, 220, the edit
// control's notifications, 40013, 40014, any unknown id) does nothing. A
// lack of memory that escapes a command is shown in a message box.
void onCommand(platform::Window& window, WorkbenchState& state, int id);

} // namespace halvern
