#pragma once

#include <cstdint>
#include <ostream>

namespace halvern::platform {

// A colour of red, green and blue components (0-255).
struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    constexpr bool operator==(const Color&) const = default;

    // The 32-bit pixel of an RGB32 surface: 0xFFRRGGBB (the top byte unused, kept at 0xFF).
    constexpr std::uint32_t toPixel() const {
        return 0xFF000000u | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
    }
    static constexpr Color fromPixel(std::uint32_t p) {
        return Color{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                     static_cast<std::uint8_t>(p)};
    }
};

constexpr Color rgb(int r, int g, int b) {
    return Color{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

inline constexpr Color kBlack = rgb(0, 0, 0);
inline constexpr Color kWhite = rgb(255, 255, 255);

// Written as its components, so that a failed comparison shows values.
inline std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "rgb(" << int{c.red} << ", " << int{c.green} << ", " << int{c.blue} << ")";
}

} // namespace halvern::platform
