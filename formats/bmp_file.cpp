/*
 * Writes a bitmap surface to a BMP file. createBitmapInfo derives an info block from a bitmap
 * description: one plane, a rounded bit count, padded rows and a zeroed colour table. writeBmpFile
 * reads the surface's rows in that format, then writes the file header, the info block and the
 * rows, in that order, to a snapshot file, and commits it only after all three writes succeed.
 * Every failure ends in 0.
 */
#include "formats/bmp_file.h"

#include <cstddef>

#include "formats/snapshot_bytes.h"
#include "formats/snapshot_file.h"
#include "platform/api/allocation.h"

namespace halvern {
namespace {

// 'BM', a 4-byte file size, two 2-byte reserved fields and a 4-byte data offset.
constexpr std::uint32_t kFileHeaderSize = 14;

bool isUsable(const platform::BitmapDescription& d) {
    return platform::Surface::isValidSize(d.bmWidth, d.bmHeight) && d.bmPlanes > 0 && d.bmBitsPixel > 0;
}

void fail(platform::MessageSink& window, const std::string& text) {
    window.messageBox(text, kBitmapCaption, platform::MbOk);
}

// The rows in the info block's format; nothing when they cannot all be read.
std::optional<std::vector<std::uint8_t>> readRows(platform::MessageSink& window, const BitmapInfoHeader& h,
                                                  const platform::Surface& bitmap) {
    std::vector<std::uint8_t> rows;
    // The read allocates the rows, so a lack of memory is reported here and yields nothing.
    if (!platform::allocateOrReport(window, kNoMemoryForBitmapRows, kBitmapCaption, platform::MbOk,
                                    [&] { rows = platform::readBitmapRows(bitmap, h.biBitCount); }))
        return std::nullopt;
    // The surface must still have the header's size, and exactly biSizeImage bytes must come back:
    // a 10x5 surface at 24 bits needs 32 * 5 = 160.
    const bool complete =
        bitmap.width() == h.biWidth && bitmap.height() == h.biHeight && !rows.empty() && rows.size() == h.biSizeImage;
    if (!complete) {
        fail(window, "GetDIBits ERROR!");
        return std::nullopt;
    }
    return rows;
}

} // namespace

int roundedBitCount(int planes, int bitsPerPixel) {
    // The product is taken in 64 bits so that large inputs cannot overflow; 1x1 gives 1, 1x2 gives
    // 4, 3x8 gives 24, and anything above 24 gives 32.
    const long long bits = static_cast<long long>(planes) * bitsPerPixel;
    if (bits == 1) return 1;
    for (int step : {4, 8, 16, 24})
        if (bits <= step) return step;
    return 32;
}

std::uint32_t bitmapStride(int width, int bitCount) {
    // Bits are rounded up to whole 32-bit words: 10 pixels at 24 bits is 240 bits, which makes 8
    // words, or 32 bytes.
    const std::uint64_t bitsPerRow = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount);
    return static_cast<std::uint32_t>((bitsPerRow + 31) / 32 * 4);
}

// The header describes the pixel data that is read and written: one plane
// of the rounded bit count.
std::optional<BitmapInfo> createBitmapInfo(platform::MessageSink& window, const platform::BitmapDescription& bitmap) {
    if (!isUsable(bitmap)) {
        fail(window, "Проблемы при выполнении GetObject");
        return std::nullopt;
    }
    const int bits = roundedBitCount(bitmap.bmPlanes, bitmap.bmBitsPixel);
    BitmapInfo info;
    BitmapInfoHeader& h = info.bmiHeader;
    h.biWidth = bitmap.bmWidth;
    h.biHeight = bitmap.bmHeight;
    h.biPlanes = 1;
    h.biBitCount = static_cast<std::uint16_t>(bits);
    h.biSizeImage = bitmapStride(bitmap.bmWidth, bits) * static_cast<std::uint32_t>(bitmap.bmHeight);
    // A palette of 2^bits entries is used below 16 bits (2, 16 or 256 entries); 16 bits and above
    // have none.
    h.biClrUsed = bits < 16 ? 1u << bits : 0u;
    info.bmiColors.assign(4 * static_cast<std::size_t>(h.biClrUsed), 0);
    return info;
}

std::vector<std::uint8_t> bitmapFileHeaderBytes(const BitmapInfo& info) {
    // Pixel data follows the file header, the info header and the colour table; 8 bits with 256
    // entries gives 14 + 40 + 1024 = 1078.
    const std::uint32_t offBits = kFileHeaderSize + info.bmiHeader.biSize + 4 * info.bmiHeader.biClrUsed;
    std::vector<std::uint8_t> out{'B', 'M'};
    appendLe32(out, offBits + info.bmiHeader.biSizeImage);
    appendLe16(out, 0);
    appendLe16(out, 0);
    appendLe32(out, offBits);
    return out;
}

std::vector<std::uint8_t> bitmapInfoBytes(const BitmapInfo& info) {
    const BitmapInfoHeader& h = info.bmiHeader;
    std::vector<std::uint8_t> out;
    appendLe32(out, h.biSize);
    // The casts keep the signed fields' bits, so negative values are written as two's complement.
    appendLe32(out, static_cast<std::uint32_t>(h.biWidth));
    appendLe32(out, static_cast<std::uint32_t>(h.biHeight));
    appendLe16(out, h.biPlanes);
    appendLe16(out, h.biBitCount);
    appendLe32(out, h.biCompression);
    appendLe32(out, h.biSizeImage);
    appendLe32(out, static_cast<std::uint32_t>(h.biXPelsPerMeter));
    appendLe32(out, static_cast<std::uint32_t>(h.biYPelsPerMeter));
    appendLe32(out, h.biClrUsed);
    appendLe32(out, h.biClrImportant);
    out.insert(out.end(), info.bmiColors.begin(), info.bmiColors.end());
    return out;
}

int writeBmpFile(platform::MessageSink& window, const std::string& fileName, const BitmapInfo* info,
                 const platform::Surface& bitmap) {
    if (info == nullptr) return 0;
    // The rows are read before the file is created, so a failed read leaves no file behind.
    const std::optional<std::vector<std::uint8_t>> rows = readRows(window, info->bmiHeader, bitmap);
    if (!rows) return 0;
    std::unique_ptr<SnapshotFile> file = createSnapshotFile(window, fileName, kBitmapCaption);
    if (!file) return 0;
    // The && chain stops at the first failed part after its message, and the file is then never
    // committed.
    const bool written = writeSnapshotPart(window, *file, bitmapFileHeaderBytes(*info),
                                           "ERROR while writing BITMAPFILEHEADER!", kBitmapCaption) &&
                         writeSnapshotPart(window, *file, bitmapInfoBytes(*info),
                                           "ERROR while writing BITMAPINFOHEADER!", kBitmapCaption) &&
                         writeSnapshotPart(window, *file, *rows, "ERROR while writing bitmap bits!", kBitmapCaption);
    if (!written) return 0;
    return commitSnapshotFile(window, *file, kBitmapCaption) ? 1 : 0;
}

} // namespace halvern
