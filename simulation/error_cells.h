#pragma once

#include <cstdint>
#include <span>

namespace halvern {

// The sums one cell of the error tables collects over its repeats.
struct CellSums {
    std::int64_t S = 0; // residual energies
    std::int64_t P = 0; // scaled position errors
    std::int32_t R = 0; // tuple recognition misses
};

// The sum of squared start errors of the first min(M, Q) pulses, true start
// against found start. Held in 64 bits, so that it stays exact where a
// 32-bit sum would already have wrapped.
std::int64_t positionErrorSum(std::span<const std::int16_t> positions, std::span<const std::int16_t> found,
                              std::uint16_t M, std::uint16_t Q);

// One repeat's share of P: (M + 256 H) / (2 M), truncating, M >= 1. Formed
// in 64 bits: a 32-bit 256 H overflows from H = 8,388,608 on, and below
// that the result is the 32-bit one.
std::int64_t positionErrorTerm(std::uint16_t M, std::int64_t H);

// Table 0: (2 S + u) / (2 u), the mean residual energy per repeat rounded
// half up; u >= 1. Stored as its low 32 bits.
std::int32_t restoringCell(std::int64_t S, std::uint16_t u);

// Table 1: P / 128, truncating. Stored as its low 32 bits.
std::int32_t detectionCell(std::int64_t P);

} // namespace halvern
