#pragma once

#include <ostream>

namespace halvern::platform {

// A point in client pixels: x grows to the right, y downward.
struct Point {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Point&) const = default;
};

// A width and height in pixels, as a text-extent query reports them.
struct Size {
    int cx = 0;
    int cy = 0;
    constexpr bool operator==(const Size&) const = default;
};

// A rectangle in client pixels. As for every platform call that takes one
// (rectangle, fill, invalidate, clip), it covers the columns left..right-1 and
// the rows top..bottom-1; right and bottom lie just outside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr bool operator==(const Rect&) const = default;

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The part that two rectangles share; empty when they do not meet.
constexpr Rect intersect(const Rect& a, const Rect& b) {
    Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
           a.bottom < b.bottom ? a.bottom : b.bottom};
    if (r.isEmpty()) return Rect{};
    return r;
}

// Written as their fields, so that a failed comparison shows values.
inline std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "Point{" << p.x << ", " << p.y << "}";
}
inline std::ostream& operator<<(std::ostream& out, const Size& s) {
    return out << "Size{" << s.cx << ", " << s.cy << "}";
}
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "Rect{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

} // namespace halvern::platform
