#pragma once

#include "platform/api/message_box.h"
#include "platform/api/resources.h"
#include "state/workbench_state.h"

namespace halvern {

// Loads the five button bitmaps in the order 103, 102, 101, 109, 108. The
// first one missing (or unusable) is reported as "No Bitmap <name>" under
// "Fatal Error", the later ones are not tried, and false is returned.
bool loadButtonBitmaps(platform::MessageSink& window, const platform::Resources& resources, Handles& handles);

} // namespace halvern
