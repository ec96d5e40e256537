#include "model/pulse_shapes.h"

#include <cmath>
#include <cstddef>

namespace halvern {
namespace {

constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;

// Truncation toward zero, then the low 16 bits: large amplitudes wrap
// instead of invoking an out-of-range conversion.
std::int16_t toSample(double value) { return static_cast<std::int16_t>(static_cast<std::int32_t>(value)); }

// Sine samples with the phase advanced before each sample.
void fillSine(std::int16_t A, double step, std::span<std::int16_t> out) {
    double phase = 0.0;
    for (std::int16_t& sample : out) {
        phase += step;
        sample = toSample(std::sin(phase) * A);
    }
}

// Rise over k samples from 0 toward 1, then decay from 1 at i = k.
double envelope(std::size_t i, std::int16_t k, std::size_t n) {
    double index = static_cast<double>(i);
    if (index < k) return 1.0 - std::exp(index * (-8.0 / k));
    return std::exp(-(4.0 / (static_cast<double>(n) - k)) * (index - k));
}

} // namespace

void makeHalfSine(std::int16_t A, std::span<std::int16_t> out) {
    fillSine(A, kPi / (static_cast<double>(out.size()) + 1), out);
}

void makeSinePeriod(std::int16_t A, std::span<std::int16_t> out) {
    fillSine(A, kTwoPi / (static_cast<double>(out.size()) + 1), out);
}

void makeHalfSineFromZero(std::int16_t A, std::span<std::int16_t> out) {
    double step = kPi / static_cast<double>(out.size());
    double phase = 0.0;
    for (std::int16_t& sample : out) {
        sample = toSample(std::sin(phase) * A);
        phase += step;
    }
}

void makeDampedOscillation(std::int16_t A, std::int16_t k, std::int16_t m, std::span<std::int16_t> out) {
    double step = m * kTwoPi / static_cast<double>(out.size());
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = toSample(std::sin(phase) * (A * envelope(i, k, out.size())));
        phase += step;
    }
}

void makeExpPulse(std::int16_t A, std::int16_t k, std::int16_t /*m*/, std::span<std::int16_t> out) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = toSample(A * envelope(i, k, out.size()));
}

int resamplePulse(std::span<const std::int16_t> src, std::span<std::int16_t> dst) {
    const std::int64_t nIn = static_cast<std::int64_t>(src.size());
    const std::int64_t nOut = static_cast<std::int64_t>(dst.size());
    if (nIn == 0 || nOut == 0) return static_cast<int>(nOut - 1);
    for (std::int64_t k = 0; k + 1 < nOut; ++k) {
        std::int64_t j = k * (nIn - 1) / (nOut - 1);
        std::int64_t r = k * (nIn - 1) % (nOut - 1);
        std::int64_t value = src[j];
        // With r = 0 the output is the source sample itself; src[j + 1] is not
        // read then, which keeps a one-sample source inside its bounds.
        if (r != 0) value += (src[j + 1] - value) * r / (nOut - 1);
        dst[k] = static_cast<std::int16_t>(value);
    }
    dst[nOut - 1] = src[nIn - 1];
    return static_cast<int>(nOut - 1);
}

int resampleNegated(std::span<const std::int16_t> src, std::span<std::int16_t> dst) {
    int result = resamplePulse(src, dst);
    for (std::int16_t& sample : dst) sample = static_cast<std::int16_t>(-static_cast<std::int32_t>(sample));
    return result;
}

} // namespace halvern
