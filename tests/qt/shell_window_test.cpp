// The shell's main window on the real host, offscreen.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/qt/qt_window.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "shell/window/main_window.h"
#include "state/codes.h"

namespace halvern {
namespace {

// The main window, counting the paints the host asks of it.
class CountingMainWindow final : public MainWindow {
public:
    using MainWindow::MainWindow;
    void onPaint(platform::Window& window, platform::Canvas& canvas, const platform::Region& region) override {
        ++paints;
        MainWindow::onPaint(window, canvas, region);
    }
    int paints = 0;
};

TEST(QtShellWindow, ParameterEditorIsIdleOnceItIsShown) {
    const platform::Resources& resources = programResources();
    CountingMainWindow main(resources);
    platform::QtWindow window(main, resources);
    ASSERT_TRUE(window.create());
    window.frame().resize(1000, 760);
    window.frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.frame()));
    QTest::qWait(50);

    main.paints = 0;
    window.sendCommand(CM_VIEW_SERIES_PARAMS);
    QTest::qWait(500);
    // In a slow build the paint under the control can come late: the loop
    // runs on until 300 ms pass without one (a window that keeps painting
    // stops this after a few more).
    for (int before = -1; before != main.paints && main.paints <= 10;) {
        before = main.paints;
        QTest::qWait(300);
    }
    ASSERT_EQ(main.state().codes.dwViewState, kViewSeriesParams);
    ASSERT_NE(window.editControl(), nullptr);
    EXPECT_FALSE(window.editControl()->geometry().isEmpty()); // the editor shows its edit control
    // The editor's paint and the one under the control that showing it asks for.
    EXPECT_GE(main.paints, 1);
    EXPECT_LE(main.paints, 2);

    // The host itself takes a move to where the control stands for no move.
    const QRect place = window.editControl()->geometry();
    main.paints = 0;
    window.moveEditControl(platform::Rect{place.left(), place.top(), place.right() + 1, place.bottom() + 1}, true);
    QTest::qWait(500);
    EXPECT_EQ(window.editControl()->geometry(), place);
    EXPECT_EQ(main.paints, 0);
}

} // namespace
} // namespace halvern
