#include "simulation/restoring_error.h"

#include <algorithm>
#include <span>

namespace halvern {

namespace {

// A found placement: per pulse its start, etalon number and kept samples.
struct Placement {
    std::size_t pulses = 0;
    std::span<const std::int16_t> starts, etalons, from, to;
};

std::size_t fitting(std::size_t pulses, std::initializer_list<std::size_t> sizes) {
    for (std::size_t size : sizes) pulses = std::min(pulses, size);
    return pulses;
}

Placement foundPlacement(const SeriesHeader& s) {
    const std::size_t pulses = fitting(s.wFoundQuantity, {s.lpFoundPositions.size(), s.lpFoundEtalons.size(),
                                                          s.lpFoundCutFrom.size(), s.lpFoundCutTo.size()});
    return {pulses, s.lpFoundPositions, s.lpFoundEtalons, s.lpFoundCutFrom, s.lpFoundCutTo};
}

Placement firstChain(const ChainsHeader& c) {
    if (c.positions.empty() || c.pulsesList.empty() || c.cutFrom.empty() || c.cutTo.empty()) return {};
    const std::size_t pulses = fitting(c.wSeekingPulsesQuantity, {c.positions[0].size(), c.pulsesList[0].size(),
                                                                  c.cutFrom[0].size(), c.cutTo[0].size()});
    return {pulses, c.positions[0], c.pulsesList[0], c.cutFrom[0], c.cutTo[0]};
}

// Samples of etalon `number` through the series' pointer list, or none when
// the number or its entry is not there.
std::span<const std::int16_t> etalonSamples(const SeriesHeader& s, std::int32_t number) {
    if (number < 1 || static_cast<std::size_t>(number) > s.lpPulsesList.size()) return {};
    const PulseHeader* etalon = s.lpPulsesList[number - 1];
    if (!etalon) return {};
    return {etalon->lpData.data(), std::min<std::size_t>(etalon->lpData.size(), s.wImpulseSize)};
}

// Model sample of pulse i at sample k: its etalon's sample at offset
// k - start when that lies within the kept range, else 0.
std::int32_t modelSample(const SeriesHeader& s, const Placement& p, std::size_t i, std::int64_t k) {
    const std::int64_t offset = k - p.starts[i];
    if (offset < 0 || offset < p.from[i] || offset > p.to[i]) return 0;
    const std::span<const std::int16_t> samples = etalonSamples(s, p.etalons[i]);
    return offset < static_cast<std::int64_t>(samples.size()) ? samples[offset] : 0;
}

// Walks the series once: the model stays with pulse i up to its last sample
// (start + L - 1) and then moves on, so where pulses overlap the earlier one
// supplies the shared samples; each sample uses its true offset in its pulse.
std::int32_t residualEnergy(const SeriesHeader& s, const Placement& p) {
    const std::size_t N = std::min<std::size_t>(s.dwSeriesSize, s.lpPureData.size());
    const std::int64_t L = s.wImpulseSize;
    std::uint32_t sum = 0;
    std::size_t i = 0;
    for (std::size_t k = 0; k < N; ++k) {
        const auto at = static_cast<std::int64_t>(k);
        while (i < p.pulses && at > p.starts[i] + L - 1) ++i;
        const std::int32_t model = i < p.pulses ? modelSample(s, p, i, at) : 0;
        const auto d = static_cast<std::uint32_t>(s.lpPureData[k] - model);
        sum += d * d;
    }
    return static_cast<std::int32_t>(sum);
}

} // namespace

std::int32_t getRestoringError(platform::MessageSink&, const SeriesHeader& series) {
    return residualEnergy(series, foundPlacement(series));
}

std::int32_t getChainRestoringErrorStat(platform::MessageSink&, const ChainsHeader& chains,
                                        const SeriesHeader& series) {
    return residualEnergy(series, firstChain(chains));
}

} // namespace halvern
