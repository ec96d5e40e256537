#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/pulse_window.h"
#include "processing/kernels/fit_table.h"

namespace halvern {

// Bounds for pruning the known-count search without changing what it finds.
// Starts are cut into blocks of kBlock; for every pulse b and block of its
// window, `after` is a lower bound on what pulses b + 1.. add to a chain
// whose pulse b lies in that block: the known-count programme run backwards
// on blocks, each block costing the least fit cost in it and the distance
// rule widened to what any two starts of two blocks allow; floor[0] is then
// a lower bound on the cost of any chain that links every pulse. Bounds are
// summed in 64 bits; they are stored in 32 bits only when no sum of fit
// costs along a chain can leave the 32-bit range, which build checks.
struct ChainBound {
    static constexpr std::int64_t kBlock = 16;
    static constexpr std::int32_t kNoFollower = INT32_MAX; // no block of the next pulse in reach

    std::vector<std::int32_t> after;      // pulse b's blocks from after[offset[b]]
    std::vector<std::int32_t> blockLeast; // the least fit cost of each of those blocks
    std::vector<std::size_t> offset;
    std::vector<std::int64_t> floor;      // per pulse: the least blockLeast + after over its blocks
    std::vector<const FitTable*> tables;  // the distinct fit tables met
    std::vector<std::int32_t> tableLeast; // their block minima over all starts, one run per table
    std::vector<std::size_t> tableStart;  // where each table's run starts
    std::vector<std::int32_t> reachRow;   // one pulse's after + blockLeast, while building

    // Builds the bounds, or returns false when they cannot serve: an empty
    // window, no distance allowed, a chain whose 32-bit sums could wrap, or
    // more than `limit` blocks over all pulses. May throw std::bad_alloc.
    bool build(std::span<const PulseWindow> windows, std::uint16_t Tmin, std::uint16_t Tmax,
               std::span<const FitTable* const> pulseFits, std::size_t limit);

    // The bound of pulse b at start m of its window.
    std::int32_t at(std::span<const PulseWindow> windows, std::size_t b, std::int64_t m) const {
        return after[offset[b] + static_cast<std::size_t>(m / kBlock - windows[b].lo / kBlock)];
    }
};

} // namespace halvern
