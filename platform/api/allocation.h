#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <string_view>
#include <utility>

#include "platform/api/message_box.h"

namespace halvern::platform {

// The text of a lack-of-memory box, held as fixed parts: a whole text, or a
// head, a name and a tail joined only when the box is shown. Nothing here
// allocates, so a heap that is already exhausted cannot fail before the
// guarded allocation is tried, nor while its failure is reported.
struct MemoryText {
    constexpr MemoryText(const char* text) : head(text) {}
    constexpr MemoryText(const char* first, const char* middle, const char* last)
        : head(first), name(middle), tail(last) {}

    const char* head;
    const char* name = "";
    const char* tail = "";
};

// Shows a lack of memory, the parts joined on the stack. Showing a box may
// itself need memory; when even that fails the box is given up, so that the
// report never ends the program and the caller can still keep its records.
inline void reportLackOfMemory(MessageSink& w, MemoryText text, const char* caption, unsigned style) {
    std::array<char, 256> joined; // longer than any of the texts
    std::size_t size = 0;
    for (const char* part : {text.head, text.name, text.tail})
        for (const char* c = part; *c != '\0' && size < joined.size(); ++c) joined[size++] = *c;
    try {
        w.messageBox(std::string_view(joined.data(), size), caption, style);
    } catch (const std::bad_alloc&) {}
}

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
template <class Allocate>
bool allocateOrReport(MessageSink& w, MemoryText text, const char* caption, unsigned style, Allocate&& allocate) {
    if (tryAllocate(std::forward<Allocate>(allocate))) return true;
    reportLackOfMemory(w, text, caption, style);
    return false;
}

} // namespace halvern::platform
