#pragma once

#include <cstdint>

#include "display/common/drawing_conventions.h"
#include "model/series_header.h"
#include "platform/api/canvas.h"
#include "platform/api/geometry.h"

namespace halvern {

// One horizontal panel of a series: the panel's corner and size, the series
// length n and, for the curves, the amplitude a. Sample i lies in column
// column(i) from the left edge, that is at x(i); a value v at y(v).
struct SeriesPanel {
    int left = 0;
    int top = 0;
    int w = 0;
    int h = 0;
    long long n = 0;
    std::int16_t a = 0;

    SeriesPanel(const platform::Rect& panel, const SeriesHeader& series, std::int16_t amplitude = 0)
        : left(panel.left), top(panel.top), w(panel.right - panel.left), h(panel.bottom - panel.top),
          n(series.dwSeriesSize), a(amplitude) {}

    // The column mapping needs two samples; the curves also an amplitude of 1 or more.
    bool hasColumns() const { return n >= 2; }
    bool isPlottable() const { return hasColumns() && a >= 1; }
    int midline() const { return top + h / 2; }
    int column(long long i) const { return plotX(0, i, w, n); }
    int x(long long i) const { return plotX(left, i, w, n); }
    int y(long long v) const { return plotY(top, h, v, a); }
    // A black pixel in column x (from the left edge) on row y.
    void dot(long long x, long long y, platform::Canvas& canvas) const {
        canvas.setPixel(static_cast<int>(left + x), static_cast<int>(y), platform::kBlack);
    }
};

} // namespace halvern
