#pragma once

#include "platform/api/resources.h"
#include "platform/api/window_procedure.h"

namespace halvern::platform {

// Runs the program on Qt: makes the application (numbers stay in the C
// locale), the main window from the resources' window class, lets the
// procedure create it, shows it maximised and runs the event loop until the
// window is closed. Returns the exit code: 0 after a close, and 0 when the
// procedure refused the creation.
int runQtHost(int argc, char** argv, WindowProcedure& procedure, const Resources& resources);

} // namespace halvern::platform
