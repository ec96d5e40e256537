/*
 * Tests MakeSnapshot against a TestHost that takes save-dialog answers from saveFileAnswers, where
 * std::nullopt acts as a cancel, and records the dialog requests and message boxes. Every case
 * expects the call to return 1. Outcomes are judged by the files in a TemporaryFolder, whose
 * format is read from their leading bytes, and by the messages shown. CoveringHost paints over the
 * window while its dialog is open, to check that the window is repainted and saved without that
 * paint. Failures are forced through a missing folder, a file-size limit, an empty client area and
 * a client area wider than Surface::kMaxSide.
 */
#include "display/common/snapshot.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/pcx_file.h"
#include "tests/support/snapshot_picture_window.h"
#include "tests/support/snapshot_test_support.h"

namespace halvern {
namespace {

using platform::MessageBoxRecord;
using platform::Surface;
using testing::fileBytes;
using testing::PictureWindow;
using testing::TemporaryFolder;
using Boxes = std::vector<MessageBoxRecord>;

enum class Format { None, Bmp, Pcx };

Format formatOf(const std::string& path) {
    const std::vector<std::uint8_t> bytes = fileBytes(path);
    // BMP files begin with the bytes 'B' 'M'. PCX files begin with 10 and a version byte, here 5,
    // inside a 128-byte header, so a valid PCX must be longer than that.
    if (bytes.size() > 2 && bytes[0] == 'B' && bytes[1] == 'M') return Format::Bmp;
    if (bytes.size() > 128 && bytes[0] == 10 && bytes[1] == 5) return Format::Pcx;
    return Format::None;
}

TEST(Snapshot, TheDialogAsksForABitmapOrPcxName) {
    PictureWindow w(Surface(20, 10));
    // No answer is queued here, so the test checks only the request the dialog received.
    EXPECT_EQ(MakeSnapshot(w.host), 1);
    ASSERT_EQ(w.host.saveFileRequests().size(), 1u);
    const platform::SaveFileRequest& r = w.host.saveFileRequests()[0];
    EXPECT_EQ(r.filters,
              (std::vector<platform::FileFilter>{{"Bitmap Files (*.bmp)", "*.bmp"}, {"PCX Files (*.pcx)", "*.pcx"}}));
    EXPECT_EQ(r.title, "Snapshot File Name");
    EXPECT_EQ(r.defaultExtension, "bmp");
    EXPECT_TRUE(r.overwritePrompt);
}

TEST(Snapshot, TheExtensionChoosesTheFormatIgnoringCase) {
    struct Case {
        const char* typed;
        const char* saved;
        Format format;
    };
    // The extension is matched without regard to case, and the typed name keeps its case. For
    // d.bmp.txt only the last extension counts, so that name is rejected like c.jpg.
    const Case cases[] = {
        {"a.bmp", "a.bmp", Format::Bmp},   {"a.BMP", "a.BMP", Format::Bmp},      {"a.Bmp", "a.Bmp", Format::Bmp},
        {"b.pcx", "b.pcx", Format::Pcx},   {"b.PCX", "b.PCX", Format::Pcx},      {"b.pCx", "b.pCx", Format::Pcx},
        {"bare", "bare.bmp", Format::Bmp}, // the dialog adds the default extension
        {"c.jpg", nullptr, Format::None},  {"d.bmp.txt", nullptr, Format::None},
    };
    for (const Case& c : cases) {
        PictureWindow w(testing::samplePicture(30, 20));
        TemporaryFolder folder;
        w.host.saveFileAnswers.push_back(folder.file(c.typed));
        EXPECT_EQ(MakeSnapshot(w.host), 1);
        if (c.format == Format::None) {
            // An unknown extension creates no file at all.
            EXPECT_TRUE(folder.entries().empty()) << c.typed;
            EXPECT_EQ(w.host.messageBoxes().size(), 1u) << c.typed; // nothing saved, and said so
            continue;
        }
        EXPECT_TRUE(w.host.messageBoxes().empty()) << c.typed;
        EXPECT_EQ(folder.entries(), std::vector<std::string>{c.saved}) << c.typed;
        EXPECT_EQ(formatOf(folder.file(c.saved)), c.format) << c.typed;
    }
}

// The extension alone leaves no name before it; nothing is written, and the
// user is told so. A cancel ends silently.
TEST(Snapshot, NothingIsWrittenForTheExtensionAloneOrACancel) {
    // ".bmp" and ".PCX" are relative names, so the check below looks in the working directory.
    const std::optional<std::string> answers[] = {".bmp", ".PCX", std::nullopt};
    for (const std::optional<std::string>& answer : answers) {
        PictureWindow w(Surface(20, 10));
        w.host.saveFileAnswers.push_back(answer);
        EXPECT_EQ(MakeSnapshot(w.host), 1);
        // Each bare extension gets one message box; a cancel gets none.
        EXPECT_EQ(w.host.messageBoxes().size(), answer ? 1u : 0u);
        if (answer) {
            EXPECT_FALSE(std::filesystem::exists(*answer)) << *answer;
        }
    }
}

TEST(Snapshot, NamesLongerThan256CharactersAreSaved) {
    TemporaryFolder folder;
    std::filesystem::path deep = folder.path();
    // Five components of 81 characters and a 204-character name put the path above 600 characters,
    // far beyond 256.
    for (int i = 0; i < 5; ++i) deep /= std::string(80, static_cast<char>('a' + i));
    std::filesystem::create_directories(deep);
    for (const char* extension : {".bmp", ".pcx"}) {
        PictureWindow w(testing::samplePicture(30, 20));
        const std::string name = (deep / (std::string(200, 'n') + extension)).string();
        ASSERT_GT(name.size(), 600u);
        w.host.saveFileAnswers.push_back(name);
        MakeSnapshot(w.host);
        EXPECT_TRUE(w.host.messageBoxes().empty()) << extension;
        EXPECT_NE(formatOf(name), Format::None) << extension;
    }
}

// A save dialog that covers part of the window while it is open.
class CoveringHost : public platform::TestHost {
public:
    using TestHost::TestHost;
    std::optional<std::string> saveFileDialog(const platform::SaveFileRequest& request) override {
        // The grey rectangle is painted while the dialog is open, before it answers, just as a
        // dialog would overwrite part of the client area.
        clientCanvas()->fillRect(platform::Rect{5, 5, 25, 15}, platform::rgb(90, 90, 90));
        return TestHost::saveFileDialog(request);
    }
};

struct CoveredWindow {
    // procedure is declared before host, so it is constructed first and exists when host is given
    // it; create runs after both members are built.
    CoveredWindow() { host.create(); }
    testing::PictureProcedure procedure{testing::samplePicture(40, 30)};
    CoveringHost host{procedure, programResources(), 40, 30};
};

TEST(Snapshot, TheCopyIsPutBackAfterTheDialogAndBothFormatsShowIt) {
    TemporaryFolder folder;
    CoveredWindow bmp;
    bmp.host.saveFileAnswers.push_back(folder.file("covered.bmp"));
    MakeSnapshot(bmp.host);
    // After the snapshot the surface matches the picture again, so the area the dialog covered was
    // repainted.
    EXPECT_EQ(bmp.host.surface(), bmp.procedure.picture());
    const QImage image(QString::fromStdString(folder.file("covered.bmp")));
    ASSERT_EQ(image.size(), QSize(40, 30));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFFu, bmp.procedure.picture().pixel(x, y).toPixel() & 0xFFFFFFu);

