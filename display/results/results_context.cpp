/*
 * Derives the values that the results view's parts share from the chains and series records: the
 * labelling flags, the icon and panel amplitudes, and three series energies. The energies are
 * summed in unsigned 32-bit arithmetic and cast to signed at the end.
 */
#include "display/results/results_context.h"

#include <algorithm>

#include "display/results/results_records.h"

namespace halvern {
namespace {

// The cast to uint32 makes the square wrap modulo 2^32 instead of overflowing a signed value. For
// example, d = -3 becomes 4294967293, and its square wraps to 9.
std::uint32_t squared(long long d) {
    const auto u = static_cast<std::uint32_t>(d);
    return u * u;
}

// The noise at sample i, squared; 0 where either series ends.
std::uint32_t noiseEnergyAt(const SeriesHeader& series, long long i) {
    // The bound is the shorter of the two arrays, so a pulse window that runs off the series' end
    // adds 0.
    if (i < 0 || static_cast<std::size_t>(i) >= std::min(series.lpPureData.size(), series.lpNoisyData.size())) return 0;
    return squared(static_cast<long long>(series.lpNoisyData[i]) - series.lpPureData[i]);
}

} // namespace

ResultsLabels resultsLabels(const ChainsHeader& chains, const SeriesHeader& series) {
    ResultsLabels r;
    r.labelled = chains.wKind > 1;
    r.cType = chains.wSeriesType;
    r.cMode = chains.wProcessingMode;
    r.letterFlag = r.labelled ? r.cMode != kTaskDetection : entryOr<std::int16_t>(series.lpFoundEtalons, 0) != 0;
    return r;
}

std::uint16_t iconAmplitude(const SeriesHeader& series) {
    if (series.wAmplitude != 0) return series.wAmplitude;
    std::uint16_t a = 128;
    while (a < series.wNoiseLevel && a < 32768) a = static_cast<std::uint16_t>(a * 2);
    return a;
}

std::int16_t panelAmplitude(std::uint16_t iconAmplitude, std::uint16_t noiseLevel) {
    // For example, icon 512 and noise 300 give 8*300/3 = 800, so A = 800, and the result is 800 +
    // 100 = 900.
    const auto A = static_cast<std::int16_t>(std::max<int>(iconAmplitude, (8 * noiseLevel) / 3));
    return static_cast<std::int16_t>(A + (A >> 3));
}

SeriesEnergies seriesEnergies(const SeriesHeader& series) {
    const long long n = std::min<long long>(series.dwSeriesSize, static_cast<long long>(series.lpPureData.size()));
    std::uint32_t e0 = 0;
    std::uint32_t en = 0;
    for (long long i = 0; i < n; ++i) {
        e0 += squared(series.lpPureData[i]);
        en += noiseEnergyAt(series, i);
    }
    std::uint32_t ep = 0;
    const long long pulses = heldEntries(series.wImpulseQuantity, {series.lpPositions.size()});
    for (long long k = 0; k < pulses; ++k)
        for (long long j = 0; j < series.wImpulseSize; ++j) ep += noiseEnergyAt(series, series.lpPositions[k] + j);
    return SeriesEnergies{static_cast<std::int32_t>(e0), static_cast<std::int32_t>(en), static_cast<std::int32_t>(ep)};
}

} // namespace halvern
