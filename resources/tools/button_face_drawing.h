#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/api/surface.h"

namespace halvern::resources {

// A face of the bitmap buttons drawn with our canvas: the 3-D push button of
// the views (black border, grey outer top and left edge, two inner shadows,
// white highlight, pale face) with the caption centred in black.
platform::Surface drawButtonFace(std::string_view caption);

// The surface as rows of palette digits (see kButtonPalette). Throws
// std::invalid_argument for a colour that the palette does not hold.
std::vector<std::string> paletteRows(const platform::Surface& surface);

} // namespace halvern::resources
