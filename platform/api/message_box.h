#pragma once

#include <string>
#include <string_view>

namespace halvern::platform {

// Message-box style: one button set plus at most one icon, combined with |.
// The values follow the long-standing desktop convention so that styles read
// the same as in any message-box API.
enum MessageBoxStyle : unsigned {
    MbOk = 0x0,
    MbOkCancel = 0x1,
    MbYesNoCancel = 0x3,
    MbYesNo = 0x4,
    MbIconError = 0x10,
    MbIconQuestion = 0x20,
    MbIconWarning = 0x30, // also called the exclamation icon
    MbIconInformation = 0x40,
};

constexpr unsigned kMbButtonMask = 0x0F;
constexpr unsigned kMbIconMask = 0xF0;

// The button that closed a message box.
enum MessageBoxResult : int {
    IdOk = 1,
    IdCancel = 2,
    IdYes = 6,
    IdNo = 7,
};

// Owner of message boxes. Every routine that reports a failure takes one of
// these (the main window) so that tests can record what the user would see.
// Texts are UTF-8, handed over as views: the sink copies what it keeps, so
// that a caller can show a fixed text without allocating.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual int messageBox(std::string_view text, std::string_view caption, unsigned style) = 0;
};

} // namespace halvern::platform
