#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/series_header.h"
#include "platform/api/geometry.h"
#include "platform/api/window.h"

namespace halvern {

// The series-parameter editor: the values taken from the series in effect,
// the values the mouse changes, the geometry of the last drawing (hit
// rectangles, line ends, tolerances), the values of the previous drawing for
// the changed-only redraw, and the hover and drag flags. Numbers are signed
// 32-bit, flags 0 or 1; rectangles and points are client pixels. A fresh
// record is all zero.
struct ParamsHeader {
    std::int32_t dwAllocSeriesSize = 0;
    std::int32_t dwSeriesSize = 0;
    std::int32_t dwTmin = 0;
    std::int32_t dwTmax = 0;
    std::int32_t dwImpulseSize = 0;
    std::int32_t dwPulses = 0;
    std::int32_t dwMaxPulses = 0;
    std::int32_t dwMinPulses = 0;
    std::int32_t dwA = 0;
    std::int32_t dwAPlus = 0;
    std::int32_t dwBMinus = 0;
    std::int32_t dwB = 0;
    std::int32_t dwReservedAreas = 0;
    std::int32_t dwAreasQuantity = 0;
    platform::Rect rcPlotFrame;
    std::vector<platform::Rect> pulsesSelectedAreas; // area i stands for the count dwMinPulses + i
    platform::Rect rcAPlusMarker;
    platform::Rect rcBMinusMarker;
    platform::Rect rcScale;
    std::int32_t ifHoverAPlus = 0;
    std::int32_t ifHoverBMinus = 0;
    std::int32_t ifDragAPlus = 0;
    std::int32_t ifDragBMinus = 0;
    std::int32_t ifChanged = 0;
    std::int32_t dwPrevPulses = 0;
    std::int32_t dwPrevAPlus = 0;
    std::int32_t dwPrevBMinus = 0;
    std::int32_t dwPrevTmin = 0;
    std::int32_t dwPrevTmax = 0;
    std::int32_t dwPrevMaxPulses = 0;
    std::int32_t dwPrevMinPulses = 0;
    platform::Point ptTmaxFrom;
    platform::Point ptTmaxTo;
    std::int32_t dwTmaxTolerance = 0;
    std::int32_t ifHoverTmax = 0;
    std::int32_t ifDragTmax = 0;
    platform::Point ptTminFrom;
    platform::Point ptTminTo;
    std::int32_t dwTminTolerance = 0;
    std::int32_t ifHoverTmin = 0;
    std::int32_t ifDragTmin = 0;
    // Tmax line, Tmin line, lower-left line, lower-right line: start and end.
    std::array<std::array<platform::Point, 2>, 4> drawnLines{};
    platform::Point ptAPlusLineFrom;
    platform::Point ptAPlusLineTo;
    platform::Rect rcAPlusLabel;
    platform::Point ptBMinusLineFrom;
    platform::Point ptBMinusLineTo;
    platform::Rect rcBMinusLabel;
    platform::Point ptBLineEnd;
    platform::Point ptPulsesLineTop;
    platform::Point ptPulsesLineBottom;
    // 1 when the last drawing drew the scale with its lines, markers and
    // count areas; the geometry above is live for the hit tests only then.
    std::int32_t ifScaleDrawn = 0;
};

// The most count areas a record holds: pulse counts are 16-bit.
constexpr std::int32_t kMaxCountAreas = 65535;

// Makes or refreshes the record from the series record. With no series
// record, the record stays as it is (false, nothing shown). A series whose
// Tmin or Tmax is 0, or a failed growth of the area block, is reported and
// leaves the record (or none) exactly as it was (false). On success (true)
// the values come from the series, the previous-drawing values equal them,
// the areas in use are zero and count as not drawn, the edit control shows
// Tmin; the rest of the geometry and the flags keep their values.
bool getParamsHeader(platform::Window& window, const SeriesHeader* series, std::unique_ptr<ParamsHeader>& record);

// The current values become the previous drawing's, which the next
// changed-only drawing compares with.
void takeAsPreviousDrawing(ParamsHeader& record);

// Releases the record and its area block; none is fine. Returns 1.
int freeParamsHeader(std::unique_ptr<ParamsHeader>& record);

} // namespace halvern
