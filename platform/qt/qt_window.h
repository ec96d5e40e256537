#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QLineEdit>
#include <QMainWindow>

#include "platform/api/resources.h"
#include "platform/api/window.h"
#include "platform/api/window_procedure.h"
#include "platform/qt/client_area.h"

class QAction;
class QFileDialog;
class QMessageBox;

namespace halvern::platform {

// The main window of the Qt host: a QMainWindow titled by the window class,
// with the class's menu, whose client area shows the backing surface. It
// gives the window procedure every service of Window.
class QtWindow final : public Window {
public:
    // The window keeps its own copy of the resources.
    QtWindow(WindowProcedure& procedure, Resources resources);
    ~QtWindow() override;

    // Runs the procedure's onCreate. When it refuses, onDestroy follows at
    // once and the window is never shown; returns whether it was created.
    bool create();
    void showMaximized();

    QMainWindow& frame();
    ClientArea& clientArea() { return *client_; }
    QAction* menuAction(int id) const;
    QLineEdit* editControl() const { return edit_; }
    bool isDestroyed() const { return destroyed_; }

    // How a modal box or file dialog is answered: by default the user, in
    // its own modal loop. Tests answer it in place.
    using MessageBoxRunner = std::function<void(QMessageBox&)>;
    using FileDialogRunner = std::function<void(QFileDialog&)>;
    void setMessageBoxRunner(MessageBoxRunner runner) { runMessageBox_ = std::move(runner); }
    void setFileDialogRunner(FileDialogRunner runner) { runFileDialog_ = std::move(runner); }

    int messageBox(std::string_view text, std::string_view caption, unsigned style) override;
    Rect clientRect() const override;
    void invalidateRect(const Rect& r, bool erase) override;
    void invalidateAll(bool erase) override;
    void sendCommand(int id, int notificationCode = 0) override;
    void close() override;
    int dialogBox(int templateId, DialogProcedure& procedure) override;
    std::optional<std::string> saveFileDialog(const SaveFileRequest& request) override;
    void checkMenuItem(int id, bool checked) override;
    void enableMenuItem(int id, bool enabled) override;
    Cursor setCursor(Cursor cursor) override;
    void setCapture() override;
    void releaseCapture() override;
    void createEditControl(int id, const std::string& text) override;
    void moveEditControl(const Rect& placement, bool repaint) override;
    std::string editControlText() const override;
    void setEditControlText(const std::string& text) override;
    std::unique_ptr<Canvas> clientCanvas() override;

private:
    class Frame;
    void onMenuCommand(int id);
    void destroy();

    WindowProcedure& procedure_;
    const Resources resources_;
    std::unique_ptr<Frame> frame_;
    ClientArea* client_ = nullptr;
    QLineEdit* edit_ = nullptr;
    std::map<int, QAction*> actions_;
    std::map<int, bool> checks_;
    MessageBoxRunner runMessageBox_;
    FileDialogRunner runFileDialog_;
    bool created_ = false;
    bool destroyed_ = false;
};

} // namespace halvern::platform
