// The demonstration window on the Qt host, for looking at it on a screen.
#include "platform/qt/qt_host.h"
#include "tests/platform/demo_procedure.h"

int main(int argc, char** argv) {
    halvern::platform::Resources resources = halvern::testing::demoResources();
    halvern::testing::DemoProcedure demo{resources};
    return halvern::platform::runQtHost(argc, argv, demo, resources);
}
