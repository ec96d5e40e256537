#include "processing/region_search.h"

#include <algorithm>

#include "processing/wrapping.h"

namespace halvern {

namespace {

// Every first-only start opens a chain of its own.
void openChains(const IntervalList& region, std::span<const std::int32_t> D, RegionTables& t) {
    forEachPosition(region, [&](std::uint32_t m) {
        t.Q[m] = D[m];
        t.back[m] = -1;
    });
}

// A first-or-later or later-only start continues the cheapest chain in its predecessor
// range when that chain costs less than `start`, and opens one (-2) otherwise.
// Positions enter the sliding minimum once they lie a whole gap behind m, by
// which time their cost in this pass is final.
void linkChains(const IntervalList& region, std::int32_t start, std::span<const std::int32_t> D,
                std::uint16_t Tmin, std::uint16_t Tmax, RegionTables& t) {
    // p = m itself holds kUnreached while m is visited, which never wins.
    const std::int64_t gap = std::max<std::int64_t>(Tmin, 1);
    SlidingMinimum& window = t.window;
    window.clear();
    std::int64_t next = 0;
    forEachPosition(region, [&](std::uint32_t m) {
        const std::int64_t left = std::max<std::int64_t>(0, std::int64_t{m} - Tmax);
        const std::int64_t right = std::int64_t{m} - gap;
        window.dropBefore(left);
        for (next = std::max(next, left); next <= right; ++next) window.push(next, t.Q[next]);
        const bool linked = !window.empty() && window.frontValue() < start;
        t.Q[m] = wrapAdd(linked ? window.frontValue() : start, D[m]);
        t.back[m] = linked ? static_cast<std::int32_t>(window.frontPosition()) : -2;
    });
}

// The previous pulse of a chain's pulse at p, or -1 at its first pulse.
std::int64_t previousPulse(const RegionTables& t, std::int64_t p) {
    const std::int64_t b = t.back[p];
    return b >= 0 && b < p ? b : -1;
}

bool wouldStore(const ChainsHeader& chains, std::int32_t cost) {
    if (chains.wMaxSize == 0) return false;
    return chains.wPretenders < chains.wMaxSize || cost < chains.distance[chains.wMaxSize - 1u];
}

} // namespace

void RegionTables::reserve(std::size_t starts) {
    Q.resize(starts);
    back.resize(starts);
    // A region pushes each start at most once.
    window.reserve(std::max<std::size_t>(starts, 1));
}

void searchRegions(const PositionRegions& regions, std::span<const std::int32_t> D, std::uint16_t Tmin,
                   std::uint16_t Tmax, RegionTables& tables) {
    std::fill(tables.Q.begin(), tables.Q.end(), kUnreached);
    std::fill(tables.back.begin(), tables.back.end(), kUnreached);
    openChains(regions[kFirstOnly], D, tables);
    linkChains(regions[kFirstOrLater], 0, D, Tmin, Tmax, tables);
    linkChains(regions[kLaterOnly], kUnreached, D, Tmin, Tmax, tables);
}

std::int64_t cheapestEnd(const IntervalList& omega_last, const RegionTables& tables, std::int32_t& cost) {
    cost = kUnreached;
    std::int64_t end = -1;
    forEachPosition(omega_last, [&](std::uint32_t m) {
        if (tables.Q[m] < cost) {
            cost = tables.Q[m];
            end = m;
        }
    });
    return end;
}

void traceRegionChain(const RegionTables& tables, const FitTable& fits, std::int64_t end, Chain& chain) {
    std::size_t pulses = 0;
    for (std::int64_t p = end; p >= 0; p = previousPulse(tables, p)) ++pulses;
    chain.resize(pulses);
    chain.distance = tables.Q[end];
    std::int64_t p = end;
    for (std::size_t k = pulses; k-- > 0; p = previousPulse(tables, p)) {
        chain.positions[k] = static_cast<std::int16_t>(p);
        chain.pulsesList[k] = fits.etalonNumber[p];
        chain.cutFrom[k] = fits.cutFrom[p];
        chain.cutTo[k] = fits.cutTo[p];
    }
}

void offerRegionChains(ChainsHeader& chains, const IntervalList& omega_last, const RegionTables& tables,
                       const FitTable& fits, Chain& scratch) {
    forEachPosition(omega_last, [&](std::uint32_t m) {
        if (!wouldStore(chains, tables.Q[m])) return;
        traceRegionChain(tables, fits, m, scratch);
        offerChain(chains, scratch);
    });
}

std::uint16_t firstChainPulses(const ChainsHeader& chains) {
    return chains.wPretenders > 0 ? static_cast<std::uint16_t>(chains.lengths[0]) : 0;
}

Chain storedChain(const ChainsHeader& chains, std::size_t slot) {
    Chain chain;
    const std::size_t pulses = std::min<std::size_t>(chains.lengths[slot], chains.positions[slot].size());
    chain.distance = chains.distance[slot];
    chain.pulsesList.assign(chains.pulsesList[slot].begin(), chains.pulsesList[slot].begin() + pulses);
    chain.positions.assign(chains.positions[slot].begin(), chains.positions[slot].begin() + pulses);
    chain.cutFrom.assign(chains.cutFrom[slot].begin(), chains.cutFrom[slot].begin() + pulses);
    chain.cutTo.assign(chains.cutTo[slot].begin(), chains.cutTo[slot].begin() + pulses);
    return chain;
}

} // namespace halvern
