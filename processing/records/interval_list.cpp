#include "processing/records/interval_list.h"

#include <algorithm>
#include <limits>

#include "platform/api/allocation.h"

namespace halvern {

namespace {

constexpr std::uint16_t kMostIntervals = std::numeric_limits<std::uint16_t>::max();

bool resizeArrays(IntervalList& list, std::uint16_t capacity) {
    if (!platform::tryAllocate([&] {
            list.lpFrom.resize(capacity);
            list.lpTo.resize(capacity);
        })) {
        list.lpFrom.resize(list.wCapacity);
        list.lpTo.resize(list.wCapacity);
        return false;
    }
    list.wCapacity = capacity;
    return true;
}

// Makes sure one more interval fits, doubling the room when it is full.
bool makeRoom(IntervalList& list) {
    if (list.wCount < list.wCapacity) return true;
    if (list.wCount == kMostIntervals) return false;
    unsigned doubled = std::max(4u, 2u * list.wCapacity);
    return resizeArrays(list, static_cast<std::uint16_t>(std::min<unsigned>(doubled, kMostIntervals)));
}

// Index of the first interval that ends at or after a (wCount when none does).
std::uint16_t firstEndingFrom(const IntervalList& list, std::uint16_t a) {
    std::uint16_t j = 0;
    while (j < list.wCount && list.lpTo[j] < a) ++j;
    return j;
}

// Opens a slot at index j by shifting the intervals from j upward; room must exist.
void openSlot(IntervalList& list, std::uint16_t j) {
    for (std::uint16_t i = list.wCount; i > j; --i) {
        list.lpFrom[i] = list.lpFrom[i - 1];
        list.lpTo[i] = list.lpTo[i - 1];
    }
    ++list.wCount;
}

// Replaces intervals j..k, which share positions with [a, b], by their union with it.
void mergeInto(IntervalList& list, std::uint16_t j, std::uint16_t k, std::uint16_t a, std::uint16_t b) {
    list.lpFrom[j] = std::min(a, list.lpFrom[j]);
    list.lpTo[j] = std::max(b, list.lpTo[k]);
    std::uint16_t removed = k - j;
    for (std::uint16_t i = k + 1; i < list.wCount; ++i) {
        list.lpFrom[i - removed] = list.lpFrom[i];
        list.lpTo[i - removed] = list.lpTo[i];
    }
    list.wCount -= removed;
}

} // namespace

bool getIntervalList(IntervalList& list, std::uint16_t capacity) {
    if (list.wCapacity < capacity && !resizeArrays(list, capacity)) return false;
    list.wCount = 0;
    std::fill(list.lpFrom.begin(), list.lpFrom.end(), 0);
    std::fill(list.lpTo.begin(), list.lpTo.end(), 0);
    return true;
}

void freeIntervalList(IntervalList& list) { list = IntervalList{}; }

bool addInterval(IntervalList& list, std::uint16_t a, std::uint16_t b) {
    if (a > b) return false;
    std::uint16_t j = firstEndingFrom(list, a);
    if (j == list.wCount || b < list.lpFrom[j]) {
        if (!makeRoom(list)) return false;
        openSlot(list, j);
        list.lpFrom[j] = a;
        list.lpTo[j] = b;
        return true;
    }
    std::uint16_t k = j;
    while (k + 1 < list.wCount && list.lpFrom[k + 1] <= b) ++k;
    mergeInto(list, j, k, a, b);
    return true;
}

bool subtractInterval(IntervalList& list, std::uint16_t a, std::uint16_t b) {
    if (a > b) return false;
    std::uint16_t j = firstEndingFrom(list, a);
    if (j == list.wCount || b < list.lpFrom[j]) return true;
    if (list.lpFrom[j] < a && b < list.lpTo[j]) {
        if (!makeRoom(list)) return false;
        openSlot(list, j);
        list.lpTo[j] = a - 1;
        list.lpFrom[j + 1] = b + 1;
        return true;
    }
    // No interval holds [a, b] strictly inside, so each touched one leaves at
    // most one part and the parts never overtake the intervals still to read.
    std::uint16_t write = j;
    std::uint16_t read = j;
    for (; read < list.wCount && list.lpFrom[read] <= b; ++read) {
        if (list.lpFrom[read] < a) {
            list.lpTo[write] = a - 1;
            list.lpFrom[write++] = list.lpFrom[read];
        } else if (list.lpTo[read] > b) {
            list.lpFrom[write] = b + 1;
            list.lpTo[write++] = list.lpTo[read];
        }
    }
    for (; read < list.wCount; ++read, ++write) {
        list.lpFrom[write] = list.lpFrom[read];
        list.lpTo[write] = list.lpTo[read];
    }
    list.wCount = write;
    return true;
}

bool clipIntervalList(IntervalList& list, std::uint16_t c, std::uint16_t d) {
    if (c > d) return false;
    std::uint16_t write = 0;
    for (std::uint16_t read = 0; read < list.wCount; ++read) {
        if (list.lpTo[read] < c || list.lpFrom[read] > d) continue;
        list.lpFrom[write] = std::max(list.lpFrom[read], c);
        list.lpTo[write] = std::min(list.lpTo[read], d);
        ++write;
    }
    list.wCount = write;
    return true;
}

namespace {

// Applies `step` to a working copy for every source interval and keeps the
// copy only when every step succeeded, so a failure leaves the destination as it was.
template <typename Step>
bool applyEachInterval(IntervalList& destination, const IntervalList& source, Step step) {
    IntervalList work;
    if (!copyIntervalList(work, destination)) return false;
    for (std::uint16_t i = 0; i < source.wCount; ++i) {
        if (!step(work, source.lpFrom[i], source.lpTo[i])) return false;
    }
    destination = std::move(work);
    return true;
}

} // namespace

bool unionIntervalLists(IntervalList& destination, const IntervalList& source) {
    return applyEachInterval(destination, source, addInterval);
}

bool subtractIntervalLists(IntervalList& destination, const IntervalList& source) {
    return applyEachInterval(destination, source, subtractInterval);
}

bool copyIntervalList(IntervalList& destination, const IntervalList& source) {
    if (&destination == &source) return true;
    IntervalList copy;
    if (!getIntervalList(copy, std::max(source.wCapacity, destination.wCapacity))) return false;
    std::copy_n(source.lpFrom.begin(), source.wCount, copy.lpFrom.begin());
    std::copy_n(source.lpTo.begin(), source.wCount, copy.lpTo.begin());
    copy.wCount = source.wCount;
    destination = std::move(copy);
    return true;
}

bool intersectIntervalLists(IntervalList& destination, const IntervalList& source) {
    // The pieces that the source intervals cut out of the destination are
    // disjoint and come in ascending order, so they are the result as they stand.
    IntervalList result;
    if (!getIntervalList(result, destination.wCapacity)) return false;
    for (std::uint16_t s = 0; s < source.wCount; ++s) {
        for (std::uint16_t i = 0; i < destination.wCount; ++i) {
            std::uint16_t from = std::max(destination.lpFrom[i], source.lpFrom[s]);
            std::uint16_t to = std::min(destination.lpTo[i], source.lpTo[s]);
            if (from > to) continue;
            if (!makeRoom(result)) return false;
            result.lpFrom[result.wCount] = from;
            result.lpTo[result.wCount++] = to;
        }
    }
    destination = std::move(result);
    return true;
}

} // namespace halvern
