/*
 * Holds the input checks, the preparation and the per-tuple run of the unknown-count tuple
 * programmes. They must be called in order: checkLayeredInput first, then prepareLayeredWork once,
 * then searchLayeredTuple once for each tuple. Every tuple reuses the same LayeredWork, whose
 * fits, layer tables and position sets are built once. The input verdict from the check decides
 * whether prepareLayeredWork sizes the start tables and builds the sets at all.
 */
#include "processing/searches/layered_run.h"

#include <algorithm>

#include "platform/api/allocation.h"
#include "processing/programmes/memory_texts.h"
#include "processing/programmes/unknown_input.h"
#include "processing/searches/tuple_trace.h"

namespace halvern {

SearchInput checkLayeredInput(platform::MessageSink& window, std::string_view caption,
                              std::span<const PulseHeader> etalons, std::span<const TupleMembers> tuples,
                              std::uint16_t Tmin, const ChainsHeader* chains, const SeriesHeader& series) {
    // This check runs before any other, so a Tmin of 0 is refused without the unknown-count
    // checks.
    if (Tmin < 1) {
        window.messageBox("Tmin must be at least 1.", caption, platform::MbIconWarning);
        return SearchInput::Refused;
    }
    TupleMembers candidates;
    // The members of all tuples are flattened into one candidate list, so a member shared by two
    // tuples appears twice.
    for (const TupleMembers& members : tuples) candidates.insert(candidates.end(), members.begin(), members.end());
    const SearchInput input = checkUnknownInput(window, caption, etalons, candidates, Tmin, chains, series);
    if (input == SearchInput::Refused) return input;
    const std::size_t pulses = longestChain(series.dwSeriesSize, series.wImpulseSize, Tmin);
    // Even when checkUnknownInput accepts the input, it is refused unless the tuple arrays have
    // room for the longest possible chain.
    return checkTupleArrays(window, caption, series, pulses) ? input : SearchInput::Refused;
}

bool prepareLayeredWork(platform::MessageSink& window, SearchInput input, std::span<const PulseHeader> etalons,
                        std::span<const TupleMembers> tuples, std::uint16_t Tmin, std::uint16_t Tmax,
                        std::uint16_t level, const SeriesHeader& series, LayeredWork& work) {
    const std::size_t Mmax = series.wMaxPulses;
    // Unless the input is Ready, starts is 0: no fits are computed and no sets are built.
    const std::size_t starts = input == SearchInput::Ready ? fitStarts(series.dwSeriesSize, series.wImpulseSize) : 0;
    std::vector<TupleMembers>& layered = work.layered;
    std::size_t layers = 0;
    if (!allocateOrReport(window, kNoMemoryForPartialEnergy, "", platform::MbOk, [&] {
            for (const TupleMembers& members : tuples) {
                // Each tuple keeps only its first min(n, Mmax) members; layers tracks the most
                // kept. For example, tuples of 3 and 7 members with Mmax 5 give 5 layers.
                layered.emplace_back(members.begin(), members.begin() + std::min(members.size(), Mmax));
                layers = std::max(layers, layered.back().size());
            }
            work.fits.reserve(layered, etalons.size(), starts, EtalonFits::Columns::CostOnly);
            for (const TupleMembers& members : layered) work.layerFits.push_back(work.fits.memberFits(members));
        }))
        return false;
    // The layer tables are sized for the most layers, so that any tuple's search fits in them.
    if (!allocateOrReport(window, kNoMemoryForLayers, "", platform::MbOk,
                          [&] { work.tables.reserve(layers, starts, Tmin, Tmax); }))
        return false;
    if (input == SearchInput::Ready && !buildUnknownSets(window, series, Tmin, Tmax, work.sets, work.regions))
        return false;
    // The fits are computed only after every allocation has succeeded, over the first dwSeriesSize
    // noisy samples.
    if (starts > 0)
        work.fits.compute(etalons, series.wImpulseSize, level, {series.lpNoisyData.data(), series.dwSeriesSize});
    return true;
}

void searchLayeredTuple(platform::MessageSink& window, LayeredWork& work, std::size_t t, std::uint16_t Tmin,
                        std::uint16_t Tmax, std::int32_t unreached, bool trace, Chain& chain) {
    const std::vector<const FitTable*>& fits = work.layerFits[t];
    searchLayers(work.regions, fits, Tmin, Tmax, unreached, work.tables);
    if (trace) showRegionTraces(window, work.regions, fits.size(), work.tables.G, work.tables.back, unreached);
    // When no chain ends below unreached, end.start stays -1 and the traced chain is empty.
    const LayeredEnd end = cheapestLayeredEnd(work.sets.omega_last, fits.size(), work.tables, unreached);
    traceLayeredChain(work.tables, work.layered[t], end, chain);
    // Each pulse's kept fragment comes from the fit of its etalon number at its start.
    for (std::size_t k = 0; k < chain.size(); ++k) {
        const StartFit fit = work.fits.fitAt(static_cast<std::uint16_t>(chain.pulsesList[k]),
                                             static_cast<std::size_t>(chain.positions[k]));
        chain.cutFrom[k] = fit.cutFrom;
        chain.cutTo[k] = fit.cutTo;
    }
}

} // namespace halvern
