#pragma once

#include <cstdint>
#include <span>

#include "display/statistics/statistics_layout.h"
#include "model/series_header.h"
#include "platform/api/canvas.h"
#include "platform/api/geometry.h"

namespace halvern {

// What a pattern tuple box of the statistics view was.
struct StatisticsTupleBox {
    bool drawn = false;
    int boxH2 = 0;        // its height, when drawn
    int rowsRecorded = 0; // rows written to patternTuplesRect, the rows a press may choose
};

// The tuples of a tuple series run in the left column with its top left
// corner at (bx, by), in the paint font: under tuple recognition (mode 40)
// every stored tuple as a row of plain icons, each row's rectangle written
// to patternTuplesRect as far as it reaches; under any other mode the current
// tuple as one row, its cells narrowed so that the box ends left of the
// plot. Nothing without a tuple to show.
StatisticsTupleBox drawStatisticsTupleBox(platform::Canvas& canvas, const StatisticsLayout& g, int lineHeight,
                                          std::uint16_t iconAmplitude, std::uint16_t processingMode, int bx, int by,
                                          const SeriesHeader& series, std::span<platform::Rect> patternTuplesRect);

} // namespace halvern
