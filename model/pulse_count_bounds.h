#pragma once

#include <cstdint>

namespace halvern {

// Smallest and largest pulse count that fit a series of N samples with
// etalons of L samples and consecutive starts Tmin..Tmax apart.
struct PulseCountBounds {
    std::uint16_t wMinPulses = 0;
    std::uint16_t wMaxPulses = 0;
};

// Mmin = floor((N + L - 1) / Tmax), raised to 1 when 0 (left at 0 when
// raiseToOne is false); Mmax = floor((N - L + Tmin) / Tmin); 16-bit results.
// Needs Tmin, Tmax >= 1 and L <= N, which checkSeriesSettings ensures.
PulseCountBounds getPulseCountBounds(std::uint32_t N, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                                     bool raiseToOne = true);

} // namespace halvern
