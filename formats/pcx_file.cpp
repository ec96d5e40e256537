#include "formats/pcx_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/pcx_file_codes.h"
#include "formats/snapshot_file.h"
#include "platform/api/allocation.h"

namespace halvern {
namespace {

// Flags of row y: 1 for the background colour (and for the fill pixels past
// the width), 0 for anything else, however close.
void readFlags(const platform::Canvas& dc, int y, int width, std::vector<std::uint8_t>& flags) {
    const platform::Color background = dc.backgroundColor();
    for (int x = 0; x < width; ++x) {
        const std::optional<platform::Color> c = dc.getPixel(x, y);
        flags[static_cast<std::size_t>(x)] = c && *c == background ? 1 : 0;
    }
    std::fill(flags.begin() + width, flags.end(), std::uint8_t{1});
}

} // namespace

int writePcxFile(platform::Window& window, const std::string& fileName, const platform::Canvas& dc) {
    const platform::Rect client = window.clientRect();
    const int width = client.right;
    const int height = client.bottom;
    // A size beyond any surface would ask for a row buffer that cannot be had.
    if (!platform::Surface::isValidSize(width, height)) {
        platform::reportLackOfMemory(window, kNoMemoryForPcxRow, kPcxCaption, platform::MbOk);
        return 0;
    }
    const std::size_t bpl = pcxBytesPerLine(width);
    std::vector<std::uint8_t> flags(8 * bpl);
    std::vector<std::uint8_t> packed(bpl);
    std::vector<std::uint8_t> codes;
    codes.reserve(2 * bpl); // the longest coding of a row

    std::unique_ptr<SnapshotFile> file = createSnapshotFile(window, fileName, kPcxCaption);
    if (!file) return 0;
    if (!writeSnapshotPart(window, *file, pcxHeaderBytes(width, height, dc.backgroundColor()),
                           "ERROR while writing PCXHEADER!", kPcxCaption))
        return 0;
    for (int y = 0; y < height; ++y) {
        readFlags(dc, y, width, flags);
        packPcxRow(flags, packed);
        codes.clear();
        appendPcxRunCodes(packed, codes);
        if (!writeSnapshotPart(window, *file, codes, "ERROR while writing PCX codes!", kPcxCaption)) return 0;
    }
    return commitSnapshotFile(window, *file, kPcxCaption) ? 1 : 0;
}

} // namespace halvern
