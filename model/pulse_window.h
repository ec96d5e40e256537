#pragma once

#include <cstddef>
#include <cstdint>

namespace halvern {

// Admissible starts [lo, hi] of one pulse; empty when lo > hi. Computed in
// 64 bits so that no setting can overflow the products.
struct PulseWindow {
    std::int64_t lo = 0;
    std::int64_t hi = -1;

    bool empty() const { return lo > hi; }
    bool contains(std::int64_t m) const { return lo <= m && m <= hi; }
    // How many starts it holds, signed and as a size.
    std::int64_t length() const { return empty() ? 0 : hi - lo + 1; }
    std::size_t size() const { return static_cast<std::size_t>(length()); }
};

// Window of pulse k (0-based) among j pulses in a series of N samples with
// etalon length L and start distances Tmin..Tmax:
// [max(k Tmin, N - (j - k) Tmax), min((k + 1) Tmax - L, N - L - (j - 1 - k) Tmin)].
PulseWindow pulseWindow(std::int64_t k, std::int64_t j, std::int64_t N, std::int64_t L, std::int64_t Tmin,
                        std::int64_t Tmax);

} // namespace halvern
