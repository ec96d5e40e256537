#pragma once

#include <climits>
#include <cstdint>
#include <span>

#include "display/statistics/statistics_layout.h"
#include "display/statistics/statistics_text_room.h"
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

// Where and from what a pattern tuple box is drawn: its top left corner, the
// run's processing mode, the series record's tuples, the icon amplitude, the
// paint font's line height and the lowest bottom the stored rows may take.
struct StatisticsTupleBoxInput {
    platform::Point corner;
    std::uint16_t processingMode = 0;
    const SeriesHeader& series;
    std::uint16_t iconAmplitude = 0;
    int lineHeight = 0;
    int rowsBottom = INT_MAX;
};

// The tuples of a tuple series run in the left column, in the paint font:
// under tuple recognition (kModeTupleRecognition) every stored tuple as a row
// of plain icons, each row's rectangle written to patternTuplesRect as far as
// it reaches, the rows' cells lowered where the box would pass rowsBottom,
// down to rows a line and two gaps apart (rows with no room for a plot of a
// line under its letters show the letters alone); under any other mode the
// current tuple as one row. In both forms the cells narrow so that the box
// ends left of the plot and of the texts that the room holds beside it. The
// caption is fitted into the room, kept off the first row's letters; the box
// with its caption is then taken from the room. Nothing without a tuple to
// show.
StatisticsTupleBox drawStatisticsTupleBox(platform::Canvas& canvas, const StatisticsLayout& g,
                                          const StatisticsTupleBoxInput& in, TextWriter& captions,
                                          std::span<platform::Rect> patternTuplesRect);

// The height of the box drawStatisticsTupleBox draws with its rows at
// their least; 0 without a tuple to show.
int leastTupleBoxHeight(const StatisticsLayout& g, const StatisticsTupleBoxInput& in);

// How far right the box must reach, with the room it keeps before the plot,
// for its cells to be as wide as its icons' letters; INT_MIN without a tuple
// to show.
int tupleBoxReach(const platform::Canvas& canvas, const StatisticsLayout& g, const StatisticsTupleBoxInput& in);

} // namespace halvern
