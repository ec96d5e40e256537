#pragma once

#include "platform/api/message_box.h"

namespace halvern::platform {

// The main window as the layers above the platform see it. The model and
// processing use only its message boxes; the rest of the services join here
// as the display and the shell need them.
class Window : public MessageSink {
public:
    ~Window() override = default;
};

} // namespace halvern::platform
