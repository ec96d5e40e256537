#include "processing/searches/layered_search.h"

#include <algorithm>
#include <limits>

#include "processing/kernels/branch_free.h"
#include "processing/kernels/wrapping.h"

namespace halvern {

namespace {

std::size_t previousLayer(std::size_t l, std::size_t layers) { return l == 0 ? layers - 1 : l - 1; }

// Every first-only start opens a chain on layer 0.
void openChains(const IntervalList& region, std::span<const FitTable* const> fits, LayerTables& t) {
    if (fits.empty()) return;
    forEachPosition(region, [&](std::uint32_t m) {
        t.G[0][m] = fits[0]->cost[m];
        t.back[0][m] = -1;
    });
}

// What a start that continues no chain gets on one layer: a first-or-later
// start opens a chain on layer 0 and is unreachable on the others, a
// later-only start adds its fit to the unreached cost.
struct Opening {
    std::int32_t cost, back;
    std::int32_t keepFit; // all ones when the start's fit is added to `cost`
};

Opening opening(bool firstOrLater, std::size_t l, std::int32_t unreached) {
    if (!firstOrLater) return {unreached, -2, -1};
    return l == 0 ? Opening{0, -1, -1} : Opening{unreached, -2, 0};
}

// Starts m0..m1 of one layer: each continues the chain whose range minimum
// (value, position) is below `start`, or gets its opening.
void linkRun(std::size_t n, const std::int32_t* __restrict value, const std::int32_t* __restrict position,
             const std::int32_t* __restrict D, std::int32_t start, Opening open, std::int32_t* __restrict G,
             std::int32_t* __restrict back) {
    for (std::size_t j = 0; j < n; ++j) {
        const std::int32_t linked = maskOf(value[j] < start);
        G[j] = wrapAdd(select(linked, value[j], open.cost), D[j] & (linked | open.keepFit));
        back[j] = select(linked, position[j], open.back);
    }
}

// A first-or-later start (firstOrLater) or a later-only start: each layer
// continues the cheapest chain on its previous layer in reach when that costs
// less than `start` (0 or the unreached cost). Every start of a range lies
// Tmin >= 1 behind m, so the starts of a run of at most Tmin positions read
// only costs that are final before the run: each run is done a layer at a
// time from the range minima of the previous layer's row.
void linkChains(const IntervalList& region, bool firstOrLater, std::span<const FitTable* const> fits,
                std::uint16_t Tmin, std::uint16_t Tmax, std::int32_t unreached, LayerTables& t) {
    const std::size_t layers = fits.size();
    if (layers == 0 || region.wCount == 0) return;
    const std::int32_t start = firstOrLater ? 0 : unreached;
    const bool ranged = Tmax >= Tmin;
    for (std::size_t l = 0; l < layers && ranged; ++l) t.minima[l].restart(region.lpFrom[0]);
    const std::int64_t run = std::min<std::int64_t>(Tmin, LayerTables::kRun);
    for (std::uint16_t i = 0; i < region.wCount; ++i) {
        for (std::int64_t m0 = region.lpFrom[i]; m0 <= region.lpTo[i]; m0 += run) {
            const std::int64_t m1 = std::min<std::int64_t>(region.lpTo[i], m0 + run - 1);
            const auto n = static_cast<std::size_t>(m1 - m0 + 1);
            // Starts without a range (m < Tmin) continue nothing.
            const std::int64_t first = ranged ? std::max<std::int64_t>(m0, Tmin) : m1 + 1;
            const auto none = static_cast<std::size_t>(std::min(first, m1 + 1) - m0);
            std::fill_n(t.value.begin(), none, std::numeric_limits<std::int32_t>::max());
            for (std::size_t l = 0; l < layers; ++l) {
                if (first <= m1) {
                    t.minima[l].extend(t.G[previousLayer(l, layers)].data(), m1 - Tmin);
                    t.minima[l].ranges(first, m1, t.value.data() + none, t.position.data() + none);
                }
                linkRun(n, t.value.data(), t.position.data(), fits[l]->cost.data() + m0, start,
                        opening(firstOrLater, l, unreached), t.G[l].data() + m0, t.back[l].data() + m0);
            }
        }
    }
}

} // namespace

void LayerTables::reserve(std::size_t layers, std::size_t starts, std::uint16_t Tmin, std::uint16_t Tmax) {
    G.assign(layers, std::vector<std::int32_t>(starts));
    back.assign(layers, std::vector<std::int32_t>(starts));
    minima.resize(layers);
    if (Tmax >= Tmin)
        for (RangeMinima& m : minima) m.reserve(starts, Tmin, Tmax);
    value.resize(kRun);
    position.resize(kRun);
}

void searchLayers(const PositionRegions& regions, std::span<const FitTable* const> layerFits, std::uint16_t Tmin,
                  std::uint16_t Tmax, std::int32_t unreached, LayerTables& tables) {
    for (std::size_t l = 0; l < layerFits.size(); ++l) {
        std::fill(tables.G[l].begin(), tables.G[l].end(), unreached);
        std::fill(tables.back[l].begin(), tables.back[l].end(), unreached);
    }
    openChains(regions[kFirstOnly], layerFits, tables);
    linkChains(regions[kFirstOrLater], true, layerFits, Tmin, Tmax, unreached, tables);
    linkChains(regions[kLaterOnly], false, layerFits, Tmin, Tmax, unreached, tables);
}

LayeredEnd cheapestLayeredEnd(const IntervalList& omega_last, std::size_t layers, const LayerTables& tables,
                              std::int32_t unreached) {
    LayeredEnd end;
    end.cost = unreached;
    forEachPosition(omega_last, [&](std::uint32_t m) {
        for (std::size_t l = 0; l < layers; ++l) {
            if (tables.G[l][m] < end.cost) end = {m, l, tables.G[l][m]};
        }
    });
    return end;
}

void traceLayeredChain(const LayerTables& tables, std::span<const std::uint16_t> layerNumbers, const LayeredEnd& end,
                       Chain& chain) {
    const std::size_t layers = layerNumbers.size();
    // Each step goes back at least Tmin >= 1 samples, so the walk ends.
    auto step = [&](std::int64_t& p, std::size_t& l) {
        const std::int64_t b = tables.back[l][p];
        p = b < p ? b : -1;
        l = previousLayer(l, layers);
    };
    std::size_t pulses = 0;
    std::int64_t p = end.start;
    std::size_t l = end.layer;
    for (; p >= 0; step(p, l)) ++pulses;
    chain.resize(pulses);
    chain.distance = end.cost;
    p = end.start;
    l = end.layer;
    for (std::size_t k = pulses; k-- > 0; step(p, l)) {
        chain.positions[k] = static_cast<std::int16_t>(p);
        chain.pulsesList[k] = static_cast<std::int16_t>(layerNumbers[l]);
    }
}

} // namespace halvern
