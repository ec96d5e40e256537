#pragma once

#include <optional>
#include <string>

#include "platform/api/save_file.h"
#include "platform/api/window.h"

namespace halvern {

// What the save dialog of the snapshot shows.
platform::SaveFileRequest snapshotFileRequest();

// The name the user chose in the save dialog, or nothing after a cancel.
std::optional<std::string> chooseSnapshotFile(platform::Window& window);

// Whether name ends in extension (".bmp", say) ignoring case, with at least
// one character before it.
bool hasSnapshotExtension(const std::string& name, const std::string& extension);

// Saves the picture of the window's client area under a name chosen in the
// save dialog: as a BMP file of the picture as it was when called, or as a
// two-colour PCX file read from the window, as the name's extension says; a
// name with neither extension saves nothing and says so. Reports its own
// failures; always 1.
int MakeSnapshot(platform::Window& window);

} // namespace halvern
