#pragma once

#include <cstdint>

namespace halvern {

// Smallest and largest pulse count that fit a series of N samples with
// etalons of L samples and consecutive starts Tmin..Tmax apart.
struct PulseCountBounds {
    uint16_t wMinPulses = 0;
    uint16_t wMaxPulses = 0;
};

// Mmin = floor((N + L - 1) / Tmax), raised to 1 when 0 (not raised when
// raiseToOne is false); Mmax = floor((N - L + Tmin) / Tmin). Needs Tmin and
// Tmax >= 1 and N >= L (see checkSeriesSettings).
PulseCountBounds getPulseCountBounds(uint32_t N, uint16_t L, uint16_t Tmin, uint16_t Tmax, bool raiseToOne = true);

// Admissible starts [from, to] of pulse k among j pulses:
// [max(k*Tmin, N - (j-k)*Tmax), min((k+1)*Tmax - L, N - L - (j-1-k)*Tmin)],
// formed in 64 bits so that no setting overflows.
struct PulseWindow {
    int64_t from = 0;
    int64_t to = 0;
};
PulseWindow getPulseWindow(int64_t k, int64_t j, uint32_t N, uint16_t L, uint16_t Tmin, uint16_t Tmax);

} // namespace halvern
