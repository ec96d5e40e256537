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
    std::uint16_t wSeedCutFrom = 7737;      // first kept sample of a cut-off pulse
    std::uint16_t wSeedCutTo = 3373;        // last kept sample of a cut-off pulse
    std::uint16_t wSeedPosition = 12345;    // first placed pulse and every pulse start
    std::uint16_t wSeedCount = 13579;       // random pulse count; random etalon of the walk
    std::uint16_t wSeedSubset = 11357;      // subset placement, employment modes 1 and 5
    std::uint16_t wSeedSubsetMulti = 11357; // subset placement, employment mode 3
    std::uint16_t wSeedEtalons = 123;       // samples of the random-shaped etalons
    std::uint16_t wSeedNoise = 10597;       // additive noise (passed to addNoise by its callers)
};

// One step of the 15-bit linear congruential generator: advances the state,
// stores it and returns the new value 0..32767 (period 32768 from any start).
std::uint16_t getNextRandom(std::uint16_t& state);

// An approximately normal deviate from twelve generator steps:
// mean + floor((sum - 196608) * sigma / 32768). Always advances the state by
// exactly 12 steps. The product is formed in 64 bits, so every sigma of the
// 16-bit range gives the exact floor without overflow.
std::int32_t getGaussRandom(std::uint16_t& state, std::int16_t mean, std::int16_t sigma);

// The generator's 15-bit state visits all 32768 values in one cycle, so a
// few tables of that cycle replace stepping: the state after any number of
// steps is one lookup, and so are the sum of the next twelve values and the
// state after them, which is all a deviate needs.
class GeneratorCycle {
public:
    static const GeneratorCycle& shared();

    // The state after `steps` calls of getNextRandom from `state`.
    std::uint16_t stateAfter(std::uint16_t state, std::uint64_t steps) const;

    // The deviate of twelve values summing to `sum`. (sum - 196608) * sigma
    // stays within 48 bits, so the 64-bit product is exact.
    static std::int32_t deviateOf(std::int32_t sum, std::int16_t sigma) {
        return static_cast<std::int32_t>(((std::int64_t{sum} - 196608) * sigma) >> 15);
    }

    // The deviate getGaussRandom(state, 0, sigma) returns, advancing state the same 12 steps.
    std::int32_t gauss(std::uint16_t& state, std::int16_t sigma) const {
        const std::int32_t sum = sum12_[state & 0x7FFFu];
        state = next12_[state & 0x7FFFu];
        return deviateOf(sum, sigma);
    }

    // Where a state stands on the cycle, the state at a place on it, and the
    // deviate of gauss from a state without advancing it: the deviates of a
    // run stand 12 places apart, so each can be found from its place alone,
    // with no chain of states from one to the next.
    std::uint32_t placeOf(std::uint16_t state) const { return position_[state & 0x7FFFu]; }
    std::uint16_t stateAt(std::uint32_t place) const { return cycle_[place % kStates]; }
    std::int32_t deviateAt(std::uint16_t state, std::int16_t sigma) const {
        return deviateOf(sum12_[state & 0x7FFFu], sigma);
    }

    // From a place, a run's deviates stand at the places p, p + 12, p + 24,
    // ... (mod 32768): a walk over the kWalk places of p's residue mod 4. The
    // walks' sums are laid out in that order, so that a run reads them one
    // after another; `index` is where the place stands in its walk.
    static constexpr std::uint32_t kWalk = 32768 / 4;
    const std::int32_t* walkSums(std::uint32_t place, std::uint32_t& index) const {
        const std::uint32_t p = place % kStates, r = p % 4;
        index = (kThirdOfOne * ((p - r) / 4)) % kWalk; // 12 k = p - r, so 3 k = (p - r) / 4 mod kWalk
        return walk_[r];
    }

private:
    GeneratorCycle();

    static constexpr std::uint32_t kStates = 32768;
    static constexpr std::uint32_t kThirdOfOne = 2731; // 3 * 2731 = 1 mod kWalk
    static_assert(3 * kThirdOfOne % kWalk == 1);
    std::uint16_t cycle_[kStates];    // the states in the order the generator visits them
    std::uint16_t position_[kStates]; // where each state stands in cycle_
    std::int32_t sum12_[kStates];     // sum of the twelve values drawn after each state
    std::uint16_t next12_[kStates];   // the state twelve steps after each state
    std::int32_t walk_[4][kWalk];     // walk_[r][k]: the sum at place r + 12 k
};

} // namespace halvern
