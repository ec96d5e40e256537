#pragma once

#include <array>
#include <cstdint>

namespace halvern {

// Twelve proportions of a view's parts, in thousandths of the graph area.
// The views read five of them, by name.
struct GraphLayout {
    std::array<std::uint16_t, 12> proportions{};

    constexpr std::uint16_t wLeftMargin() const { return proportions[0]; }
    constexpr std::uint16_t wTopMargin() const { return proportions[1]; }
    constexpr std::uint16_t wPanelWidth() const { return proportions[4]; }
    constexpr std::uint16_t wPanelHeight() const { return proportions[5]; }
    constexpr std::uint16_t wIconWidth() const { return proportions[6]; }
};

// The proportions of the results and statistics views; both read record 0.
inline constexpr std::array<GraphLayout, 4> graphLayoutTable{{
    {{12, 15, 800, 240, 800, 330, 50, 125, 800, 240, 200, 335}},
    {{12, 15, 800, 240, 800, 240, 50, 125, 800, 240, 200, 335}},
    {{12, 15, 800, 240, 800, 240, 50, 125, 800, 500, 200, 350}},
    {{12, 15, 800, 250, 400, 125, 50, 125, 800, 500, 200, 375}},
}};

// A proportion in thousandths of a length, truncated toward zero.
constexpr int share(std::uint16_t thousandths, long long length) {
    return static_cast<int>(thousandths * length / 1000);
}

} // namespace halvern
