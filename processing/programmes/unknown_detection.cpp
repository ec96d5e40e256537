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

namespace halvern {

namespace {

const char* const kCaption = " detectUnknownPulses ";

struct Work {
    std::vector<EnergyRow> rows;
    FitTable best, scratch;
    std::vector<char> fitted; // starts whose kept fragment is in best
    RegionTables tables;
    PositionSets sets;
    PositionRegions regions;
};

// Allocates every work table before any record is touched.
bool allocate(platform::MessageSink& window, const SeriesHeader& series, std::size_t K, std::uint16_t Tmin,
              std::uint16_t Tmax, Work& work) {
    const std::size_t starts = fitStarts(series.dwSeriesSize, series.wImpulseSize);
    return allocateOrReport(window, kNoMemoryForPartialEnergyFromBeginning, "", platform::MbOk,
                            [&] { work.rows.resize(K); }) &&
           allocateOrReport(window, kNoMemoryForIndexes, "", platform::MbOk,
                            [&] {
                                work.best.resize(starts);
                                work.scratch.resize(starts);
                                work.fitted.resize(starts);
                                work.tables.reserve(starts, Tmax);
                            }) &&
           buildUnknownSets(window, series, Tmin, Tmax, work.sets, work.regions);
}

// The search over every start; the end of the cheapest chain, or -1.
std::int64_t search(std::span<const PulseHeader> etalons, std::span<const std::uint16_t> candidates, std::uint16_t Tmin,
                    std::uint16_t Tmax, std::uint16_t level, const SeriesHeader& series, Work& work,
                    ChainsHeader& chains) {
    const std::span<const std::int16_t> x(series.lpNoisyData.data(), series.dwSeriesSize);
    // At level 100 no fragment is kept and the whole table costs no more than
    // its cost column; below it, only the starts of offered chains need the
    // choice behind their cost, each found once.
    const bool costsOnly = level < 100;
    if (costsOnly)
        computeBestFitCosts(etalons, candidates, work.rows, x, work.best, work.scratch);
    else
        computeBestFitTable(etalons, candidates, work.rows, x, work.best, work.scratch);
    searchRegions(work.regions, work.best.cost, Tmin, Tmax, work.tables);
    std::int32_t cost = kUnreached;
    const std::int64_t end = cheapestEnd(work.sets.omega_last, work.tables, cost);
    Chain scratch;
    if (!costsOnly) {
        offerRegionChains(chains, work.sets.omega_last, work.tables, work.best, scratch);
        return cost < kEndLimit ? end : -1;
    }
    std::fill(work.fitted.begin(), work.fitted.end(), 0);
    offerRegionChains(chains, work.sets.omega_last, work.tables, work.best, scratch, [&](std::int64_t p) {
        if (work.fitted[p]) return;
        const StartFit fit =
            computeListFitAt(etalons, candidates, work.rows, x, static_cast<std::uint16_t>(work.best.etalonNumber[p]),
                             static_cast<std::size_t>(p));
        work.best.cutFrom[p] = fit.cutFrom;
        work.best.cutTo[p] = fit.cutTo;
        work.fitted[p] = 1;
    });
    return cost < kEndLimit ? end : -1;
}

} // namespace

static std::int32_t detectUnknownPulsesUnguarded(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                                                 std::span<const std::uint16_t> candidates, std::uint16_t Tmin,
                                                 std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                                                 SeriesHeader& series) {
    const SearchInput input = checkUnknownInput(window, kCaption, etalons, candidates, Tmin, chains, series);
    if (input == SearchInput::Refused) return 0;
    Work work;
    if (input == SearchInput::Ready && !allocate(window, series, candidates.size(), Tmin, Tmax, work)) return 0;
    const std::size_t L = series.wImpulseSize;
    for (std::size_t c = 0; c < work.rows.size(); ++c)
        work.rows[c] = getEnergyRow({etalons[candidates[c] - 1u].lpData.data(), L}, level);
    openChainsHeader(*chains, 0, 0, series.wMaxPulses);
    std::int64_t end = -1;
    if (input == SearchInput::Ready && !candidates.empty())
        end = search(etalons, candidates, Tmin, Tmax, level, series, work, *chains);
    chains->wSeekingPulsesQuantity = firstChainPulses(*chains);
    writeFoundPlacement(series, chains->wPretenders > 0 ? storedChain(*chains, 0) : Chain{});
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
