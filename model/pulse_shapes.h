#pragma once

#include <cstdint>
#include <span>

namespace halvern {

// Analytic pulse shapes. Each fills every sample of `out` (n = out.size()),
// computing in double precision with the phase advanced by repeated
// addition, and stores each value truncated toward zero, wrapped to 16 bits.
void makeHalfSine(std::int16_t A, std::span<std::int16_t> out);
void makeSinePeriod(std::int16_t A, std::span<std::int16_t> out);
void makeHalfSineFromZero(std::int16_t A, std::span<std::int16_t> out);
// k: rise length of the envelope; m: number of periods over the pulse.
void makeDampedOscillation(std::int16_t A, std::int16_t k, std::int16_t m, std::span<std::int16_t> out);
// k: rise length of the envelope; m does not affect the samples.
void makeExpPulse(std::int16_t A, std::int16_t k, std::int16_t m, std::span<std::int16_t> out);

// Linear interpolation of src onto dst (nIn = src.size(), nOut = dst.size()),
// the last output being the last input. Returns nOut - 1; with an empty src
// or dst nothing is written.
int resamplePulse(std::span<const std::int16_t> src, std::span<std::int16_t> dst);
// resamplePulse, then every output negated in 16 bits (-32768 stays -32768).
int resampleNegated(std::span<const std::int16_t> src, std::span<std::int16_t> dst);

} // namespace halvern
