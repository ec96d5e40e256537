/*
 * Builds a Qt modal dialog from a DialogTemplate and runs it, handing user input to a
 * DialogProcedure as command ids and notification codes. The constructor sizes everything from the
 * template's font and creates one widget per control. Controls with an id go into controls_, which
 * the DialogContext methods use. dispatch is the single route from widgets, keys and the close box
 * to onCommand. The procedure's endDialog only sets ended_ and result_, and dispatch closes the
 * modal loop afterwards. Radio buttons exclude each other by template control group, which
 * radioGroups_ tracks.
 */
#include "platform/qt/template_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/message_box.h"

namespace halvern::platform {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

QLabel* makeLabel(const DialogControl& c, QWidget* parent) {
    auto* label = new QLabel(qt(c.text), parent);
    Qt::Alignment side = c.kind == ControlKind::StaticRight ? Qt::AlignRight : Qt::AlignLeft;
    label->setAlignment(side | Qt::AlignTop);
    return label;
}

// The dialog font's average character width: that of the whole Latin
// alphabet, rounded to the nearest pixel.
int averageCharWidthOf(const QFontMetrics& metrics) {
    const int alphabet = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters divided by 26 give twice the mean width, and the +1 then /2 halves it with
    // rounding up. For example, a 364-pixel alphabet gives 14, and (14+1)/2 = 7.
    return (alphabet / 26 + 1) / 2;
}

bool showsText(ControlKind kind) {
    return kind == ControlKind::StaticLeft || kind == ControlKind::StaticRight ||
           kind == ControlKind::AutoRadioButton || kind == ControlKind::AutoCheckBox;
}

// Our dialog font stands in for the template's, and its texts run a little
// wider: a text control grows (away from its aligned side, inside the dialog)
// until its whole text shows.
QRect widenedForText(const QWidget& w, QRect r, ControlKind kind, int dialogWidth) {
    // sizeHint is the width Qt needs to show the control's whole text, and a control that already
    // fits is left unchanged.
    const int need = w.sizeHint().width();
    if (need <= r.width()) return r;
    // A right-aligned label keeps its right edge and grows leftward, stopping at 0. Other kinds
    // keep their left edge and grow right, capped at the dialog's width. For example, a label 60
    // wide at left 100 that needs 80, in a 250-wide dialog, becomes min(80, 150) = 80 wide.
    if (kind == ControlKind::StaticRight)
        r.setLeft(std::max(0, r.right() + 1 - need));
    else
        r.setWidth(std::min(need, dialogWidth - r.left()));
    return r;
}

QGroupBox* makeGroupBox(const DialogControl& c, QWidget* parent) {
    auto* box = new QGroupBox(qt(c.text), parent);
    // A frame behind the controls it surrounds (some come before it in the
    // template), which stay clickable through it.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->lower();
    return box;
}

} // namespace

TemplateDialog::TemplateDialog(const DialogTemplate& t, DialogProcedure& procedure, QWidget* parent)
    : QDialog(parent), procedure_(procedure) {
    setWindowTitle(qt(t.caption));
    // The sans-serif hint guides Qt's font matching when the template's face is not available.
    QFont font(qt(t.font.face), t.font.pointSize);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    QFontMetrics metrics(font);
    // Both metrics must be set before the first toPixels call, which sizes the frame and then
    // every control.
    averageCharWidth_ = averageCharWidthOf(metrics);
    fontHeight_ = metrics.height();
    QRect frame = toPixels(t.rect);
    setFixedSize(frame.size());
    // Only a non-centred dialog with a parent is moved, to its template position taken relative to
    // the parent's top-left. Otherwise Qt places it.
    if (!t.centred && parent != nullptr) move(parent->mapToGlobal(frame.topLeft()));

    // controlGroups yields one group number per control, indexed like t.controls, and makeControl
    // uses it for radio exclusion.
    std::vector<int> groups = t.controlGroups();
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        const DialogControl& c = t.controls[i];
        QWidget* w = makeControl(c, groups[i]);
        QRect place = toPixels(c.rect);
        w->setGeometry(showsText(c.kind) ? widenedForText(*w, place, c.kind, frame.width()) : place);
        w->setEnabled((c.style & CsDisabled) == 0);
        // Controls without an id are built but cannot be addressed. With a duplicate id, the first
        // widget stays in the map, because emplace does not replace an entry.
        if (c.id != kNoControlId) controls_.emplace(c.id, w);
    }
}

QRect TemplateDialog::toPixels(const DialogRect& r) const {
    // X and widths are quarters of the average character width, and y and heights are eighths of
    // the font height, with integer division truncating. With width 7 and height 16, the rect
    // (10,20,40,14) becomes (17,40,70,28).
    return QRect(r.x * averageCharWidth_ / 4, r.y * fontHeight_ / 8, r.width * averageCharWidth_ / 4,
                 r.height * fontHeight_ / 8);
}

