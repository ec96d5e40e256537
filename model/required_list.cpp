/*
 * Builds the etalon number list 1..count, refusing a count above kEtalonsNumber and reporting a
 * failed allocation; the caller's list changes only on success.
 */
#include "model/required_list.h"

#include <numeric>

#include "model/memory_texts.h"
#include "model/pulse_header.h"
#include "platform/api/allocation.h"

namespace halvern {

bool getRequiredList(platform::MessageSink& w, std::uint16_t count, std::vector<std::uint16_t>& list) {
    const char* const caption = " getRequiredList ";
    if (count > kEtalonsNumber) {
        w.messageBox("The required list holds at most 20 etalons.", caption, platform::MbIconWarning);
        return false;
    }
    std::vector<std::uint16_t> fresh;
    if (!allocateOrReport(w, kNoMemoryForRequiredList, caption, platform::MbOk, [&] { fresh.resize(count); }))
        return false;
    // Example: count 3 gives 1, 2, 3; count 0 gives an empty list and returns true.
    std::iota(fresh.begin(), fresh.end(), std::uint16_t{1});
    list = std::move(fresh);
    return true;
}

} // namespace halvern
