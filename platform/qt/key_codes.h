#pragma once

namespace halvern::platform {

// The desktop virtual-key code of a Qt key, or 0 for a key without one.
unsigned virtualKeyOf(int qtKey);

} // namespace halvern::platform
