#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "model/pulse_header.h"
#include "model/series_header.h"

namespace halvern {

// Reading the records of a run without trusting that their counts and their
// arrays agree: a view may paint a series record that a later command changed
// or regrew, and a chains record from before it.

// Entry k of an array, or the fallback where the array ends first.
template <class T>
T entryOr(const std::vector<T>& values, long long k, T fallback = T{}) {
    if (k < 0 || static_cast<std::size_t>(k) >= values.size()) return fallback;
    return values[static_cast<std::size_t>(k)];
}

// How many of count entries every one of the arrays holds.
inline long long heldEntries(long long count, std::initializer_list<std::size_t> sizes) {
    long long held = std::max(count, 0LL);
    for (std::size_t size : sizes) held = std::min(held, static_cast<long long>(size));
    return held;
}

// The alphabet entry of etalon `number` as the series record lists it, or none.
inline const PulseHeader* etalonOfNumber(const SeriesHeader& series, long long number) {
    if (number < 1 || static_cast<std::size_t>(number) > series.lpPulsesList.size()) return nullptr;
    return series.lpPulsesList[static_cast<std::size_t>(number) - 1];
}

// The samples of an etalon that may be read: its length, never past its block.
inline long long etalonSamples(const PulseHeader& etalon) {
    return static_cast<long long>(std::min<std::size_t>(etalon.wSize, etalon.lpData.size()));
}

// The letter of etalon `number`, as "%c" prints 96 + number ('a' for 1).
inline char etalonLetter(long long number) { return static_cast<char>(static_cast<unsigned char>(96 + number)); }

} // namespace halvern
