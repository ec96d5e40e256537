#include "display/statistics/statistics_axis_font.h"

#include <vector>

#include "display/statistics/statistics_plot.h"
#include "display/statistics/statistics_text_room.h"
#include "platform/canvas/raster_canvas.h"

namespace halvern {
namespace {

bool labelsFit(const platform::Canvas& canvas, const StatisticsLayout& g, const RestoreErrorHeader& errors,
               std::uint64_t T, int lh, StatisticsTextRoom room) {
    const std::vector<AxisLabel> noise = noiseAxisLabels(canvas, g, errors, lh);
    for (std::size_t i = 0; i + 1 < noise.size(); ++i)
        if (canvas.textExtent(noise[i].text).cx > 4 * g.xs) return false;
    for (const platform::Rect& box : axisLabelBoxes(canvas, g, errors, T, lh)) {
        if (!room.isFree(box)) return false;
        room.take(box);
    }
    return true;
}

} // namespace

std::vector<platform::Rect> axisLabelBoxes(const platform::Canvas& canvas, const StatisticsLayout& g,
                                           const RestoreErrorHeader& errors, std::uint64_t T, int lh) {
    std::vector<platform::Rect> boxes;
    const auto add = [&](const std::vector<AxisLabel>& labels) {
        for (const AxisLabel& l : labels) {
            const platform::Size e = canvas.textExtent(l.text);
            boxes.push_back(platform::Rect{l.x, l.y, l.x + e.cx, l.y + e.cy});
        }
    };
    add(errorAxisLabels(canvas, g, T));
    add(noiseAxisLabels(canvas, g, errors, lh));
    return boxes;
}

platform::Font statisticsSymbolFont(int height) { return platform::Font{platform::kSymbolFace, height, 408}; }

int axisFontHeight(const StatisticsLayout& g, const RestoreErrorHeader& errors, std::uint64_t T, int lh,
                   const StatisticsTextRoom& room) {
    platform::Surface scratch(1, 1);
    platform::RasterCanvas measure(scratch);
    for (int h = g.fA; h > 1; --h) {
        measure.selectFont(statisticsSymbolFont(h));
        if (labelsFit(measure, g, errors, T, lh, room)) return h;
    }
    return 1;
}

} // namespace halvern
