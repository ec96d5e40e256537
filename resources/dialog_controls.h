#pragma once

#include <string>

#include "platform/api/dialog.h"
#include "platform/api/resources.h"

// Short constructors for the controls of the dialog templates, so that each
// template reads as a table of its controls.
namespace halvern::resources {

using platform::ControlKind;
using platform::DialogControl;
using platform::DialogRect;

// Every edit of the program's dialogs has a border, a tab stop and scrolls
// its text horizontally.
constexpr unsigned kEditStyle = platform::CsBorder | platform::CsTabStop | platform::CsAutoHScroll;

inline DialogControl okButton(DialogRect rect) {
    return {ControlKind::DefaultPushButton, platform::kIdOkButton, "OK", rect, platform::CsTabStop};
}

inline DialogControl cancelButton(DialogRect rect) {
    return {ControlKind::PushButton, platform::kIdCancelButton, "Cancel", rect, platform::CsTabStop};
}

inline DialogControl groupBox(std::string text, DialogRect rect, unsigned style = platform::CsNone) {
    return {ControlKind::GroupBox, platform::kNoControlId, std::move(text), rect, style};
}

inline DialogControl leftText(int id, std::string text, DialogRect rect, unsigned style = platform::CsNone) {
    return {ControlKind::StaticLeft, id, std::move(text), rect, style};
}

inline DialogControl leftText(std::string text, DialogRect rect, unsigned style = platform::CsNone) {
    return leftText(platform::kNoControlId, std::move(text), rect, style);
}

inline DialogControl rightText(std::string text, DialogRect rect) {
    return {ControlKind::StaticRight, platform::kNoControlId, std::move(text), rect, platform::CsNone};
}

inline DialogControl edit(int id, DialogRect rect, unsigned extraStyle = platform::CsNone) {
    return {ControlKind::Edit, id, {}, rect, kEditStyle | extraStyle};
}

inline DialogControl radioButton(int id, std::string text, DialogRect rect) {
    return {ControlKind::AutoRadioButton, id, std::move(text), rect, platform::CsNone};
}

inline DialogControl checkBox(int id, std::string text, DialogRect rect, unsigned style = platform::CsNone) {
    return {ControlKind::AutoCheckBox, id, std::move(text), rect, style};
}

// A modal dialog in the program's common style, centred on its owner.
inline platform::DialogTemplate centredDialog(int id, std::string caption, int width, int height) {
    return {id, std::move(caption), {0, 0, width, height}, true, {"MS Sans Serif", 8}, {}};
}

} // namespace halvern::resources
