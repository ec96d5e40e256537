#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "processing/kernels/fit_table.h"
#include "processing/records/chain.h"
#include "processing/records/position_sets.h"
#include "processing/searches/range_minima.h"

namespace halvern {

// Unreached chain cost of the tuple recognition (the tuple detection uses kUnreached).
constexpr std::int32_t kUnreachedTuple = 999999999;

// Work tables of the unknown-count tuple programme: per layer (tuple member)
// over the starts 0..N-L, G, the cost of the cheapest chain whose last pulse
// is that member at that start, and back, the start of its previous pulse on
// the previous layer (-1 or -2 at a chain's first pulse, the unreached cost
// where no region reached).
struct LayerTables {
    std::vector<std::vector<std::int32_t>> G;
    std::vector<std::vector<std::int32_t>> back;
    std::vector<RangeMinima> minima; // per layer, over its previous layer's row
    // The range minima of one run of starts.
    static constexpr std::size_t kRun = 256;
    std::vector<std::int32_t> value, position;

    // Sizes the tables for ranges [m - Tmax, m - Tmin] (may throw std::bad_alloc).
    void reserve(std::size_t layers, std::size_t starts, std::uint16_t Tmin, std::uint16_t Tmax);
};

// Runs the layered programme over the regions in their order, layer l fitted
// with layerFits[l] (layers = layerFits.size(), at most the reserved ones),
// the previous layer of layer 0 being the last. A first-only start opens a
// chain on layer 0; a first-or-later start continues the cheapest chain of
// negative cost on the previous layer, or else opens one on layer 0 and is
// unreachable on every other layer; a later-only start continues the
// cheapest chain below `unreached`. Predecessor ranges [m - Tmax, m - Tmin]
// are read as they stand when m is visited (Tmin >= 1), through block minima
// of each previous layer's row that keep the earliest of equal costs.
void searchLayers(const PositionRegions& regions, std::span<const FitTable* const> layerFits, std::uint16_t Tmin,
                  std::uint16_t Tmax, std::int32_t unreached, LayerTables& tables);

// Where the cheapest chain ends: over omega_last ascending and at each start
// the layers ascending, the first strictly least G below `unreached`.
struct LayeredEnd {
    std::int64_t start = -1; // -1: none
    std::size_t layer = 0;
    std::int32_t cost = 0; // `unreached` when none
};
LayeredEnd cheapestLayeredEnd(const IntervalList& omega_last, std::size_t layers, const LayerTables& tables,
                              std::int32_t unreached);

// The chain ending at `end` (none: no pulse), pulses in time order, each with
// its start and the etalon number of its layer's member; its cost is
// end.cost. The kept fragments are left to the caller.
void traceLayeredChain(const LayerTables& tables, std::span<const std::uint16_t> layerNumbers, const LayeredEnd& end,
                       Chain& chain);

} // namespace halvern
