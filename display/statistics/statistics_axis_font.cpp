#include "display/statistics/statistics_axis_font.h"

#include <vector>

#include "display/statistics/statistics_plot.h"
#include "platform/canvas/raster_canvas.h"

namespace halvern {
namespace {

// A box covering left..right-1 by top..bottom-1.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

Box boxOf(const platform::Canvas& canvas, const AxisLabel& label) {
    const platform::Size extent = canvas.textExtent(label.text);
    return Box{label.x, label.y, label.x + extent.cx, label.y + extent.cy};
}

// The two outlines of the plot, one pixel apart, as their eight sides.
std::vector<Box> frameSides(const StatisticsLayout& g) {
    std::vector<Box> sides;
    for (int d : {0, 1}) {
        const int l = g.plotL - d, t = g.plotT - d, r = g.plotL + g.plotW + d, b = g.plotT + g.plotH + d;
        sides.push_back({l, t, l + 1, b + 1});
        sides.push_back({r, t, r + 1, b + 1});
        sides.push_back({l, t, r + 1, t + 1});
        sides.push_back({l, b, r + 1, b + 1});
    }
    return sides;
}

bool labelsFit(const platform::Canvas& canvas, const StatisticsLayout& g, const RestoreErrorHeader& errors,
               std::uint64_t T, int lh) {
    std::vector<Box> boxes;
    for (const AxisLabel& label : errorAxisLabels(canvas, g, T)) {
        const Box box = boxOf(canvas, label);
        if (box.left < g.Gl + 1 || box.right > g.plotL - 1) return false;
        boxes.push_back(box);
    }
    const std::vector<AxisLabel> noise = noiseAxisLabels(canvas, g, errors, lh);
    for (const AxisLabel& label : noise) {
        const Box box = boxOf(canvas, label);
        if (&label != &noise.back() && box.right - box.left > 4 * g.xs) return false;
        boxes.push_back(box);
    }
    const std::vector<Box> frame = frameSides(g);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (const Box& side : frame)
            if (boxes[i].meets(side)) return false;
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].meets(boxes[j])) return false;
    }
    return true;
}

} // namespace

platform::Font statisticsSymbolFont(int height) { return platform::Font{platform::kSymbolFace, height, 408}; }

int axisFontHeight(const StatisticsLayout& g, const RestoreErrorHeader& errors, std::uint64_t T, int lh) {
    platform::Surface scratch(1, 1);
    platform::RasterCanvas measure(scratch);
    for (int h = g.fA; h > 1; --h) {
        measure.selectFont(statisticsSymbolFont(h));
        if (labelsFit(measure, g, errors, T, lh)) return h;
    }
    return 1;
}

} // namespace halvern
