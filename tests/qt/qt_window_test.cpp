/*
 * Drives a real QtWindow with a RecordingProcedure to check how the Qt host carries out the window
 * API. It covers the title and maximising, a menu bar built from the main menu resource, and
 * commands sent from inside commands. It also covers paints clipped to the invalidated regions on
 * a lasting backing surface, mouse, key and cursor handling, the edit control, the client canvas
 * and destruction. The fixture creates and shows the window, waits until it is exposed and forces
 * a first paint. It then clears the trace and regions, so each test sees only the calls it causes.
 * Mouse events go synchronously to the client area, and pixels are read back from its backing
 * surface.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QExposeEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include "platform/qt/qt_window.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "tests/qt/recording_procedure.h"

namespace halvern {
namespace {

using platform::Rect;
using platform::rgb;

class QtWindowTest : public ::testing::Test {
protected:
    // create() must succeed before the frame is shown. The repaint after exposure finishes the
    // first paint, so its entries can be cleared.
    void SetUp() override {
        ASSERT_TRUE(window.create());
        window.frame().resize(500, 400);
        window.frame().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.frame()));
        window.clientArea().repaint();
        // Clearing after the repaint keeps the start-up create and paint entries out of every
        // test's trace.
        procedure.trace.clear();
        procedure.regions.clear();
    }

    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The point is in client coordinates, and the global position is mapped from it, so the
        // event is consistent with one coming from the screen.
        QMouseEvent event(type, at, window.clientArea().mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(&window.clientArea(), &event);
    }

    // Reads the client area's backing surface, where the paints land.
    platform::Color pixel(int x, int y) { return window.clientArea().backing().pixel(x, y); }

    testing::RecordingProcedure procedure;
    // Declared after procedure, so the procedure exists when the window takes a reference to it.
    // Members are destroyed in reverse order, so the procedure also outlives the window.
    platform::QtWindow window{procedure, programResources()};
};

// Menu entries as lines: depth, then the id and text, "-" for a separator.
void flattenQt(const QList<QAction*>& actions, int depth, std::vector<std::string>& out) {
    // Each level indents two spaces. A submenu line shows its text in brackets and is followed by
    // its children one level deeper. A command line shows the id held in the action's data.
    for (QAction* a : actions) {
        std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
        if (a->isSeparator())
            out.push_back(indent + "-");
        else if (a->menu() != nullptr) {
            out.push_back(indent + "[" + a->text().toStdString() + "]");
            flattenQt(a->menu()->actions(), depth + 1, out);
        } else
            out.push_back(indent + std::to_string(a->data().toInt()) + " [" + a->text().toStdString() + "]");
    }
}

// Builds lines of the same shape from the menu resource, so equal lists mean the bar matches the
// resource item for item, separators and nesting included.
void flattenResource(const std::vector<platform::MenuItem>& items, int depth, std::vector<std::string>& out) {
    for (const auto& item : items) {
        std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
        if (item.kind == platform::MenuItem::Kind::Separator)
            out.push_back(indent + "-");
        else if (item.kind == platform::MenuItem::Kind::Popup) {
            out.push_back(indent + "[" + item.text + "]");
            flattenResource(item.children, depth + 1, out);
        } else
            out.push_back(indent + std::to_string(item.id) + " [" + item.text + "]");
    }
}

TEST_F(QtWindowTest, IsTitledByTheWindowClassAndShowsMaximised) {
    EXPECT_EQ(window.frame().windowTitle().toStdString(), "HalvernFixed");
    window.showMaximized();
    EXPECT_TRUE(window.frame().windowState() & Qt::WindowMaximized);
}

TEST_F(QtWindowTest, MenuBarHoldsMenu104InOrderWithIdsTextsAndSeparators) {
    std::vector<std::string> shown;
    flattenQt(window.frame().menuBar()->actions(), 0, shown);
    std::vector<std::string> expected;
    flattenResource(programResources().menu(kMainMenuId)->items, 0, expected);
    EXPECT_EQ(shown, expected);
    ASSERT_EQ(shown.size(), 49u);
    EXPECT_EQ(shown[38], "    40011 [ Unfuxed Number of Cutoffs Pulses]");
    // Each of these commands starts enabled and unchecked.
    for (int id : {CM_CREATE_SERIES, CM_SERIES_FIXED_TUPLES, CM_DEBUGGING_REPEAT}) {
        ASSERT_NE(window.menuAction(id), nullptr);
        EXPECT_TRUE(window.menuAction(id)->isEnabled());
        EXPECT_FALSE(window.menuAction(id)->isChecked());
    }
}

TEST_F(QtWindowTest, MenuItemSendsItsIdAndKeepsTheMarkTheProcedureSet) {
    window.checkMenuItem(CM_TASK_DETECTION, true);
    window.checkMenuItem(CM_TASK_RECOGNITION, false);
    // Triggering sends the command with code 0 and leaves the mark alone, so each action keeps the
    // mark the program set before.
    window.menuAction(CM_TASK_DETECTION)->trigger();
    window.menuAction(CM_TASK_RECOGNITION)->trigger();
    EXPECT_EQ(procedure.trace, (std::vector<std::string>{"command 40005 0", "command 40006 0"}));
    EXPECT_TRUE(window.menuAction(CM_TASK_DETECTION)->isChecked());
    EXPECT_FALSE(window.menuAction(CM_TASK_RECOGNITION)->isChecked());
    window.enableMenuItem(CM_FILE_EXIT, false);
    EXPECT_FALSE(window.menuAction(CM_FILE_EXIT)->isEnabled());
}

TEST_F(QtWindowTest, SentCommandIsHandledWithTheCommandsItSendsBeforeSendReturns) {
    // The nested sendCommand calls run inside the handler, so they are traced depth first, all
    // before the outer send returns; 216 carries the code 3 it was given.
    procedure.command = [](platform::Window& w, int id) {
        if (id == 205) w.sendCommand(208);
        if (id == 208) w.sendCommand(216, 3);
    };
    window.sendCommand(205);
    // Marks the point where the outer sendCommand returned.
    procedure.trace.push_back("returned");
    EXPECT_EQ(procedure.trace,
              (std::vector<std::string>{"command 205 0", "command 208 0", "command 216 3", "returned"}));
}

TEST_F(QtWindowTest, PaintIsClippedToTheInvalidatedRectangles) {
    // Even a procedure that lifts its own clip paints only the update region.
    procedure.paint = [](platform::Window& w, platform::Canvas& c) {
        // Lifting the clip would let the fill cover the whole client rect, yet the host still
        // limits the paint to the update region.
        c.setClipRegion(std::nullopt);
        c.fillRect(w.clientRect(), rgb(255, 0, 0));
    };
    // Two invalidations before one update are merged into a single paint whose region holds both
    // rectangles.
    window.invalidateRect(Rect{10, 10, 20, 20}, false);
    window.invalidateRect(Rect{50, 5, 60, 8}, false);
    window.clientArea().updateNow();

    // One paint covers both rectangles, and afterwards no update is left pending.
    ASSERT_EQ(procedure.regions.size(), 1u);
    EXPECT_EQ(procedure.regions[0].rects(), (std::vector<Rect>{{10, 10, 20, 20}, {50, 5, 60, 8}}));
    EXPECT_TRUE(window.clientArea().updateRegion().isEmpty());
    const platform::Rect client = window.clientRect();
    // Every client pixel is checked: red only inside the two rectangles, white everywhere else.
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            bool inside = Rect{10, 10, 20, 20}.contains(x, y) || Rect{50, 5, 60, 8}.contains(x, y);
            ASSERT_EQ(pixel(x, y), inside ? rgb(255, 0, 0) : platform::kWhite) << x << "," << y;
        }
}

TEST_F(QtWindowTest, BackingSurfacePersistsAndOnlyAnErasingInvalidationWhitensFirst) {
    // First fills the whole client area blue.
    procedure.paint = [](platform::Window& w, platform::Canvas& c) { c.fillRect(w.clientRect(), rgb(0, 0, 255)); };
    window.invalidateAll(false);
    window.clientArea().updateNow();
    procedure.paint = nullptr; // a paint that draws nothing
    // A non-erasing invalidation followed by a paint that draws nothing leaves the blue, so the
    // backing keeps its content between paints.
    window.invalidateRect(Rect{0, 0, 4, 4}, false);
    window.clientArea().updateNow();
    EXPECT_EQ(pixel(1, 1), rgb(0, 0, 255));
    // With erase true the rectangle is whitened before the paint. (4,4) lies just outside
    // Rect{0,0,4,4}, so it stays blue.
    window.invalidateRect(Rect{0, 0, 4, 4}, true);
    window.clientArea().updateNow();
    EXPECT_EQ(pixel(1, 1), platform::kWhite);
    EXPECT_EQ(pixel(4, 4), rgb(0, 0, 255));
    // One paint for each updateNow.
    EXPECT_EQ(procedure.trace, (std::vector<std::string>{"paint", "paint", "paint"}));
}

// What the platform shows again by itself (a part uncovered, the window
// shown after being hidden) is repainted from the state in force, whether it
// comes as an exposure of the top-level window or as a paint event for a
// region the program never invalidated.
TEST_F(QtWindowTest, ExposedOrUnaskedPaintRepaintsItsRegionFromTheState) {
    // Each case uncovers the same client rectangle in its own way.
    struct Case {
        const char* what;
        std::function<void(platform::QtWindow&, const QRect&)> uncover;
    };
    const Case cases[] = {
        {"exposure",
         [](platform::QtWindow& w, const QRect& r) {
             QWidget& frame = w.frame();
             // The exposure is given in frame coordinates, so the client rectangle is shifted by
             // the client area's offset within the frame before it goes to the frame's native
             // window.
             QExposeEvent event(QRegion(r.translated(w.clientArea().mapTo(&frame, QPoint(0, 0)))));
             QApplication::sendEvent(frame.windowHandle(), &event);
             // updateNow makes the paint caused by the exposure happen before the checks.
             w.clientArea().updateNow();
         }},
        {"paint event", [](platform::QtWindow& w, const QRect& r) { w.clientArea().repaint(r); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Color colour = rgb(0, 0, 255);
        procedure.paint = [&colour](platform::Window& w, platform::Canvas& canvas) {
            canvas.fillRect(Rect{0, 0, w.clientRect().right, 40}, colour);
        };
        // The first state paints the top 40 rows blue. The regions are then cleared, so only the
        // paint caused by uncovering is counted.
        window.invalidateAll(true);
        window.clientArea().updateNow();
        procedure.regions.clear();
        colour = rgb(255, 0, 0); // the state moves on; the window was not told
        // QRect(30,20,20,40) covers x 30..49 and y 20..59, which is Rect{30,20,50,60} in the
        // host's left, top, right, bottom form.
        c.uncover(window, QRect(30, 20, 20, 40));

        ASSERT_EQ(procedure.regions.size(), 1u);
        EXPECT_EQ(procedure.regions[0].bounds(), (Rect{30, 20, 50, 60}));
        // Inside the uncovered rectangle, rows up to 39 are red from the new state and rows from
        // 40 down are white. Outside it the old blue over white is untouched, so only the
        // uncovered part was repainted.
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 60; ++x) {
                const bool uncovered = Rect{30, 20, 50, 60}.contains(x, y);
                // Uncovered: what a paint of the current state draws, on the white ground.
                const platform::Color fresh = y < 40 ? colour : platform::kWhite;
                const platform::Color old = y < 40 ? rgb(0, 0, 255) : platform::kWhite;
                ASSERT_EQ(pixel(x, y), uncovered ? fresh : old) << x << "," << y;
            }
    }
}

TEST_F(QtWindowTest, InvalidationOutsideTheClientAreaPaintsNothing) {
    // A rectangle wholly above and left of the client area leaves nothing to update, so no paint
    // reaches the procedure even with erase set.
    window.invalidateRect(Rect{-20, -20, -10, -10}, true);
    window.clientArea().updateNow();
    EXPECT_TRUE(procedure.trace.empty());
}

TEST_F(QtWindowTest, MouseEventsReachTheProcedureInClientCoordinatesWithKeyFlags) {
    // The expected flags are 5 for the Shift press, 1 for the move with the left button held, and
    // 0 after the release. The right press adds no entry, since RecordingProcedure records only
    // left-button presses and releases.
    send(QEvent::MouseButtonPress, {30, 40}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    send(QEvent::MouseMove, {31, 42}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {32, 44}, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(procedure.trace, (std::vector<std::string>{"down 30,40 5", "move 31,42 1", "up 32,44 0"}));
}

TEST_F(QtWindowTest, CursorLastsUntilTheNextMoveUnlessTheMouseIsCaptured) {
    EXPECT_EQ(window.clientArea().cursor().shape(), Qt::ArrowCursor);
    // setCursor returns the shape that was in force before the call.
    EXPECT_EQ(window.setCursor(platform::Cursor::SizeNS), platform::Cursor::Arrow);
    EXPECT_EQ(window.clientArea().cursor().shape(), Qt::SizeVerCursor);
    // A move without capture puts the arrow back, so a set cursor lasts only until then.
    send(QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window.clientArea().cursor().shape(), Qt::ArrowCursor);

    // While the mouse is captured, the set cursor survives a move. After release, the next move
    // resets it to the arrow.
    window.setCapture();
    window.setCursor(platform::Cursor::SizeNWSE);
    send(QEvent::MouseMove, {11, 10}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window.clientArea().cursor().shape(), Qt::SizeFDiagCursor);
    window.releaseCapture();
    EXPECT_FALSE(window.clientArea().isCaptured());
    send(QEvent::MouseMove, {12, 10}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window.clientArea().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(QtWindowTest, EditControlIsARealLineEditThatMovesWhereTheWindowSays) {
    // The control starts at zero size until the window places it.
    window.createEditControl(225, "Tmin Text");
    QLineEdit* edit = window.editControl();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->parentWidget(), &window.clientArea());
    EXPECT_EQ(edit->size(), QSize(0, 0));
    EXPECT_EQ(window.editControlText(), "Tmin Text");

    // Rect{100,150,160,166} gives width 160-100=60 and height 166-150=16.
    window.moveEditControl(Rect{100, 150, 160, 166}, true);
    EXPECT_EQ(edit->geometry(), QRect(100, 150, 60, 16));
    window.setEditControlText("40");
    EXPECT_EQ(edit->text().toStdString(), "40");
    EXPECT_TRUE(procedure.trace.empty()); // text set by the program notifies nothing

    // Typing counts as a user change and sends a command with the control id 225 and code 768.
    QTest::keyClicks(edit, "5");
    EXPECT_EQ(window.editControlText(), "405");
    EXPECT_EQ(procedure.trace, (std::vector<std::string>{"command 225 768"}));
    // An empty rectangle shrinks the control back to zero size.
    window.moveEditControl(Rect{0, 0, 0, 0}, true);
    EXPECT_EQ(edit->size(), QSize(0, 0));
}

TEST_F(QtWindowTest, KeyPressReachesTheProcedureAsAVirtualKey) {
    // Each press gives one entry with a repeat count of 1: 65 for Key_A and 27 for Key_Escape.
    QTest::keyClick(&window.clientArea(), Qt::Key_A);
    QTest::keyClick(&window.clientArea(), Qt::Key_Escape);
    EXPECT_EQ(procedure.trace, (std::vector<std::string>{"key 65 1", "key 27 1"}));
}

TEST_F(QtWindowTest, ClientCanvasDrawsStraightOntoTheBackingSurface) {
    {
        // Scoped so the canvas is gone before the pixel is read. The pixel then shows the drawing
        // landed on the backing surface itself.
        std::unique_ptr<platform::Canvas> canvas = window.clientCanvas();
        canvas->setPixel(3, 3, rgb(0, 255, 0));
        EXPECT_EQ(&canvas->surface(), &window.clientArea().backing());
    }
    EXPECT_EQ(pixel(3, 3), rgb(0, 255, 0));
}

TEST_F(QtWindowTest, CloseDestroysOnceAndUnknownDialogIsRefused) {
    struct NoDialog : platform::DialogProcedure {
        bool onInitDialog(platform::DialogContext&) override { return true; }
        bool onCommand(platform::DialogContext&, int, int) override { return true; }
    } none;
    // 999 names no dialog template, and the call gives -1.
    EXPECT_EQ(window.dialogBox(999, none), -1);
    window.close();
    EXPECT_TRUE(window.isDestroyed());
    EXPECT_FALSE(window.frame().isVisible());
    // A second close adds no second destroy to the trace.
    window.close();
    EXPECT_EQ(procedure.trace, (std::vector<std::string>{"destroy"}));
}

TEST(QtWindowCreation, RefusedCreationStillRunsDestroyAndNeverShows) {
    testing::RecordingProcedure procedure;
    // When onCreate returns false, create() fails, yet the window is still destroyed and never
    // shown.
    procedure.createResult = false;
    platform::QtWindow window(procedure, programResources());
    EXPECT_FALSE(window.create());
    EXPECT_FALSE(window.frame().isVisible());
    EXPECT_EQ(procedure.trace, (std::vector<std::string>{"create", "destroy"}));
}

} // namespace
} // namespace halvern
