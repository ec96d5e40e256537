#pragma once

#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "platform/api/message_box.h"

namespace halvern {

// Runs allocate(); false when it runs out of memory.
template <class Allocate>
bool tryAllocate(Allocate&& allocate) {
    try {
        std::forward<Allocate>(allocate)();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Runs allocate(); when it runs out of memory, shows text under caption in
// the given style and returns false. Callers allocate into locals first and
// commit only after success, so a failure leaves their records as they were.
// The texts are views, so that a call that succeeds makes no string.
template <class Allocate>
bool allocateOrReport(platform::MessageSink& w, std::string_view text, std::string_view caption, unsigned style,
                      Allocate&& allocate) {
    if (tryAllocate(std::forward<Allocate>(allocate))) return true;
    w.messageBox(std::string(text), std::string(caption), style);
    return false;
}

} // namespace halvern
