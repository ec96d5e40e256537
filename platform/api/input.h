#pragma once

namespace halvern::platform {

// The state of the mouse buttons and modifier keys that comes with every mouse
// event (the long-standing desktop values).
enum KeyFlags : unsigned {
    MkLButton = 0x0001,
    MkRButton = 0x0002,
    MkShift = 0x0004,
    MkControl = 0x0008,
    MkMButton = 0x0010,
};

// The cursors the window shows: the class arrow, and the two sizing cursors
// that the parameter editor sets while the pointer is over a handle.
enum class Cursor { Arrow, SizeNS, SizeNWSE };

} // namespace halvern::platform
