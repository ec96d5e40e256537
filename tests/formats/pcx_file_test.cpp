/*
 * Tests the one-bit PCX writer in two layers. pcxBytesPerLine, packPcxRow and appendPcxRunCodes
 * turn a row of pixel flags into padded packed bytes and then into run-length codes. writePcxFile
 * reads a canvas, marks each pixel by whether it equals the canvas background, and writes a
 * 128-byte header followed by each row's codes. The file tests run against a PictureWindow's host
 * and read its recorded message boxes, so each failure is checked by text, caption and style,
 * along with the return value and what is left in the folder. Netpbm's pcxtoppm, when present,
 * decodes the files as an outside check.
 */
#include "formats/pcx_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/pcx_file_codes.h"
#include "tests/support/snapshot_picture_window.h"
#include "tests/support/snapshot_test_support.h"

namespace halvern {
namespace {

using platform::Color;
using platform::rgb;
using platform::Surface;
using testing::fileBytes;
using testing::PictureWindow;
using testing::TemporaryFolder;
using Bytes = std::vector<std::uint8_t>;

Bytes repeated(std::size_t count, std::uint8_t value) { return Bytes(count, value); }

Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Codes the packed bytes into an empty buffer, so the result holds only this call's codes.
Bytes codesOf(const Bytes& packed) {
    Bytes codes;
    appendPcxRunCodes(packed, codes);
    return codes;
}

// Widths are in pixels at one bit each. 33 pixels need 5 bytes, rounded up to 8; 1000 need 125,
// giving 128; 2049 need 257, giving 260.
TEST(PcxCodes, BytesPerLineRoundUpToWholeWords) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 4}, {32, 4}, {33, 8}, {1000, 128}, {2048, 256}, {2049, 260}};
    for (const auto& [width, bpl] : cases) EXPECT_EQ(pcxBytesPerLine(width), bpl) << width;
}

// Pixels 1 0 1 1 0 0 0 1 give 0xB1. The ninth pixel sets the top bit of 0x80, and the unused low
// bits stay 0.
TEST(PcxCodes, FlagsPackFirstPixelHighest) {
    Bytes packed;
    packPcxRow(Bytes{1, 0, 1, 1, 0, 0, 0, 1, 1}, packed);
    EXPECT_EQ(packed, (Bytes{0xB1, 0x80}));
}

// A byte of 0xC0 or more is a count, 0xC0 plus a run length of 1 to 63, and the value follows it.
// 128 bytes of 0xFF split into 63 (0xFF, 0xFF), 63 again, and 2 (0xC2, 0xFF). 64 zeros are a full
// run plus one bare zero. A lone byte below 0xC0 is copied as it is, while one at 0xC0 or above
// takes a count of 1.
TEST(PcxCodes, RunsAreCodedAsTheFormatDescribes) {
    const Bytes alternating = joined({Bytes{0xFF, 0xC0}, Bytes{0xFF, 0xC0}, Bytes{0xFF, 0xC0}, Bytes{0xFF, 0xC0}});
    const std::pair<Bytes, Bytes> cases[] = {
        {repeated(128, 0xFF), Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xC2, 0xFF}}, // a 1000-pixel row of background
        {Bytes{0x00, 0xC5, 0x00}, Bytes{0x00, 0xC1, 0xC5, 0x00}},         // a single high byte is marked
        {Bytes{0x12}, Bytes{0x12}},
        {Bytes{0xBF}, Bytes{0xBF}},
        {Bytes{0xC0}, Bytes{0xC1, 0xC0}},
        {Bytes{5, 5, 7}, Bytes{0xC2, 5, 7}},
        {repeated(63, 0), Bytes{0xFF, 0}},
        {repeated(64, 0), Bytes{0xFF, 0, 0}},
        {repeated(65, 0), Bytes{0xFF, 0, 0xC2, 0}},
        {alternating, Bytes{0xC1, 0xFF, 0xC1, 0xC0, 0xC1, 0xFF, 0xC1, 0xC0, 0xC1, 0xFF, 0xC1, 0xC0, 0xC1, 0xFF, 0xC1,
                            0xC0}}, // the longest coding: two bytes for each
        {Bytes{}, Bytes{}},
    };
    for (const auto& [packed, codes] : cases) EXPECT_EQ(codesOf(packed), codes) << packed.size() << " bytes";
}

// Writes the host's client canvas to picture.pcx in folder, first setting the canvas background
// when one is given. The result goes to *result and the path is returned.
std::string writeFrom(PictureWindow& w, const TemporaryFolder& folder, int* result,
                      std::optional<Color> background = std::nullopt) {
    const std::string path = folder.file("picture.pcx");
    const std::unique_ptr<platform::Canvas> dc = w.host.clientCanvas();
    if (background) dc->setBackgroundColor(*background);
    *result = writePcxFile(w.host, path, *dc);
    return path;
}

