/*
 * Computes one pulse's window; with N = 100, L = 10, Tmin = 5, Tmax = 20, j = 5 and k = 0 it is
 * [0, 10].
 */
#include "model/pulse_window.h"

#include <algorithm>

namespace halvern {

PulseWindow pulseWindow(std::int64_t k, std::int64_t j, std::int64_t N, std::int64_t L, std::int64_t Tmin,
                        std::int64_t Tmax) {
    return {std::max(k * Tmin, N - (j - k) * Tmax), std::min((k + 1) * Tmax - L, N - L - (j - 1 - k) * Tmin)};
}

} // namespace halvern
