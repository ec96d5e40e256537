#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/api/color.h"

namespace halvern::platform {

// An RGB32 pixel buffer: rows top to bottom, each `width` pixels of 0xFFRRGGBB.
// It is the window's backing store, a memory bitmap and a button bitmap alike.
class Surface {
public:
    // Largest side accepted; a size from outside is checked against it before
    // it sizes the buffer.
    static constexpr int kMaxSide = 16384;

    static constexpr bool isValidSize(int width, int height) {
        return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide;
    }

    Surface() = default;

    // Throws std::length_error for a size that isValidSize refuses.
    Surface(int width, int height, Color fill = kWhite) { reset(width, height, fill); }

    void reset(int width, int height, Color fill = kWhite) {
        if (!isValidSize(width, height)) throw std::length_error("surface size out of range");
        width_ = width;
        height_ = height;
        pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill.toPixel());
    }

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Unchecked access for code that has checked `contains` already.
    Color pixel(int x, int y) const { return Color::fromPixel(pixels_[index(x, y)]); }
    void setPixel(int x, int y, Color c) { pixels_[index(x, y)] = c.toPixel(); }

    void fill(Color c) { pixels_.assign(pixels_.size(), c.toPixel()); }

    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }
    std::size_t bytesPerLine() const { return static_cast<std::size_t>(width_) * 4; }

    bool operator==(const Surface&) const = default;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

} // namespace halvern::platform
