#pragma once

#include <cstddef>
#include <cstdint>

namespace halvern {

// The first entries of a row that meet a condition, each found a register
// at a time.

// The first of the starts 0..count-1 whose entry of lane c equals value, or
// count when none does. The entries have K lanes (1, 2, 4 or 8), start-major;
// K = 1 is a plain row. The traces ask it once per pulse, over the pulse's
// predecessor range; it reads a register of entries at a time, at the widest
// registers in use.
std::size_t firstEqualEntry(const std::int32_t* row, std::size_t K, std::size_t c, std::size_t count,
                            std::int32_t value);

// The first place of the least of row[from..to] (from <= to).
std::int64_t firstLeast(const std::int32_t* row, std::int64_t from, std::int64_t to);

// The first m in [from, to] with row[m] below `bar`, or to + 1.
std::int64_t firstBelow(const std::int32_t* row, std::int64_t from, std::int64_t to, std::int32_t bar);

} // namespace halvern
