#pragma once

#include <array>
#include <cstdint>

#include "platform/api/geometry.h"
#include "platform/api/text_metrics.h"

namespace halvern {

// The layout that the paint handler computes on every paint and that the
// commands' partial repaints, the mouse handler and the views read. Every
// rectangle holds inclusive edges: right and bottom are its last column and
// row. Passed to an invalidation as it is, such a rectangle therefore covers
// left..right-1 by top..bottom-1, which is why some repaints grow it by 1.
struct Layout {
    platform::TextMetrics textMetric;
    std::int32_t dwLineHeight = 0;
    std::int32_t dwCharWidth = 0;

    platform::Rect graphAreaRect;
    std::array<platform::Rect, 20> etalonCellRect{};
    std::uint16_t wCellWidth = 0;
    std::uint16_t wCellHeight = 0;
    std::uint16_t wCellPlotWidth = 0;
    std::uint16_t wCellPlotHeight = 0;

    platform::Rect exitButtonRect;
    platform::Rect nextButtonRect;
    platform::Rect selectAllButtonRect;
    platform::Rect unselectAllButtonRect;
    platform::Rect startButtonRect;
    platform::Rect buttonsAreaRect;

    platform::Rect seriesLengthPanelRect;
    platform::Rect noiseLevelPanelRect;
    platform::Rect lostDataLevelPanelRect;
    std::array<platform::Rect, 3> seriesLengthItemRect{};
    std::array<platform::Rect, 3> noiseLevelItemRect{};
    std::array<platform::Rect, 3> lostDataLevelItemRect{};

    // The series-parameter editor's own buttons.
    platform::Rect okButtonRect;
    platform::Rect cancelButtonRect;
};

// The hit rule of every press: all four edges of the rectangle are inside.
constexpr bool hitsInclusive(const platform::Rect& r, int x, int y) {
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

} // namespace halvern
