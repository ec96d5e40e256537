/*
 * Checks the input of the unknown-count programmes and builds the position sets and regions they
 * search. checkUnknownInput refuses a missing chains record with a warning, then leaves the rest
 * of the checks to checkSearchInput. buildUnknownSets builds the sets first and then their
 * regions, with one memory report for a failure of either. UnknownSets keys its stored build on
 * the six numbers that build reads, so repeated calls with one series shape skip the work.
 */
#include "processing/programmes/unknown_input.h"

#include "platform/api/allocation.h"
#include "processing/programmes/memory_texts.h"

namespace halvern {

SearchInput checkUnknownInput(platform::MessageSink& window, std::string_view caption,
                              std::span<const PulseHeader> etalons, std::span<const std::uint16_t> candidates,
                              std::uint16_t Tmin, const ChainsHeader* chains, const SeriesHeader& series) {
    if (!chains) {
        window.messageBox("No chains record to rank the chains in.", caption, platform::MbIconWarning);
        return SearchInput::Refused;
    }
    const std::size_t pulses = longestChain(series.dwSeriesSize, series.wImpulseSize, Tmin);
    return checkSearchInput(window, caption, etalons, candidates, series, pulses);
}

bool buildUnknownSets(platform::MessageSink& window, const SeriesHeader& series, std::uint16_t Tmin, std::uint16_t Tmax,
                      PositionSets& sets, PositionRegions& regions) {
    // The && stops early, so regions are built only from sets that were built; either failure
    // falls through to the single report below.
    if (buildPositionSets(sets, series.dwSeriesSize, series.wImpulseSize, Tmin, Tmax, series.wMinPulses,
                          series.wMaxPulses) &&
        buildPositionRegions(sets, regions))
        return true;
    platform::reportLackOfMemory(window, kNoMemoryForOmega, "", platform::MbOk);
    return false;
}

bool UnknownSets::build(platform::MessageSink& window, const SeriesHeader& series, std::uint16_t Tmin,
                        std::uint16_t Tmax) {
    // These six values are everything buildUnknownSets reads from its arguments, so equal arrays
    // mean the stored sets and regions still hold; Tmin and Tmax widen to 32 bits without loss.
    const std::array<std::uint32_t, 6> shape = {series.dwSeriesSize, series.wImpulseSize, Tmin, Tmax,
                                                series.wMinPulses,   series.wMaxPulses};
    if (built_ && shape == shape_) return true;
    built_ = buildUnknownSets(window, series, Tmin, Tmax, sets, regions);
    // shape_ is recorded even after a failed build; built_ is then false, so the next call
    // rebuilds whatever its shape.
    shape_ = shape;
    return built_;
}

} // namespace halvern
