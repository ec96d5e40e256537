#pragma once

#include <cstdint>
#include <span>

#include "model/random.h"
#include "model/series_header.h"

namespace halvern {

// Subset employment modes.
enum SubsetMode : std::uint16_t {
    SubsetSingleRandom = 1,
    SubsetSingleFixed = 2,
    SubsetMultipleRandom = 3,
    SubsetComplete = 4,
    SubsetShiftedComplete = 5,
};

// Writes copies of the record's current subset into sequence[0..q-1] from
// its 1-based start position by its employment mode; entries outside the
// copies keep their values. With no subset, another mode or position 0
// nothing is placed and nothing drawn. Needs sequence.size() >= q.
void placeSubset(const SeriesHeader& record, std::uint16_t q, std::span<std::uint16_t> sequence, ModelSeeds& seeds);

} // namespace halvern
