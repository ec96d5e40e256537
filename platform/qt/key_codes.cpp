/*
 * Maps Qt key codes to desktop virtual-key codes. Letters and digits pass through unchanged, and
 * F1 to F12 are computed from an offset. A short table covers the editing, navigation and modifier
 * keys, and any other key gives 0.
 */
#include "platform/qt/key_codes.h"

#include <Qt>
#include <utility>

namespace halvern::platform {

unsigned virtualKeyOf(int qtKey) {
    // Letters and digits share their codes with their upper-case characters.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<unsigned>(qtKey);
    // The function keys are consecutive in both schemes; for example, F5 gives 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 0x70u + static_cast<unsigned>(qtKey - Qt::Key_F1);
    static constexpr std::pair<int, unsigned> kKeys[] = {
        {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},     {Qt::Key_Return, 0x0D},   {Qt::Key_Enter, 0x0D},
        {Qt::Key_Shift, 0x10},     {Qt::Key_Control, 0x11}, {Qt::Key_Alt, 0x12},      {Qt::Key_Escape, 0x1B},
        {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21},  {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},
        {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},    {Qt::Key_Up, 0x26},       {Qt::Key_Right, 0x27},
        {Qt::Key_Down, 0x28},      {Qt::Key_Insert, 0x2D},  {Qt::Key_Delete, 0x2E},
    };
    // The table is searched linearly; Return and Enter both give 0x0D.
    for (const auto& [key, code] : kKeys)
        if (key == qtKey) return code;
    return 0;
}

} // namespace halvern::platform
