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

} // namespace halvern
