/*
 * Checks the BMP writer from both ends. createBitmapInfo turns a bitmap description into an info
 * block with its header fields and palette, and writeBmpFile lays the 14-byte file header, that
 * block and the pixel rows into a file. Each test hands a RecordingWindow to the code under test
 * and then reads the message boxes it recorded, so a failure is checked by its exact text and
 * caption as well as by the return value (1 when written, 0 when not). The file tests also check
 * that a failed write adds no entry to the folder and keeps any file already at the path. Qt's
 * QImage serves as an outside reader of the pixels.
 */
#include "formats/bmp_file.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "tests/support/recording_window.h"
#include "tests/support/snapshot_test_support.h"

namespace halvern {
namespace {

using platform::BitmapDescription;
using platform::Surface;
using testing::fileBytes;
using testing::RecordingWindow;
using testing::TemporaryFolder;

// Reads a little-endian 32-bit value from the four bytes starting at at. The top byte is widened
// before its shift so it cannot reach the sign bit of int. Example: 0x46, 0x16, 0x20, 0x00 gives
// 0x00201646, which is 2102854.
std::uint32_t le32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// One expected outcome: the description given, then the planes, bit count, palette entries, image
// size, data offset and file size that the header must carry.
struct InfoCase {
    BitmapDescription bitmap;
    std::uint16_t planes, bitCount;
    std::uint32_t colours, imageSize, offBits, fileSize;
};

// The header names the format of the rows actually written: one plane of the
// rounded bit count, whatever planes and bits the bitmap itself has.
TEST(BitmapInfo, HeaderFieldsFollowTheRoundedBitCount) {
    // Every case is 1001 by 700, so rows need padding at each depth. At 24 bits, 1001 × 3 = 3003
    // bytes, padded to 3004, times 700 rows gives 2102800, and the offset is 14 + 40 = 54. At 8
    // bits the 256-entry palette adds 1024 bytes, giving offset 1078. At 1 bit, 1001 bits take 126
    // bytes, padded to 128, and two entries give offset 62. The cases expect planes times bits
    // rounded up to 4, 16 or 24 (2, 4x1, 15, 3x8), and 48 brought down to 32.
    const InfoCase cases[] = {
        {{1001, 700, 1, 24}, 1, 24, 0, 2102800, 54, 2102854}, {{1001, 700, 1, 32}, 1, 32, 0, 2802800, 54, 2802854},
        {{1001, 700, 1, 8}, 1, 8, 256, 702800, 1078, 703878}, {{1001, 700, 1, 1}, 1, 1, 2, 89600, 62, 89662},
        {{1001, 700, 1, 2}, 1, 4, 16, 352800, 118, 352918},   {{1001, 700, 4, 1}, 1, 4, 16, 352800, 118, 352918},
        {{1001, 700, 1, 15}, 1, 16, 0, 1402800, 54, 1402854}, {{1001, 700, 3, 8}, 1, 24, 0, 2102800, 54, 2102854},
        {{1001, 700, 1, 48}, 1, 32, 0, 2802800, 54, 2802854},
    };
    for (const InfoCase& c : cases) {
        RecordingWindow window;
        // Each case has its own window, so the check that no box appeared covers only this call.
        const std::optional<BitmapInfo> info = createBitmapInfo(window, c.bitmap);
        ASSERT_TRUE(info);
        const BitmapInfoHeader& h = info->bmiHeader;
        // Failures are labelled with planes x bits, since every case has the same size.
        const std::string what = std::to_string(c.bitmap.bmPlanes) + "x" + std::to_string(c.bitmap.bmBitsPixel);
        EXPECT_EQ(h.biPlanes, c.planes) << what;
        EXPECT_EQ(h.biBitCount, c.bitCount) << what;
        EXPECT_EQ(h.biClrUsed, c.colours) << what;
        EXPECT_EQ(h.biSizeImage, c.imageSize) << what;
        // Four bytes per palette entry, and none for depths of 16 bits and up.
        EXPECT_EQ(info->bmiColors.size(), 4 * c.colours) << what;
        // The serialised block is the 40-byte header followed by the palette.
        EXPECT_EQ(bitmapInfoBytes(*info).size(), 40 + 4 * c.colours) << what;
        const std::vector<std::uint8_t> fileHeader = bitmapFileHeaderBytes(*info);
        ASSERT_EQ(fileHeader.size(), 14u);
        // Byte 10 of the file header holds the offset of the pixel data, and byte 2 holds the file
        // size.
        EXPECT_EQ(le32At(fileHeader, 10), c.offBits) << what;
        EXPECT_EQ(le32At(fileHeader, 2), c.fileSize) << what;
        EXPECT_TRUE(window.boxes.empty());
    }
}

// Each case breaks one field: a default description, zero planes, zero bits, a negative width or
// height, or a width past Surface::kMaxSide. Each must give no info and exactly one OK box.
TEST(BitmapInfo, AnUnusableDescriptionIsReported) {
    const BitmapDescription cases[] = {
        {}, {10, 10, 0, 24}, {10, 10, 1, 0}, {-1, 10, 1, 24}, {10, -1, 1, 24}, {Surface::kMaxSide + 1, 10, 1, 24},
    };
    for (const BitmapDescription& d : cases) {
        RecordingWindow window;
        EXPECT_FALSE(createBitmapInfo(window, d));
        ASSERT_EQ(window.boxes.size(), 1u);
        EXPECT_EQ(window.boxes[0].text, "Проблемы при выполнении GetObject");
        EXPECT_EQ(window.boxes[0].caption, "About Bitmap");
        EXPECT_EQ(window.boxes[0].style, platform::MbOk);
    }
}

// Builds the info for one plane at the given depth, sized like s. The window is local, so any box
// shown here is dropped.
std::optional<BitmapInfo> infoFor(const Surface& s, int bits) {
    RecordingWindow window;
    return createBitmapInfo(window, BitmapDescription{s.width(), s.height(), 1, bits});
}

TEST(BmpFile, A1001By700PictureAt24BitsHasTheExpectedHeader) {
    const Surface picture(1001, 700);
    TemporaryFolder folder;
    const std::string path = folder.file("wide.bmp");
    RecordingWindow window;
    const std::optional<BitmapInfo> info = infoFor(picture, 24);
    // Returns 1 on success. &*info relies on infoFor having accepted the description.
    ASSERT_EQ(writeBmpFile(window, path, &*info, picture), 1);
    EXPECT_TRUE(window.boxes.empty());

    const std::vector<std::uint8_t> bytes = fileBytes(path);
    // 54 header bytes plus 700 padded rows of 3004 bytes.
    ASSERT_EQ(bytes.size(), 2102854u);
    // Little-endian: width 0x3E9 is 1001, height 0x2BC is 700, and image size 0x201610 is 2102800.
    const std::vector<std::uint8_t> header = {
        'B', 'M', 0x46, 0x16, 0x20, 0x00, 0,    0,    0,    0,    54, 0, 0, 0, // file header
        40,  0,   0,    0,    0xE9, 0x03, 0,    0,    0xBC, 0x02, 0,  0, 1, 0,
        24,  0,                                       // size, width, height, planes, bits
        0,   0,   0,    0,    0x10, 0x16, 0x20, 0x00, // compression, image size
        0,   0,   0,    0,    0,    0,    0,    0,    0,    0,    0,  0, 0, 0,
        0,   0}; // resolutions, colours
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 54), header);
    // Each row: 3003 bytes of white and one zero of padding.
    EXPECT_EQ(bytes[54 + 3002], 255);
    EXPECT_EQ(bytes[54 + 3003], 0);
}

