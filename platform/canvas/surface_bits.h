#pragma once

#include <cstdint>
#include <vector>

#include "platform/api/surface.h"

namespace halvern::platform {

// A bitmap's description as a query for it reports: every Surface is one
// plane of 32 bits per pixel.
struct BitmapDescription {
    int bmWidth = 0;
    int bmHeight = 0;
    int bmPlanes = 0;
    int bmBitsPixel = 0;
    bool operator==(const BitmapDescription&) const = default;
};

BitmapDescription describeSurface(const Surface& surface);

// The surface's rows in the device-independent form of a bottom-up bitmap:
// the last row first, each row blue, green, red (and a zero byte at 32 bits)
// per pixel, padded with zeros to a multiple of 4 bytes. Only 24 and 32 bits
// per pixel are read; any other count gives nothing.
std::vector<std::uint8_t> readBitmapRows(const Surface& surface, int bitsPerPixel);

} // namespace halvern::platform
