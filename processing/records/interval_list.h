#pragma once

#include <cstdint>
#include <vector>

namespace halvern {

// A set of sample positions held as closed intervals [lpFrom[i], lpTo[i]],
// ascending and pairwise disjoint. Adjacent intervals are kept apart: only
// intervals that share a position are merged.
//
// wCapacity is the room the arrays have; entries at and beyond wCount have no
// meaning. The arrays grow when an operation needs a new separate interval, so
// no position is ever dropped; a routine reports false only when that growth
// cannot be allocated (or the 16-bit count is exhausted), and then leaves the
// list as it was.
struct IntervalList {
    std::uint16_t wCapacity = 0;
    std::uint16_t wCount = 0;
    std::vector<std::uint16_t> lpFrom;
    std::vector<std::uint16_t> lpTo;
};

// Empties the list and gives it room for at least `capacity` intervals; a
// larger room is kept. False when the room cannot be allocated (list unchanged).
bool getIntervalList(IntervalList& list, std::uint16_t capacity);

// Releases the list's storage.
void freeIntervalList(IntervalList& list);

// Unites [a, b] into the set. False when a > b or the set cannot grow.
bool addInterval(IntervalList& list, std::uint16_t a, std::uint16_t b);

// Removes every position of [a, b]. False when a > b or a split cannot grow the set.
bool subtractInterval(IntervalList& list, std::uint16_t a, std::uint16_t b);

// Intersects the set with [c, d]. False when c > d.
bool clipIntervalList(IntervalList& list, std::uint16_t c, std::uint16_t d);

// destination = destination with every source interval added, in source order.
bool unionIntervalLists(IntervalList& destination, const IntervalList& source);

// destination = destination minus every source interval, in source order.
bool subtractIntervalLists(IntervalList& destination, const IntervalList& source);

// destination = a copy of source (its room at least the source's).
bool copyIntervalList(IntervalList& destination, const IntervalList& source);

// destination = destination intersected with source.
bool intersectIntervalLists(IntervalList& destination, const IntervalList& source);

} // namespace halvern
