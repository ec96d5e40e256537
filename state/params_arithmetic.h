#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace halvern {

// The parameter editor's geometry multiplies up to three record values (each
// any 32-bit number once a marker has been dragged far off the scale); this
// type holds such products and their sums exactly, and its truncating
// division gives the same quotient as 32-bit arithmetic wherever that did not
// overflow.
using WideInt = __int128;

// A wide value cut to the 32-bit range, the range of every coordinate and
// value the editor stores.
constexpr std::int32_t clampedToInt32(WideInt v) {
    constexpr WideInt lo = std::numeric_limits<std::int32_t>::min();
    constexpr WideInt hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v < lo ? lo : (v > hi ? hi : v));
}

} // namespace halvern
