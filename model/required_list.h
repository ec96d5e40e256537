#pragma once

#include <cstdint>
#include <vector>

#include "platform/api/message_box.h"

namespace halvern {

// Makes list = 1, 2, ..., count (etalon numbers). Refuses a count past the
// alphabet (kEtalonsNumber) and reports a lack of memory; the list is then
// unchanged and false returned.
bool getRequiredList(platform::MessageSink& w, std::uint16_t count, std::vector<std::uint16_t>& list);

} // namespace halvern
