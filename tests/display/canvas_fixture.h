#pragma once

#include <cstdint>
#include <vector>

#include "model/pulse_header.h"
#include "platform/api/surface.h"
#include "platform/canvas/raster_canvas.h"

namespace halvern::testing {

// A white surface and a fresh canvas on it, as a paint starts.
struct PaintedSurface {
    explicit PaintedSurface(int width = 400, int height = 300) : surface(width, height), canvas(surface) {}

    platform::Color at(int x, int y) const { return surface.pixel(x, y); }

    platform::Surface surface;
    platform::RasterCanvas canvas;
};

// An etalon of the given samples.
inline PulseHeader etalonOf(std::uint16_t number, std::vector<std::int16_t> samples) {
    PulseHeader e;
    e.wNumber = number;
    e.wSize = static_cast<std::uint16_t>(samples.size());
    e.wReservedSize = e.wSize;
    e.lpData = std::move(samples);
    return e;
}

inline constexpr platform::Color kGrey163 = platform::rgb(163, 163, 163);

} // namespace halvern::testing
