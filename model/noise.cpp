#include "model/noise.h"

#include <algorithm>

#include "model/random.h"

namespace halvern {

namespace {

std::size_t noisedSamples(const SeriesHeader& record) {
    return std::min<std::size_t>({record.dwSeriesSize, record.lpPureData.size(), record.lpNoisyData.size()});
}

// noisy = pure + the deviates of the twelve-value sums, wrapping at 16 bits
// as the samples are stored.
void addDeviates(const std::int32_t* __restrict sums, std::size_t n, std::int16_t sigma,
                 const std::int16_t* __restrict pure, std::int16_t* __restrict noisy) {
    for (std::size_t j = 0; j < n; ++j) {
        const auto deviate = static_cast<std::uint16_t>(GeneratorCycle::deviateOf(sums[j], sigma));
        noisy[j] = static_cast<std::int16_t>(static_cast<std::uint16_t>(pure[j]) + deviate);
    }
}

// The deviates from `state` into the observed series; returns the state after them.
std::uint16_t drawNoise(std::int16_t sigma, SeriesHeader& record, std::uint16_t state) {
    const GeneratorCycle& cycle = GeneratorCycle::shared();
    const std::size_t size = noisedSamples(record);
    const std::int16_t* pure = record.lpPureData.data();
    std::int16_t* noisy = record.lpNoisyData.data();
    // Sample i's deviate starts 12 i steps after the first, so the samples
    // read the sums of one walk in turn, from the first sample's place on.
    const std::uint32_t place = cycle.placeOf(state);
    std::uint32_t at = 0;
    const std::int32_t* sums = cycle.walkSums(place, at);
    for (std::size_t i = 0; i < size;) {
        const std::size_t run = std::min<std::size_t>(size - i, GeneratorCycle::kWalk - at);
        addDeviates(sums + at, run, sigma, pure + i, noisy + i);
        i += run;
        at = 0;
    }
    return size > 0 ? cycle.stateAt(static_cast<std::uint32_t>((place + 12 * std::uint64_t{size}) % 32768)) : state;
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
