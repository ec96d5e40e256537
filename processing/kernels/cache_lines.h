#pragma once

// Tables that registers of entries run over start at a cache line, so that
// no register of them straddles two lines, wherever the heap put the table:
// each such table takes kLineSlack entries more than it uses and is read
// from lineStart.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvern {

constexpr std::size_t kLineBytes = 64;
constexpr std::size_t kLineSlack = kLineBytes / sizeof(std::int32_t);

// The first entry of `table` that starts a cache line.
inline std::int32_t* lineStart(std::vector<std::int32_t>& table) {
    std::int32_t* at = table.data();
    while (reinterpret_cast<std::uintptr_t>(at) % kLineBytes != 0) ++at;
    return at;
}

} // namespace halvern
