#include "model/noise.h"

#include <algorithm>

#include "model/random.h"

namespace halvern {

namespace {

size_t noisedSamples(const SeriesHeader& record) {
    return std::min<size_t>({record.dwSeriesSize, record.lpPureData.size(), record.lpNoisyData.size()});
}

// The deviates from `state` into the observed series; returns the state after them.
uint16_t drawNoise(int16_t sigma, SeriesHeader& record, uint16_t state) {
    const GeneratorCycle& cycle = GeneratorCycle::shared();
    const size_t size = noisedSamples(record);
    const int16_t* pure = record.lpPureData.data();
    int16_t* noisy = record.lpNoisyData.data();
    for (size_t i = 0; i < size; ++i) {
        const auto deviate = static_cast<uint16_t>(cycle.gauss(state, sigma));
        // The sum wraps at 16 bits, as the samples are stored.
        noisy[i] = static_cast<int16_t>(static_cast<uint16_t>(pure[i]) + deviate);
    }
    return state;
}

} // namespace

void addNoise(platform::MessageSink& /*w*/, int16_t sigma, int16_t /*amplitude*/, SeriesHeader& record,
              uint16_t& state) {
    state = drawNoise(sigma, record, state);
    record.wNoiseLevel = static_cast<uint16_t>(sigma);
}

uint16_t skipNoise(int16_t sigma, SeriesHeader& record, uint16_t& state) {
    const uint16_t start = state;
    skipDeviates(noisedSamples(record), state);
    record.wNoiseLevel = static_cast<uint16_t>(sigma);
    return start;
}

void skipDeviates(size_t samples, uint16_t& state) {
    // Every deviate takes twelve generator steps.
    state = GeneratorCycle::shared().stateAfter(state, 12 * uint64_t{samples});
}

void applyNoise(int16_t sigma, SeriesHeader& record, uint16_t start) { drawNoise(sigma, record, start); }

} // namespace halvern
