#include "platform/qt/qt_host.h"
#include "resources/program_resources.h"
#include "shell/window/main_window.h"

// The workbench: the shell's main window on the Qt host.
int main(int argc, char** argv) {
    const halvern::platform::Resources& resources = halvern::programResources();
    halvern::MainWindow mainWindow(resources);
    return halvern::platform::runQtHost(argc, argv, mainWindow, resources);
}
