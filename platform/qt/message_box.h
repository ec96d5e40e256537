#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <QMessageBox>

namespace halvern::platform {

// A message box with the caption, text, buttons and icon of a style
// (MessageBoxStyle); the first button is the default one.
std::unique_ptr<QMessageBox> makeMessageBox(std::string_view text, std::string_view caption, unsigned style,
                                            QWidget* parent);

// The MessageBoxResult of a box that has been answered: the button clicked,
// or for a box closed without a click the answer Escape gives (Cancel where
// there is one, else No, else OK).
int messageBoxResult(const QMessageBox& box, unsigned style);

} // namespace halvern::platform
