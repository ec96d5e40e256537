#pragma once

#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// Shown when a command runs out of memory past every routine's own report.
inline constexpr const char* kCommandOutOfMemory = "Not enough memory to finish the command; the workbench keeps its state.";

// The one handler of the main window's commands, menu and internal alike.
// Only the id is looked at; an id without a handler (217, 219, 220, the edit
// control's notifications, 40013, 40014, any unknown id) does nothing. A
// lack of memory that escapes a command is shown in a message box.
void onCommand(platform::Window& window, WorkbenchState& state, int id);

} // namespace halvern
