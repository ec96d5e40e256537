/*
 * Finds the cheapest chain of M known pulses by a plain dynamic programme. For each pulse b and
 * each start m of its stored window, the cost is the least cost of pulse b-1 in reach of m plus
 * the local best fit at m, with that fit's etalon and cut kept alongside. The chain ends at the
 * cheapest start of the last window and is traced back with the same window minimum, then offered
 * to the chains record and copied into the series' found fields. Returns 0 when a check or
 * allocation fails, else 1.
 */
#include "reference/literal_known_detection.h"

#include <algorithm>
#include <new>
#include <vector>

#include "processing/kernels/wrapping.h"
#include "processing/programmes/memory_texts.h"
#include "processing/programmes/processing_checks.h"
#include "processing/records/chain.h"
#include "reference/literal_fit.h"
#include "reference/literal_window_minimum.h"

namespace halvern::reference {

namespace {

const char* const kCaption = " detectKnownPulses ";

// Per pulse index b, over the starts 0..N-1: cost, cut-from, cut-to and the
// chosen etalon (0-based alphabet index).
struct PulseTables {
    std::vector<std::vector<std::int32_t>> cost, cutFrom, cutTo, etalon;
};

struct Window {
    std::int64_t lo, hi;
};

// Stored window of pulse b, cut to the starts 0..N-L.
Window storedWindow(const SeriesHeader& series, std::size_t b) {
    // Clamping to 0..N-L can leave lo above hi, and then every loop over that window does nothing.
    const std::int64_t last = static_cast<std::int64_t>(series.dwSeriesSize) - series.wImpulseSize;
    return {std::max<std::int64_t>(series.lpWindowFrom[b], 0), std::min<std::int64_t>(series.lpWindowTo[b], last)};
}

// The candidates and their energy rows in the order pulse b tries them.
struct PulseList {
    std::vector<std::uint16_t> candidates;
    std::vector<EnergyRow> rows;
};

PulseList pulseList(std::span<const std::uint16_t> candidates, std::span<const EnergyRow> rows, std::size_t b,
                    bool rotateByPulse) {
    // With rotation, pulse b tries the candidates from index b % K on, cyclically: K = 3 and b = 4
    // give the order 1, 2, 0.
    const std::size_t K = candidates.size(), first = rotateByPulse ? b % K : 0;
    PulseList list;
    for (std::size_t i = 0; i < K; ++i) {
        list.candidates.push_back(candidates[(first + i) % K]);
        list.rows.push_back(rows[(first + i) % K]);
    }
    return list;
}

void resetChains(ChainsHeader& chains, std::size_t M) {
    chains.wPretenders = 0;
    chains.wQuanPulses = static_cast<std::uint16_t>(M);
    chains.wSeekingPulsesQuantity = static_cast<std::uint16_t>(M);
    // Every slot is cleared, but only its first M pulse entries, capped at wMaxPulses.
    for (std::size_t i = 0; i < chains.wMaxSize; ++i) {
        chains.distance[i] = 0;
        for (std::size_t k = 0; k < M && k < chains.wMaxPulses; ++k) {
            chains.pulsesList[i][k] = 0;
            chains.positions[i][k] = 0;
            chains.cutFrom[i][k] = 0;
            chains.cutTo[i][k] = 0;
        }
    }
}

} // namespace

int detectKnownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                      std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                      std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    return detectKnownPulsesInOrder(window, etalons, candidates, Tmin, Tmax, level, chains, series, false);
}

