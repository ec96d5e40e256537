#pragma once

#include <cstdint>

namespace halvern {

// Start states of the model's generators. Each purpose has its own 16-bit
// word so that, say, drawing noise never shifts where the next pulses land.
// The shell owns one ModelSeeds in its state for the life of the window and
// passes it by reference to every routine that draws; the words are never
// reseeded, so each run repeats the same alphabet and sequence of series.
// A test makes a fresh ModelSeeds to start from the fixed values again.
struct ModelSeeds {
    uint16_t wSeedCutFrom = 7737;      // first kept sample of a cut-off pulse
    uint16_t wSeedCutTo = 3373;        // last kept sample of a cut-off pulse
    uint16_t wSeedPosition = 12345;    // first placed pulse and every pulse start
    uint16_t wSeedCount = 13579;       // random pulse count; random etalon of the walk
    uint16_t wSeedSubset = 11357;      // subset placement, employment modes 1 and 5
    uint16_t wSeedSubsetMulti = 11357; // subset placement, employment mode 3
    uint16_t wSeedEtalons = 123;       // samples of the random-shaped etalons
    uint16_t wSeedNoise = 10597;       // additive noise (passed to addNoise by its callers)
};

// One step of the 15-bit linear congruential generator: advances the state,
// stores it and returns the new value 0..32767 (period 32768 from any start).
uint16_t getNextRandom(uint16_t& state);

// An approximately normal deviate from twelve generator steps:
// mean + floor((sum - 196608) * sigma / 32768). Always advances the state by
// exactly 12 steps. The product is formed in 64 bits, so every sigma of the
// 16-bit range gives the exact floor without overflow.
int32_t getGaussRandom(uint16_t& state, int16_t mean, int16_t sigma);

} // namespace halvern
