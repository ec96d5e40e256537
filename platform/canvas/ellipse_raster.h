#pragma once

#include <optional>

namespace halvern::platform {

// The pixels of one row inside an ellipse: the columns first..last.
struct Span {
    int first = 0;
    int last = 0;
};

// The ellipse inscribed in the box of columns left..right-1 and rows
// top..bottom-1 holds the pixels whose centres lie inside or on it. This gives
// that row's span, or nothing when the row misses the ellipse. Boxes wider or
// taller than 2^30 pixels hold nothing.
std::optional<Span> ellipseRowSpan(int left, int top, int right, int bottom, int y);

} // namespace halvern::platform
