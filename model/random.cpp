#include "model/random.h"

namespace halvern {

uint16_t getNextRandom(uint16_t& state) {
    uint32_t s = state;
    s = (s * 12869u) & 0xFFFFu;
    s = (s + 6925u) & 0xFFFFu;
    state = static_cast<uint16_t>(s & 0x7FFFu);
    return state;
}

int32_t getGaussRandom(uint16_t& state, int16_t mean, int16_t sigma) {
    uint16_t local = state;
    int64_t sum = 0;
    for (int i = 0; i < 12; ++i) sum += getNextRandom(local);
    state = local;
    // The centred sum lies in -196608..196596; scaling by sigma and shifting
    // floors toward minus infinity (C++20 shifts negative values arithmetically).
    int64_t scaled = ((sum - 196608) * sigma) >> 15;
    return static_cast<int32_t>(scaled + mean);
}

const GeneratorCycle& GeneratorCycle::shared() {
    static const GeneratorCycle cycle;
    return cycle;
}

GeneratorCycle::GeneratorCycle() {
    uint16_t state = 0;
    for (uint32_t p = 0; p < kStates; ++p) {
        cycle_[p] = state;
        position_[state] = static_cast<uint16_t>(p);
        getNextRandom(state);
    }
    for (uint32_t p = 0; p < kStates; ++p) {
        int32_t sum = 0;
        for (uint32_t k = 1; k <= 12; ++k) sum += cycle_[(p + k) % kStates];
        sum12_[cycle_[p]] = sum;
        next12_[cycle_[p]] = cycle_[(p + 12) % kStates];
    }
}

// A step depends only on the low 15 bits of the state, so a word with its top
// bit set steps like the same word without it.
uint16_t GeneratorCycle::stateAfter(uint16_t state, uint64_t steps) const {
    if (steps == 0) return state;
    return cycle_[(position_[state & 0x7FFFu] + steps) % kStates];
}

} // namespace halvern
