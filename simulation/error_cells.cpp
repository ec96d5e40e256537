/*
 * Turns one repeat's pulse start errors and one cell's sums into the integers the error tables
 * store. Every product and sum is formed in 64 bits, and the result is narrowed only at the end.
 */
#include "simulation/error_cells.h"

#include <algorithm>

namespace halvern {

namespace {

// The low 32 bits of a 64-bit value, taken as signed.
std::int32_t low32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

} // namespace

std::int64_t positionErrorSum(std::span<const std::int16_t> positions, std::span<const std::int16_t> found,
                              std::uint16_t M, std::uint16_t Q) {
    // Counts only the pulses inside all four limits, so a short found list or a Q below M caps the
    // sum, and Q = 0 gives 0.
    const std::size_t pulses = std::min({std::size_t{M}, std::size_t{Q}, positions.size(), found.size()});
    std::int64_t H = 0;
    for (std::size_t m = 0; m < pulses; ++m) {
        const std::int64_t d = positions[m] - found[m];
        H += d * d;
    }
    return H;
}

std::int64_t positionErrorTerm(std::uint16_t M, std::int64_t H) {
    return (std::int64_t{M} + 256 * H) / (2 * std::int64_t{M});
}

// Rounds half up: S = 7 and u = 2 give (14 + 2) / 4 = 4, the 3.5 mean rounded up.
std::int32_t restoringCell(std::int64_t S, std::uint16_t u) { return low32((2 * S + u) / (2 * std::int64_t{u})); }

std::int32_t detectionCell(std::int64_t P) { return low32(P / 128); }

} // namespace halvern
