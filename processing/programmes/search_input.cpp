/*
 * Sorts a programme's input into refused, too short or ready, and gives the largest pulse count a
 * chain can reach.
 */
#include "processing/programmes/search_input.h"

#include <algorithm>

#include "processing/programmes/processing_checks.h"

namespace halvern {

SearchInput checkSearchInput(platform::MessageSink& window, std::string_view caption,
                             std::span<const PulseHeader> etalons, std::span<const std::uint16_t> candidates,
                             const SeriesHeader& series, std::size_t pulses) {
    const std::uint16_t L = series.wImpulseSize;
    // A series shorter than one pulse still has its candidates checked, so a bad candidate is
    // refused rather than reported as TooShort; L = 0 skips this branch.
    if (L >= 1 && series.dwSeriesSize < L)
        return checkCandidates(window, caption, etalons, candidates, L) ? SearchInput::TooShort : SearchInput::Refused;
    const bool ready = checkProcessedSeries(window, caption, series) &&
                       checkCandidates(window, caption, etalons, candidates, L) &&
                       checkPulseArrays(window, caption, series, pulses);
    return ready ? SearchInput::Ready : SearchInput::Refused;
}

std::size_t longestChain(std::size_t N, std::size_t L, std::uint16_t Tmin) {
    if (N < L) return 0;
    // For N = 100, L = 20 and Tmin = 30: 80 / 30 + 1 = 3, for starts 0, 30 and 60. A Tmin of 0
    // counts as 1.
    return (N - L) / std::max<std::size_t>(Tmin, 1) + 1;
}

} // namespace halvern
