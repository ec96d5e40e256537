#pragma once

#include <cstdint>

namespace halvern {

// 32-bit signed arithmetic that wraps modulo 2^32, as the cost sums do in
// 32-bit registers, done through unsigned arithmetic so that it is never
// undefined behaviour.
inline std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline std::int32_t wrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// One term of the fit cost: s (s - 2 x) as a 32-bit product. The factor
// s - 2 x of two 16-bit samples always fits; the product may wrap.
inline std::int32_t fitTerm(std::int16_t s, std::int16_t x) { return wrapMul(s, s - 2 * static_cast<std::int32_t>(x)); }

} // namespace halvern
