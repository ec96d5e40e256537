/*
 * Chooses, among the candidate etalons, the one whose unknown-count chain over the noisy series
 * costs least, and fills the chains record with the chains each candidate's search offers. On a
 * ready input the work tables are allocated once and reused by every candidate, whose fit table is
 * recomputed before the region programme runs over it. Afterwards the record's chain 0 sets the
 * seeking-pulse count and the found placement. The public entry runs this inside guardProgramme.
 */
#include "processing/unknown_recognition.h"

#include <vector>

#include "platform/api/allocation.h"
#include "processing/found_placement.h"
#include "processing/known_chain.h"
#include "processing/memory_texts.h"
#include "processing/programme_guard.h"
#include "processing/region_search.h"
#include "processing/unknown_input.h"

namespace halvern {

namespace {

const char* const kCaption = " recognizeUnknownPulses ";

// Shared by every candidate of one call: each search overwrites fits and tables, while sets and
// regions, built once from the series, stay fixed.
struct Work {
    FitTable fits;
    RegionTables tables;
    PositionSets sets;
    PositionRegions regions;
};

// Allocates every work table and builds the sets before any record is touched.
bool allocate(platform::MessageSink& window, const SeriesHeader& series, std::uint16_t Tmin, std::uint16_t Tmax,
              Work& work) {
    const std::size_t starts = fitStarts(series.dwSeriesSize, series.wImpulseSize);
    // Allocation failures inside the lambda are reported with kNoMemoryForIndexes, and the sets
    // are built only when allocation succeeded, since && stops at the first false.
    return allocateOrReport(window, kNoMemoryForIndexes, "", platform::MbOk,
                            [&] {
                                work.fits.resize(starts);
                                work.tables.reserve(starts, Tmax);
                            }) &&
           buildUnknownSets(window, series, Tmin, Tmax, work.sets, work.regions);
}

// One candidate's search and offering; the cost of its cheapest end.
std::int32_t searchCandidate(std::span<const PulseHeader> etalons, std::uint16_t e, std::uint16_t Tmin,
                             std::uint16_t Tmax, std::uint16_t level, const SeriesHeader& series, Work& work,
                             ChainsHeader& chains, Chain& scratch) {
    // Candidate numbers are 1-based, hence e - 1, and the etalon contributes its first
    // wImpulseSize samples.
    const std::span<const std::int16_t> samples(etalons[e - 1u].lpData.data(), series.wImpulseSize);
    const std::span<const std::int16_t> x(series.lpNoisyData.data(), series.dwSeriesSize);
    computeFitTable(samples, static_cast<std::int16_t>(e), getEnergyRow(samples, level), x, work.fits);
    searchRegions(work.regions, work.fits.cost, Tmin, Tmax, work.tables);
    std::int32_t cost = kUnreached;
    // The start cheapestEnd returns is not used; only its cost ranks candidates, while the record
    // receives every end through offerRegionChains.
    cheapestEnd(work.sets.omega_last, work.tables, cost);
    offerRegionChains(chains, work.sets.omega_last, work.tables, work.fits, scratch);
    return cost;
}

} // namespace

static std::uint16_t recognizeUnknownPulsesUnguarded(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                                     std::span<const std::uint16_t> candidates, std::uint16_t Tmin,
                                     std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                                     SeriesHeader& series) {
    const SearchInput input = checkUnknownInput(window, kCaption, etalons, candidates, Tmin, chains, series);
    if (input == SearchInput::Refused) return 0;
    Work work;
    // Only a Ready input allocates and searches; any other answer than Refused skips both but
    // still opens the record and writes the found placement.
    if (input == SearchInput::Ready && !allocate(window, series, Tmin, Tmax, work)) return 0;
    openChainsHeader(*chains, series.wImpulseQuantity, 0, 0, false);
    std::int32_t best = kEndLimit;
    std::uint16_t result = kNoEtalon;
    Chain scratch;
    for (std::size_t c = 0; input == SearchInput::Ready && c < candidates.size(); ++c) {
        const std::int32_t cost =
            searchCandidate(etalons, candidates[c], Tmin, Tmax, level, series, work, *chains, scratch);
        // The strict < keeps the earliest of equally cheap candidates; a candidate must beat
        // kEndLimit to be chosen, otherwise kNoEtalon is returned.
        if (cost < best) {
            best = cost;
            result = candidates[c];
        }
    }
    chains->wSeekingPulsesQuantity = firstChainPulses(*chains);
    // With no pretender in the record, an empty chain is written.
    writeFoundPlacement(series, chains->wPretenders > 0 ? storedChain(*chains, 0) : Chain{});
    return result;
}

std::uint16_t recognizeUnknownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                                     std::span<const std::uint16_t> candidates, std::uint16_t Tmin,
                                     std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                                     SeriesHeader& series) {
    return guardProgramme(window, kCaption, level, kNoMemoryForIndexes, series, chains, 0,
                        [&] { return recognizeUnknownPulsesUnguarded(window, etalons, candidates, Tmin, Tmax, level, chains, series); });
}

} // namespace halvern
