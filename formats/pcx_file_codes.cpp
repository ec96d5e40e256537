/*
 * Builds the pieces of a two-colour PCX file: a 128-byte header, then for each row the pixel flags
 * packed into bytes and coded as runs. A writer calls pcxHeaderBytes once, then for each row
 * packPcxRow and appendPcxRunCodes, with the flag count setting the packed row's length.
 */
#include "formats/pcx_file_codes.h"

#include <cstddef>

#include "formats/snapshot_bytes.h"

namespace halvern {
namespace {

constexpr std::size_t kHeaderSize = 128;
// 192 + 63 = 255 is the largest count a byte can hold.
constexpr std::size_t kMaxRun = 63;
constexpr std::uint8_t kRunMark = 192;

void appendRun(std::vector<std::uint8_t>& codes, std::uint8_t value, std::size_t length) {
    // A lone byte of 192 or more would be read as a count, so it gets count 1 first: 0xFF alone
    // becomes 193, 255.
    if (length > 1 || value >= kRunMark) codes.push_back(static_cast<std::uint8_t>(kRunMark + length));
    codes.push_back(value);
}

} // namespace

// Example: width 100 gives (131 / 32) = 4 words, so 16 bytes.
std::uint16_t pcxBytesPerLine(int width) { return static_cast<std::uint16_t>((width + 31) / 32 * 4); }

std::vector<std::uint8_t> pcxHeaderBytes(int width, int height, platform::Color background) {
    std::vector<std::uint8_t> out{10, 5, 1, 1}; // manufacturer, version, run-length coding, bits per pixel
    appendLe16(out, 0);
    appendLe16(out, 0);
    appendLe16(out, static_cast<std::uint16_t>(width - 1));
    appendLe16(out, static_cast<std::uint16_t>(height - 1));
    appendLe16(out, 640);
    appendLe16(out, 480);
    out.insert(out.end(), {0, 0, 0, background.red, background.green, background.blue});
    out.resize(16 + 48, 0); // palette entries 2 to 15
    out.push_back(0);       // reserved
    out.push_back(1);       // planes
    appendLe16(out, pcxBytesPerLine(width));
    appendLe16(out, 1); // palette information
    // Zero-fills the rest of the header after the 70 bytes set above.
    out.resize(kHeaderSize, 0);
    return out;
}

void packPcxRow(std::span<const std::uint8_t> flags, std::vector<std::uint8_t>& packed) {
    packed.assign((flags.size() + 7) / 8, 0);
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i] != 0) packed[i / 8] |= static_cast<std::uint8_t>(0x80u >> (i % 8));
}

void appendPcxRunCodes(std::span<const std::uint8_t> packed, std::vector<std::uint8_t>& codes) {
    std::size_t i = 0;
    while (i < packed.size()) {
        const std::uint8_t value = packed[i];
        // The run grows while the bytes match, up to 63 bytes or the row's end, so 70 equal bytes
        // become runs of 63 and 7.
        std::size_t length = 1;
        while (i + length < packed.size() && length < kMaxRun && packed[i + length] == value) ++length;
        appendRun(codes, value, length);
        i += length;
    }
}

} // namespace halvern
