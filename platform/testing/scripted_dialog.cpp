#include "platform/testing/scripted_dialog.h"

namespace halvern::platform {

ScriptedDialog::ScriptedDialog(const DialogTemplate& dialogTemplate, MessageSink* owner)
    : templateId_(dialogTemplate.id), owner_(owner) {
    const std::vector<int> groups = dialogTemplate.controlGroups();
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        const DialogControl& c = dialogTemplate.controls[i];
        controls_.push_back({c.kind, c.id, groups[i], ControlState{c.text, BstUnchecked, !(c.style & CsDisabled)}});
    }
}

namespace {

// The first control with the id; texts and frames without an id are never found.
template <typename Controls>
auto findControl(Controls& controls, int id) -> decltype(&controls.front()) {
    if (id == kNoControlId) return nullptr;
    for (auto& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

} // namespace

ScriptedDialog::Control* ScriptedDialog::find(int id) { return findControl(controls_, id); }
const ScriptedDialog::Control* ScriptedDialog::find(int id) const { return findControl(controls_, id); }

ControlSnapshot ScriptedDialog::snapshot() const {
    ControlSnapshot out;
    for (const Control& c : controls_)
        if (c.id != kNoControlId) out.emplace(c.id, c.state);
    return out;
}

DialogRecord ScriptedDialog::run(DialogProcedure& procedure, const DialogScript& script) {
    DialogRecord record;
    record.templateId = templateId_;
    procedure.onInitDialog(*this);
    record.opened = snapshot();
    for (const DialogAction& action : script.actions()) {
        if (ended_) break;
        play(procedure, action);
    }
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
    case DialogAction::Kind::Enter:
        procedure.onCommand(*this, kIdOkButton, kBnClicked);
        return;
    case DialogAction::Kind::Escape:
        procedure.onCommand(*this, kIdCancelButton, kBnClicked);
        return;
    case DialogAction::Kind::Type:
        if (Control* c = find(action.id); c && c->state.enabled && c->kind == ControlKind::Edit) {
            c->state.text = action.text;
            procedure.onCommand(*this, action.id, kEnChange);
        }
        return;
    case DialogAction::Kind::Click:
        if (Control* c = find(action.id); c && c->state.enabled) click(procedure, *c);
        return;
    }
}

// Automatic buttons change their state before the procedure hears of the click:
// a check box toggles, a radio button checks itself and clears its group.
void ScriptedDialog::click(DialogProcedure& procedure, Control& control) {
    if (control.kind == ControlKind::AutoCheckBox) {
        control.state.checked = control.state.checked == BstChecked ? BstUnchecked : BstChecked;
    } else if (control.kind == ControlKind::AutoRadioButton) {
        for (Control& other : controls_)
            if (other.kind == ControlKind::AutoRadioButton && other.group == control.group)
                other.state.checked = BstUnchecked;
        control.state.checked = BstChecked;
    } else if (control.kind != ControlKind::PushButton && control.kind != ControlKind::DefaultPushButton) {
        return;
    }
    procedure.onCommand(*this, control.id, kBnClicked);
}

std::string ScriptedDialog::itemText(int id) const {
    const Control* c = find(id);
    return c ? c->state.text : std::string();
}

void ScriptedDialog::setItemText(int id, const std::string& text) {
    if (Control* c = find(id)) c->state.text = text;
}

int ScriptedDialog::isButtonChecked(int id) const {
    const Control* c = find(id);
    return c ? c->state.checked : BstUnchecked;
}

void ScriptedDialog::checkButton(int id, int state) {
    if (Control* c = find(id)) c->state.checked = state == BstUnchecked ? BstUnchecked : BstChecked;
}

void ScriptedDialog::checkRadioButton(int firstId, int lastId, int checkId) {
    for (Control& c : controls_)
        if (c.id != kNoControlId && c.id >= firstId && c.id <= lastId)
            c.state.checked = c.id == checkId ? BstChecked : BstUnchecked;
}

bool ScriptedDialog::isItemEnabled(int id) const {
    const Control* c = find(id);
    return c && c->state.enabled;
}

void ScriptedDialog::enableItem(int id, bool enabled) {
    if (Control* c = find(id)) c->state.enabled = enabled;
}

int ScriptedDialog::messageBox(std::string_view text, std::string_view caption, unsigned style) {
    messageBoxes_.push_back({std::string(text), std::string(caption), style});
    if (owner_ != nullptr) return owner_->messageBox(text, caption, style);
    const unsigned buttons = style & kMbButtonMask;
    return buttons == MbYesNo || buttons == MbYesNoCancel ? IdYes : IdOk;
}

void ScriptedDialog::endDialog(int result) {
    ended_ = true;
    result_ = result;
}

} // namespace halvern::platform
