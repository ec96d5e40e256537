/*
 * Finds the least-cost chain of a known number of pulses by dynamic programming over each pulse's
 * window of starts. firstPulse seeds pulse 0 with its own fit costs. laterPulse extends each start
 * of pulse b from the cheapest start of pulse b - 1 lying Tmin..Tmax behind it and records that
 * predecessor. chainEnd picks the cheapest end in the last window, and findKnownChain walks the
 * back links from there to fill the chain. The cost and back rows in KnownChainTables are indexed
 * by start minus window lo, so reserve must size them for the same windows first.
 */
#include "processing/known_chain.h"

#include <algorithm>

#include "processing/wrapping.h"

namespace halvern {

namespace {

// Bounds are inclusive, so a window with lo 3 and hi 7 holds 5 starts, and an empty window holds
// 0.
std::size_t length(const PulseWindow& w) { return w.empty() ? 0 : static_cast<std::size_t>(w.hi - w.lo + 1); }

void firstPulse(const PulseWindow& w, const FitTable& fits, std::vector<std::int32_t>& cost,
                std::vector<std::int32_t>& back) {
    for (std::int64_t m = w.lo; m <= w.hi; ++m) {
        // The first pulse has no predecessor: its cost is its own fit, and -1 marks where the
        // trace stops.
        cost[m - w.lo] = fits.cost[m];
        back[m - w.lo] = -1;
    }
}

// Pulse b from pulse b - 1: the predecessor range [m - Tmax, m - Tmin] inside
// the previous window slides right as m grows, so its minimum is kept by a
// sliding minimum instead of being rescanned for every m.
void laterPulse(const PulseWindow& prev, const std::vector<std::int32_t>& prevCost, const PulseWindow& w,
                const FitTable& fits, std::int64_t Tmin, std::int64_t Tmax, SlidingMinimum& window,
                std::vector<std::int32_t>& cost, std::vector<std::int32_t>& back) {
    window.clear();
    // Because right grows by one with m, each start of the previous window is pushed at most once
    // per call.
    std::int64_t next = prev.lo;
    for (std::int64_t m = w.lo; m <= w.hi; ++m) {
        // While m - Tmin is still below prev.lo, nothing is pushed and the start gets the
        // no-predecessor cost.
        const std::int64_t right = std::min(prev.hi, m - Tmin);
        for (; next <= right; ++next) window.push(next, prevCost[next - prev.lo]);
        // With Tmin 2, Tmax 5 and m 10, the predecessors are starts 5..8 of the previous window.
        window.dropBefore(std::max(prev.lo, m - Tmax));
        // A predecessor counts only when cheaper than kNoPredecessor. Otherwise the start carries
        // that penalty and back -1, so a trace reaching it fails.
        const bool linked = !window.empty() && window.frontValue() < kNoPredecessor;
        const std::int32_t W = linked ? window.frontValue() : kNoPredecessor;
        cost[m - w.lo] = wrapAdd(W, fits.cost[m]);
        back[m - w.lo] = linked ? static_cast<std::int32_t>(window.frontPosition()) : -1;
    }
}

// Lowest start of the last window with the least cost below kEndLimit, or -1.
std::int64_t chainEnd(const PulseWindow& w, const std::vector<std::int32_t>& cost) {
    std::int32_t best = kEndLimit;
    std::int64_t end = -1;
    for (std::int64_t m = w.lo; m <= w.hi; ++m) {
        // Strict comparison keeps the lowest start among equal costs, and a cost at or above
        // kEndLimit is never chosen.
        if (cost[m - w.lo] < best) {
            best = cost[m - w.lo];
            end = m;
        }
    }
    return end;
}

void setPulse(Chain& chain, std::size_t k, std::int64_t start, const FitTable& fits) {
    chain.positions[k] = static_cast<std::int16_t>(start);
    chain.pulsesList[k] = fits.etalonNumber[start];
    chain.cutFrom[k] = fits.cutFrom[start];
    chain.cutTo[k] = fits.cutTo[start];
}

} // namespace

void KnownChainTables::reserve(std::span<const PulseWindow> windows) {
    cost.resize(windows.size());
    back.resize(windows.size());
    // Starting at 1 reserves the sliding minimum even when every window is empty.
    std::size_t widest = 1;
    for (std::size_t b = 0; b < windows.size(); ++b) {
        cost[b].resize(length(windows[b]));
        back[b].resize(length(windows[b]));
        widest = std::max(widest, length(windows[b]));
    }
    // The sliding minimum only ever holds starts of one previous window, so the widest window
    // bounds it.
    window.reserve(widest);
}

bool findKnownChain(std::span<const PulseWindow> windows, std::uint16_t Tmin, std::uint16_t Tmax,
                    std::span<const FitTable* const> pulseFits, KnownChainTables& tables, Chain& chain) {
    const std::size_t M = windows.size();
    // With no pulses the tables are not touched and no chain is made.
    if (M == 0) return false;
    firstPulse(windows[0], *pulseFits[0], tables.cost[0], tables.back[0]);
    for (std::size_t b = 1; b < M; ++b)
        laterPulse(windows[b - 1], tables.cost[b - 1], windows[b], *pulseFits[b], Tmin, Tmax, tables.window,
                   tables.cost[b], tables.back[b]);
    std::int64_t cur = chainEnd(windows[M - 1], tables.cost[M - 1]);
    if (cur < 0) return false;
    chain.resize(M);
    // The last pulse's entry already sums the whole chain's cost.
    chain.distance = tables.cost[M - 1][cur - windows[M - 1].lo];
    // The trace runs from the last pulse down, and each back entry is a start in the previous
    // pulse's window. Pulse 0 is set and then the loop breaks, because its back entries are all
    // -1.
    for (std::size_t k = M; k-- > 0;) {
        setPulse(chain, k, cur, *pulseFits[k]);
        if (k == 0) break;
        cur = tables.back[k][cur - windows[k].lo];
        // A start with no predecessor ends the search as a failure, leaving the chain only partly
        // rewritten.
        if (cur < 0) return false;
    }
    return true;
}

std::vector<PulseWindow> storedWindows(std::span<const std::int16_t> from, std::span<const std::int16_t> to,
                                       std::size_t M, std::size_t N, std::size_t L) {
    std::vector<PulseWindow> windows(M);
    for (std::size_t k = 0; k < M; ++k)
        windows[k] = {std::max<std::int64_t>(from[k], 0), std::min<std::int64_t>(to[k], N - L)};
    return windows;
}

} // namespace halvern
