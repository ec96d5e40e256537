/*
 * Forwards the save-image command to MakeSnapshot with the window.
 */
#include "shell/commands/save_image_command.h"

#include "display/common/snapshot.h"

namespace halvern {

void saveImageAs(platform::Window& window) { MakeSnapshot(window); }

} // namespace halvern
