#include "processing/layered_search.h"

#include <algorithm>

#include "processing/wrapping.h"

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

// A first-or-later start (firstOrLater) or a later-only start: each layer
// continues the cheapest chain on its previous layer in reach when that costs
// less than `start` (0 or the unreached cost). Starts enter the sliding
// minima once they lie Tmin behind m, when their chain costs in this pass are
// final; a cost that can never be taken is left out.
void linkChains(const IntervalList& region, bool firstOrLater, std::span<const FitTable* const> fits,
                std::uint16_t Tmin, std::uint16_t Tmax, std::int32_t unreached, LayerTables& t) {
    const std::size_t layers = fits.size();
    const std::int32_t start = firstOrLater ? 0 : unreached;
    for (std::size_t l = 0; l < layers; ++l) t.windows[l].clear();
    std::int64_t next = 0;
    forEachPosition(region, [&](std::uint32_t m) {
        const std::int64_t left = std::max<std::int64_t>(0, std::int64_t{m} - Tmax);
        const std::int64_t right = std::int64_t{m} - Tmin;
        for (next = std::max(next, left); next <= right; ++next) {
            for (std::size_t l = 0; l < layers; ++l) {
                const std::int32_t g = t.G[previousLayer(l, layers)][next];
                if (g < start) t.windows[l].push(next, g);
            }
        }
        for (std::size_t l = 0; l < layers; ++l) {
            SlidingMinimum& window = t.windows[l];
            window.dropBefore(left);
            const std::int32_t D = fits[l]->cost[m];
            if (!window.empty()) {
                t.G[l][m] = wrapAdd(window.frontValue(), D);
                t.back[l][m] = static_cast<std::int32_t>(window.frontPosition());
            } else if (firstOrLater && l == 0) {
                t.G[l][m] = D;
                t.back[l][m] = -1;
            } else {
                t.G[l][m] = firstOrLater ? unreached : wrapAdd(unreached, D);
                t.back[l][m] = -2;
            }
        }
    });
}

} // namespace

void LayerTables::reserve(std::size_t layers, std::size_t starts) {
    G.assign(layers, std::vector<std::int32_t>(starts));
    back.assign(layers, std::vector<std::int32_t>(starts));
    windows.resize(layers);
    // A pass over a region pushes each start at most once between two clears.
    for (SlidingMinimum& window : windows) window.reserve(starts);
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

void traceLayeredChain(const LayerTables& tables, std::span<const FitTable* const> layerFits, const LayeredEnd& end,
                       Chain& chain) {
    const std::size_t layers = layerFits.size();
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
        const FitTable& fits = *layerFits[l];
        chain.positions[k] = static_cast<std::int16_t>(p);
        chain.pulsesList[k] = fits.etalonNumber[p];
        chain.cutFrom[k] = fits.cutFrom[p];
        chain.cutTo[k] = fits.cutTo[p];
    }
}

} // namespace halvern
