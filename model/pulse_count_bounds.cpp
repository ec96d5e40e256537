/*
 * Evaluates the header's pulse-count formulas in 32-bit unsigned arithmetic.
 */
#include "model/pulse_count_bounds.h"

namespace halvern {

PulseCountBounds getPulseCountBounds(std::uint32_t N, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                                     bool raiseToOne) {
    // With N = 100, L = 10, Tmin = 5, Tmax = 20: min = 109 / 20 = 5 and max = 95 / 5 = 19.
    std::uint32_t minPulses = (N + L - 1u) / Tmax;
    if (minPulses == 0 && raiseToOne) minPulses = 1;
    std::uint32_t maxPulses = (N - L + Tmin) / Tmin;
    return {static_cast<std::uint16_t>(minPulses), static_cast<std::uint16_t>(maxPulses)};
}

} // namespace halvern
