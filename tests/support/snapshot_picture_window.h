#pragma once

#include "platform/api/window_procedure.h"
#include "platform/testing/test_host.h"
#include "resources/program_resources.h"

namespace halvern::testing {

// A window that paints a fixed picture: the scripted host around it shows it
// in a client area of the picture's size.
class PictureProcedure : public platform::WindowProcedure {
public:
    explicit PictureProcedure(platform::Surface picture) : picture_(std::move(picture)) {}
    bool onCreate(platform::Window&) override { return true; }
    void onPaint(platform::Window&, platform::Canvas& canvas, const platform::Region&) override {
        canvas.blit(0, 0, picture_.width(), picture_.height(), picture_, 0, 0);
    }
    const platform::Surface& picture() const { return picture_; }

private:
    platform::Surface picture_;
};

struct PictureWindow {
    explicit PictureWindow(platform::Surface picture)
        : procedure(std::move(picture)),
          host(procedure, programResources(), procedure.picture().width(), procedure.picture().height()) {
        host.create();
    }
    PictureProcedure procedure;
    platform::TestHost host;
};

} // namespace halvern::testing
