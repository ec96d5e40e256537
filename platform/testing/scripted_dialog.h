#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/api/dialog.h"
#include "platform/api/resources.h"
#include "platform/testing/dialog_script.h"

namespace halvern::platform {

// The state of one control of a dialog as a test reads it.
struct ControlState {
    std::string text;
    int checked = BstUnchecked;
    bool enabled = true;
    bool operator==(const ControlState&) const = default;
};

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    unsigned style = 0;
    bool operator==(const MessageBoxRecord&) const = default;
};

// A dialog's controls by id, at one moment.
using ControlSnapshot = std::map<int, ControlState>;

// What happened to one modal dialog.
struct DialogRecord {
    int templateId = 0;
    ControlSnapshot opened; // after the procedure's initialisation
    ControlSnapshot closed; // when it ended
    int result = 0;
    bool endedByHost = false;                   // neither the script nor Escape made the procedure end it
    std::vector<MessageBoxRecord> messageBoxes; // shown by the dialog while it was open
};

// Thrown when a script or a dialog procedure names a control id that the
// dialog's template does not have, or types into a control that is no edit:
// ids that disagree between template, procedure and test. The test that ran
// into it fails with the message, which names the dialog, the id and what was
// done with it.
class UnknownControl : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A modal dialog held in memory: its controls come from the template, the
// procedure works on them through DialogContext, and a script plays the user.
// The dialog's message boxes are recorded and also handed to the owner (the
// host, which records and answers them), or answered with their first button
// when there is none.
class ScriptedDialog : public DialogContext {
public:
    explicit ScriptedDialog(const DialogTemplate& dialogTemplate, MessageSink* owner = nullptr);

    // Initialises the procedure, plays the script and returns the record.
    DialogRecord run(DialogProcedure& procedure, const DialogScript& script);

    std::string itemText(int id) const override;
    void setItemText(int id, const std::string& text) override;
    int isButtonChecked(int id) const override;
    void checkButton(int id, int state) override;
    void checkRadioButton(int firstId, int lastId, int checkId) override;
    bool isItemEnabled(int id) const override;
    void enableItem(int id, bool enabled) override;
    void endDialog(int result) override;
    int messageBox(std::string_view text, std::string_view caption, unsigned style) override;

private:
    struct Control {
        ControlKind kind;
        int id;
        int group;
        ControlState state;
    };

    Control& control(int id, const char* use);
    const Control& control(int id, const char* use) const;
    ControlSnapshot snapshot() const;
    void play(DialogProcedure& procedure, const DialogAction& action);
    void click(DialogProcedure& procedure, Control& control);

    int templateId_;
    MessageSink* owner_;
    std::vector<MessageBoxRecord> messageBoxes_;
    std::vector<Control> controls_;
    bool ended_ = false;
    int result_ = 0;
};

} // namespace halvern::platform
