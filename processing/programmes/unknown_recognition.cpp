#include "processing/programmes/unknown_recognition.h"

#include <algorithm>
#include <vector>

#include "platform/api/allocation.h"
#include "processing/programmes/memory_texts.h"
#include "processing/programmes/programme_guard.h"
#include "processing/programmes/unknown_input.h"
#include "processing/records/found_placement.h"
#include "processing/searches/known_chain.h"
#include "processing/searches/region_search.h"

namespace halvern {

namespace {

const char* const kCaption = " recognizeUnknownPulses ";

struct Work {
    FitTable fits;
    std::vector<char> fitted; // below level 100: the start's kept fragment is in fits
    RegionTables tables;
    PositionSets sets;
    PositionRegions regions;
};

// Allocates every work table and builds the sets before any record is touched.
bool allocate(platform::MessageSink& window, const SeriesHeader& series, std::uint16_t Tmin, std::uint16_t Tmax,
              Work& work) {
    const std::size_t starts = fitStarts(series.dwSeriesSize, series.wImpulseSize);
    return allocateOrReport(window, kNoMemoryForIndexes, "", platform::MbOk,
                            [&] {
                                work.fits.resize(starts);
                                work.fitted.resize(starts);
                                work.tables.reserve(starts);
                            }) &&
           buildUnknownSets(window, series, Tmin, Tmax, work.sets, work.regions);
}

// One candidate's search and offering; the cost of its cheapest end.
std::int32_t searchCandidate(std::span<const PulseHeader> etalons, std::uint16_t e, std::uint16_t Tmin,
                             std::uint16_t Tmax, std::uint16_t level, const SeriesHeader& series, Work& work,
                             ChainsHeader& chains, Chain& scratch, std::int32_t largest) {
    const std::span<const std::int16_t> samples(etalons[e - 1u].lpData.data(), series.wImpulseSize);
    const std::span<const std::int16_t> x(series.lpNoisyData.data(), series.dwSeriesSize);
    const EnergyRow row = getEnergyRow(samples, level);
    // At level 100 no fragment is kept and the whole table costs no more than
    // its cost column; below it, only the starts of offered chains need the
    // choice behind their cost, each found once.
    const bool costsOnly = level < 100;
    if (costsOnly)
        computeFitCosts(samples, row, x, work.fits.cost, largest);
    else
        computeFitTable(samples, static_cast<std::int16_t>(e), row, x, work.fits, largest);
    searchRegions(work.regions, work.fits.cost, Tmin, Tmax, work.tables);
    std::int32_t cost = kUnreached;
    cheapestEnd(work.sets.omega_last, work.tables, cost);
    if (!costsOnly) {
        offerRegionChains(chains, work.sets.omega_last, work.tables, work.fits, scratch);
        return cost;
    }
    std::fill(work.fitted.begin(), work.fitted.end(), 0);
    offerRegionChains(chains, work.sets.omega_last, work.tables, work.fits, scratch, [&](std::int64_t p) {
        if (work.fitted[p]) return;
        const StartFit fit = computeFitAt(samples, row, x, static_cast<std::size_t>(p));
        work.fits.etalonNumber[p] = static_cast<std::int16_t>(e);
        work.fits.cutFrom[p] = fit.cutFrom;
        work.fits.cutTo[p] = fit.cutTo;
        work.fitted[p] = 1;
    });
    return cost;
}

} // namespace

static std::uint16_t recognizeUnknownPulsesUnguarded(platform::MessageSink& window,
                                                     std::span<const PulseHeader> etalons,
                                                     std::span<const std::uint16_t> candidates, std::uint16_t Tmin,
                                                     std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                                                     SeriesHeader& series) {
    const SearchInput input = checkUnknownInput(window, kCaption, etalons, candidates, Tmin, chains, series);
    if (input == SearchInput::Refused) return 0;
    Work work;
    if (input == SearchInput::Ready && !allocate(window, series, Tmin, Tmax, work)) return 0;
    openChainsHeader(*chains, series.wImpulseQuantity, 0, 0, false);
    std::int32_t best = kEndLimit;
    std::uint16_t result = kNoEtalon;
    Chain scratch;
    // The largest sample magnitude decides for every candidate whether its sums can wrap.
    const std::int32_t largest =
        input == SearchInput::Ready
            ? largestMagnitude(std::span<const std::int16_t>(series.lpNoisyData.data(), series.dwSeriesSize))
            : 0;
    for (std::size_t c = 0; input == SearchInput::Ready && c < candidates.size(); ++c) {
        const std::int32_t cost =
            searchCandidate(etalons, candidates[c], Tmin, Tmax, level, series, work, *chains, scratch, largest);
        if (cost < best) {
            best = cost;
            result = candidates[c];
        }
    }
    chains->wSeekingPulsesQuantity = firstChainPulses(*chains);
    writeFoundPlacement(series, chains->wPretenders > 0 ? storedChain(*chains, 0) : Chain{});
    return result;
}

std::uint16_t recognizeUnknownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                                     std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                                     std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    return guardProgramme(window, kCaption, level, kNoMemoryForIndexes, series, chains, 0, [&] {
        return recognizeUnknownPulsesUnguarded(window, etalons, candidates, Tmin, Tmax, level, chains, series);
    });
}

} // namespace halvern