// 1000 pixels take 128 bytes per row. With every flag 1 these are 128 bytes of 0xFF, coded in six
// bytes as in the run-code cases, after the 128-byte header.
TEST(PcxFile, AThousandPixelWideBackgroundCodesEachRowInSixBytes) {
    PictureWindow w(Surface(1000, 3));
    TemporaryFolder folder;
    int result = 0;
    const Bytes bytes = fileBytes(writeFrom(w, folder, &result));
    EXPECT_EQ(result, 1);
    const Bytes row{0xFF, 0xFF, 0xFF, 0xFF, 0xC2, 0xFF};
    EXPECT_EQ(Bytes(bytes.begin() + 128, bytes.end()), joined({row, row, row}));
    EXPECT_TRUE(w.host.messageBoxes().empty());
}

// The context's background colour is colour 1; anything else, however
// close, is colour 0.
TEST(PcxFile, HeaderAndFlagsFollowTheBackgroundColour) {
    const Color ground = rgb(250, 240, 230);
    Surface picture(8, 2, ground);
    const Color others[] = {rgb(251, 240, 230), rgb(250, 239, 230), rgb(250, 240, 231), platform::kWhite,
                            platform::kBlack};
    // Pixels 1 to 5 of row 0 get colours one step off in a single channel, then white and black.
    for (int x = 0; x < 5; ++x) picture.setPixel(x + 1, 0, others[x]);
    PictureWindow w(picture);
    TemporaryFolder folder;
    int result = 0;
    const Bytes bytes = fileBytes(writeFrom(w, folder, &result, ground));
    ASSERT_EQ(result, 1);

    // In the palette, colour 0 is black and colour 1 is the background; the rest of the 48 bytes
    // are zero.
    const Bytes header = joined({
        Bytes{10, 5, 1, 1, 0, 0, 0, 0, 7, 0, 1, 0, 0x80, 0x02, 0xE0, 0x01}, // xmax 7, ymax 1, 640 by 480
        Bytes{0, 0, 0, 250, 240, 230}, repeated(42, 0),                     // palette
        Bytes{0, 1, 4, 0, 1, 0}, repeated(58, 0),                           // planes, bytes per line, palette info
    });
    // Row 0's four bytes become 0x83 and a run of three 0xFF (0xC3, 0xFF). Row 1's four 0xFF bytes
    // become 0xC4, 0xFF.
    ASSERT_EQ(bytes.size(), 128u + 3 + 2);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 128), header);
    // Row 0: flags 1 0 0 0 0 0 1 1 then 24 fill flags; row 1 all background.
    EXPECT_EQ(Bytes(bytes.begin() + 128, bytes.end()), (Bytes{0x83, 0xC3, 0xFF, 0xC4, 0xFF}));
}

// Wider than 2048 pixels a row's codes outgrow 512 bytes; they are written whole.
TEST(PcxFile, RowsOfPicturesWiderThan2048PixelsAreWrittenWhole) {
    // Every 16th pixel from x = 15 is black, so each pair of bytes is 0xFF then 0xFE, and both
    // need a count of 1.
    Surface picture(4100, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 15; x < 4100; x += 16) picture.setPixel(x, y, platform::kBlack);
    PictureWindow w(picture);
    TemporaryFolder folder;
    int result = 0;
    const Bytes bytes = fileBytes(writeFrom(w, folder, &result));
    ASSERT_EQ(result, 1);

    // 4100 pixels use 513 bytes, padded to 516. The 256 pairs cover pixels 0 to 4095 and give 1024
    // code bytes. The last four pixels join the three fill bytes in one run of 4, for 1026 bytes
    // in all.
    Bytes row;
    for (int k = 0; k < 512; ++k) row.insert(row.end(), {0xC1, static_cast<std::uint8_t>(k % 2 ? 0xFE : 0xFF)});
    row.insert(row.end(), {0xC4, 0xFF}); // bytes 512 to 515: the last 4 pixels and the fill
    ASSERT_EQ(row.size(), 1026u);
    EXPECT_EQ(Bytes(bytes.begin() + 128, bytes.end()), joined({row, row}));
}

