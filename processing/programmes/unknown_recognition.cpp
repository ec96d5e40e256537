#include "processing/programmes/unknown_recognition.h"

#include <algorithm>
#include <vector>

#include "platform/api/allocation.h"
#include "processing/programmes/memory_texts.h"
#include "processing/programmes/programme_guard.h"
#include "processing/programmes/unknown_input.h"
#include "processing/records/found_placement.h"
#include "processing/searches/known_chain.h"
#include "processing/searches/region_batch.h"
#include "processing/searches/region_search.h"
#include "processing/workspace.h"

namespace halvern {

namespace {

const char* const kCaption = " recognizeUnknownPulses ";

// Candidates whose cost columns are found together, so that those fitting
// whole share one correlation.
constexpr std::size_t kBatch = 8;

} // namespace

// Kept by each thread from call to call: a simulation's worker sizes the
// tables and builds the sets of its series' shape once.
struct UnknownRecognitionWork {
    std::vector<FitTable> costs;         // one batch of candidates, their cost columns
    std::vector<EnergyRow> rows;         // and their energy rows
    FitTable fits;                       // the choices at the starts of offered chains
    std::vector<char> fitted;            // the start's kept fragment is in fits
    std::vector<std::int16_t> newStarts; // of one call of the choice, not fitted before
    std::vector<StartFit> startFits;     // and their fits
    RegionTables tables;
    RegionBatch batch; // the batch's searches, whose tables go into `tables` one candidate at a time
    UnknownSets sets;
    Chain chain;
};

namespace {

// Sizes every work table and builds the sets before any record is touched.
bool allocate(platform::MessageSink& window, const SeriesHeader& series, std::size_t K, std::uint16_t Tmin,
              std::uint16_t Tmax, UnknownRecognitionWork& work) {
    const std::size_t starts = fitStarts(series.dwSeriesSize, series.wImpulseSize);
    return allocateOrReport(window, kNoMemoryForIndexes, "", platform::MbOk,
                            [&] {
                                work.costs.resize(std::max(work.costs.size(), std::min(K, kBatch)));
                                work.rows.resize(work.costs.size());
                                for (FitTable& costs : work.costs) costs.cost.resize(starts);
                                work.fits.resize(starts);
                                work.fitted.resize(starts);
                                work.newStarts.resize(starts);
                                work.startFits.resize(starts);
                                work.tables.reserve(starts);
                                work.batch.reserve(starts);
                            }) &&
           work.sets.build(window, series, Tmin, Tmax);
}

// The choices at the starts of offered chains, each found once: the whole
// pulse for an etalon that fits whole at every start, its fit there
// otherwise, the new starts of one call fitted side by side.
struct StartChoice {
    std::span<const std::int16_t> samples, x;
    const EnergyRow& row;
    std::int16_t etalon;
    std::int32_t largest;
    bool whole;
    UnknownRecognitionWork& work;

    void operator()(std::span<const std::int32_t> starts) const {
        std::size_t count = 0;
        for (const std::int32_t p : starts) {
            const auto m = static_cast<std::size_t>(p);
            if (work.fitted[m]) continue;
            work.fitted[m] = 1;
            work.fits.etalonNumber[m] = etalon;
            work.newStarts[count++] = static_cast<std::int16_t>(p);
        }
        const std::span<const std::int16_t> fresh(work.newStarts.data(), count);
        if (!whole) computeFitsAt(samples, row, x, fresh, largest, std::span(work.startFits.data(), count));
        for (std::size_t k = 0; k < count; ++k) {
            const auto m = static_cast<std::size_t>(fresh[k]);
            const StartFit fit =
                whole ? StartFit{0, 0, static_cast<std::int16_t>(samples.size() - 1)} : work.startFits[k];
            work.fits.cutFrom[m] = fit.cutFrom;
            work.fits.cutTo[m] = fit.cutTo;
        }
    }
};

// Candidate c of the batch just searched, its tables and offering; the cost
// of its cheapest end. `again` after an earlier candidate's search in this
// call. Only the starts of offered chains need the choice behind their cost.
std::int32_t searchCandidate(std::span<const std::int16_t> samples, std::uint16_t e, const EnergyRow& row,
                             std::size_t c, bool again, std::span<const std::int16_t> x, std::int32_t largest,
                             UnknownRecognitionWork& work, ChainsHeader& chains) {
    const PositionSets& sets = work.sets.sets;
    work.batch.tablesOf(c, work.tables, again);
    std::int32_t least = kUnreached;
    cheapestEnd(sets.omega_last, work.tables, least);
    std::fill(work.fitted.begin(), work.fitted.end(), 0);
    const StartChoice choice{
        samples, x, row, static_cast<std::int16_t>(e), largest, fitsWholeOnly(samples, row, largest), work};
    // One reference: the function holds it without allocating.
    offerRegionChains(chains, sets.omega_last, work.tables, work.fits, work.chain,
                      [&choice](std::span<const std::int32_t> starts) { choice(starts); });
    return least;
}

} // namespace

static std::uint16_t recognizeUnknownPulsesUnguarded(platform::MessageSink& window,
                                                     std::span<const PulseHeader> etalons,
                                                     std::span<const std::uint16_t> candidates, std::uint16_t Tmin,
                                                     std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                                                     SeriesHeader& series) {
    const SearchInput input = checkUnknownInput(window, kCaption, etalons, candidates, Tmin, chains, series);
    if (input == SearchInput::Refused) return 0;
    UnknownRecognitionWork& work = threadWorkspace().unknownRecognition.get();
    const std::size_t K = candidates.size(), L = series.wImpulseSize;
    if (input == SearchInput::Ready && !allocate(window, series, K, Tmin, Tmax, work)) return 0;
    openChainsHeader(*chains, series.wImpulseQuantity, 0, 0, false);
    std::int32_t best = kEndLimit;
    std::uint16_t result = kNoEtalon;
    const std::span<const std::int16_t> x(series.lpNoisyData.data(), series.dwSeriesSize);
    // The largest sample magnitude decides for every candidate whether its sums can wrap.
    const std::int32_t largest = input == SearchInput::Ready ? largestMagnitude(x) : 0;
    for (std::size_t first = 0; input == SearchInput::Ready && first < K; first += kBatch) {
        const std::size_t count = std::min(kBatch, K - first);
        const auto samples = [&](std::size_t c) {
            return std::span<const std::int16_t>(etalons[candidates[first + c] - 1u].lpData.data(), L);
        };
        for (std::size_t c = 0; c < count; ++c) getEnergyRow(samples(c), level, work.rows[c]);
        computeFitCostColumns(etalons, candidates.subspan(first, count), std::span(work.rows.data(), count), x,
                              std::span(work.costs.data(), count), largest);
        work.batch.search(work.sets.regions, std::span<const FitTable>(work.costs.data(), count), Tmin, Tmax);
        for (std::size_t c = 0; c < count; ++c) {
            const std::uint16_t e = candidates[first + c];
            const std::int32_t cost =
                searchCandidate(samples(c), e, work.rows[c], c, first + c > 0, x, largest, work, *chains);
            if (cost < best) {
                best = cost;
                result = e;
            }
        }
    }
    chains->wSeekingPulsesQuantity = firstChainPulses(*chains);
    if (chains->wPretenders > 0)
        storedChain(*chains, 0, work.chain);
    else
        work.chain.resize(0);
    writeFoundPlacement(series, work.chain);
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
