#pragma once

#include <string>
#include <utility>
#include <vector>

namespace halvern::platform {

// What the user does in one modal dialog, in order: type into an edit, click
// a control (a push button, or an automatic check box or radio button, which
// changes its state first), press Enter (OK) or Escape (Cancel). Actions on a
// disabled control do nothing, as for a user. When the actions run out and
// the dialog is still open, the host presses Escape.
struct DialogAction {
    enum class Kind { Type, Click, Enter, Escape };
    Kind kind = Kind::Click;
    int id = 0;
    std::string text;
};

class DialogScript {
public:
    DialogScript& type(int id, std::string text) {
        actions_.push_back({DialogAction::Kind::Type, id, std::move(text)});
        return *this;
    }
    DialogScript& click(int id) {
        actions_.push_back({DialogAction::Kind::Click, id, {}});
        return *this;
    }
    DialogScript& ok() {
        actions_.push_back({DialogAction::Kind::Enter, 0, {}});
        return *this;
    }
    DialogScript& cancel() {
        actions_.push_back({DialogAction::Kind::Escape, 0, {}});
        return *this;
    }

    const std::vector<DialogAction>& actions() const { return actions_; }

private:
    std::vector<DialogAction> actions_;
};

} // namespace halvern::platform
