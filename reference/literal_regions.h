#pragma once

#include <cstdint>
#include <vector>

#include "model/series_header.h"
#include "processing/records/chains_header.h"
#include "processing/records/position_sets.h"

namespace halvern::reference {

// The six arrays of the unknown-count programme over the positions 0..N-1,
// with their values before the search.
struct RegionArrays {
    std::vector<std::int32_t> D, Q, back, etalon, from, to;

    // D, Q and back 99999999, etalon and from 0, to L - 1 (may throw std::bad_alloc).
    void reset(std::size_t N, std::size_t L);
};

// The first-only, first-or-later and later-only regions in this order: a
// chain starts at a first-only position; at a first-or-later one it continues
// the cheapest predecessor only when that costs below 0; at a later-only one
// the cheapest predecessor below 99999999. Each predecessor range
// m - Tmax .. m - Tmin is scanned anew for every m.
void visitRegions(const PositionRegions& regions, std::uint16_t Tmin, std::uint16_t Tmax, RegionArrays& a);

// The least chain cost over omega_last, from 99999999, strictly smaller
// replaces; `end` is its position or -1.
std::int32_t bestEnd(const IntervalList& omega_last, const RegionArrays& a, std::int64_t& end);

// Offers the chain ending at every position of omega_last, ascending, with
// its pulses in time order. Each pulse carries etalon number `etalonNumber`,
// or etalon(p) + 1 when that is 0.
void offerEveryEnd(ChainsHeader& chains, const IntervalList& omega_last, const RegionArrays& a,
                   std::uint16_t etalonNumber);

// The found fields from chain 0: wFoundQuantity = wSeekingPulsesQuantity,
// then per pulse the start, the etalon number and the kept fragment.
void writeFoundFromFirstChain(const ChainsHeader& chains, SeriesHeader& series);

} // namespace halvern::reference
