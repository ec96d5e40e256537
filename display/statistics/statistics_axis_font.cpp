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
    const int blank = canvas.textExtent(" ").cx;
    for (AxisLabel& l : labels) {
        const platform::Rect box = textBox(canvas, l.x, l.y, l.text);
        out.push_back({std::move(l), box, platform::Rect{box.left - blank, box.top, box.right, box.bottom}});
    }
    return out;
}

// The labels in the font the canvas has selected.
AxisLabelsInFont measuredLabels(const platform::Canvas& canvas, const StatisticsLayout& g,
                                const RestoreErrorHeader& errors, std::uint64_t T, int lh) {
    return AxisLabelsInFont{canvas.state().font.height, boxed(canvas, noiseAxisLabels(canvas, g, errors, lh)),
                            boxed(canvas, errorAxisLabels(canvas, g, T))};
}

// Whether a label may join those kept: inside the room, and a blank apart
// from each of them.
bool admitted(const BoxedAxisLabel& l, const TextRoom& room, const std::vector<BoxedAxisLabel>& kept) {
    return room.admits(l.box) && std::none_of(kept.begin(), kept.end(), [&](const BoxedAxisLabel& k) {
               return meets(l.spaced, k.box) || meets(k.spaced, l.box);
           });
}

bool labelsFit(const AxisLabelsInFont& labels, const StatisticsLayout& g, TextRoom room) {
    for (std::size_t i = 0; i + 1 < labels.noise.size(); ++i)
        if (labels.noise[i].box.width() > 4 * g.xs) return false;
    std::vector<BoxedAxisLabel> kept;
    for (const auto* side : {&labels.error, &labels.noise})
        for (const BoxedAxisLabel& l : *side) {
            if (!admitted(l, room, kept)) return false;
            room.take(l.box);
            kept.push_back(l);
        }
    return true;
}

// The labels the room admits, each taken as it is kept: the first and the
// last (and on the noise axis the last level, then the axis name) before the
// others, which are left out where they would not stand a blank apart from
// one kept already.
std::vector<BoxedAxisLabel> thinned(const std::vector<BoxedAxisLabel>& labels, std::vector<std::size_t> first,
                                    TextRoom& room) {
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (std::find(first.begin(), first.end(), i) == first.end()) first.push_back(i);
    std::vector<bool> chosen(labels.size(), false);
    std::vector<BoxedAxisLabel> kept;
    for (std::size_t i : first)
        if (i < labels.size() && !chosen[i] && admitted(labels[i], room, kept)) {
            chosen[i] = true;
            room.take(labels[i].box);
            kept.push_back(labels[i]);
        }
    std::vector<BoxedAxisLabel> out;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (chosen[i]) out.push_back(labels[i]);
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
    MeasuringCanvas measure;
    AxisLabelsInFont floor = measuredLabels(measure.in(statisticsSymbolFont(kReadableFontCell)), g, errors, T, lh);
    TextRoom left = room;
    floor.error = thinned(floor.error, {0, floor.error.size() - 1}, left);
    const std::size_t n = floor.noise.size(); // the levels, then the axis name
    floor.noise = thinned(floor.noise, {0, n >= 2 ? n - 2 : 0, n - 1}, left);
    return floor;
}

} // namespace halvern