int detectKnownPulsesInOrder(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                             std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                             std::uint16_t level, ChainsHeader* chains, SeriesHeader& series, bool rotateByPulse) {
    if (!checkProcessedSeries(window, kCaption, series) ||
        !checkCandidates(window, kCaption, etalons, candidates, series.wImpulseSize) ||
        !checkPulseArrays(window, kCaption, series, series.wImpulseQuantity))
        return 0;
    const std::size_t N = series.dwSeriesSize, L = series.wImpulseSize, M = series.wImpulseQuantity;
    const std::size_t K = candidates.size();
    const std::span<const std::int16_t> x(series.lpNoisyData.data(), N);

    // Allocate the work tables.
    PulseTables t;
    std::vector<EnergyRow> rows;
    try {
        rows.resize(K);
    } catch (const std::bad_alloc&) {
        window.messageBox(kNoMemoryForPpDw, "", platform::MbOk);
        return 0;
    }
    try {
        // Each table is M rows of N zeroed entries, and row b is written only at the starts inside
        // pulse b's window.
        for (auto* table : {&t.cost, &t.cutFrom, &t.cutTo, &t.etalon}) table->assign(M, std::vector<std::int32_t>(N));
    } catch (const std::bad_alloc&) {
        window.messageBox(kNoMemoryForPpDwM, "", platform::MbOk);
        return 0;
    }

    // Compute the energy rows of the candidates.
    for (std::size_t c = 0; c < K; ++c) rows[c] = energyRow({etalons[candidates[c] - 1u].lpData.data(), L}, level);

    // Reset the chains record.
    if (chains) resetChains(*chains, M);

    // Run the forward pass (without candidates there is no fit at any start).
    for (std::size_t b = 0; b < M && K > 0; ++b) {
        const Window w = storedWindow(series, b);
        // The loop's K > 0 guard also keeps b % K in pulseList from dividing by zero.
        const PulseList list = pulseList(candidates, rows, b, rotateByPulse);
        for (std::int64_t m = w.lo; m <= w.hi; ++m) {
            std::int32_t W = 0;
            // The first pulse has no predecessor and adds 0; a later one adds the least cost of
            // pulse b-1 among its window's starts in reach of m through Tmin..Tmax, and the
            // reported position is discarded.
            if (b > 0) {
                const Window prev = storedWindow(series, b - 1);
                std::int64_t unused = 0;
                W = windowMinimum(t.cost[b - 1], prev.lo, prev.hi, m, Tmin, Tmax, unused);
            }
            LocalFit D = localBestFit(etalons, list.candidates, list.rows, x, static_cast<std::size_t>(m), L);
            t.cost[b][m] = wrapAdd(W, D.cost);
            // The etalon is kept 0-based and turned back into its 1-based number when the chain is
            // built.
            t.etalon[b][m] = list.candidates[D.etalon] - 1;
            t.cutFrom[b][m] = D.from;
            t.cutTo[b][m] = D.to;
        }
    }

    // Find the end of the cheapest chain.
    std::int64_t end = -1;
    // Only an end costing below this bound counts, and the strict < picks the earliest of equal
    // costs; end stays -1 when none qualifies or when M or K is 0.
    std::int32_t endCost = 9999999;
    if (M > 0 && K > 0) {
        const Window w = storedWindow(series, M - 1);
        for (std::int64_t m = w.lo; m <= w.hi; ++m) {
            if (t.cost[M - 1][m] < endCost) {
                endCost = t.cost[M - 1][m];
                end = m;
            }
        }
    }

    // Trace the chain back from its end.
    std::vector<std::int64_t> starts(M, -1);
    bool found = end >= 0;
    if (found) {
        starts[M - 1] = end;
        // k-- > 0 runs k from M-2 down to 0, each step taking pulse k's start as the position
        // windowMinimum reports in reach of pulse k+1's start; the trace stops once one is not
        // found.
        for (std::size_t k = M - 1; k-- > 0 && found;) {
            const Window prev = storedWindow(series, k);
            std::int64_t p = -1;
            windowMinimum(t.cost[k], prev.lo, prev.hi, starts[k + 1], Tmin, Tmax, p);
            starts[k] = p;
            found = p >= 0;
        }
    }

    // Nothing found: clear the found fields.
    if (!found) {
        series.wFoundQuantity = 0;
        if (chains) chains->wSeekingPulsesQuantity = 0;
        // A run that finds no chain still returns 1, with zero found pulses.
        return 1;
    }

    // Offer the chain to the chains record.
    Chain chain;
    // The chain's distance is the summed cost of its end in the last row.
    chain.distance = endCost;
    chain.resize(M);
    for (std::size_t k = 0; k < M; ++k) {
        chain.positions[k] = static_cast<std::int16_t>(starts[k]);
        chain.pulsesList[k] = static_cast<std::int16_t>(t.etalon[k][starts[k]] + 1);
        chain.cutFrom[k] = static_cast<std::int16_t>(t.cutFrom[k][starts[k]]);
        chain.cutTo[k] = static_cast<std::int16_t>(t.cutTo[k][starts[k]]);
    }
    // The chain is offered only when a record was given; the series' found fields are written
    // either way.
    if (chains) offerChain(*chains, chain);

    // Write the found fields.
    series.wFoundQuantity = static_cast<std::uint16_t>(M);
    for (std::size_t k = 0; k < M; ++k) {
        series.lpFoundPositions[k] = chain.positions[k];
        series.lpFoundEtalons[k] = chain.pulsesList[k];
        series.lpFoundCutFrom[k] = chain.cutFrom[k];
        series.lpFoundCutTo[k] = chain.cutTo[k];
    }
    return 1;
}

} // namespace halvern::reference
