#pragma once

#include <cstdint>

namespace halvern {

// The midpoint of two pulse-count bounds, truncated.
std::uint16_t pulseCountMidpoint(std::uint16_t smallest, std::uint16_t largest);

// The count given to the builder: asked when smallest <= asked <= largest,
// else the midpoint. Asked is wide so that a typed count beyond 16 bits
// clamps by its whole value, not its low bits.
std::uint16_t clampPulseCount(std::int32_t asked, std::uint16_t smallest, std::uint16_t largest);

} // namespace halvern