QWidget* TemplateDialog::makeControl(const DialogControl& c, int group) {
    const int id = c.id;
    switch (c.kind) {
    case ControlKind::StaticLeft:
    case ControlKind::StaticRight: return makeLabel(c, this);
    case ControlKind::GroupBox: return makeGroupBox(c, this);
    case ControlKind::Edit: {
        auto* e = new QLineEdit(qt(c.text), this);
        // textEdited fires only for user edits, not for setText, so setItemText from the procedure
        // never comes back as kEnChange.
        connect(e, &QLineEdit::textEdited, this, [this, id] { dispatch(id, kEnChange); });
        return e;
    }
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* b = new QPushButton(qt(c.text), this);
        // Auto-default is off and only a DefaultPushButton is the default. Return and Enter are
        // still intercepted in keyPressEvent.
        b->setAutoDefault(false);
        b->setDefault(c.kind == ControlKind::DefaultPushButton);
        connect(b, &QPushButton::clicked, this, [this, id] { dispatch(id, kBnClicked); });
        return b;
    }
    case ControlKind::AutoCheckBox: {
        auto* b = new QCheckBox(qt(c.text), this);
        connect(b, &QCheckBox::clicked, this, [this, id] { dispatch(id, kBnClicked); });
        return b;
    }
    case ControlKind::AutoRadioButton: {
        auto* b = new QRadioButton(qt(c.text), this);
        // Exclusion is by control group, not by parent as Qt would do it.
        b->setAutoExclusive(false);
        radioGroups_.emplace(group, b);
        // The group is updated before the procedure hears of the click, so onCommand already sees
        // the new checked state.
        connect(b, &QRadioButton::clicked, this, [this, b, group, id] {
            pressRadio(b, group);
            dispatch(id, kBnClicked);
        });
        return b;
    }
    }
    // Any other kind gets a blank placeholder widget, so geometry and enabled state still apply to
    // it.
    return new QWidget(this);
}

// A pressed automatic radio button is checked, and the others of its group are not.
void TemplateDialog::pressRadio(QRadioButton* pressed, int group) {
    auto [first, last] = radioGroups_.equal_range(group);
    // Only buttons of this group change. The pressed one ends checked, and all the others end
    // unchecked.
    for (auto it = first; it != last; ++it) it->second->setChecked(it->second == pressed);
}

int TemplateDialog::run() {
    initialise();
    // If the procedure ends the dialog during initialisation, exec is skipped and result_ is
    // returned at once.
    if (!ended_) exec();
    return result_;
}

void TemplateDialog::initialise() { procedure_.onInitDialog(*this); }

void TemplateDialog::dispatch(int id, int notificationCode) {
    // After the end, further input is dropped, so the procedure never hears a command once it has
    // ended the dialog.
    if (ended_) return;
    procedure_.onCommand(*this, id, notificationCode);
    // done runs only after onCommand returns, so the procedure finishes its handler before the
    // modal loop exits.
    if (ended_) QDialog::done(result_);
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return and Enter always send the OK id, whichever control has focus. They never reach
        // QDialog's default-button handling.
        dispatch(kIdOkButton, kBnClicked);
        return;
    }
    QDialog::keyPressEvent(event); // Escape comes back through reject()
}

// Overriding reject stops Escape from closing the dialog directly. It becomes a Cancel command,
// which the procedure may ignore.
void TemplateDialog::reject() { dispatch(kIdCancelButton, kBnClicked); }

void TemplateDialog::closeEvent(QCloseEvent* event) {
    // The close box is Cancel; the dialog closes only when the procedure ends it.
    event->ignore();
    dispatch(kIdCancelButton, kBnClicked);
}

QWidget* TemplateDialog::control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

QAbstractButton* TemplateDialog::button(int id) const { return qobject_cast<QAbstractButton*>(control(id)); }

std::string TemplateDialog::itemText(int id) const {
    QWidget* w = control(id);
    // The casts are tried in turn, each reading the text property of its widget kind. An unknown
    // id or a placeholder widget yields an empty string.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdString();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
    if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title().toStdString();
    return {};
}

void TemplateDialog::setItemText(int id, const std::string& text) {
    QWidget* w = control(id);
    // An unknown id, or a widget of no listed kind, is ignored without error.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(qt(text));
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(qt(text));
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(qt(text));
    else if (auto* box = qobject_cast<QGroupBox*>(w))
        box->setTitle(qt(text));
}

int TemplateDialog::isButtonChecked(int id) const {
    QAbstractButton* b = button(id);
    // A missing id, or a widget that is not a button, reads as unchecked.
    return b != nullptr && b->isChecked() ? BstChecked : BstUnchecked;
}

void TemplateDialog::checkButton(int id, int state) {
    QAbstractButton* b = button(id);
    // Push buttons are not checkable, so this leaves them alone. Any state other than BstUnchecked
    // checks the button.
    if (b != nullptr && b->isCheckable()) b->setChecked(state != BstUnchecked);
}

void TemplateDialog::checkRadioButton(int firstId, int lastId, int checkId) {
    // Walks the sorted map from firstId to lastId. Only radio buttons in that range change, and a
    // checkId outside the range clears them all.
    for (auto it = controls_.lower_bound(firstId); it != controls_.end() && it->first <= lastId; ++it)
        if (auto* radio = qobject_cast<QRadioButton*>(it->second)) radio->setChecked(it->first == checkId);
}

bool TemplateDialog::isItemEnabled(int id) const {
    QWidget* w = control(id);
    return w != nullptr && w->isEnabled();
}

void TemplateDialog::enableItem(int id, bool enabled) {
    if (QWidget* w = control(id)) w->setEnabled(enabled);
}

int TemplateDialog::messageBox(std::string_view text, std::string_view caption, unsigned style) {
    // The box is shown modally over this dialog. messageBoxResult turns the clicked button into
    // the id that matches the style.
    std::unique_ptr<QMessageBox> box = makeMessageBox(text, caption, style, this);
    box->exec();
    return messageBoxResult(*box, style);
}

void TemplateDialog::endDialog(int result) {
    // This only records the end. dispatch or run acts on it once the procedure's handler returns.
    ended_ = true;
    result_ = result;
}

} // namespace halvern::platform
