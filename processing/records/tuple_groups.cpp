/*
 * Splits a placement's pulses into tuple occurrences and writes them into a series record.
 */
#include "processing/records/tuple_groups.h"

#include <algorithm>

namespace halvern {

TupleGroups formTupleGroups(std::size_t pulses, std::size_t tupleSize, std::size_t rotation) {
    TupleGroups groups;
    if (tupleSize == 0 || rotation >= tupleSize) return groups;
    // With pulses 7, tupleSize 3 and rotation 1, the groups are [1,2], then [3,5], then [6,7].
    // With pulses 0, the loop is skipped and the one group is [1,0].
    std::size_t last = std::min(tupleSize - rotation, pulses);
    groups.first.push_back(1);
    groups.last.push_back(static_cast<std::int16_t>(last));
    while (last < pulses) {
        const std::size_t first = last + 1;
        last = std::min(last + tupleSize, pulses);
        groups.first.push_back(static_cast<std::int16_t>(first));
        groups.last.push_back(static_cast<std::int16_t>(last));
    }
    return groups;
}

void writeTupleGroups(SeriesHeader& series, const TupleGroups& groups) {
    // The count is cut to 16 bits, and both arrays are overwritten from their start.
    series.wTupleGroups = static_cast<std::uint16_t>(groups.size());
    std::copy(groups.first.begin(), groups.first.end(), series.lpGroupFirst.begin());
    std::copy(groups.last.begin(), groups.last.end(), series.lpGroupLast.begin());
}

} // namespace halvern
