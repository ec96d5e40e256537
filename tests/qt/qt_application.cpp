// One QApplication for every test of the executable, made before the first
// test runs, with the numbers in the C locale as the host keeps them.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/canvas/gui_application.h"

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "qt_host_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        halvern::platform::useCNumericLocale();
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
