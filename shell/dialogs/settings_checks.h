#pragma once

#include <cstdint>

#include "platform/api/message_box.h"

namespace halvern {

// The settings the pulse-count bounds divide by: Tmin and Tmax at least 1 and
// a series length N not below the etalon length L. Shows what is wrong under
// "CM_INFO" and returns false on the first fault.
bool checkPulseCountSettings(platform::MessageSink& window, std::uint32_t N, std::uint16_t L, std::uint16_t Tmin,
                             std::uint16_t Tmax);

// An etalon number of the alphabet: 1..count.
bool checkEtalonNumber(platform::MessageSink& window, std::uint32_t number, std::uint16_t count);

} // namespace halvern
