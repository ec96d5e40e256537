/*
 * Runs the demonstration procedure through the Qt host window: painting, commands, dialogs, the
 * edit control, mouse capture, closing and a failed creation. The fixture creates the window,
 * shows it at 500 by 300, waits until it is exposed and repaints. Pixel reads from the client
 * area's backing then see the demo's picture. Mouse events are sent straight to the client area.
 * Message boxes and the file dialog are answered by runners set on the window, and the template
 * dialog by a zero-delay timer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/qt/qt_window.h"
#include "platform/qt/template_dialog.h"
#include "tests/platform/demo_procedure.h"

namespace halvern::testing {
namespace {

using namespace platform;
using Demo = DemoProcedure;

// The demonstration window run through the Qt host: every service once.
class DemoThroughQtHost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.create());
        window.frame().resize(500, 300);
        window.frame().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.frame()));
        window.clientArea().repaint();
    }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, window.clientArea().mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&window.clientArea(), &event);
    }

    Color pixel(int x, int y) { return window.clientArea().backing().pixel(x, y); }

    // Members initialise in declaration order, so resources must come before demo and both before
    // window, which takes them.
    Resources resources = demoResources();
    Demo demo{resources};
    QtWindow window{demo, resources};
};

TEST_F(DemoThroughQtHost, PaintsItsPictureWithTheMenuCheckAndTheHiddenEdit) {
    EXPECT_GE(demo.paints, 1);
    EXPECT_EQ(demo.lineHeight, 15);
    EXPECT_EQ(pixel(10, 10), demo.cornerColour);
    EXPECT_EQ(pixel(60, 10), kBlack);
    EXPECT_EQ(pixel(61, 80), rgb(235, 240, 225));
    EXPECT_EQ(pixel(180, 130), kWhite);
    // The face bitmap must appear pixel for pixel at the demo's face offset.
    const BitmapResource& face = *resources.bitmap(Demo::kBitmapName);
    for (int y = 0; y < face.height; ++y)
        for (int x = 0; x < face.width; ++x)
            ASSERT_EQ(pixel(Demo::kFaceX + x, Demo::kFaceY + y), face.colourAt(x, y)) << x << "," << y;
    EXPECT_TRUE(window.menuAction(Demo::kCheckedMenuItem)->isChecked());
    ASSERT_NE(window.editControl(), nullptr);
    // The edit control exists but is hidden by having zero size.
    EXPECT_EQ(window.editControl()->size(), QSize(0, 0));
    EXPECT_EQ(window.editControlText(), "Demo Text");
}

TEST_F(DemoThroughQtHost, RecolouringRepaintsOnlyTheInvalidatedPart) {
    window.sendCommand(Demo::kRecolour);
    // updateNow repaints at once, so the recoloured corner can be read straight after the command.
    window.clientArea().updateNow();
    EXPECT_EQ(pixel(10, 10), rgb(255, 0, 0));
    EXPECT_EQ(pixel(10, 30), rgb(0, 0, 255));
}

TEST_F(DemoThroughQtHost, NestedCommandsFinishBeforeTheSenderGoesOn) {
    demo.trace.clear();
    window.sendCommand(Demo::kOuterCommand);
    // The inner commands 1002 and 1003 are traced before "outer done", so a nested command
    // finishes before sendCommand returns.
    EXPECT_EQ(demo.trace, (std::vector<std::string>{"command 1002", "command 1003", "outer done"}));
}

TEST_F(DemoThroughQtHost, DialogMessageBoxAndSaveDialogAnswerTheDemo) {
    // The timer fires inside the modal loop that the dialog command opens and presses Return
    // there; the ASSERT in the lambda only leaves the lambda.
    QTimer::singleShot(0, [] {
        auto* d = dynamic_cast<TemplateDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QTest::keyClick(d, Qt::Key_Return);
    });
    window.sendCommand(Demo::kOpenDialog);
    EXPECT_EQ(demo.dialogResult, 1);
    EXPECT_EQ(demo.dialogBound, "0.25");
    EXPECT_EQ(demo.dialogViewCase, 2);

    window.setMessageBoxRunner([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    window.sendCommand(Demo::kAsk);
    EXPECT_EQ(demo.answer, IdYes);

    QTemporaryDir dir;
    // The runner points the dialog at a temporary directory and accepts it; the directory is
    // removed when dir leaves scope.
    window.setFileDialogRunner([&](QFileDialog& d) {
        d.setDirectory(dir.path());
        d.selectFile("shot.pcx");
        static_cast<QDialog&>(d).accept();
    });
    window.sendCommand(Demo::kSaveSnapshot);
    EXPECT_EQ(demo.savedName, QDir(dir.path()).filePath("shot.pcx").toStdString());
    EXPECT_GT(demo.snapshotInkPixels, 0u);
}

TEST_F(DemoThroughQtHost, EditControlMovesIntoPlaceAndReportsTyping) {
    window.sendCommand(Demo::kShowEdit);
    const Rect place = Demo::kEditPlace;
    EXPECT_EQ(window.editControl()->geometry(), QRect(place.left, place.top, place.width(), place.height()));
    window.editControl()->clear();
    QTest::keyClicks(window.editControl(), "42");
    EXPECT_EQ(demo.editText, "42");
}

TEST_F(DemoThroughQtHost, MouseOverTheEllipseCapturesAndSizesThenLetsGo) {
    // Moving over the ellipse edge captures the mouse with a vertical-size cursor; moving away to
    // (400,200) releases it and restores the arrow.
    mouse(QEvent::MouseMove, {230, 60}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(window.clientArea().isCaptured());
    EXPECT_EQ(window.clientArea().cursor().shape(), Qt::SizeVerCursor);
    mouse(QEvent::MouseMove, {231, 61}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window.clientArea().cursor().shape(), Qt::SizeVerCursor);
    mouse(QEvent::MouseMove, {400, 200}, Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(window.clientArea().isCaptured());
    EXPECT_EQ(window.clientArea().cursor().shape(), Qt::ArrowCursor);

    // The press and release points reach the demo in client coordinates, unchanged.
    mouse(QEvent::MouseButtonPress, {20, 200}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {21, 201}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(demo.pressedAt, (Point{20, 200}));
    EXPECT_EQ(demo.releasedAt, (Point{21, 201}));
}

TEST_F(DemoThroughQtHost, CloseCommandDestroysTheWindow) {
    window.sendCommand(Demo::kClose);
    EXPECT_TRUE(demo.destroyed);
    EXPECT_FALSE(window.frame().isVisible());
}

// Without the bitmap, creation fails after exactly one fatal message; the demo sees create then
// destroy and never paints.
TEST(DemoThroughQtHostCreation, MissingBitmapStopsCreationWithOneMessage) {
    Resources missing = demoResources();
    missing.removeBitmap(Demo::kBitmapName);
    Demo demo{missing};
    QtWindow window{demo, missing};
    std::vector<std::string> boxes;
    window.setMessageBoxRunner([&](QMessageBox& box) {
        boxes.push_back(box.text().toStdString() + " | " + box.windowTitle().toStdString());
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_FALSE(window.create());
    EXPECT_EQ(boxes, (std::vector<std::string>{"No Bitmap <DemoFace> | Fatal Error"}));
    EXPECT_EQ(demo.trace, (std::vector<std::string>{"create", "destroy"}));
    EXPECT_EQ(demo.paints, 0);
}

} // namespace
} // namespace halvern::testing
