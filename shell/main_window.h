#pragma once

#include "platform/api/resources.h"
#include "platform/api/window_procedure.h"
#include "state/workbench_state.h"

namespace halvern {

// The main window: routes what the host delivers to the shell's handlers
// over one workbench state. The resources are the program's
// (a test may hand it a changed copy); they must outlive the window.
class MainWindow : public platform::WindowProcedure {
public:
    explicit MainWindow(const platform::Resources& resources) : resources_(resources) {}

    bool onCreate(platform::Window& window) override;
    void onDestroy(platform::Window& window) override;
    void onPaint(platform::Window& window, platform::Canvas& canvas, const platform::Region& updateRegion) override;
    void onCommand(platform::Window& window, int id, int notificationCode) override;
    void onMouseMove(platform::Window& window, int x, int y, unsigned keyFlags) override;
    void onLButtonDown(platform::Window& window, int x, int y, unsigned keyFlags) override;
    void onLButtonUp(platform::Window& window, int x, int y, unsigned keyFlags) override;
    void onKeyDown(platform::Window& window, unsigned virtualKey, int repeatCount, unsigned flags) override;

    WorkbenchState& state() { return state_; }
    const WorkbenchState& state() const { return state_; }

private:
    const platform::Resources& resources_;
    WorkbenchState state_;
};

} // namespace halvern
