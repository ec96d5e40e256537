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
    // Counts the events being handled; when the outermost one ends, what the
    // window shows of the buttons and the selector panels is brought in line
    // with the state it left (a command sent by a handler is an inner event).
    class EventScope {
    public:
        EventScope(MainWindow& owner, platform::Window& window) : owner_(owner), window_(window) { ++owner_.depth_; }
        ~EventScope() noexcept;
        EventScope(const EventScope&) = delete;
        EventScope& operator=(const EventScope&) = delete;

    private:
        MainWindow& owner_;
        platform::Window& window_;
    };

    const platform::Resources& resources_;
    WorkbenchState state_;
    int depth_ = 0;
};

} // namespace halvern
