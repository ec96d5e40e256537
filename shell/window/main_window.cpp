#include "shell/window/main_window.h"

#include "platform/api/allocation.h"
#include "shell/commands/command_dispatcher.h"
#include "shell/dialogs/params_editor.h"
#include "shell/mouse/mouse_handler.h"
#include "shell/window/paint_handler.h"
#include "shell/window/shown_pictures.h"
#include "shell/window/startup.h"

namespace halvern {

// The comparison invalidates rectangles, which may need memory. A failure
// is let go rather than thrown from a destructor: a picture is recorded as
// shown only after its invalidation, so what was left out still differs and
// the next outermost event invalidates it.
MainWindow::EventScope::~EventScope() noexcept {
    if (--owner_.depth_ != 0 || !owner_.state_.shown.buttons) return;
    platform::tryAllocate([&] { invalidateChangedPictures(window_, owner_.state_); });
}

bool MainWindow::onCreate(platform::Window& window) { return halvern::onCreate(window, state_, resources_); }

// A closed window shows nothing that could need repainting.
void MainWindow::onDestroy(platform::Window&) {
    halvern::onDestroy(state_);
    state_.shown = {};
}

void MainWindow::onPaint(platform::Window& window, platform::Canvas& canvas, const platform::Region& updateRegion) {
    halvern::onPaint(window, state_, canvas, updateRegion);
}

void MainWindow::onCommand(platform::Window& window, int id, int /*notificationCode*/) {
    EventScope scope(*this, window);
    halvern::onCommand(window, state_, id);
    letParamsEditorGo(window, state_);
}

void MainWindow::onLButtonDown(platform::Window& window, int x, int y, unsigned /*keyFlags*/) {
    EventScope scope(*this, window);
    halvern::onLButtonDown(window, state_, x, y);
    letParamsEditorGo(window, state_);
}

void MainWindow::onMouseMove(platform::Window& window, int x, int y, unsigned /*keyFlags*/) {
    EventScope scope(*this, window);
    halvern::onMouseMove(window, state_, x, y);
}

void MainWindow::onLButtonUp(platform::Window& window, int x, int y, unsigned /*keyFlags*/) {
    EventScope scope(*this, window);
    halvern::onLButtonUp(window, state_, x, y);
}

void MainWindow::onKeyDown(platform::Window& window, unsigned virtualKey, int /*repeatCount*/, unsigned /*flags*/) {
    EventScope scope(*this, window);
    halvern::onKeyDown(window, virtualKey);
}

} // namespace halvern
