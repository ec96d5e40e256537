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

// The squares of the pure series alone, in wrapping 32-bit arithmetic.
std::uint32_t pureEnergy(std::span<const std::int16_t> pure) {
    std::uint32_t sum = 0;
    for (const std::int16_t v : pure) {
        const auto d = static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
        sum += d * d;
    }
    return sum;
}

// The squared difference of the pure series and the model of the found
// pulses, summed in wrapping 32-bit arithmetic. The model stays with pulse i
// up to its last sample (start + L - 1) and then moves on, so where pulses
// overlap the earlier one supplies the shared samples; each sample uses its
// true offset in its pulse, and is 0 outside the kept range. The pure
// energy is summed once and each model sample then trades its square for the
// difference's: the same sum modulo 2^32, with work only where the model is.
std::int32_t residualEnergy(const SeriesHeader& s, const Placement& p) {
    const std::size_t N = std::min<std::size_t>(s.dwSeriesSize, s.lpPureData.size());
    const std::int64_t L = s.wImpulseSize;
    std::uint32_t sum = pureEnergy({s.lpPureData.data(), N});
    std::int64_t next = 0; // the first sample no earlier pulse supplies
    for (std::size_t i = 0; i < p.pulses && next < static_cast<std::int64_t>(N); ++i) {
        const std::int64_t start = p.starts[i], last = start + L - 1;
        if (last < next) continue;
        const std::span<const std::int16_t> samples = etalonSamples(s, p.etalons[i]);
        const std::int64_t from = std::max<std::int64_t>({next, start, start + p.from[i]});
        const std::int64_t to =
            std::min<std::int64_t>({last, start + p.to[i], start + static_cast<std::int64_t>(samples.size()) - 1,
                                    static_cast<std::int64_t>(N) - 1});
        for (std::int64_t k = from; k <= to; ++k) {
            const std::int32_t pure = s.lpPureData[static_cast<std::size_t>(k)];
            const auto d = static_cast<std::uint32_t>(pure - samples[static_cast<std::size_t>(k - start)]);
            const auto q = static_cast<std::uint32_t>(pure);
            sum += d * d - q * q;
        }
        next = last + 1;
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
