#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/memory_texts.h"
#include "formats/surface_bits.h"
#include "platform/api/message_box.h"
#include "platform/api/surface.h"

namespace halvern {

// The 40-byte header that describes a bitmap's pixel data.
struct BitmapInfoHeader {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0; // positive: rows stored bottom-up
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0; // uncompressed RGB
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
    bool operator==(const BitmapInfoHeader&) const = default;
};

// The header and its colour table: biClrUsed entries of blue, green, red, 0.
struct BitmapInfo {
    BitmapInfoHeader bmiHeader;
    std::vector<std::uint8_t> bmiColors;
};

// The bit count of the pixel data for a bitmap of planes x bitsPerPixel:
// 1, or the next of 4, 8, 16, 24 and 32.
int roundedBitCount(int planes, int bitsPerPixel);

// The bytes of one row of pixel data, rounded up to a multiple of 4.
std::uint32_t bitmapStride(int width, int bitCount);

// The info block for a bitmap of that description, or nothing (after a
// message) when the description is unusable.
std::optional<BitmapInfo> createBitmapInfo(platform::MessageSink& window, const platform::BitmapDescription& bitmap);

// The 14-byte file header and the info block as the file stores them.
std::vector<std::uint8_t> bitmapFileHeaderBytes(const BitmapInfo& info);
std::vector<std::uint8_t> bitmapInfoBytes(const BitmapInfo& info);

// Writes bitmap as a BMP file in info's format: 1 when the file was written
// completely, 0 after a reported failure (or at once without an info block).
int writeBmpFile(platform::MessageSink& window, const std::string& fileName, const BitmapInfo* info,
                 const platform::Surface& bitmap);

} // namespace halvern
