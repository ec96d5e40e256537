/*
 * Picks the pulse count for the builder: an asked count within the bounds, otherwise their
 * midpoint.
 */
#include "state/pulse_count_rule.h"

namespace halvern {

std::uint16_t pulseCountMidpoint(std::uint16_t smallest, std::uint16_t largest) {
    // Summing in 32 bits keeps 65535 + 65535 from wrapping; 5 and 24 give 14.
    return static_cast<std::uint16_t>((std::uint32_t{smallest} + largest) / 2);
}

std::uint16_t clampPulseCount(std::int32_t asked, std::uint16_t smallest, std::uint16_t largest) {
    if (smallest <= asked && asked <= largest) return static_cast<std::uint16_t>(asked);
    return pulseCountMidpoint(smallest, largest);
}

} // namespace halvern
