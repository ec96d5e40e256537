#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/api/canvas.h"
#include "platform/api/dialog.h"
#include "platform/api/geometry.h"
#include "platform/api/input.h"
#include "platform/api/message_box.h"
#include "platform/api/save_file.h"

namespace halvern::platform {

// The main window as the layers above the platform see it. The model and
// processing use only its message boxes; the display and the shell use the rest.
class Window : public MessageSink {
public:
    ~Window() override = default;

    // (0, 0, client width, client height).
    virtual Rect clientRect() const = 0;

    // Adds r (or the whole client area) to the update region; with erase the
    // next paint first fills the whole update region with the white ground.
    virtual void invalidateRect(const Rect& r, bool erase) = 0;
    virtual void invalidateAll(bool erase) = 0;

    // Delivers a command to the window procedure at once; it has been handled,
    // with every command it sends in turn, when this returns.
    virtual void sendCommand(int id, int notificationCode = 0) = 0;

    // Closes the window: the procedure's onDestroy runs, then the host ends.
    virtual void close() = 0;

    // Runs the dialog of the resource templateId modally and returns the
    // result given to endDialog (-1 when no such template exists).
    virtual int dialogBox(int templateId, DialogProcedure& procedure) = 0;

    // The chosen file name, or nothing when the user cancelled.
    virtual std::optional<std::string> saveFileDialog(const SaveFileRequest& request) = 0;

    virtual void checkMenuItem(int id, bool checked) = 0;
    virtual void enableMenuItem(int id, bool enabled) = 0;

    // Shows a cursor until the next mouse move puts the class arrow back
    // (unless the mouse is captured); returns the cursor it replaces.
    virtual Cursor setCursor(Cursor cursor) = 0;
    virtual void setCapture() = 0;
    virtual void releaseCapture() = 0;

    // The one child edit control: made once with its id and text, at size 0
    // (invisible) until it is moved into place; a placement covers
    // left..right-1 by top..bottom-1.
    virtual void createEditControl(int id, const std::string& text) = 0;
    virtual void moveEditControl(const Rect& placement, bool repaint) = 0;
    virtual std::string editControlText() const = 0;
    virtual void setEditControlText(const std::string& text) = 0;

    // A canvas straight onto the client area (no update-region clip); the host
    // shows what it drew when the canvas is released.
    virtual std::unique_ptr<Canvas> clientCanvas() = 0;
};

} // namespace halvern::platform
