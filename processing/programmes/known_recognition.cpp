#include "processing/programmes/known_recognition.h"

#include <algorithm>
#include <vector>

#include "platform/api/allocation.h"
#include "processing/programmes/memory_texts.h"
#include "processing/programmes/programme_guard.h"
#include "processing/programmes/search_input.h"
#include "processing/records/found_placement.h"
#include "processing/searches/candidate_chains.h"
#include "processing/searches/known_chain.h"
#include "processing/workspace.h"

namespace halvern {

namespace {

const char* const kCaption = " recognizeKnownPulses ";

// Candidates searched together: enough for the loops over them to fill the
// vector registers, few enough that the tables of one batch stay small.
constexpr std::size_t kBatch = 8;

} // namespace

struct KnownRecognitionWork {
    std::vector<PulseWindow> windows;
    std::vector<FitTable> fits;  // one batch of candidates, their cost columns
    std::vector<EnergyRow> rows; // and their energy rows
    CandidateChains chains;
    Chain traced, costOnly, winner;  // rows kept from call to call
    std::vector<StartFit> startFits; // a leader's fits at its starts
};

namespace {

// Allocates every work table before any record is touched.
bool allocate(platform::MessageSink& window, const SeriesHeader& series, std::size_t K, KnownRecognitionWork& work) {
    const std::size_t N = series.dwSeriesSize, L = series.wImpulseSize, M = series.wImpulseQuantity;
    const std::size_t batch = std::min(K, kBatch);
    return allocateOrReport(window, kNoMemoryForIndexes, "", platform::MbOk,
                            [&] { storedWindows(series.lpWindowFrom, series.lpWindowTo, M, N, L, work.windows); }) &&
           allocateOrReport(window, kNoMemoryForPpDw, "", platform::MbOk,
                            [&] {
                                work.fits.resize(batch);
                                work.rows.resize(batch);
                                for (FitTable& fits : work.fits) fits.resize(fitStarts(N, L));
                                work.startFits.resize(M);
                            }) &&
           allocateOrReport(window, kNoMemoryForPpDwM, "", platform::MbOk,
                            [&] { work.chains.reserve(work.windows, batch, fitStarts(N, L)); });
}

// A chain of M copies of one etalon at start 0 with empty fragments that
// carries only its cost: the chain of a candidate that did not lead when it
// was examined. Written over `chain`, whose rows are reused.
const Chain& costOnlyChain(std::int32_t cost, std::size_t M, std::uint16_t number, Chain& chain) {
    chain.resize(M);
    chain.distance = cost;
    std::fill(chain.pulsesList.begin(), chain.pulsesList.end(), static_cast<std::int16_t>(number));
    std::fill(chain.positions.begin(), chain.positions.end(), std::int16_t{0});
    std::fill(chain.cutFrom.begin(), chain.cutFrom.end(), std::int16_t{0});
    std::fill(chain.cutTo.begin(), chain.cutTo.end(), std::int16_t{0});
    return chain;
}

// The running choice over the candidates in list order; the winner's chain
// is the work area's.
struct Recognition {
    std::int32_t best = kEndLimit;
    int result = -1;
};

// The fit tables hold costs only: the kept fragment of each start of a
// traced chain of etalon h, found at those starts together, or the whole
// pulse throughout for an etalon that fits whole at every start.
void fillFragments(std::span<const std::int16_t> samples, const EnergyRow& row, std::span<const std::int16_t> x,
                   std::uint16_t h, std::int32_t largest, std::vector<StartFit>& fits, Chain& chain) {
    const std::size_t M = chain.positions.size();
    const bool whole = fitsWholeOnly(samples, row, largest);
    if (!whole) computeFitsAt(samples, row, x, chain.positions, largest, std::span(fits.data(), M));
    for (std::size_t k = 0; k < M; ++k) {
        const StartFit fit = whole ? StartFit{0, 0, static_cast<std::int16_t>(samples.size() - 1)} : fits[k];
        chain.pulsesList[k] = static_cast<std::int16_t>(h);
        chain.cutFrom[k] = fit.cutFrom;
        chain.cutTo[k] = fit.cutTo;
    }
}

// Candidate c of the batch just searched, etalon h with these samples: it
// leads when its end is strictly the cheapest so far and its chain traces
// back; its chain is offered either way.
void examine(KnownRecognitionWork& work, std::size_t c, std::uint16_t h, std::span<const std::int16_t> samples,
             std::span<const std::int16_t> x, std::int32_t largest, std::size_t M, ChainsHeader* chains,
             Recognition& r) {
    std::int32_t A = 0;
    if (!work.chains.endCost(c, A)) return;
    Chain& traced = work.traced;
    const bool leads = A < r.best;
    if (leads && !work.chains.trace(c, work.fits[c], traced)) return;
    if (leads) {
        fillFragments(samples, work.rows[c], x, h, largest, work.startFits, traced);
        r.best = A;
        r.result = h;
        work.winner = traced;
    }
    if (chains) offerChain(*chains, leads ? traced : costOnlyChain(A, M, h, work.costOnly));
}

} // namespace

static int recognizeKnownPulsesUnguarded(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                                         std::span<const std::uint16_t> candidates, std::uint16_t Tmin,
                                         std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                                         SeriesHeader& series) {
    const std::size_t L = series.wImpulseSize, M = series.wImpulseQuantity, K = candidates.size();
    const SearchInput input = checkSearchInput(window, kCaption, etalons, candidates, series, M);
    if (input == SearchInput::Refused) return -1;
    // Each thread keeps its work tables from call to call: a simulation's workers
    // then allocate them once, not once per repeat.
    KnownRecognitionWork& work = threadWorkspace().knownRecognition.get();
    if (input == SearchInput::Ready && !allocate(window, series, K, work)) return -1;
    if (chains)
        openChainsHeader(*chains, static_cast<std::uint16_t>(M), static_cast<std::uint16_t>(M),
                         static_cast<std::uint16_t>(M));
    const std::span<const std::int16_t> x(series.lpNoisyData.data(), series.dwSeriesSize);
    const std::int32_t largest = input == SearchInput::Ready ? largestMagnitude(x) : 0;
    Recognition r;
    for (std::size_t first = 0; input == SearchInput::Ready && M > 0 && first < K; first += kBatch) {
        const std::size_t count = std::min(kBatch, K - first);
        const auto samples = [&](std::size_t c) {
            return std::span<const std::int16_t>(etalons[candidates[first + c] - 1u].lpData.data(), L);
        };
        for (std::size_t c = 0; c < count; ++c) getEnergyRow(samples(c), level, work.rows[c]);
        computeFitCostColumns(etalons, candidates.subspan(first, count), std::span(work.rows.data(), count), x,
                              std::span(work.fits.data(), count), largest);
        work.chains.search(Tmin, Tmax, std::span<const FitTable>(work.fits.data(), count));
        for (std::size_t c = 0; c < count; ++c)
            examine(work, c, candidates[first + c], samples(c), x, largest, M, chains, r);
    }
    if (r.result < 0) {
        series.wFoundQuantity = 0;
        if (chains) chains->wSeekingPulsesQuantity = 0;
        return -1;
    }
    writeFoundPlacement(series, work.winner);
    return r.result;
}

int recognizeKnownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                         std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                         std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    return guardProgramme(window, kCaption, level, kNoMemoryForPpDw, series, chains, -1, [&] {
        return recognizeKnownPulsesUnguarded(window, etalons, candidates, Tmin, Tmax, level, chains, series);
    });
}

} // namespace halvern
