/*
 * Recognises which single etalon, repeated M times, best explains the noisy series. For each
 * candidate in turn it computes that etalon's fit table into the one shared FitTable, runs
 * findKnownChain over the Work tables, and compares the cheapest end cost with the best found so
 * far. The leader's traced chain is copied aside as the winner. Every candidate that has an end
 * below kEndLimit is offered to the chains record: leaders with their traced chain, the others as
 * a cost-only chain. All work tables are allocated before the loop. Because every pulse points at
 * the same table, each candidate overwrites the previous one's costs.
 */
#include "processing/known_recognition.h"

#include <new>
#include <vector>

#include "processing/found_placement.h"
#include "processing/known_chain.h"
#include "processing/search_input.h"

namespace halvern {

namespace {

const char* const kCaption = " recognizeKnownPulses ";

// pulseFits holds M pointers, all to fits, so one table serves every pulse.
struct Work {
    std::vector<PulseWindow> windows;
    FitTable fits;
    std::vector<const FitTable*> pulseFits;
    KnownChainTables tables;
};

// Allocates every work table before any record is touched.
bool allocate(platform::MessageSink& window, const SeriesHeader& series, Work& work) {
    // Each table gets its own try, so the message names the allocation that failed, and false is
    // returned before any record changes.
    const std::size_t N = series.dwSeriesSize, L = series.wImpulseSize, M = series.wImpulseQuantity;
    try {
        work.windows = storedWindows(series.lpWindowFrom, series.lpWindowTo, M, N, L);
    } catch (const std::bad_alloc&) {
        window.messageBox("Нет памяти для indexes!", "", platform::MbOk);
        return false;
    }
    try {
        work.fits.resize(fitStarts(N, L));
        work.pulseFits.assign(M, &work.fits);
    } catch (const std::bad_alloc&) {
        window.messageBox("Нет памяти для ppDw!", "", platform::MbOk);
        return false;
    }
    try {
        work.tables.reserve(work.windows);
    } catch (const std::bad_alloc&) {
        window.messageBox("Нет памяти для ppDw[m]!", "", platform::MbOk);
        return false;
    }
    return true;
}

// Cost of the cheapest end of the last window below kEndLimit, when there is one.
bool endCost(const Work& work, std::int32_t& cost) {
    const PulseWindow& last = work.windows.back();
    const std::vector<std::int32_t>& row = work.tables.cost.back();
    // Starting at kEndLimit makes an empty last window, or one with only costs at or above the
    // limit, report no end.
    cost = kEndLimit;
    // This is the same minimum that chainEnd selects, so it equals the traced chain's cost
    // whenever a trace succeeds.
    for (std::int64_t m = last.lo; m <= last.hi; ++m) cost = std::min(cost, row[m - last.lo]);
    return cost < kEndLimit;
}

// A chain of M copies of one etalon that carries only its cost: the chain of
// a candidate that did not lead when it was examined.
Chain costOnlyChain(std::int32_t cost, std::size_t M, std::uint16_t number) {
    Chain chain;
    chain.resize(M);
    chain.distance = cost;
    std::fill(chain.pulsesList.begin(), chain.pulsesList.end(), static_cast<std::int16_t>(number));
    return chain;
}

} // namespace

int recognizeKnownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                         std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                         std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    const std::size_t L = series.wImpulseSize, M = series.wImpulseQuantity;
    // A refused input returns -1 at once. Any other non-Ready result skips allocation and the
    // loop, yet still opens the chains and reports nothing found.
    const SearchInput input = checkSearchInput(window, kCaption, etalons, candidates, series, M);
    if (input == SearchInput::Refused) return -1;
    Work work;
    if (input == SearchInput::Ready && !allocate(window, series, work)) return -1;
    if (chains) openChainsHeader(*chains, static_cast<std::uint16_t>(M), static_cast<std::uint16_t>(M),
                                 static_cast<std::uint16_t>(M));
    const std::span<const std::int16_t> x(series.lpNoisyData.data(), series.dwSeriesSize);
    std::int32_t best = kEndLimit;
    int result = -1;
    Chain traced, winner;
    for (std::size_t c = 0; input == SearchInput::Ready && M > 0 && c < candidates.size(); ++c) {
        const std::uint16_t h = candidates[c];
        // Candidates are 1-based etalon numbers, so h - 1 indexes the etalons.
        const EnergyRow row = getEnergyRow({etalons[h - 1u].lpData.data(), L}, level);
        computeFitTable({etalons[h - 1u].lpData.data(), L}, static_cast<std::int16_t>(h), row, x, work.fits);
        const bool complete = findKnownChain(work.windows, Tmin, Tmax, work.pulseFits, work.tables, traced);
        std::int32_t A = 0;
        // A candidate without an end below kEndLimit is neither compared nor offered.
        if (!endCost(work, A)) continue;
        // Strict comparison leaves ties with the earlier candidate.
        const bool leads = A < best;
        // A would-be leader whose trace failed is dropped entirely. For example, with best 500 and
        // A 480 but no complete chain, best stays 500 and nothing is offered.
        if (leads && !complete) continue;
        if (leads) {
            best = A;
            result = h;
            // The copy is needed because traced is overwritten by the next candidate's search.
            winner = traced;
        }
        if (chains) offerChain(*chains, leads ? traced : costOnlyChain(A, M, h));
    }
    // No candidate led, so the found count is cleared and -1 is returned.
    if (result < 0) {
        series.wFoundQuantity = 0;
        if (chains) chains->wSeekingPulsesQuantity = 0;
        return -1;
    }
    writeFoundPlacement(series, winner);
    return result;
}

} // namespace halvern
