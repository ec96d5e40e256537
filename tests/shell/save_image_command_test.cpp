/*
 * Checks that the save-image command writes the window's current picture to the file the user
 * names. Each test opens a fresh workbench, queues the answer the save dialog will give in
 * saveFileAnswers, and only then sends CM_SAVE_IMAGE_AS. The file is then read back and compared
 * with the host's surface: a .bmp pixel for pixel, a .pcx through an external decoder against a
 * two-colour reduction. Any other ending must leave the folder empty and raise exactly one message
 * box.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <string>

#include "resources/resource_ids.h"
#include "tests/shell/workbench_fixture.h"
#include "tests/support/snapshot_test_support.h"

namespace halvern {
namespace {

using testing::TemporaryFolder;

using Opened = testing::OpenedWorkbench;

// The window's picture has more than one colour, so a file that shows it is
// not a blank one.
int coloursOf(const platform::Surface& s) {
    // The set keeps each packed pixel value once, so its size is the number of distinct colours on
    // the surface.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) colours.insert(s.pixel(x, y).toPixel());
    return static_cast<int>(colours.size());
}

TEST(SaveImageCommand, TheBmpFileHoldsTheWindowsPicture) {
    Opened w;
    // More than two colours rules out a blank or near-blank window, so the pixel comparison below
    // cannot pass merely because both sides hold one fill.
    ASSERT_GT(coloursOf(w.host.surface()), 2);
    TemporaryFolder folder;
    // The answer has no extension, yet the file is read back as "window.bmp", so a bare name is
    // saved as a bitmap.
    w.host.saveFileAnswers.push_back(folder.file("window"));
    w.host.sendCommand(CM_SAVE_IMAGE_AS);
    EXPECT_TRUE(w.host.messageBoxes().empty());

    const QImage image(QString::fromStdString(folder.file("window.bmp")));
    const platform::Surface& shown = w.host.surface();
    ASSERT_EQ(image.width(), shown.width());
    ASSERT_EQ(image.height(), shown.height());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFFu, shown.pixel(x, y).toPixel() & 0xFFFFFFu) << x << ", " << y;
}

TEST(SaveImageCommand, ThePcxFileHoldsTheWindowsPictureInTwoColours) {
    if (!testing::hasPcxReader()) GTEST_SKIP() << "Netpbm's pcxtoppm is not installed";
    Opened w;
    TemporaryFolder folder;
    w.host.saveFileAnswers.push_back(folder.file("window.pcx"));
    w.host.sendCommand(CM_SAVE_IMAGE_AS);
    EXPECT_TRUE(w.host.messageBoxes().empty());
    // Expects the decoded PCX pixels to equal the window reduced to two colours by twoColourRgb,
    // with kWhite passed as its colour argument.
    EXPECT_EQ(testing::decodePcx(folder.file("window.pcx")), testing::twoColourRgb(w.host.surface(), platform::kWhite));
}

// A name that ends in neither extension writes nothing, and the user is told
// so and how the picture is saved.
TEST(SaveImageCommand, AnotherExtensionSavesNothingAndSaysSo) {
    // The second name ends in ".bmp" before a further extension, so only the final extension
    // decides.
    for (const char* name : {"window.jpg", "window.bmp.txt"}) {
        SCOPED_TRACE(name);
        Opened w;
        TemporaryFolder folder;
        w.host.saveFileAnswers.push_back(folder.file(name));
        w.host.sendCommand(CM_SAVE_IMAGE_AS);
        // The folder must stay empty: nothing is written, not even under another name.
        EXPECT_TRUE(folder.entries().empty());
        ASSERT_EQ(w.host.messageBoxes().size(), 1u);
        const platform::MessageBoxRecord& box = w.host.messageBoxes()[0];
        // The message quotes the full path exactly as it was answered.
        EXPECT_EQ(box.text, "Nothing was saved: the picture is saved as .bmp or .pcx, and \"" + folder.file(name) +
                                "\" ends in neither.");
        EXPECT_EQ(box.caption, "About Bitmap");
    }
}

} // namespace
} // namespace halvern
