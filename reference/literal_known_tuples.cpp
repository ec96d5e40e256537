/*
 * Places the members of one or more etalon tuples cyclically on the pulses of a series and keeps
 * the cheapest placement. The public programmes differ only in what they pass to detect or
 * recognize: which pulse counts to try, whether windows come from the record or from the
 * pulse-window formula, and which allocation message is shown. Both front ends check the input,
 * build a Search and call searchAll. For every tuple, count and rotation, searchAll runs
 * placeRotation's forward pass, end search and backtrack on the shared tables. tryPhases keeps the
 * strictly cheapest chain and offers every chain, and writeBest copies the winner into the series.
 */
#include "reference/literal_known_tuples.h"

#include <algorithm>
#include <new>
#include <string>

#include "model/pulse_window.h"
#include "processing/kernels/wrapping.h"
#include "processing/programmes/memory_texts.h"
#include "processing/programmes/processing_checks.h"
#include "processing/programmes/tuple_input.h"
#include "processing/records/chain.h"
#include "processing/records/tuple_groups.h"
#include "reference/literal_fit.h"
#include "reference/literal_window_minimum.h"

namespace halvern::reference {

namespace {

// Per pulse index, over the starts 0..N-1: cost, cut-from and cut-to.
struct PulseTables {
    std::vector<std::vector<std::int32_t>> cost, cutFrom, cutTo;
};

struct Window {
    std::int64_t lo, hi;
};

// What the four programmes share: the input, the tables and the best so far.
struct Search {
    std::span<const PulseHeader> etalons;
    std::span<const std::int16_t> x;
    std::size_t N = 0, L = 0;
    std::int64_t Tmin = 0, Tmax = 0;
    std::uint16_t level = 0;
    ChainsHeader* chains = nullptr;
    SeriesHeader* series = nullptr;
    // Sized once for the largest count J and reused by every rotation, count and tuple.
    PulseTables t;

