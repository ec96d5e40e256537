#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/series_header.h"

namespace halvern {

// The occurrences of a tuple in a placement, each given by the 1-based
// numbers of its first and last pulse.
struct TupleGroups {
    std::vector<std::int16_t> first;
    std::vector<std::int16_t> last;

    std::size_t size() const { return first.size(); }
};

// Splits a placement of `pulses` pulses whose first pulse copies member
// `rotation` of a tuple of `tupleSize` members: the first group is the rest
// of that occurrence, [1, min(tupleSize - rotation, pulses)], and each further
// group the next tupleSize pulses, the last one cut at `pulses`. A placement
// without pulses is the one group [1, 0]; a tuple without members has no group.
TupleGroups formTupleGroups(std::size_t pulses, std::size_t tupleSize, std::size_t rotation);

// Writes the groups into the record's wTupleGroups, lpGroupFirst and
// lpGroupLast; the group arrays must have room for them (checkTupleArrays).
void writeTupleGroups(SeriesHeader& series, const TupleGroups& groups);

} // namespace halvern
