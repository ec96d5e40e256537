#pragma once

#include <string>

#include "platform/api/message_box.h"

namespace halvern::platform {

// Check states of a check box or radio button.
enum ButtonState : int { BstUnchecked = 0, BstChecked = 1 };

// Button ids with which Enter and Escape (or the close box) reach a dialog.
inline constexpr int kIdOkButton = 1;
inline constexpr int kIdCancelButton = 2;

// Notification codes that come with a control's command: a button was
// clicked; the user changed an edit's text.
inline constexpr int kBnClicked = 0;
inline constexpr int kEnChange = 0x0300;

// What a dialog procedure may do with its open dialog. Controls are addressed
// by id within this dialog; an id the dialog does not have reads as empty and
// unchecked, and writes to it are ignored. Its message boxes are owned by the
// dialog, which stays open under them.
class DialogContext : public MessageSink {
public:
    ~DialogContext() override = default;

    virtual std::string itemText(int id) const = 0;
    virtual void setItemText(int id, const std::string& text) = 0;

    virtual int isButtonChecked(int id) const = 0;
    virtual void checkButton(int id, int state) = 0;
    // Checks checkId and unchecks every other radio button with an id in first..last.
    virtual void checkRadioButton(int firstId, int lastId, int checkId) = 0;

    virtual bool isItemEnabled(int id) const = 0;
    virtual void enableItem(int id, bool enabled) = 0;

    // Closes the dialog once the current call returns; dialogBox returns result.
    virtual void endDialog(int result) = 0;
};

// The behaviour of one modal dialog. Both calls return true for what they
// handled. A click on a button (push, check or radio) arrives as its id with
// kBnClicked, a change the user types into an edit as its id with kEnChange;
// Enter arrives as id 1 and Escape or the close box as id 2. Automatic check boxes and radio buttons have already
// changed their state when their command arrives.
class DialogProcedure {
public:
    virtual ~DialogProcedure() = default;
    virtual bool onInitDialog(DialogContext& dialog) = 0;
    virtual bool onCommand(DialogContext& dialog, int id, int notificationCode) = 0;
};

} // namespace halvern::platform
