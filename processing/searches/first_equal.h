#pragma once

#include <cstddef>
#include <cstdint>

namespace halvern {

// The first of the starts 0..count-1 whose entry of lane c equals value, or
// count when none does. The entries have K lanes (1, 2, 4 or 8), start-major;
// K = 1 is a plain row. The traces ask it once per pulse, over the pulse's
// predecessor range; it reads a register of entries at a time, at the widest
// registers in use.
std::size_t firstEqualEntry(const std::int32_t* row, std::size_t K, std::size_t c, std::size_t count,
                            std::int32_t value);

} // namespace halvern