TEST(PcxFile, PixelsComeBackThroughAnIndependentReader) {
    if (!testing::hasPcxReader()) GTEST_SKIP() << "Netpbm's pcxtoppm is not installed";
    // Two backgrounds, so colour 1 is checked both as white and as another colour.
    for (const Color ground : {platform::kWhite, rgb(200, 30, 60)}) {
        PictureWindow w(testing::samplePicture(61, 17));
        TemporaryFolder folder;
        int result = 0;
        const std::string path = writeFrom(w, folder, &result, ground);
        ASSERT_EQ(result, 1);
        EXPECT_EQ(testing::decodePcx(path), testing::twoColourRgb(w.procedure.picture(), ground));
    }
}

// A host that reports a client area larger than any surface.
class OversizeHost : public platform::TestHost {
public:
    using TestHost::TestHost;
    platform::Rect clientRect() const override { return {0, 0, Surface::kMaxSide + 1, 10}; }
};

TEST(PcxFile, AClientAreaBeyondAnySurfaceIsRefused) {
    testing::PictureProcedure procedure(Surface(10, 10));
    OversizeHost host(procedure, programResources(), 10, 10);
    TemporaryFolder folder;
    const std::unique_ptr<platform::Canvas> dc = host.clientCanvas();
    // A width one past Surface::kMaxSide is refused with a single box, and no file is created.
    EXPECT_EQ(writePcxFile(host, folder.file("huge.pcx"), *dc), 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0], (platform::MessageBoxRecord{"Нет памяти для буфера строки!", "About PCX", 0}));
    EXPECT_TRUE(folder.entries().empty());
}

TEST(PcxFile, AFailedWriteIsReportedAndKeepsTheExistingFile) {
    struct Case {
        rlim_t limit;
        const char* text;
    };
    // The header is 128 bytes, so a limit of 100 stops inside it, while 140 lets it through but
    // stops the codes.
    const Case cases[] = {{100, "ERROR while writing PCXHEADER!"}, {140, "ERROR while writing PCX codes!"}};
    for (const Case& c : cases) {
        PictureWindow w(testing::samplePicture(64, 20));
        TemporaryFolder folder;
        testing::writeText(folder.file("picture.pcx"), "the user's picture");
        // Starts at -1, so a 0 shows that the write reported failure. The path that writeFrom
        // returns is not needed.
        int result = -1;
        {
            // The size limit ends with this block.
            const testing::FileSizeLimit limit(c.limit);
            writeFrom(w, folder, &result);
        }
        EXPECT_EQ(result, 0) << c.text;
        EXPECT_EQ(w.host.messageBoxes(), (std::vector<platform::MessageBoxRecord>{{c.text, "About PCX", 0}}));
        EXPECT_EQ(testing::fileText(folder.file("picture.pcx")), "the user's picture") << c.text;
        // A single entry shows that no temporary remains.
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"picture.pcx"}) << c.text;
    }
}

TEST(PcxFile, AFileThatCannotBeCreatedIsReported) {
    PictureWindow w(Surface(8, 8));
    TemporaryFolder folder;
    const std::unique_ptr<platform::Canvas> dc = w.host.clientCanvas();
    // The missing parent folder makes creation fail.
    EXPECT_EQ(writePcxFile(w.host, folder.file("missing/x.pcx"), *dc), 0);
    EXPECT_EQ(w.host.messageBoxes(), (std::vector<platform::MessageBoxRecord>{{"CreateFile ERROR!", "About PCX", 0}}));
}

// A canvas whose first pixel read lets a folder take the file's name, so the
// finished file cannot be put in place.
class NameTakingCanvas : public platform::RasterCanvas {
public:
    NameTakingCanvas(Surface& s, std::string path) : RasterCanvas(s), path_(std::move(path)) {}
    // On the first read, creates path_/inside, so a non-empty folder holds the target's name while
    // the file is being written. taken_ stays false, and the attempt repeats, if nothing was
    // created.
    std::optional<Color> getPixel(int x, int y) const override {
        if (!taken_) taken_ = std::filesystem::create_directories(path_ + "/inside");
        return RasterCanvas::getPixel(x, y);
    }

private:
    std::string path_;
    // mutable because getPixel is const.
    mutable bool taken_ = false;
};

TEST(PcxFile, AFileThatCannotBeClosedIsReported) {
    PictureWindow w(Surface(8, 8));
    TemporaryFolder folder;
    Surface screen(8, 8);
    const NameTakingCanvas dc(screen, folder.file("taken.pcx"));
    // With a folder at the name, the finished file cannot replace it. This is reported as a close
    // error, and only the folder remains.
    EXPECT_EQ(writePcxFile(w.host, folder.file("taken.pcx"), dc), 0);
    EXPECT_EQ(w.host.messageBoxes(), (std::vector<platform::MessageBoxRecord>{{"CloseHandle ERROR!", "About PCX", 0}}));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"taken.pcx"});
}

} // namespace
} // namespace halvern
