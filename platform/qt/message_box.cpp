/*
 * Turns a style word into a QMessageBox, and the box's answer back into a result code. The button
 * set and the icon come from separate masked parts of the style. The default and Escape buttons
 * are chosen from the same button bits. messageBoxResult falls back to the Escape answer when no
 * button was clicked, so both functions need the same style.
 */
#include "platform/qt/message_box.h"

#include "platform/api/message_box.h"

namespace halvern::platform {

namespace {

QMessageBox::StandardButtons buttonsOf(unsigned style) {
    switch (style & kMbButtonMask) {
    case MbOkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MbYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MbYesNo: return QMessageBox::Yes | QMessageBox::No;
    // Any button value without its own case, plain OK included, gives a single OK button.
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconOf(unsigned style) {
    switch (style & kMbIconMask) {
    case MbIconError: return QMessageBox::Critical;
    case MbIconQuestion: return QMessageBox::Question;
    case MbIconWarning: return QMessageBox::Warning;
    case MbIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton firstButtonOf(unsigned style) {
    switch (style & kMbButtonMask) {
    case MbYesNoCancel:
    // Yes is the default button wherever the set contains it.
    case MbYesNo: return QMessageBox::Yes;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::StandardButton escapeAnswerOf(unsigned style) {
    switch (style & kMbButtonMask) {
    case MbOkCancel:
    case MbYesNoCancel: return QMessageBox::Cancel;
    case MbYesNo: return QMessageBox::No;
    // An OK-only box answers Escape with OK.
    default: return QMessageBox::Ok;
    }
}

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(std::string_view text, std::string_view caption, unsigned style,
                                            QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(
        iconOf(style), QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), buttonsOf(style), parent);
    // Plain text format stops text that looks like markup from being shown as rich text.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(firstButtonOf(style));
    box->setEscapeButton(escapeAnswerOf(style));
    return box;
}

int messageBoxResult(const QMessageBox& box, unsigned style) {
    QAbstractButton* clicked = box.clickedButton();
    // A box closed without a click reports the Escape answer; for example, an OK/Cancel box
    // dismissed by its close button gives Cancel.
    QMessageBox::StandardButton answer = clicked ? box.standardButton(clicked) : escapeAnswerOf(style);
    switch (answer) {
    case QMessageBox::Cancel: return IdCancel;
    case QMessageBox::Yes: return IdYes;
    case QMessageBox::No: return IdNo;
    // Any other standard button, OK included, reports IdOk.
    default: return IdOk;
    }
}

} // namespace halvern::platform
