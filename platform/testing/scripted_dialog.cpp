/*
 * Runs a dialog procedure against an in-memory copy of a template's controls, for tests. run
 * initialises the procedure, takes a snapshot, and plays each scripted action through play and
 * click until the procedure calls endDialog. If the dialog is still open after that, run sends
 * Cancel and, failing that, ends it itself. The DialogContext methods read and change the Control
 * vector, throwing UnknownControl for ids the template lacks. Message boxes are logged, then
 * answered by the owner, or by their first button when there is no owner.
 */
#include "platform/testing/scripted_dialog.h"

#include <string>

namespace halvern::platform {

ScriptedDialog::ScriptedDialog(const DialogTemplate& dialogTemplate, MessageSink* owner)
    : templateId_(dialogTemplate.id), owner_(owner) {
    const std::vector<int> groups = dialogTemplate.controlGroups();
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        const DialogControl& c = dialogTemplate.controls[i];
        // Every control is kept, with or without an id, with its group from controlGroups. Each
        // starts unchecked, and enabled unless its style has CsDisabled.
        controls_.push_back({c.kind, c.id, groups[i], ControlState{c.text, BstUnchecked, !(c.style & CsDisabled)}});
    }
}

namespace {

// The first control with the id; texts and frames without an id are never
// found, and an id the template lacks throws UnknownControl.
template <typename Controls>
auto& findControl(Controls& controls, int templateId, int id, const char* use) {
    // kNoControlId never matches, so asking for it always throws. When ids repeat, the first
    // control with the id is used.
    if (id != kNoControlId)
        for (auto& c : controls)
            if (c.id == id) return c;
    // For example, typing into id 7 of dialog 100 throws "dialog 100 has no control 7 (the script
    // types into it)".
    throw UnknownControl("dialog " + std::to_string(templateId) + " has no control " + std::to_string(id) + " (" + use +
                         ")");
}

} // namespace

ScriptedDialog::Control& ScriptedDialog::control(int id, const char* use) {
    return findControl(controls_, templateId_, id, use);
}
const ScriptedDialog::Control& ScriptedDialog::control(int id, const char* use) const {
    return findControl(controls_, templateId_, id, use);
}

ControlSnapshot ScriptedDialog::snapshot() const {
    ControlSnapshot out;
    for (const Control& c : controls_)
        if (c.id != kNoControlId) out.emplace(c.id, c.state);
    return out;
}

DialogRecord ScriptedDialog::run(DialogProcedure& procedure, const DialogScript& script) {
    DialogRecord record;
    record.templateId = templateId_;
    // opened is taken after onInitDialog, so it shows what the procedure set up, not the
    // template's raw state.
    procedure.onInitDialog(*this);
    record.opened = snapshot();
    for (const DialogAction& action : script.actions()) {
        // Actions left over after the procedure ends the dialog are not played.
        if (ended_) break;
        play(procedure, action);
    }
    // A script that runs out is followed by Escape. If the procedure ignores even that, the host
    // ends the dialog with result_ still 0 and sets endedByHost.
    if (!ended_) procedure.onCommand(*this, kIdCancelButton, kBnClicked);
    if (!ended_) {
        record.endedByHost = true;
        ended_ = true;
    }
    record.closed = snapshot();
    record.result = result_;
    record.messageBoxes = messageBoxes_;
    return record;
}

void ScriptedDialog::play(DialogProcedure& procedure, const DialogAction& action) {
    switch (action.kind) {
    // Enter and Escape always reach the procedure, whatever the state of the controls.
    case DialogAction::Kind::Enter: procedure.onCommand(*this, kIdOkButton, kBnClicked); return;
    case DialogAction::Kind::Escape: procedure.onCommand(*this, kIdCancelButton, kBnClicked); return;
    case DialogAction::Kind::Type: {
        Control& c = control(action.id, "the script types into it");
        // Typing into a known control that is not an edit is also a script error, thrown as
        // UnknownControl.
        if (c.kind != ControlKind::Edit)
            throw UnknownControl("dialog " + std::to_string(templateId_) + ": control " + std::to_string(action.id) +
                                 " is no edit (the script types into it)");
        // A disabled edit ignores typing: its text stays the same and no notification is sent.
        if (c.state.enabled) {
            c.state.text = action.text;
            procedure.onCommand(*this, action.id, kEnChange);
        }
        return;
    }
    case DialogAction::Kind::Click:
        // A click on a disabled control is dropped, but an unknown id still throws.
        if (Control& c = control(action.id, "the script clicks it"); c.state.enabled) click(procedure, c);
        return;
    }
}

// Automatic buttons change their state before the procedure hears of the click:
// a check box toggles, a radio button checks itself and clears its group.
void ScriptedDialog::click(DialogProcedure& procedure, Control& control) {
    if (control.kind == ControlKind::AutoCheckBox) {
        control.state.checked = control.state.checked == BstChecked ? BstUnchecked : BstChecked;
    } else if (control.kind == ControlKind::AutoRadioButton) {
        // The group is cleared, including the clicked button, before that button is checked.
        for (Control& other : controls_)
            if (other.kind == ControlKind::AutoRadioButton && other.group == control.group)
                other.state.checked = BstUnchecked;
        control.state.checked = BstChecked;
    } else if (control.kind != ControlKind::PushButton && control.kind != ControlKind::DefaultPushButton) {
        // Labels, edits and group boxes send nothing when clicked.
        return;
    }
    procedure.onCommand(*this, control.id, kBnClicked);
}

std::string ScriptedDialog::itemText(int id) const { return control(id, "the procedure reads its text").state.text; }

void ScriptedDialog::setItemText(int id, const std::string& text) {
    control(id, "the procedure sets its text").state.text = text;
}

int ScriptedDialog::isButtonChecked(int id) const { return control(id, "the procedure reads its check").state.checked; }

void ScriptedDialog::checkButton(int id, int state) {
    // Any value other than BstUnchecked is stored as BstChecked.
    control(id, "the procedure checks it").state.checked = state == BstUnchecked ? BstUnchecked : BstChecked;
}

void ScriptedDialog::checkRadioButton(int firstId, int lastId, int checkId) {
    // This lookup only makes an unknown checkId throw. After it, every control with an id in the
    // range is set, whatever its kind.
    control(checkId, "the procedure checks it among its radio buttons");
    for (Control& c : controls_)
        if (c.id != kNoControlId && c.id >= firstId && c.id <= lastId)
            c.state.checked = c.id == checkId ? BstChecked : BstUnchecked;
}

bool ScriptedDialog::isItemEnabled(int id) const {
    return control(id, "the procedure asks if it is enabled").state.enabled;
}

void ScriptedDialog::enableItem(int id, bool enabled) {
    control(id, enabled ? "the procedure enables it" : "the procedure disables it").state.enabled = enabled;
}

int ScriptedDialog::messageBox(std::string_view text, std::string_view caption, unsigned style) {
    messageBoxes_.push_back({std::string(text), std::string(caption), style});
    // The box is recorded before the owner answers it. Without an owner, Yes/No styles answer
    // IdYes and all others IdOk.
    if (owner_ != nullptr) return owner_->messageBox(text, caption, style);
    const unsigned buttons = style & kMbButtonMask;
    return buttons == MbYesNo || buttons == MbYesNoCancel ? IdYes : IdOk;
}

void ScriptedDialog::endDialog(int result) {
    ended_ = true;
    result_ = result;
}

} // namespace halvern::platform
