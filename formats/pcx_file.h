#pragma once

#include <string>

#include "formats/memory_texts.h"
#include "platform/api/canvas.h"
#include "platform/api/window.h"

namespace halvern {

// Saves the window's client area, read pixel by pixel from dc, as a
// two-colour PCX file: pixels of dc's background colour become colour 1,
// all others colour 0. 1 when the file was written completely, 0 after a
// reported failure.
int writePcxFile(platform::Window& window, const std::string& fileName, const platform::Canvas& dc);

} // namespace halvern
