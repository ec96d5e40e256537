/*
 * Implements TestHost, a Window that drives a WindowProcedure without a windowing system.
 * Invalidations collect in updateRegion_ and erasePending_ until paint hands them to onPaint
 * through a RasterCanvas over the surface. Each notable step is appended to events_, tagged with
 * the current command depth. Message boxes, modal dialogs and save-file dialogs take their answers
 * from deques the test fills beforehand. Each deque is consumed from the front, and a fixed
 * default applies when it is empty.
 */
#include "platform/testing/test_host.h"

#include <utility>

#include "platform/canvas/raster_canvas.h"

namespace halvern::platform {
namespace {

// The answer of a box closed with its first button.
int firstButton(unsigned style) {
    // Only the button bits of the style matter here.
    switch (style & kMbButtonMask) {
    case MbYesNo:
    case MbYesNoCancel: return IdYes;
    default: return IdOk;
    }
}

} // namespace

std::string withDefaultExtension(const std::string& typed, const std::string& defaultExtension) {
    const std::size_t slash = typed.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Only the part after the last slash is checked for a dot. So "dir.v2/out" with "png" becomes
    // "dir.v2/out.png", while "notes.txt" is returned as it is. An empty default leaves every name
    // unchanged.
    if (defaultExtension.empty() || typed.find('.', nameStart) != std::string::npos) return typed;
    return typed + "." + defaultExtension;
}

TestHost::TestHost(WindowProcedure& procedure, Resources resources, int width, int height)
    : procedure_(procedure), resources_(std::move(resources)), surface_(width, height) {}

void TestHost::record(HostEvent::Kind kind, int id, int code, Rect rect, bool erase) {
    // Each event records commandDepth_ as it is at that moment.
    events_.push_back(HostEvent{kind, id, code, rect, erase, commandDepth_});
}

bool TestHost::create() {
    // open_ is set before onCreate, so commands and mouse input sent during creation reach the
    // procedure.
    open_ = true;
    record(HostEvent::Kind::Create);
    // On failure, onDestroy still runs, and the window ends closed without ever painting.
    if (!procedure_.onCreate(*this)) {
        procedure_.onDestroy(*this);
        record(HostEvent::Kind::Destroy);
        open_ = false;
        return false;
    }
    invalidateAll(true);
    paint();
    // Returns open_ rather than true, because the procedure may close the window during its first
    // paint.
    return open_;
}

void TestHost::close() {
    // A second close does nothing, so onDestroy runs only once.
    if (!open_) return;
    procedure_.onDestroy(*this);
    record(HostEvent::Kind::Destroy);
    open_ = false;
}

void TestHost::paint() {
    if (!open_ || updateRegion_.isEmpty()) return;
    // The region is taken before painting: what the paint invalidates waits for the next one.
    const Region region = std::exchange(updateRegion_, Region());
    const bool erase = std::exchange(erasePending_, false);
    RasterCanvas canvas(surface_, region);
    if (erase)
        for (const Rect& r : region.rects()) canvas.fillRect(r, kWhite);
    record(HostEvent::Kind::Paint, 0, 0, region.bounds(), erase);
    procedure_.onPaint(*this, canvas, region);
}

void TestHost::resize(int width, int height) {
    surface_.reset(width, height);
    // Old invalidations are dropped along with the old surface. The whole new client area is
    // queued with erase and painted at the next paint call.
    updateRegion_.clear();
    invalidateAll(true);
}

void TestHost::invalidateRect(const Rect& r, bool erase) {
    // The event is recorded even when the clipped rectangle is empty, but only a non-empty cut
    // joins the region. A pending erase stays set until the next paint.
    const Rect cut = intersect(r, clientRect());
    record(HostEvent::Kind::Invalidate, 0, 0, cut, erase);
    if (cut.isEmpty()) return;
    updateRegion_.add(cut);
    erasePending_ = erasePending_ || erase;
}

void TestHost::sendCommand(int id, int notificationCode) {
    if (!open_) return;
    record(HostEvent::Kind::Command, id, notificationCode);
    // Commands sent from inside onCommand are recorded at depth one higher.
    ++commandDepth_;
    procedure_.onCommand(*this, id, notificationCode);
    --commandDepth_;
}

// Before a move reaches the procedure the class arrow comes back, unless the
// mouse is captured: a cursor the procedure sets lasts until the next move.
void TestHost::mouseMove(int x, int y, unsigned keyFlags) {
    if (!reaches(x, y)) return;
    if (!captured_) cursor_ = Cursor::Arrow;
    procedure_.onMouseMove(*this, x, y, keyFlags);
}

void TestHost::lButtonDown(int x, int y, unsigned keyFlags) {
    if (reaches(x, y)) procedure_.onLButtonDown(*this, x, y, keyFlags);
}

void TestHost::lButtonUp(int x, int y, unsigned keyFlags) {
    if (reaches(x, y)) procedure_.onLButtonUp(*this, x, y, keyFlags);
}

void TestHost::keyDown(unsigned virtualKey, int repeatCount, unsigned flags) {
    if (open_) procedure_.onKeyDown(*this, virtualKey, repeatCount, flags);
}

int TestHost::messageBox(std::string_view text, std::string_view caption, unsigned style) {
    messageBoxes_.push_back({std::string(text), std::string(caption), style});
    record(HostEvent::Kind::MessageBox);
    // Queued answers are used in order, and when none remain the box's first button answers.
    if (messageBoxAnswers.empty()) return firstButton(style);
    const int answer = messageBoxAnswers.front();
    messageBoxAnswers.pop_front();
    return answer;
}

int TestHost::dialogBox(int templateId, DialogProcedure& procedure) {
    record(HostEvent::Kind::Dialog, templateId);
    const DialogTemplate* dialogTemplate = resources_.dialog(templateId);
    // An unknown template is still recorded, but it returns -1 without running the procedure or
    // taking a script.
    if (dialogTemplate == nullptr) return -1;
    DialogScript script;
    if (!dialogScripts.empty()) {
        script = std::move(dialogScripts.front());
        dialogScripts.pop_front();
    }
    // The hook runs before the dialog is built and its script played.
    if (whileDialogOpen) whileDialogOpen(templateId);
    // With the host as owner, the dialog's message boxes also land in messageBoxes_ and take their
    // answers from messageBoxAnswers.
    ScriptedDialog dialog(*dialogTemplate, this);
    dialogs_.push_back(dialog.run(procedure, script));
    return dialogs_.back().result;
}

std::optional<std::string> TestHost::saveFileDialog(const SaveFileRequest& request) {
    saveFileRequests_.push_back(request);
    record(HostEvent::Kind::SaveFileDialog);
    if (saveFileAnswers.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(saveFileAnswers.front());
    saveFileAnswers.pop_front();
    // A queued nullopt means cancel. A queued name gets the request's default extension.
    if (!answer) return std::nullopt;
    return withDefaultExtension(*answer, request.defaultExtension);
}

bool TestHost::isMenuItemChecked(int id) const {
    auto it = menuChecks_.find(id);
    // An item never set reads as unchecked.
    return it != menuChecks_.end() && it->second;
}

bool TestHost::isMenuItemEnabled(int id) const {
    auto it = menuEnabled_.find(id);
    // An item never set reads as enabled.
    return it == menuEnabled_.end() || it->second;
}

Cursor TestHost::setCursor(Cursor cursor) { return std::exchange(cursor_, cursor); }

// Creating the control again replaces the old one, and the new one keeps Rect{} as its placement
// until moveEditControl places it.
void TestHost::createEditControl(int id, const std::string& text) { edit_ = EditControlState{true, id, text, Rect{}}; }

// As in the real host, a move that repaints repaints the client area under
// the place the control leaves and the one it takes; a move to where it
// stands already does nothing.
void TestHost::moveEditControl(const Rect& placement, bool repaint) {
    if (!edit_.exists) return;
    record(HostEvent::Kind::MoveEdit, edit_.id, 0, placement);
    // A move to the same place is recorded, but nothing else happens.
    if (placement == edit_.placement) return;
    const Rect left = std::exchange(edit_.placement, placement);
    if (!repaint) return;
    if (!left.isEmpty()) invalidateRect(left, true);
    if (!placement.isEmpty()) invalidateRect(placement, true);
}

void TestHost::typeInEditControl(const std::string& text) {
    // Typing is ignored when the control is missing or its placement is empty.
    if (!edit_.isVisible()) return;
    edit_.text = text;
    sendCommand(edit_.id, kEnChange);
}

// The canvas covers the whole surface, for drawing outside paint.
std::unique_ptr<Canvas> TestHost::clientCanvas() { return std::make_unique<RasterCanvas>(surface_); }

} // namespace halvern::platform
