#include "platform/qt/qt_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QExposeEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

#include "platform/canvas/raster_canvas.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/message_box.h"
#include "platform/qt/save_file_dialog.h"
#include "platform/qt/template_dialog.h"

namespace halvern::platform {

// The top-level widget; closing it destroys the window.
class QtWindow::Frame : public QMainWindow {
public:
    explicit Frame(QtWindow& owner) : owner_(owner) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        owner_.destroy();
        event->accept();
    }

private:
    QtWindow& owner_;
};

namespace {

// The region of an exposure, in the exposed window's coordinates. Qt 6 marks
// the accessor deprecated in favour of paint events, but a widget window
// answers an exposure from its saved picture without any paint event.
QRegion exposedRegion(const QExposeEvent& event) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return event.region();
    QT_WARNING_POP
}

// Passes the exposures of the top-level window on to the client area, in its coordinates.
class ExposureFilter final : public QObject {
public:
    ExposureFilter(QWidget& frame, ClientArea& client) : QObject(&frame), frame_(frame), client_(client) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            const QRegion region = exposedRegion(*static_cast<QExposeEvent*>(event));
            client_.expose(region.translated(-client_.mapTo(&frame_, QPoint(0, 0))));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& frame_;
    ClientArea& client_;
};

// A canvas straight onto the backing surface that shows its drawing when released.
class ShowingCanvas final : public RasterCanvas {
public:
    explicit ShowingCanvas(ClientArea& area) : RasterCanvas(area.backing()), area_(area) {}
    ~ShowingCanvas() override { area_.update(); }

private:
    ClientArea& area_;
};

} // namespace

QtWindow::QtWindow(WindowProcedure& procedure, Resources resources)
    : procedure_(procedure), resources_(std::move(resources)), frame_(std::make_unique<Frame>(*this)) {
    frame_->setWindowTitle(QString::fromStdString(resources_.mainClass.name));
    if (const Menu* menu = resources_.menu(resources_.mainClass.menuId)) {
        actions_ = buildMenuBar(*frame_->menuBar(), *menu);
        for (const auto& [id, action] : actions_)
            QObject::connect(action, &QAction::triggered, frame_.get(), [this, id = id] { onMenuCommand(id); });
    }
    client_ = new ClientArea(procedure, *this, frame_.get());
    frame_->setCentralWidget(client_);
    // The native window is made now so that its exposures can be watched from the start.
    frame_->winId();
    frame_->windowHandle()->installEventFilter(new ExposureFilter(*frame_, *client_));
    runMessageBox_ = [](QMessageBox& box) { box.exec(); };
    runFileDialog_ = [](QFileDialog& dialog) { dialog.exec(); };
}

QtWindow::~QtWindow() {
    if (created_) destroy();
}

bool QtWindow::create() {
    created_ = true;
    if (procedure_.onCreate(*this)) return true;
    destroy();
    return false;
}

QMainWindow& QtWindow::frame() { return *frame_; }

// The window covers the screen's free area even where no window manager
// carries out the maximising.
void QtWindow::showMaximized() {
    if (QScreen* screen = frame_->screen()) frame_->setGeometry(screen->availableGeometry());
    frame_->showMaximized();
}

void QtWindow::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    procedure_.onDestroy(*this);
}

QAction* QtWindow::menuAction(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

// A menu item's mark changes only when the procedure sets it, not by the click.
void QtWindow::onMenuCommand(int id) {
    QAction* action = menuAction(id);
    if (action->isCheckable()) action->setChecked(checks_[id]);
    procedure_.onCommand(*this, id, 0); // a menu command comes with code 0
}

int QtWindow::messageBox(std::string_view text, std::string_view caption, unsigned style) {
    QWidget* owner = frame_->isVisible() ? frame_.get() : nullptr;
    std::unique_ptr<QMessageBox> box = makeMessageBox(text, caption, style, owner);
    runMessageBox_(*box);
    return messageBoxResult(*box, style);
}

Rect QtWindow::clientRect() const { return Rect{0, 0, client_->width(), client_->height()}; }

void QtWindow::invalidateRect(const Rect& r, bool erase) { client_->invalidate(r, erase); }

void QtWindow::invalidateAll(bool erase) { client_->invalidate(clientRect(), erase); }

void QtWindow::sendCommand(int id, int notificationCode) { procedure_.onCommand(*this, id, notificationCode); }

void QtWindow::close() { frame_->close(); }

int QtWindow::dialogBox(int templateId, DialogProcedure& procedure) {
    const DialogTemplate* dialogTemplate = resources_.dialog(templateId);
    if (dialogTemplate == nullptr) return -1;
    TemplateDialog dialog(*dialogTemplate, procedure, frame_.get());
    return dialog.run();
}

std::optional<std::string> QtWindow::saveFileDialog(const SaveFileRequest& request) {
    std::unique_ptr<QFileDialog> dialog = makeSaveFileDialog(request, frame_.get());
    runFileDialog_(*dialog);
    if (dialog->result() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    return dialog->selectedFiles().front().toStdString();
}

void QtWindow::checkMenuItem(int id, bool checked) {
    QAction* action = menuAction(id);
    if (action == nullptr) return;
    checks_[id] = checked;
    action->setCheckable(true);
    action->setChecked(checked);
}

void QtWindow::enableMenuItem(int id, bool enabled) {
    if (QAction* action = menuAction(id)) action->setEnabled(enabled);
}

Cursor QtWindow::setCursor(Cursor cursor) { return client_->setShownCursor(cursor); }

void QtWindow::setCapture() { client_->setCaptured(true); }

void QtWindow::releaseCapture() { client_->setCaptured(false); }

void QtWindow::createEditControl(int id, const std::string& text) {
    if (edit_ != nullptr) return;
    edit_ = new QLineEdit(QString::fromStdString(text), client_);
    edit_->setObjectName(QString::number(id));
    edit_->setGeometry(0, 0, 0, 0);
    edit_->show();
    // What the user types reaches the procedure as the control's change notification.
    QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this, id] { procedure_.onCommand(*this, id, kEnChange); });
}

// A move to where the control stands already does nothing: repainting the
// control repaints the client area under it, and a paint that moves the
// control would then paint again without end.
void QtWindow::moveEditControl(const Rect& placement, bool repaint) {
    if (edit_ == nullptr) return;
    const QRect geometry(placement.left, placement.top, std::max(0, placement.width()),
                         std::max(0, placement.height()));
    if (geometry == edit_->geometry()) return;
    edit_->setGeometry(geometry);
    if (repaint) edit_->update();
}

std::string QtWindow::editControlText() const { return edit_ ? edit_->text().toStdString() : std::string(); }

void QtWindow::setEditControlText(const std::string& text) {
    if (edit_ != nullptr) edit_->setText(QString::fromStdString(text));
}

std::unique_ptr<Canvas> QtWindow::clientCanvas() { return std::make_unique<ShowingCanvas>(*client_); }

} // namespace halvern::platform
