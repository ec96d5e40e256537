/*
 * Recognises which single etalon best explains a series of M pulses. For each candidate in list
 * order, a forward pass fills per-pulse cost and cut tables over the stored windows, then picks
 * the cheapest end in the last window and traces back through the predecessor ranges. A candidate
 * whose end cost is strictly below every earlier one becomes the result, and its trace is written
 * to the found fields. Each candidate with a reachable end is also offered to the chains record
 * when one is given. Allocation comes before the record is opened, and each allocation failure
 * shows its own message and returns -1.
 */
#include "reference/literal_known_recognition.h"

#include <new>
#include <vector>

#include "processing/kernels/wrapping.h"
#include "processing/programmes/memory_texts.h"
#include "processing/programmes/search_input.h"
#include "processing/records/chain.h"
#include "processing/searches/known_chain.h"
#include "reference/literal_fit.h"
#include "reference/literal_window_minimum.h"

namespace halvern::reference {

namespace {

const char* const kCaption = " recognizeKnownPulses ";

// Per pulse index b, over the starts 0..N-1: cost, cut-from and cut-to.
struct PulseTables {
    std::vector<std::vector<std::int32_t>> cost, cutFrom, cutTo;
};

} // namespace

int recognizeKnownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                         std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                         std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    const std::size_t N = series.dwSeriesSize, L = series.wImpulseSize, M = series.wImpulseQuantity;
    // Refused returns at once; any other non-ready outcome skips allocation and the search, falls
    // through to the no-result path and returns -1.
    const SearchInput input = checkSearchInput(window, kCaption, etalons, candidates, series, M);
    if (input == SearchInput::Refused) return -1;
    const bool ready = input == SearchInput::Ready;

    // Allocate the traced starts, the pointer table and the pool.
    std::vector<std::int64_t> starts;
    std::vector<PulseWindow> windows;
    PulseTables t;
    if (ready) {
        try {
            starts.resize(M);
            windows = storedWindows(series.lpWindowFrom, series.lpWindowTo, M, N, L);
        } catch (const std::bad_alloc&) {
            window.messageBox(kNoMemoryForIndexes, "", platform::MbOk);
            return -1;
        }
        try {
            // Rows are sized in a separate step so that the pointer-table failure and the pool
            // failure show different messages.
            for (auto* table : {&t.cost, &t.cutFrom, &t.cutTo}) table->resize(M);
        } catch (const std::bad_alloc&) {
            window.messageBox(kNoMemoryForPpDw, "", platform::MbOk);
            return -1;
        }
        try {
            for (auto* table : {&t.cost, &t.cutFrom, &t.cutTo})
                for (auto& row : *table) row.assign(N, 0);
        } catch (const std::bad_alloc&) {
            window.messageBox(kNoMemoryForPpDwM, "", platform::MbOk);
            return -1;
        }
    }

    // Open the chains record.
    if (chains)
        openChainsHeader(*chains, static_cast<std::uint16_t>(M), static_cast<std::uint16_t>(M),
                         static_cast<std::uint16_t>(M));

    // Search every candidate in list order.
    std::int32_t bestSoFar = 9999999;
    int recognised = -1;
    const std::span<const std::int16_t> x(series.lpNoisyData.data(), N);
    for (std::size_t c = 0; ready && M > 0 && c < candidates.size(); ++c) {
        const std::uint16_t h = candidates[c];
        // Compute the energy row of h.
        const std::uint16_t list[] = {h};
        // Candidate numbers are 1-based: candidate 3 reads etalons[2].
        const EnergyRow rows[] = {energyRow({etalons[h - 1u].lpData.data(), L}, level)};
        // Run the forward pass with h alone.
        for (std::size_t b = 0; b < M; ++b) {
            for (std::int64_t m = windows[b].lo; m <= windows[b].hi; ++m) {
                std::int32_t W = 0;
                if (b > 0) {
                    std::int64_t unused = 0;
                    // Cost of continuing from the cheapest start of the previous pulse within
                    // Tmin..Tmax before m; the first pulse has no predecessor and adds 0. The
                    // tables are reused across candidates, but each read stays within the previous
                    // window, which this pass has just rewritten.
                    W = windowMinimum(t.cost[b - 1], windows[b - 1].lo, windows[b - 1].hi, m, Tmin, Tmax, unused);
                }
                const LocalFit D = localBestFit(etalons, list, rows, x, static_cast<std::size_t>(m), L);
                t.cost[b][m] = wrapAdd(W, D.cost);
                t.cutFrom[b][m] = D.from;
                t.cutTo[b][m] = D.to;
            }
        }
        // Find the end of the cheapest chain.
        std::int32_t A = 9999999;
        std::int64_t end = -1;
        for (std::int64_t m = windows[M - 1].lo; m <= windows[M - 1].hi; ++m) {
            // Strictly smaller replaces, so the earliest of equal-cost ends wins; costs of 9999999
            // or more never register, leaving end at -1 and skipping the candidate, chains record
            // included.
            if (t.cost[M - 1][m] < A) {
                A = t.cost[M - 1][m];
                end = m;
            }
        }
        if (end < 0) continue;
        // A new best: trace it back and write it into the found fields.
        bool leads = false;
        // A tie with the best so far keeps the earlier candidate.
        if (A < bestSoFar) {
            starts[M - 1] = end;
            bool traced = true;
            // k-- in the condition walks k from M-2 down to 0, recovering for each pulse the start
            // that gave the cheapest cost into the start already chosen after it. A negative start
            // means the range held none, and the candidate is then dropped without being offered.
            for (std::size_t k = M - 1; k-- > 0 && traced;) {
                windowMinimum(t.cost[k], windows[k].lo, windows[k].hi, starts[k + 1], Tmin, Tmax, starts[k]);
                traced = starts[k] >= 0;
            }
            if (!traced) continue;
            leads = true;
            bestSoFar = A;
            recognised = h;
            for (std::size_t k = 0; k < M; ++k) {
                series.lpFoundPositions[k] = static_cast<std::int16_t>(starts[k]);
                series.lpFoundCutFrom[k] = static_cast<std::int16_t>(t.cutFrom[k][starts[k]]);
                series.lpFoundCutTo[k] = static_cast<std::int16_t>(t.cutTo[k][starts[k]]);
            }
        }
        // Offer the candidate's chain to the chains record.
        if (chains) {
            Chain chain;
            chain.distance = A;
            chain.resize(M);
            for (std::size_t k = 0; k < M; ++k) {
                chain.pulsesList[k] = static_cast<std::int16_t>(h);
                // Positions and cut bounds are filled only when this candidate has just taken the
                // lead, since starts holds its trace only then; other candidates carry only their
                // distance and etalon numbers.
                if (!leads) continue;
                chain.positions[k] = static_cast<std::int16_t>(starts[k]);
                chain.cutFrom[k] = static_cast<std::int16_t>(t.cutFrom[k][starts[k]]);
                chain.cutTo[k] = static_cast<std::int16_t>(t.cutTo[k][starts[k]]);
            }
            offerChain(*chains, chain);
        }
    }

    // Return the best candidate.
    if (recognised < 0) {
        series.wFoundQuantity = 0;
        if (chains) chains->wSeekingPulsesQuantity = 0;
        return -1;
    }
    for (std::size_t k = 0; k < M; ++k) series.lpFoundEtalons[k] = static_cast<std::int16_t>(recognised);
    series.wFoundQuantity = static_cast<std::uint16_t>(M);
    return recognised;
}

} // namespace halvern::reference
