#include "model/random.h"

namespace halvern {

std::uint16_t getNextRandom(std::uint16_t& state) {
    std::uint32_t s = state;
    s = (s * 12869u) & 0xFFFFu;
    s = (s + 6925u) & 0xFFFFu;
    state = static_cast<std::uint16_t>(s & 0x7FFFu);
    return state;
}

std::int32_t getGaussRandom(std::uint16_t& state, std::int16_t mean, std::int16_t sigma) {
    std::uint16_t local = state;
    std::int64_t sum = 0;
    for (int i = 0; i < 12; ++i) sum += getNextRandom(local);
    state = local;
    // The centred sum lies in -196608..196596; scaling by sigma and shifting
    // floors toward minus infinity (C++20 shifts negative values arithmetically).
    std::int64_t scaled = ((sum - 196608) * sigma) >> 15;
    return static_cast<std::int32_t>(scaled + mean);
}

const GeneratorCycle& GeneratorCycle::shared() {
    static const GeneratorCycle cycle;
    return cycle;
}

GeneratorCycle::GeneratorCycle() {
    std::uint16_t state = 0;
    for (std::uint32_t p = 0; p < kStates; ++p) {
        cycle_[p] = state;
        position_[state] = static_cast<std::uint16_t>(p);
        getNextRandom(state);
    }
    for (std::uint32_t p = 0; p < kStates; ++p) {
        std::int32_t sum = 0;
        for (std::uint32_t k = 1; k <= 12; ++k) sum += cycle_[(p + k) % kStates];
        sum12_[cycle_[p]] = sum;
        next12_[cycle_[p]] = cycle_[(p + 12) % kStates];
    }
    for (std::uint32_t r = 0; r < 4; ++r)
        for (std::uint32_t k = 0; k < kWalk; ++k) walk_[r][k] = sum12_[cycle_[(r + 12 * k) % kStates]];
}

// A step depends only on the low 15 bits of the state, so a word with its top
// bit set steps like the same word without it.
std::uint16_t GeneratorCycle::stateAfter(std::uint16_t state, std::uint64_t steps) const {
    if (steps == 0) return state;
    return cycle_[(position_[state & 0x7FFFu] + steps) % kStates];
}

} // namespace halvern
