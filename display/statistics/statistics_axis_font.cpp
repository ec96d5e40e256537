#include "display/statistics/statistics_axis_font.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "display/common/text_fit.h"
#include "display/statistics/statistics_plot.h"
#include "display/statistics/statistics_text_room.h"

namespace halvern {
namespace {

std::vector<BoxedAxisLabel> boxed(const platform::Canvas& canvas, std::vector<AxisLabel> labels) {
    std::vector<BoxedAxisLabel> out;
    out.reserve(labels.size());
    for (AxisLabel& l : labels) {
        const platform::Rect box = textBox(canvas, l.x, l.y, l.text);
        out.push_back({std::move(l), box});
    }
    return out;
}

// The labels in the font the canvas has selected.
AxisLabelsInFont measuredLabels(const platform::Canvas& canvas, const StatisticsLayout& g,
                                const RestoreErrorHeader& errors, std::uint64_t T, int lh) {
    return AxisLabelsInFont{canvas.state().font.height, boxed(canvas, noiseAxisLabels(canvas, g, errors, lh)),
                            boxed(canvas, errorAxisLabels(canvas, g, T))};
}

bool labelsFit(const AxisLabelsInFont& labels, const StatisticsLayout& g, TextRoom room) {
    for (std::size_t i = 0; i + 1 < labels.noise.size(); ++i)
        if (labels.noise[i].box.width() > 4 * g.xs) return false;
    for (const auto* side : {&labels.error, &labels.noise})
        for (const BoxedAxisLabel& l : *side) {
            if (!room.admits(l.box)) return false;
            room.take(l.box);
        }
    return true;
}

} // namespace

platform::Font statisticsSymbolFont(int height) { return platform::Font{platform::kSymbolFace, height, 408}; }

AxisLabelsInFont axisLabelsInFont(const StatisticsLayout& g, const RestoreErrorHeader& errors, std::uint64_t T, int lh,
                                  const TextRoom& room) {
    AxisLabelsInFont tried;
    const auto fits = [&](const platform::Canvas& canvas) {
        tried = measuredLabels(canvas, g, errors, T, lh);
        return labelsFit(tried, g, room);
    };
    // The search goes down from fA and stops at the first readable height, so
    // what it measured last is that height, or 1 when none is readable.
    largestFittingHeight(std::max(g.fA, 1), statisticsSymbolFont, fits);
    return tried;
}

} // namespace halvern
