#pragma once

// Instances for the unknown-count tests: tiny settings that brute force can
// search, a series that holds one pulse, and one whose every copy costs the
// found limit exactly.

#include <algorithm>
#include <random>

#include "model/pulse_count_bounds.h"
#include "tests/processing/processing_instances.h"

namespace halvern::testing {

// Tiny random settings with at most four pulses; false when none are feasible.
inline bool tinyUnknownSettings(std::mt19937& rng, Settings& s) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    s.L = static_cast<std::uint16_t>(pick(2, 6));
    s.Tmax = static_cast<std::uint16_t>(pick(s.L, 25));
    s.Tmin = static_cast<std::uint16_t>(pick(std::max(1, s.Tmax / 3), s.Tmax));
    s.N = static_cast<std::uint32_t>(pick(s.L, 70));
    const PulseCountBounds b = countBounds(s);
    if (b.wMinPulses > b.wMaxPulses || b.wMaxPulses > 4) return false;
    s.M = static_cast<std::uint16_t>(pick(b.wMinPulses, b.wMaxPulses));
    s.noise = 40;
    return true;
}

// A tiny instance for brute force: tinyUnknownSettings, `count` candidates
// spread over the alphabet by the trial number, a level class; false when the
// settings drawn are not feasible.
inline bool tinyInstance(std::mt19937& rng, int trial, std::size_t count, Instance& in) {
    Settings s;
    if (!tinyUnknownSettings(rng, s)) return false;
    s.makingLevel = trial % 2 ? 100 : 60;
    if (!synthesise(s, rng, in)) return false;
    const int steps[] = {1, 7, 13};
    in.candidates.clear();
    for (std::size_t i = 0; i < count && i < 3; ++i)
        in.candidates.push_back(static_cast<std::uint16_t>(1 + (trial * steps[i]) % 20));
    in.level = randomLevel(rng);
    return true;
}

// N = 50 at the start-up bounds: the only admissible count is one pulse,
// whose starts are 0..30 (for L = 20).
inline Instance onePulseInstance(unsigned seed, std::uint16_t L = 20) {
    std::mt19937 rng(seed);
    Instance in;
    Settings s;
    s.N = 50;
    s.L = L;
    s.M = 1;
    synthesise(s, rng, in);
    return in;
}

// One pulse of one sample: etalon `number` is the single sample 4649 over
// observed samples of 1249, so every copy costs 4649 * (4649 - 2498) = 9999999.
inline Instance limitCostInstance(std::uint16_t number) {
    Instance in = onePulseInstance(4, 1);
    in.etalons[number - 1u].lpData[0] = 4649;
    std::fill(in.series->lpNoisyData.begin(), in.series->lpNoisyData.end(), 1249);
    in.candidates = {number};
    return in;
}

} // namespace halvern::testing
