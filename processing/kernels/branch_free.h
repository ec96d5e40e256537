#pragma once

#include <cstdint>

namespace halvern {

// All ones when the condition holds, else zero.
inline std::int32_t maskOf(bool condition) { return -static_cast<std::int32_t>(condition); }

// a where mask is all ones, b where it is zero: a select without a branch,
// so that the loops that use it stay straight-line and vectorise.
inline std::int32_t select(std::int32_t mask, std::int32_t a, std::int32_t b) { return (a & mask) | (b & ~mask); }

// The same select on 16-bit columns: the mask's low half is all ones or zero too.
inline std::int16_t select(std::int32_t mask, std::int16_t a, std::int16_t b) {
    return static_cast<std::int16_t>(select(mask, std::int32_t{a}, std::int32_t{b}));
}

} // namespace halvern
