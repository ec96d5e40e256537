#include "display/statistics/statistics_axis_font.h"

#include <vector>

#include "display/common/text_fit.h"
#include "display/statistics/statistics_plot.h"
#include "display/statistics/statistics_text_room.h"

namespace halvern {
namespace {

bool labelsFit(const platform::Canvas& canvas, const StatisticsLayout& g, const RestoreErrorHeader& errors,
               std::uint64_t T, int lh, TextRoom room) {
    const std::vector<AxisLabel> noise = noiseAxisLabels(canvas, g, errors, lh);
    for (std::size_t i = 0; i + 1 < noise.size(); ++i)
        if (canvas.textExtent(noise[i].text).cx > 4 * g.xs) return false;
    for (const platform::Rect& box : axisLabelBoxes(canvas, g, errors, T, lh)) {
        if (!room.admits(box)) return false;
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
            boxes.push_back(textBox(canvas, l.x, l.y, l.text));
        }
    };
    add(errorAxisLabels(canvas, g, T));
    add(noiseAxisLabels(canvas, g, errors, lh));
    return boxes;
}

platform::Font statisticsSymbolFont(int height) { return platform::Font{platform::kSymbolFace, height, 408}; }

int axisFontHeight(const StatisticsLayout& g, const RestoreErrorHeader& errors, std::uint64_t T, int lh,
                   const TextRoom& room) {
    return largestFittingHeight(
               g.fA, statisticsSymbolFont,
               [&](const platform::Canvas& canvas) { return labelsFit(canvas, g, errors, T, lh, room); })
        .value_or(1);
}

} // namespace halvern
