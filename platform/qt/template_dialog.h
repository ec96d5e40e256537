#pragma once

#include <map>

#include <QDialog>

#include "platform/api/dialog.h"
#include "platform/api/resources.h"

class QAbstractButton;
class QRadioButton;

namespace halvern::platform {

// A modal dialog built from a template, run by a dialog procedure. Rectangles
// in dialog units become pixels by the dialog font: x and widths times its
// average character width / 4, y and heights times its height / 8.
// Controls are addressed by id; Enter, Escape and the close box reach the
// procedure as commands 1 and 2, which end the dialog only when it says so.
class TemplateDialog : public QDialog, public DialogContext {
public:
    TemplateDialog(const DialogTemplate& dialogTemplate, DialogProcedure& procedure, QWidget* parent);

    // Runs the dialog: initialisation, then the modal loop until the
    // procedure ends it. Returns the result given to endDialog.
    int run();

    // The procedure's initialisation alone, for a caller that drives the
    // dialog without its modal loop.
    void initialise();
    bool hasEnded() const { return ended_; }

    // The control with the id, or nullptr.
    QWidget* control(int id) const;

    // Pixels of a rectangle in dialog units.
    QRect toPixels(const DialogRect& r) const;

    std::string itemText(int id) const override;
    void setItemText(int id, const std::string& text) override;
    int isButtonChecked(int id) const override;
    void checkButton(int id, int state) override;
    void checkRadioButton(int firstId, int lastId, int checkId) override;
    bool isItemEnabled(int id) const override;
    void enableItem(int id, bool enabled) override;
    void endDialog(int result) override;
    int messageBox(std::string_view text, std::string_view caption, unsigned style) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QWidget* makeControl(const DialogControl& c, int group);
    void pressRadio(QRadioButton* pressed, int group);
    void dispatch(int id, int notificationCode);
    QAbstractButton* button(int id) const;

    DialogProcedure& procedure_;
    int averageCharWidth_ = 0;
    int fontHeight_ = 0;
    std::map<int, QWidget*> controls_;
    std::multimap<int, QRadioButton*> radioGroups_;
    bool ended_ = false;
    int result_ = -1;
};

} // namespace halvern::platform
