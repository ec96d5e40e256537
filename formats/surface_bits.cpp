/*
 * Turns a Surface into bitmap data: its size, one plane and 24 bits, and its pixels copied into
 * bottom-up, padded rows.
 */
#include "formats/surface_bits.h"

#include <cstddef>

namespace halvern::platform {

BitmapDescription describeSurface(const Surface& surface) {
    return BitmapDescription{surface.width(), surface.height(), 1, kSurfaceBitsPerPixel};
}

std::vector<std::uint8_t> readBitmapRows(const Surface& surface, int bitsPerPixel) {
    if (bitsPerPixel != 24 && bitsPerPixel != 32) return {};
    const std::size_t width = static_cast<std::size_t>(surface.width());
    const std::size_t bytesPerPixel = static_cast<std::size_t>(bitsPerPixel) / 8;
    // Example: width 5 at 24 bits is 15 bytes, padded to 16.
    const std::size_t stride = (width * bytesPerPixel + 3) / 4 * 4;
    std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(surface.height()), 0);
    for (int y = 0; y < surface.height(); ++y) {
        // Surface row y goes to row height-1-y, so the top row comes last; at 32 bits the fourth
        // byte keeps its zero.
        std::uint8_t* out = rows.data() + stride * static_cast<std::size_t>(surface.height() - 1 - y);
        for (int x = 0; x < surface.width(); ++x, out += bytesPerPixel) {
            const Color c = surface.pixel(x, y);
            out[0] = c.blue;
            out[1] = c.green;
            out[2] = c.red;
        }
    }
    return rows;
}

} // namespace halvern::platform
