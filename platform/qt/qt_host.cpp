/*
 * Creates the Qt application and the main window, then runs the event loop. The window is a local
 * object, so it is destroyed when this function returns.
 */
#include "platform/qt/qt_host.h"

#include <QApplication>

#include "platform/canvas/gui_application.h"
#include "platform/qt/qt_window.h"

namespace halvern::platform {

int runQtHost(int argc, char** argv, WindowProcedure& procedure, const Resources& resources) {
    QApplication app(argc, argv);
    useCNumericLocale();
    QtWindow window(procedure, resources);
    if (!window.create()) return 0;
    window.showMaximized();
    return QApplication::exec();
}

} // namespace halvern::platform