    CoveredWindow pcx;
    pcx.host.saveFileAnswers.push_back(folder.file("covered.pcx"));
    MakeSnapshot(pcx.host);
    EXPECT_EQ(pcx.host.surface(), pcx.procedure.picture());
    PictureWindow uncovered(pcx.procedure.picture());
    const std::unique_ptr<platform::Canvas> dc = uncovered.host.clientCanvas();
    ASSERT_EQ(writePcxFile(uncovered.host, folder.file("uncovered.pcx"), *dc), 1);
    // The PCX from the covered window must equal, byte for byte, one written by writePcxFile from
    // a window that was never covered.
    EXPECT_EQ(fileBytes(folder.file("covered.pcx")), fileBytes(folder.file("uncovered.pcx")));
}

TEST(Snapshot, ACancelLeavesWhatTheDialogCovered) {
    CoveredWindow w;
    MakeSnapshot(w.host);
    EXPECT_NE(w.host.surface(), w.procedure.picture());
    // (10, 10) lies inside the grey rectangle, so the cancel left the dialog's paint in place.
    EXPECT_EQ(w.host.surface().pixel(10, 10), platform::rgb(90, 90, 90));
}

// A host that reports a client area larger than any bitmap.
class OversizeHost : public platform::TestHost {
public:
    using TestHost::TestHost;
    // The reported width is one above the largest side a Surface allows, while the real window is
    // only 10 by 10.
    platform::Rect clientRect() const override { return {0, 0, Surface::kMaxSide + 1, 10}; }
};

enum class Client { Normal, Empty, Oversize };

std::unique_ptr<platform::TestHost> hostFor(Client client, testing::PictureProcedure& procedure) {
    std::unique_ptr<platform::TestHost> host;
    if (client == Client::Oversize)
        host = std::make_unique<OversizeHost>(procedure, programResources(), 10, 10);
    else
        host = std::make_unique<platform::TestHost>(procedure, programResources(), 30, 20);
    host->create();
    // Empty starts from a normal window and shrinks its client area to nothing.
    if (client == Client::Empty) host->resize(0, 0);
    return host;
}

// Every failure shows its own message, then that the file is not created.
TEST(Snapshot, EachFailureIsFollowedByTheNotCreatedMessage) {
    const MessageBoxRecord bmpNotCreated{"Bitmap file is not created", "About Bitmap", 0};
    const MessageBoxRecord pcxNotCreated{"PCX file is not created", "About Bitmap", 0};
    struct Case {
        Client client;
        const char* name;
        rlim_t fileSizeLimit; // 0: none
        Boxes boxes;
    };
    const Case cases[] = {
        {Client::Normal, "missing/x.bmp", 0, {{"CreateFile ERROR!", "About Bitmap", 0}, bmpNotCreated}},
        {Client::Normal, "missing/x.pcx", 0, {{"CreateFile ERROR!", "About PCX", 0}, pcxNotCreated}},
        {Client::Normal, "full.bmp", 100, {{"ERROR while writing bitmap bits!", "About Bitmap", 0}, bmpNotCreated}},
        {Client::Normal, "full.pcx", 130, {{"ERROR while writing PCX codes!", "About PCX", 0}, pcxNotCreated}},
        {Client::Empty, "empty.bmp", 0, {{"GetDIBits ERROR!", "About Bitmap", 0}, bmpNotCreated}},
        {Client::Oversize, "huge.bmp", 0, {{"Проблемы при выполнении GetObject", "About Bitmap", 0}, bmpNotCreated}},
        {Client::Oversize, "huge.pcx", 0, {{"Нет памяти для буфера строки!", "About PCX", 0}, pcxNotCreated}},
    };
    for (const Case& c : cases) {
        testing::PictureProcedure procedure(testing::samplePicture(30, 20));
        const std::unique_ptr<platform::TestHost> host = hostFor(c.client, procedure);
        TemporaryFolder folder;
        host->saveFileAnswers.push_back(folder.file(c.name));
        {
            // The limit lives only inside this block, so it is lifted before the checks run and
            // before the next case.
            std::optional<testing::FileSizeLimit> limit;
            if (c.fileSizeLimit != 0) limit.emplace(c.fileSizeLimit);
            EXPECT_EQ(MakeSnapshot(*host), 1) << c.name;
        }
        EXPECT_EQ(host->messageBoxes(), c.boxes) << c.name;
        // After each failure the partly written file is gone.
        EXPECT_TRUE(folder.entries().empty()) << c.name;
    }
}

} // namespace
} // namespace halvern
