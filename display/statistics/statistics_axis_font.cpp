#include "display/statistics/statistics_axis_font.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "display/common/text_fit.h"
#include "display/statistics/statistics_plot.h"
#include "display/statistics/statistics_text_room.h"
#include "platform/canvas/raster_canvas.h"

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

// A label's box with the columns kept free between it and its neighbours,
// so that numbers side by side do not read as one.
platform::Rect spaced(const platform::Rect& box) {
    return platform::Rect{box.left - kTextClearance, box.top, box.right + kTextClearance, box.bottom};
}

bool labelsFit(const AxisLabelsInFont& labels, const StatisticsLayout& g, TextRoom room) {
    for (std::size_t i = 0; i + 1 < labels.noise.size(); ++i)
        if (labels.noise[i].box.width() > 4 * g.xs) return false;
    for (const auto* side : {&labels.error, &labels.noise})
        for (const BoxedAxisLabel& l : *side) {
            if (!room.admits(l.box)) return false;
            room.take(spaced(l.box));
        }
    return true;
}

// The labels the room admits, each taken as it is kept: the first and the
// last (and on the noise axis the last level with the axis name) before the
// others, which are left out where they would meet one kept already.
std::vector<BoxedAxisLabel> thinned(const std::vector<BoxedAxisLabel>& labels, std::vector<std::size_t> first,
                                    TextRoom& room) {
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (std::find(first.begin(), first.end(), i) == first.end()) first.push_back(i);
    std::vector<bool> kept(labels.size(), false);
    for (std::size_t i : first)
        if (i < labels.size() && !kept[i] && room.admits(labels[i].box)) {
            kept[i] = true;
            room.take(spaced(labels[i].box));
        }
    std::vector<BoxedAxisLabel> out;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (kept[i]) out.push_back(labels[i]);
    return out;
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
    // what it measured last is that height.
    if (largestFittingHeight(std::max(g.fA, kReadableFontCell), statisticsSymbolFont, fits)) return tried;
    // No height down to the floor holds them all: at the floor, labels are
    // left out rather than drawn smaller.
    platform::Surface surface(1, 1);
    platform::RasterCanvas canvas(surface);
    canvas.selectFont(statisticsSymbolFont(kReadableFontCell));
    AxisLabelsInFont floor = measuredLabels(canvas, g, errors, T, lh);
    TextRoom left = room;
    floor.error = thinned(floor.error, {0, floor.error.size() - 1}, left);
    const std::size_t n = floor.noise.size(); // the levels, then the axis name
    floor.noise = thinned(floor.noise, {0, n - 1, n >= 2 ? n - 2 : 0}, left);
    return floor;
}

} // namespace halvern
