#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/resources.h"
#include "platform/api/surface.h"
#include "platform/api/window.h"
#include "platform/api/window_procedure.h"
#include "platform/testing/scripted_dialog.h"
#include "resources/program_resources.h"

namespace halvern::platform {

// One thing the window did, in the order it happened. depth counts the
// commands being handled around it (0 outside any), so a test can see which
// command a sent command ran inside.
struct HostEvent {
    enum class Kind { Create, Destroy, Command, Invalidate, Paint, MessageBox, Dialog, SaveFileDialog, MoveEdit };
    Kind kind = Kind::Command;
    int id = 0;   // command id, dialog template id
    int code = 0; // notification code
    Rect rect;    // invalidated rectangle (cut to the client area), painted region's bounds, edit control's placement
    bool erase = false;
    int depth = 0;
};

// The child edit control as the window holds it.
struct EditControlState {
    bool exists = false;
    int id = 0;
    std::string text;
    Rect placement;
    bool isVisible() const { return exists && !placement.isEmpty(); }
};

// A host for tests: it drives a WindowProcedure like the real one, paints into
// a Surface that the test reads, and answers message boxes, dialogs and the
// save-file dialog from scripts the test queues beforehand.
class TestHost : public Window {
public:
    // The host keeps its own copy of the resources, so a test may hand it a
    // changed set (a bitmap removed, say).
    explicit TestHost(WindowProcedure& procedure, Resources resources = programResources(), int width = 1280,
                      int height = 1000);

    // --- driving the window ------------------------------------------------
    // Runs onCreate; on success the window shows and paints at once. On
    // failure onDestroy runs and the window never opens.
    bool create();
    bool isOpen() const { return open_; }
    // Paints the update region, when there is one.
    void paint();
    void resize(int width, int height);
    void mouseMove(int x, int y, unsigned keyFlags = 0);
    void lButtonDown(int x, int y, unsigned keyFlags = MkLButton);
    void lButtonUp(int x, int y, unsigned keyFlags = 0);
    void keyDown(unsigned virtualKey, int repeatCount = 1, unsigned flags = 0);
    // The user types into the child edit control; it notifies the procedure.
    void typeInEditControl(const std::string& text);

    // --- scripts (consumed in order) ---------------------------------------
    std::deque<int> messageBoxAnswers;                      // empty: the first button of the box
    std::deque<DialogScript> dialogScripts;                 // empty: Escape
    std::deque<std::optional<std::string>> saveFileAnswers; // empty: cancel
    // Runs as a modal dialog opens, before its script plays: what the window
    // does while the dialog's own message loop runs (paints, exposures).
    std::function<void(int templateId)> whileDialogOpen;

    // --- what a test reads --------------------------------------------------
    const Surface& surface() const { return surface_; }
    const Region& updateRegion() const { return updateRegion_; }
    bool erasePending() const { return erasePending_; }
    const std::vector<HostEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    const std::vector<MessageBoxRecord>& messageBoxes() const { return messageBoxes_; }
    const std::vector<DialogRecord>& dialogs() const { return dialogs_; }
    const std::vector<SaveFileRequest>& saveFileRequests() const { return saveFileRequests_; }
    bool isMenuItemChecked(int id) const;
    bool isMenuItemEnabled(int id) const;
    Cursor cursor() const { return cursor_; }
    bool hasCapture() const { return captured_; }
    const EditControlState& editControl() const { return edit_; }

    // --- Window -------------------------------------------------------------
    int messageBox(std::string_view text, std::string_view caption, unsigned style) override;
    Rect clientRect() const override { return Rect{0, 0, surface_.width(), surface_.height()}; }
    void invalidateRect(const Rect& r, bool erase) override;
    void invalidateAll(bool erase) override { invalidateRect(clientRect(), erase); }
    void sendCommand(int id, int notificationCode = 0) override;
    void close() override;
    int dialogBox(int templateId, DialogProcedure& procedure) override;
    std::optional<std::string> saveFileDialog(const SaveFileRequest& request) override;
    void checkMenuItem(int id, bool checked) override { menuChecks_[id] = checked; }
    void enableMenuItem(int id, bool enabled) override { menuEnabled_[id] = enabled; }
    Cursor setCursor(Cursor cursor) override;
    void setCapture() override { captured_ = true; }
    void releaseCapture() override { captured_ = false; }
    void createEditControl(int id, const std::string& text) override;
    void moveEditControl(const Rect& placement, bool repaint) override;
    std::string editControlText() const override { return edit_.text; }
    void setEditControlText(const std::string& text) override { edit_.text = text; }
    std::unique_ptr<Canvas> clientCanvas() override;

    const Resources& resources() const { return resources_; }

private:
    void record(HostEvent::Kind kind, int id = 0, int code = 0, Rect rect = {}, bool erase = false);
    // Mouse events reach the procedure inside the client area, or anywhere while captured.
    bool reaches(int x, int y) const { return open_ && (captured_ || clientRect().contains(x, y)); }

    WindowProcedure& procedure_;
    Resources resources_;
    Surface surface_;
    Region updateRegion_;
    bool erasePending_ = false;
    bool open_ = false;
    int commandDepth_ = 0;
    std::vector<HostEvent> events_;
    std::vector<MessageBoxRecord> messageBoxes_;
    std::vector<DialogRecord> dialogs_;
    std::vector<SaveFileRequest> saveFileRequests_;
    std::map<int, bool> menuChecks_;
    std::map<int, bool> menuEnabled_;
    Cursor cursor_ = Cursor::Arrow;
    bool captured_ = false;
    EditControlState edit_;
};

// The name a save-file dialog returns for what the user typed: the default
// extension is appended when the file name has none.
std::string withDefaultExtension(const std::string& typed, const std::string& defaultExtension);

} // namespace halvern::platform
