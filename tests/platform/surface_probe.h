#pragma once

#include <set>
#include <utility>

#include "platform/api/surface.h"

namespace halvern::testing {

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel of the surface that has the colour c.
inline PixelSet pixelsOfColor(const platform::Surface& s, platform::Color c) {
    PixelSet out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == c) out.insert({x, y});
    return out;
}

// Every pixel of the surface that differs from the ground colour.
inline PixelSet pixelsOtherThan(const platform::Surface& s, platform::Color ground) {
    PixelSet out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (!(s.pixel(x, y) == ground)) out.insert({x, y});
    return out;
}

} // namespace halvern::testing
