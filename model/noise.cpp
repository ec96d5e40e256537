#include "model/noise.h"

#include <algorithm>

#include "model/random.h"

namespace halvern {

namespace {

std::size_t noisedSamples(const SeriesHeader& record) {
    return std::min<std::size_t>({record.dwSeriesSize, record.lpPureData.size(), record.lpNoisyData.size()});
}

// The deviates from `state` into the observed series; returns the state after them.
std::uint16_t drawNoise(std::int16_t sigma, SeriesHeader& record, std::uint16_t state) {
    const GeneratorCycle& cycle = GeneratorCycle::shared();
    const std::size_t size = noisedSamples(record);
    const std::int16_t* pure = record.lpPureData.data();
    std::int16_t* noisy = record.lpNoisyData.data();
    // Sample i's deviate starts 12 i steps after the first: found from its
    // place on the cycle, so the loads of one sample do not wait for the last.
    std::uint32_t place = cycle.placeOf(state);
    for (std::size_t i = 0; i < size; ++i, place = (place + 12) % 32768) {
        const auto deviate = static_cast<std::uint16_t>(cycle.deviateAt(cycle.stateAt(place), sigma));
        // The sum wraps at 16 bits, as the samples are stored.
        noisy[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(pure[i]) + deviate);
    }
    return size > 0 ? cycle.stateAt(place) : state;
}

} // namespace

void addNoise(platform::MessageSink& /*w*/, std::int16_t sigma, std::int16_t /*amplitude*/, SeriesHeader& record,
              std::uint16_t& state) {
    state = drawNoise(sigma, record, state);
    record.wNoiseLevel = static_cast<std::uint16_t>(sigma);
}

std::uint16_t skipNoise(std::int16_t sigma, SeriesHeader& record, std::uint16_t& state) {
    const std::uint16_t start = state;
    skipDeviates(noisedSamples(record), state);
    record.wNoiseLevel = static_cast<std::uint16_t>(sigma);
    return start;
}

void skipDeviates(std::size_t samples, std::uint16_t& state) {
    // Every deviate takes twelve generator steps.
    state = GeneratorCycle::shared().stateAfter(state, 12 * std::uint64_t{samples});
}

void applyNoise(std::int16_t sigma, SeriesHeader& record, std::uint16_t start) { drawNoise(sigma, record, start); }

} // namespace halvern
