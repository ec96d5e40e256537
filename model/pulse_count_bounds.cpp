#include "model/pulse_count_bounds.h"

namespace halvern {

PulseCountBounds getPulseCountBounds(uint32_t N, uint16_t L, uint16_t Tmin, uint16_t Tmax, bool raiseToOne) {
    uint32_t minPulses = (N + L - 1u) / Tmax;
    if (minPulses == 0 && raiseToOne) minPulses = 1;
    uint32_t maxPulses = (N - L + Tmin) / Tmin;
    return {static_cast<uint16_t>(minPulses), static_cast<uint16_t>(maxPulses)};
}

} // namespace halvern
