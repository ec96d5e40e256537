#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace halvern {

// The whole number a text starts with, read as the standard atoi reads it
// (leading white space, an optional sign, then digits up to the first other
// character), but without overflow: a number beyond the 32-bit range comes
// back as the nearest of kBeyondInt32 and -kBeyondInt32, so that a range
// check on the result refuses it. Nothing when the text holds no number.
inline constexpr std::int64_t kBeyondInt32 = std::int64_t{1} << 32;
std::optional<std::int64_t> leadingWholeNumber(std::string_view text);

} // namespace halvern
