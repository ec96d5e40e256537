#pragma once

#include "platform/api/window.h"

namespace halvern {

// " Save image as...": saves the window's picture under a chosen name; the
// snapshot reports its own failures.
void saveImageAs(platform::Window& window);

} // namespace halvern