    // bestCost starts at 9999999, so only chains costing less ever become the best; otherwise
    // recognised stays 0 and best keeps its default contents.
    std::int32_t bestCost = 9999999;
    int recognised = 0; // 1-based tuple of the best placement
    Chain best;
    TupleGroups bestGroups;
};

// Window of pulse k among j pulses by the formula.
Window computedWindow(const Search& s, std::size_t k, std::size_t j) {
    const PulseWindow w = pulseWindow(static_cast<std::int64_t>(k), static_cast<std::int64_t>(j),
                                      static_cast<std::int64_t>(s.N), static_cast<std::int64_t>(s.L), s.Tmin, s.Tmax);
    return {w.lo, w.hi};
}

// Stored window of pulse k, cut to the starts 0..N-L.
Window storedWindow(const Search& s, std::size_t k) {
    // Example: N = 1000, L = 64 gives a last start of 936, so a stored window 900..950 becomes
    // 900..936, and a negative from becomes 0.
    const std::int64_t last = static_cast<std::int64_t>(s.N) - static_cast<std::int64_t>(s.L);
    return {std::max<std::int64_t>(s.series->lpWindowFrom[k], 0),
            std::min<std::int64_t>(s.series->lpWindowTo[k], last)};
}

// One rotation r of one tuple over j pulses with the given windows: forward
// pass, end, backtrack. False when this rotation found nothing.
bool placeRotation(Search& s, const std::vector<Window>& windows, const TupleMembers& tuple,
                   const std::vector<EnergyRow>& rows, std::size_t r, Chain& chain) {
    const std::size_t j = windows.size(), n = tuple.size();
    // A count of zero places nothing; without this check windows[j - 1] below would index before
    // the first window.
    if (j == 0) return false;
    for (std::size_t b = 0; b < j; ++b) {
        // Pulse b uses member (b + r) mod n, so with tuple {4, 7, 2} and r = 1, five pulses get
        // etalons 7, 2, 4, 7, 2; the energy row is picked by the same index e.
        const std::size_t e = (b + r) % n;
        const std::uint16_t member[] = {tuple[e]};
        for (std::int64_t m = windows[b].lo; m <= windows[b].hi; ++m) {
            std::int32_t W = 0;
            if (b > 0) {
                std::int64_t unused = 0;
                // Each read stays within the previous pulse's window, which this rotation has just
                // written, so values left by earlier rotations or counts are never used.
                W = windowMinimum(s.t.cost[b - 1], windows[b - 1].lo, windows[b - 1].hi, m, s.Tmin, s.Tmax, unused);
            }
            const LocalFit D =
                localBestFit(s.etalons, member, std::span(rows).subspan(e, 1), s.x, static_cast<std::size_t>(m), s.L);
            s.t.cost[b][m] = wrapAdd(W, D.cost);
            s.t.cutFrom[b][m] = D.from;
            s.t.cutTo[b][m] = D.to;
        }
    }
    std::int64_t end = -1;
    std::int32_t endCost = 9999999;
    // Strictly smaller replaces, so the earliest of equal-cost ends wins; ends costing 9999999 or
    // more leave end at -1.
    for (std::int64_t m = windows[j - 1].lo; m <= windows[j - 1].hi; ++m) {
        if (s.t.cost[j - 1][m] < endCost) {
            endCost = s.t.cost[j - 1][m];
            end = m;
        }
    }
    if (end < 0) return false;
    std::vector<std::int64_t> starts(j);
    starts[j - 1] = end;
    // Walks k from j - 2 down to 0, recovering for each pulse the start whose cost gave the
    // cheapest continuation into the start chosen after it. A negative start means the predecessor
    // range held none, and the rotation is given up.
    for (std::size_t k = j - 1; k-- > 0;) {
        windowMinimum(s.t.cost[k], windows[k].lo, windows[k].hi, starts[k + 1], s.Tmin, s.Tmax, starts[k]);
        if (starts[k] < 0) return false;
    }
    chain.distance = endCost;
    chain.resize(j);
    for (std::size_t k = 0; k < j; ++k) {
        chain.positions[k] = static_cast<std::int16_t>(starts[k]);
        // Same rotation as the forward pass, so each position keeps the etalon whose fit set its
        // cost.
        chain.pulsesList[k] = static_cast<std::int16_t>(tuple[(k + r) % n]);
        chain.cutFrom[k] = static_cast<std::int16_t>(s.t.cutFrom[k][starts[k]]);
        chain.cutTo[k] = static_cast<std::int16_t>(s.t.cutTo[k][starts[k]]);
    }
    return true;
}

// Every phase of tuple number t (0-based) over the windows of one count.
void tryPhases(Search& s, const std::vector<Window>& windows, const TupleMembers& tuple,
               const std::vector<EnergyRow>& rows, std::uint16_t proceeding, std::size_t t) {
    // An empty tuple gets no phases, proceeding 1 only rotation 0, and otherwise each of the n
    // rotations is tried, so a 3-member tuple is tried three times per count.
    const std::size_t phases = tuple.empty() ? 0 : proceeding == 1 ? 1 : tuple.size();
    for (std::size_t r = 0; r < phases; ++r) {
        Chain chain;
        if (!placeRotation(s, windows, tuple, rows, r, chain)) continue;
        const TupleGroups groups = formTupleGroups(windows.size(), tuple.size(), r);
        // Strictly below, so among equal costs the first found in tuple, count and rotation order
        // is kept.
        if (chain.distance < s.bestCost) {
            s.bestCost = chain.distance;
            s.recognised = static_cast<int>(t + 1);
            s.best = chain;
            s.bestGroups = groups;
        }
        // Every successful rotation is offered, not just new bests.
        if (s.chains) offerChain(*s.chains, chain);
    }
}

// The windows of one count: stored (the record's M) or computed for j pulses.
std::vector<Window> windowsOf(const Search& s, bool stored, std::size_t j) {
    std::vector<Window> windows(j);
    // Stored windows are only requested with first = last = M, so j then equals the record's pulse
    // count.
    for (std::size_t k = 0; k < j; ++k) windows[k] = stored ? storedWindow(s, k) : computedWindow(s, k, j);
    return windows;
}

// Allocates J pulse tables over the N starts; false after the messages.
bool allocateTables(platform::MessageSink& window, Search& s, std::size_t J, const char* poolMessage) {
    try {
        s.t.cost.assign(J, std::vector<std::int32_t>(s.N));
        s.t.cutFrom.assign(J, std::vector<std::int32_t>(s.N));
        s.t.cutTo.assign(J, std::vector<std::int32_t>(s.N));
    } catch (const std::bad_alloc&) {
        window.messageBox(poolMessage, "", platform::MbOk);
        return false;
    }
    return true;
}

// The search over the tuples in order, counts first..last ascending (or the
// stored windows of M pulses), phases; opens the chains record for J pulses.
bool searchAll(platform::MessageSink& window, Search& s, const std::vector<TupleMembers>& tuples, bool stored,
               std::size_t first, std::size_t last, std::size_t J, std::uint16_t proceeding, const char* poolMessage) {
    if (!allocateTables(window, s, J, poolMessage)) return false;
    // Opened with J for every count argument, after the tables, so an allocation failure returns
    // before the record is touched.
    if (s.chains)
        openChainsHeader(*s.chains, static_cast<std::uint16_t>(J), static_cast<std::uint16_t>(J),
                         static_cast<std::uint16_t>(J));
    for (std::size_t t = 0; t < tuples.size(); ++t) {
        std::vector<EnergyRow> rows;
        // Etalon numbers are 1-based. There is one row per member, in member order, computed once
        // per tuple and shared by all its counts and rotations.
        for (std::uint16_t e : tuples[t]) rows.push_back(energyRow({s.etalons[e - 1u].lpData.data(), s.L}, s.level));
        // Counts run in ascending order; if first exceeds last, none is tried and nothing is
        // found.
        for (std::size_t j = first; j <= last; ++j)
            tryPhases(s, windowsOf(s, stored, j), tuples[t], rows, proceeding, t);
    }
    return true;
}

// Found fields, groups and the pulse count of chain 0 from the best placement.
void writeBest(const Search& s, SeriesHeader& series) {
    series.wFoundQuantity = static_cast<std::uint16_t>(s.best.size());
    for (std::size_t k = 0; k < s.best.size(); ++k) {
        series.lpFoundPositions[k] = s.best.positions[k];
        series.lpFoundEtalons[k] = s.best.pulsesList[k];
        series.lpFoundCutFrom[k] = s.best.cutFrom[k];
        series.lpFoundCutTo[k] = s.best.cutTo[k];
    }
    // The group count and chain 0's pulse count come from the same winning placement as the found
    // fields.
    series.wTupleGroups = static_cast<std::uint16_t>(s.bestGroups.size());
    for (std::size_t g = 0; g < s.bestGroups.size(); ++g) {
        series.lpGroupFirst[g] = s.bestGroups.first[g];
        series.lpGroupLast[g] = s.bestGroups.last[g];
    }
    if (s.chains) s.chains->wSeekingPulsesQuantity = static_cast<std::uint16_t>(s.best.size());
}

Search startSearch(std::span<const PulseHeader> etalons, std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level,
                   ChainsHeader* chains, SeriesHeader& series) {
    Search s;
    s.etalons = etalons;
    s.N = series.dwSeriesSize;
    s.L = series.wImpulseSize;
    s.x = {series.lpNoisyData.data(), s.N};
    s.Tmin = Tmin;
    s.Tmax = Tmax;
    s.level = level;
    s.chains = chains;
    s.series = &series;
    return s;
}

int detect(platform::MessageSink& window, const char* caption, std::span<const PulseHeader> etalons,
           std::span<const std::int32_t> tuple, std::size_t first, std::size_t last, std::size_t J,
           std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
           SeriesHeader& series) {
    std::vector<TupleMembers> tuples(1);
    // The single tuple is checked into tuples[0]; any failed check returns 0 before anything is
    // allocated.
    if (!checkProcessedSeries(window, caption, series) ||
        !checkTupleMembers(window, caption, etalons, tuple, series.wImpulseSize, tuples[0]) ||
        !checkTupleArrays(window, caption, series, J))
        return 0;
    Search s = startSearch(etalons, Tmin, Tmax, level, chains, series);
    if (!searchAll(window, s, tuples, false, first, last, J, proceeding, kNoMemoryForPpDwM)) return 0;
    // Returns 1 once the search ran, whether or not any rotation produced a chain; 0 comes only
    // from failed checks or allocation.
    writeBest(s, series);
    return 1;
}

int recognize(platform::MessageSink& window, const char* caption, std::span<const PulseHeader> etalons,
              std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> tuples,
              std::int32_t count, bool stored, std::size_t first, std::size_t last, std::size_t J,
              const char* poolMessage, std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax,
              std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    std::vector<TupleMembers> members;
    if (!checkProcessedSeries(window, caption, series) ||
        !checkStoredTuples(window, caption, etalons, sizes, tuples, count, series.wImpulseSize, members) ||
        !checkTupleArrays(window, caption, series, J))
        return 0;
    Search s = startSearch(etalons, Tmin, Tmax, level, chains, series);
    if (!searchAll(window, s, members, stored, first, last, J, proceeding, poolMessage)) return 0;
    writeBest(s, series);
    // recognised is the 1-based index of the winning stored tuple, or 0 when no tuple was placed;
    // it is both stored and returned.
    series.wRecognizedSubset = static_cast<std::uint16_t>(s.recognised);
    return s.recognised;
}

} // namespace

int detectKnownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                      std::span<const std::int32_t> tuple, std::uint16_t proceeding, std::uint16_t Tmin,
                      std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    const std::size_t M = series.wImpulseQuantity;
    // One count, M, with windows from the formula rather than the record.
    return detect(window, " detectKnownTuples ", etalons, tuple, M, M, M, proceeding, Tmin, Tmax, level, chains,
                  series);
}

