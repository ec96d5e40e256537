#pragma once

#include <array>
#include <cstdint>

namespace halvern {

// The values of one selector panel and the chosen one (1-based dwIndex).
struct ChoiceTable {
    static constexpr std::uint32_t kMaxValues = 3;

    std::uint32_t dwCount = kMaxValues;
    std::array<std::uint32_t, kMaxValues> dwValue{};
    std::uint32_t dwIndex = 1;

    // Entry dwIndex - 1; an index outside 1..dwCount reads the nearest end,
    // so a stray index never reads past the table.
    std::uint32_t chosenValue() const {
        std::uint32_t count = dwCount < 1 ? 1 : (dwCount > kMaxValues ? kMaxValues : dwCount);
        std::uint32_t index = dwIndex < 1 ? 1 : (dwIndex > count ? count : dwIndex);
        return dwValue[index - 1];
    }

    bool operator==(const ChoiceTable&) const = default;
};

} // namespace halvern
