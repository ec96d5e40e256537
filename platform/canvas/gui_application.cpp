/*
 * Makes a QGuiApplication on demand, kept alive by a static, and then forces the C numeric locale.
 */
#include "platform/canvas/gui_application.h"

#include <QGuiApplication>
#include <clocale>
#include <memory>

namespace halvern::platform {

void useCNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

void ensureGuiApplication() {
    // An existing application, such as a host's own, is reused as it is.
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "halvern";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
    useCNumericLocale();
}

} // namespace halvern::platform
