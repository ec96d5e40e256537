#include "processing/programmes/unknown_detection.h"

#include <algorithm>
#include <vector>

#include "platform/api/allocation.h"
#include "processing/programmes/memory_texts.h"
#include "processing/programmes/programme_guard.h"
#include "processing/programmes/search_input.h"
#include "processing/programmes/unknown_input.h"
#include "processing/records/found_placement.h"
#include "processing/searches/known_chain.h"
#include "processing/searches/region_search.h"
#include "processing/workspace.h"

namespace halvern {

namespace {

const char* const kCaption = " detectUnknownPulses ";

} // namespace

// Kept by each thread from call to call: a simulation's worker sizes the
// tables and builds the sets of its series' shape once.
struct UnknownDetectionWork {
    std::vector<EnergyRow> rows;
    FitTable best, scratch;
    std::vector<char> fitted; // below level 100: the start's kept fragment is in best
    RegionTables tables;
    UnknownSets sets;
    Chain chain;
};

namespace {

// Sizes every work table and builds the sets before any record is touched.
bool allocate(platform::MessageSink& window, const SeriesHeader& series, std::size_t K, std::uint16_t Tmin,
              std::uint16_t Tmax, UnknownDetectionWork& work) {
    const std::size_t starts = fitStarts(series.dwSeriesSize, series.wImpulseSize);
    return allocateOrReport(window, kNoMemoryForPartialEnergyFromBeginning, "", platform::MbOk,
                            [&] { work.rows.resize(K); }) &&
           allocateOrReport(window, kNoMemoryForIndexes, "", platform::MbOk,
                            [&] {
                                work.best.resize(starts);
                                work.scratch.resize(starts);
                                work.fitted.resize(starts);
                                work.tables.reserve(starts);
                            }) &&
           work.sets.build(window, series, Tmin, Tmax);
}

// The kept fragment at a start of a traced chain, found once: the fit there
// of the etalon the cost column chose, as the full table would hold it.
struct StartFragments {
    std::span<const PulseHeader> etalons;
    std::span<const std::uint16_t> candidates;
    std::span<const std::int16_t> x;
    UnknownDetectionWork& work;

    void operator()(std::span<const std::int32_t> starts) const {
        for (const std::int32_t p : starts) {
            const auto m = static_cast<std::size_t>(p);
            if (work.fitted[m]) continue;
            FitTable& best = work.best;
            const StartFit fit = computeListFitAt(etalons, candidates, work.rows, x,
                                                  static_cast<std::uint16_t>(best.etalonNumber[m]), m);
            best.cutFrom[m] = fit.cutFrom;
            best.cutTo[m] = fit.cutTo;
            work.fitted[m] = 1;
        }
    }
};

// The search over every start; the end of the cheapest chain, or -1. At
// level 100 no fragment is kept and the whole table costs no more than its
// cost column; below it, only the starts of the traced chains need the
// choice behind their cost.
std::int64_t search(std::span<const PulseHeader> etalons, std::span<const std::uint16_t> candidates, std::uint16_t Tmin,
                    std::uint16_t Tmax, std::uint16_t level, const SeriesHeader& series, UnknownDetectionWork& work,
                    ChainsHeader& chains) {
    const std::span<const std::int16_t> x(series.lpNoisyData.data(), series.dwSeriesSize);
    const std::span<const EnergyRow> rows(work.rows.data(), candidates.size());
    const bool costsOnly = level < 100;
    if (costsOnly)
        computeBestFitCosts(etalons, candidates, rows, x, work.best, work.scratch);
    else
        computeBestFitTable(etalons, candidates, rows, x, work.best, work.scratch);
    const PositionSets& sets = work.sets.sets;
    searchRegions(work.sets.regions, work.best.cost, Tmin, Tmax, work.tables);
    std::int32_t cost = kUnreached;
    const std::int64_t end = cheapestEnd(sets.omega_last, work.tables, cost);
    if (costsOnly) {
        std::fill(work.fitted.begin(), work.fitted.end(), 0);
        const StartFragments fragments{etalons, candidates, x, work};
        // One reference: the function holds it without allocating.
        offerRegionChains(chains, sets.omega_last, work.tables, work.best, work.chain,
                          [&fragments](std::span<const std::int32_t> starts) { fragments(starts); });
    } else {
        offerRegionChains(chains, sets.omega_last, work.tables, work.best, work.chain);
    }
    return cost < kEndLimit ? end : -1;
}

} // namespace

static std::int32_t detectUnknownPulsesUnguarded(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                                                 std::span<const std::uint16_t> candidates, std::uint16_t Tmin,
                                                 std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                                                 SeriesHeader& series) {
    const SearchInput input = checkUnknownInput(window, kCaption, etalons, candidates, Tmin, chains, series);
    if (input == SearchInput::Refused) return 0;
    UnknownDetectionWork& work = threadWorkspace().unknownDetection.get();
    const bool ready = input == SearchInput::Ready;
    if (ready && !allocate(window, series, candidates.size(), Tmin, Tmax, work)) return 0;
    const std::size_t L = series.wImpulseSize;
    for (std::size_t c = 0; ready && c < candidates.size(); ++c)
        getEnergyRow({etalons[candidates[c] - 1u].lpData.data(), L}, level, work.rows[c]);
    openChainsHeader(*chains, 0, 0, series.wMaxPulses);
    std::int64_t end = -1;
    if (ready && !candidates.empty()) end = search(etalons, candidates, Tmin, Tmax, level, series, work, *chains);
    chains->wSeekingPulsesQuantity = firstChainPulses(*chains);
    if (chains->wPretenders > 0)
        storedChain(*chains, 0, work.chain);
    else
        work.chain.resize(0);
    writeFoundPlacement(series, work.chain);
    return static_cast<std::int32_t>(end);
}

std::int32_t detectUnknownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                                 std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                                 std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    return guardProgramme(window, kCaption, level, kNoMemoryForIndexes, series, chains, 0, [&] {
        return detectUnknownPulsesUnguarded(window, etalons, candidates, Tmin, Tmax, level, chains, series);
    });
}

} // namespace halvern