// Qt's own reader gives back every pixel, at both depths that can be read.
TEST(BmpFile, PixelsComeBackThroughAnIndependentReader) {
    const Surface picture = testing::samplePicture(37, 23);
    for (int bits : {24, 32}) {
        TemporaryFolder folder;
        const std::string path = folder.file("sample.bmp");
        RecordingWindow window;
        const std::optional<BitmapInfo> info = infoFor(picture, bits);
        ASSERT_EQ(writeBmpFile(window, path, &*info, picture), 1) << bits;

        // QImage decodes the file on its own, so a header or row-order error shows up as a wrong
        // size or a wrong pixel.
        const QImage image(QString::fromStdString(path));
        ASSERT_EQ(image.width(), 37) << bits;
        ASSERT_EQ(image.height(), 23) << bits;
        // Only the low 24 bits (red, green and blue) are compared, so alpha plays no part at
        // either depth. ASSERT stops at the first wrong pixel.
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(image.pixel(x, y) & 0xFFFFFFu, picture.pixel(x, y).toPixel() & 0xFFFFFFu)
                    << bits << " bits at " << x << ", " << y;
    }
}

TEST(BmpFile, WithoutAnInfoBlockNothingIsWrittenOrShown) {
    TemporaryFolder folder;
    RecordingWindow window;
    // A null info block returns 0 before anything is created: there is no box and the folder stays
    // empty.
    EXPECT_EQ(writeBmpFile(window, folder.file("none.bmp"), nullptr, Surface(4, 4)), 0);
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_TRUE(folder.entries().empty());
}