int detectTuplesAllCounts(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                          std::span<const std::int32_t> tuple, std::uint16_t proceeding, std::uint16_t Tmin,
                          std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    // Every count from wMinPulses to wMaxPulses, with the tables sized for the largest.
    return detect(window, " detectTuplesAllCounts ", etalons, tuple, series.wMinPulses, series.wMaxPulses,
                  series.wMaxPulses, proceeding, Tmin, Tmax, level, chains, series);
}

int recognizeKnownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                         std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> tuples,
                         std::int32_t count, std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax,
                         std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    const std::size_t M = series.wImpulseQuantity;
    // The record's stored windows with its M pulses, and the pool message kNoMemoryForPpDwAll.
    return recognize(window, " recognizeKnownTuples ", etalons, sizes, tuples, count, true, M, M, M,
                     kNoMemoryForPpDwAll, proceeding, Tmin, Tmax, level, chains, series);
}

int recognizeTuplesAllCounts(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                             std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> tuples,
                             std::int32_t count, std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax,
                             std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    // Computed windows for every count from wMinPulses to wMaxPulses.
    return recognize(window, " recognizeTuplesAllCounts ", etalons, sizes, tuples, count, false, series.wMinPulses,
                     series.wMaxPulses, series.wMaxPulses, kNoMemoryForPpDwM, proceeding, Tmin, Tmax, level, chains,
                     series);
}

} // namespace halvern::reference
