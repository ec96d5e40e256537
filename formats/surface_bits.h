#pragma once

#include <cstdint>
#include <vector>

#include "platform/api/surface.h"

namespace halvern::platform {

// A bitmap's description as a query for it reports: every Surface is one
// plane whose pixels keep 24 bits of colour (the top byte of each 32-bit word
// is unused), so 24 is also the depth the screen reports.
struct BitmapDescription {
    int bmWidth = 0;
    int bmHeight = 0;
    int bmPlanes = 0;
    int bmBitsPixel = 0;
    bool operator==(const BitmapDescription&) const = default;
};

constexpr int kSurfaceBitsPerPixel = 24;

BitmapDescription describeSurface(const Surface& surface);

// The surface's rows in the device-independent form of a bottom-up bitmap:
// the last row first, each row blue, green, red (and a zero byte at 32 bits)
// per pixel, padded with zeros to a multiple of 4 bytes. Only 24 and 32 bits
// per pixel are read; any other count gives nothing.
std::vector<std::uint8_t> readBitmapRows(const Surface& surface, int bitsPerPixel);

} // namespace halvern::platform