TEST(BmpFile, RowsThatCannotBeReadAreReported) {
    struct Case {
        const char* what;
        Surface bitmap;
        std::optional<BitmapInfo> info;
    };
    // The empty bitmap and the mismatched size use 24-bit info, while the 8-bit case matches its
    // bitmap's size. Each case therefore differs from a good call in one way, and each must fail
    // with the GetDIBits box and create no file.
    const Case cases[] = {
        {"empty bitmap", Surface(0, 0), infoFor(Surface(0, 0), 24)},
        {"info of another size", Surface(5, 4), infoFor(Surface(4, 4), 24)},
        {"a palette format", Surface(4, 4), infoFor(Surface(4, 4), 8)},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        RecordingWindow window;
        EXPECT_EQ(writeBmpFile(window, folder.file("rows.bmp"), &*c.info, c.bitmap), 0) << c.what;
        ASSERT_EQ(window.boxes.size(), 1u) << c.what;
        EXPECT_EQ(window.boxes[0].text, "GetDIBits ERROR!") << c.what;
        EXPECT_EQ(window.boxes[0].caption, "About Bitmap");
        EXPECT_TRUE(folder.entries().empty()) << c.what;
    }
}

// A write that fails part-way is reported and leaves the file that was there.
TEST(BmpFile, AFailedWriteIsReportedAndKeepsTheExistingFile) {
    struct Case {
        rlim_t limit;
        const char* text;
    };
    // 40 by 30 at 24 bits is 3600 bytes of rows. A limit of 10 stops inside the 14-byte file
    // header, 30 stops inside the 40-byte info header that ends at 54, and 100 stops inside the
    // rows, so each step's own message is expected.
    const Case cases[] = {
        {10, "ERROR while writing BITMAPFILEHEADER!"},
        {30, "ERROR while writing BITMAPINFOHEADER!"},
        {100, "ERROR while writing bitmap bits!"},
    };
    const Surface picture = testing::samplePicture(40, 30);
    for (const Case& c : cases) {
        TemporaryFolder folder;
        const std::string path = folder.file("kept.bmp");
        // An existing file that the failed write must leave unchanged.
        testing::writeText(path, "the user's picture");
        RecordingWindow window;
        const std::optional<BitmapInfo> info = infoFor(picture, 24);
        // Starts at -1, so a 0 proves the call returned failure.
        int result = -1;
        {
            // The limit holds only for this block, so reading the file back and the later cases
            // are not bound by it.
            const testing::FileSizeLimit limit(c.limit);
            result = writeBmpFile(window, path, &*info, picture);
        }
        EXPECT_EQ(result, 0) << c.text;
        ASSERT_EQ(window.boxes.size(), 1u) << c.text;
        EXPECT_EQ(window.boxes[0].text, c.text);
        EXPECT_EQ(window.boxes[0].caption, "About Bitmap");
        EXPECT_EQ(testing::fileText(path), "the user's picture") << c.text;
        // A single entry shows that no temporary file was left beside the target.
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"kept.bmp"}) << c.text;
    }
}

TEST(BmpFile, AFileThatCannotBeCreatedIsReported) {
    TemporaryFolder folder;
    RecordingWindow window;
    const Surface picture(4, 4);
    const std::optional<BitmapInfo> info = infoFor(picture, 24);
    // The parent folder does not exist, so the file cannot be opened.
    EXPECT_EQ(writeBmpFile(window, folder.file("missing/x.bmp"), &*info, picture), 0);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "CreateFile ERROR!");
    EXPECT_EQ(window.boxes[0].caption, "About Bitmap");
}

} // namespace
} // namespace halvern
