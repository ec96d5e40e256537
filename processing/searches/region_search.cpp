#include "processing/searches/region_search.h"

#include <algorithm>

#include "processing/kernels/wrapping.h"

namespace halvern {

namespace {

// Every first-only start opens a chain of its own.
void openChains(const IntervalList& region, std::span<const std::int32_t> D, RegionTables& t) {
    forEachPosition(region, [&](std::uint32_t m) {
        t.Q[m] = D[m];
        t.back[m] = -1;
    });
}

// A first-or-later or later-only start continues the cheapest chain in its
// predecessor range when that chain costs less than `start`, and opens one
// (-2) otherwise. Every position of the range lies a whole gap behind m, so
// its cost in this pass is final by the time m reads it: the starts come in
// runs of up to a gap, whose ranges read only positions before the run, and
// each run's range minima come at once.
void linkChains(const IntervalList& region, std::int32_t start, std::span<const std::int32_t> D, std::uint16_t Tmin,
                std::uint16_t Tmax, RegionTables& t) {
    const std::int64_t near = std::max<std::int64_t>(Tmin, 1), far = Tmax;
    const auto open = [&](std::int64_t m) {
        t.Q[m] = wrapAdd(start, D[m]);
        t.back[m] = -2;
    };
    if (far < near) {
        forEachPosition(region, [&](std::uint32_t m) { open(m); });
        return;
    }
    t.minima.reserve(t.Q.size(), near, far);
    bool restarted = false;
    for (std::uint16_t i = 0; i < region.wCount; ++i) {
        for (std::int64_t m0 = region.lpFrom[i], last = region.lpTo[i]; m0 <= last;) {
            if (m0 < near) { // nothing before it in reach
                open(m0++);
                continue;
            }
            const std::int64_t m1 = std::min(last, m0 + near - 1);
            if (!restarted) t.minima.restart(m0), restarted = true;
            t.minima.extend(t.Q.data(), m1 - near);
            std::int32_t* value = t.least.data();
            std::int32_t* at = t.leastAt.data();
            t.minima.ranges(m0, m1, value, at);
            for (std::int64_t m = m0; m <= m1; ++m) {
                const std::int32_t v = value[m - m0];
                const bool linked = v < start;
                t.Q[m] = wrapAdd(linked ? v : start, D[m]);
                t.back[m] = linked ? at[m - m0] : -2;
            }
            m0 = m1 + 1;
        }
    }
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

void RegionTables::reserve(std::size_t starts, std::uint16_t Tmax) {
    Q.resize(starts);
    back.resize(starts);
    least.resize(std::max<std::size_t>(Tmax, 1));
    leastAt.resize(least.size());
    minima.reserve(starts, 1, std::max<std::int64_t>(Tmax, 1));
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
                       const FitTable& fits, Chain& scratch, const std::function<void(std::int64_t)>& prepare) {
    forEachPosition(omega_last, [&](std::uint32_t m) {
        if (!wouldStore(chains, tables.Q[m])) return;
        if (prepare)
            for (std::int64_t p = m; p >= 0; p = previousPulse(tables, p)) prepare(p);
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
