#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "processing/kernels/fit_table.h"
#include "processing/records/chain.h"
#include "processing/records/chains_header.h"
#include "processing/records/position_sets.h"
#include "processing/searches/range_minima.h"

namespace halvern {

// Work tables of the unknown-count dynamic programme over the starts 0..N-L:
// Q, the least summed cost of a chain whose last pulse starts there, and
// back, the start of that chain's previous pulse (-1 or -2 at a chain's
// first pulse, kUnreached where no region reached).
struct RegionTables {
    std::vector<std::int32_t> Q;
    std::vector<std::int32_t> back;
    RangeMinima minima;                       // of Q over the predecessor ranges
    std::vector<std::int32_t> least, leastAt; // the range minima of one run of starts

    // Sizes the tables (may throw std::bad_alloc).
    void reserve(std::size_t starts, std::uint16_t Tmax);
};

// Runs the programme over the regions in their order with the local costs D
// (one per start): a first-only start opens a chain, a first-or-later start
// opens one or continues one of negative cost, a later-only start continues
// the cheapest chain in reach. Each predecessor range [m - Tmax, m - Tmin] is read as it stands when
// m is visited; its minimum (the earliest of equal costs) comes from a
// sliding minimum instead of a rescan.
void searchRegions(const PositionRegions& regions, std::span<const std::int32_t> D, std::uint16_t Tmin,
                   std::uint16_t Tmax, RegionTables& tables);

// The lowest start of omega_last with the least chain cost below kUnreached,
// or -1; `cost` is that cost, or kUnreached.
std::int64_t cheapestEnd(const IntervalList& omega_last, const RegionTables& tables, std::int32_t& cost);

// The chain whose last pulse starts at `end`, pulses in time order, each with
// the etalon and kept fragment that `fits` holds at its start.
void traceRegionChain(const RegionTables& tables, const FitTable& fits, std::int64_t end, Chain& chain);

// Offers the chain ending at every start of omega_last, ascending, to the
// record by the insertion rule; ends that the record would refuse are not
// traced. `prepare`, when given, is called with every start of a chain
// before the chain reads its choices from `fits`.
void offerRegionChains(ChainsHeader& chains, const IntervalList& omega_last, const RegionTables& tables,
                       const FitTable& fits, Chain& scratch,
                       const std::function<void(std::int64_t)>& prepare = nullptr);

// The pulse count of chain 0, or 0 when the record holds none.
std::uint16_t firstChainPulses(const ChainsHeader& chains);

// A copy of the chain stored in `slot`.
Chain storedChain(const ChainsHeader& chains, std::size_t slot);

} // namespace halvern
