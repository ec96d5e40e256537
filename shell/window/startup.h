#pragma once

#include "platform/api/resources.h"
#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// Window creation: the five button bitmaps, the paint font, the alphabet, the
// required list, the menu check marks and modes, the selection and view, the
// length choice with its bounds and pulse count, both sequences, the noise
// choice, the chains record, the lost-data choice, the first series without
// noise and the in-place Tmin edit control, in that order. Returns false when
// the window must not be created: a missing bitmap, or an alphabet, required
// list, sequence or chains record that could not be made (each reported).
bool onCreate(platform::Window& window, WorkbenchState& state, const platform::Resources& resources);

// Window destruction: releases every record, list, sequence, bitmap and
// subset block, whatever onCreate got to make.
void onDestroy(WorkbenchState& state);

} // namespace halvern
