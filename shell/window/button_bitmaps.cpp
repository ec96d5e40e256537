/*
 * Fills each bitmap slot of the handles from the program's resources. One table drives this,
 * pairing a resource id, the name shown in the error message and the Handles member that receives
 * the surface, and the loop stops at the first bitmap that cannot be had.
 */
#include "shell/window/button_bitmaps.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "resources/resource_ids.h"

namespace halvern {
namespace {

struct ButtonBitmap {
    int id;
    const char* name;
    // Member pointer into Handles, so that one loop can fill all five slots.
    std::optional<platform::Surface> Handles::*handle;
};

constexpr std::array<ButtonBitmap, 5> kButtonBitmaps{{
    {kButtonStartBitmapId, "ButtonStart", &Handles::hButtonStart},
    {kButtonExitBitmapId, "ButtonExit", &Handles::hButtonExit},
    {kButtonNextBitmapId, "IDB_BITMAP1", &Handles::hButtonNext},
    {kButtonSelectAllBitmapId, "IDB_BITMAP5", &Handles::hButtonSelectAll},
    {kButtonUnselectAllBitmapId, "IDB_BITMAP4", &Handles::hButtonUnselectAll},
}};

// The bitmap as a surface, or nothing when it is missing or its pixels do
// not fill its size.
std::optional<platform::Surface> loadBitmap(const platform::Resources& resources, int id) {
    const platform::BitmapResource* bitmap = resources.bitmap(id);
    if (!bitmap) return std::nullopt;
    try {
        return bitmap->toSurface();
    } catch (const std::length_error&) {
        return std::nullopt;
    }
}

} // namespace

bool loadButtonBitmaps(platform::MessageSink& window, const platform::Resources& resources, Handles& handles) {
    for (const ButtonBitmap& b : kButtonBitmaps) {
        // Assigned even when loading fails, so the failed slot ends up empty; slots filled before
        // it keep their surfaces.
        handles.*b.handle = loadBitmap(resources, b.id);
        if (!(handles.*b.handle)) {
            window.messageBox(std::string("No Bitmap <") + b.name + ">", "Fatal Error", platform::MbOk);
            return false;
        }
    }
    return true;
}

} // namespace halvern
