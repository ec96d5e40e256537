// runQtHost makes its own QApplication, so these tests run in an executable
// of their own that has none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/qt_host.h"
#include "tests/platform/demo_procedure.h"

namespace halvern::testing {
namespace {

std::string printedQuarter() {
    char text[16];
    std::snprintf(text, sizeof text, "%g", 0.25);
    return text;
}

// Makes a locale whose numbers have a decimal comma in a folder of its own
// and names it in the environment, from which Qt sets the C library's locale
// when the application starts. Returns false when no such locale can be made.
bool askForACommaLocale(const QTemporaryDir& dir) {
    const std::string folder = dir.path().toStdString();
    const std::string make = "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return false;
    setenv("LOCPATH", folder.c_str(), 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    const bool comma = std::setlocale(LC_ALL, "") != nullptr && printedQuarter() == "0,25";
    std::setlocale(LC_ALL, "C");
    return comma;
}

QMainWindow* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w)) return main;
    return nullptr;
}

TEST(RunQtHost, ShowsTheWindowMaximisedInTheCLocaleAndEndsWithZeroOnClose) {
    QTemporaryDir localeDir;
    const bool commaLocale = askForACommaLocale(localeDir);
    platform::Resources resources = demoResources();
    DemoProcedure demo{resources};
    std::string title;
    bool maximised = false;
    std::string printed;
    char arg0[] = "run_qt_host_test";
    char* argv[] = {arg0, nullptr};
    QTimer::singleShot(0, [&] {
        QMainWindow* main = mainWindow();
        ASSERT_NE(main, nullptr);
        title = main->windowTitle().toStdString();
        maximised = main->windowState() & Qt::WindowMaximized;
        printed = printedQuarter();
        main->close();
    });
    EXPECT_EQ(platform::runQtHost(1, argv, demo, resources), 0);
    EXPECT_EQ(title, "HalvernFixed");
    EXPECT_TRUE(maximised);
    EXPECT_EQ(printed, "0.25");
    EXPECT_TRUE(demo.destroyed);
    unsetenv("LC_ALL");
    unsetenv("LOCPATH");
    if (!commaLocale)
        GTEST_SKIP() << "no locale with a decimal comma could be made; the C locale was not put to the test";
}

TEST(RunQtHost, RefusedCreationShowsItsMessageAndEndsWithZero) {
    platform::Resources resources = demoResources();
    resources.removeBitmap(DemoProcedure::kBitmapName);
    DemoProcedure demo{resources};
    std::string shown;
    char arg0[] = "run_qt_host_test";
    char* argv[] = {arg0, nullptr};
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text().toStdString();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(platform::runQtHost(1, argv, demo, resources), 0);
    EXPECT_EQ(shown, "No Bitmap <DemoFace>");
    EXPECT_EQ(demo.trace, (std::vector<std::string>{"create", "destroy"}));
}

} // namespace
} // namespace halvern::testing
