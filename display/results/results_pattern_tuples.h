#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "display/results/results_layout.h"
#include "model/series_header.h"
#include "platform/api/canvas.h"
#include "platform/api/geometry.h"

namespace halvern {

// What the pattern tuple box is drawn from besides the layout.
struct PatternTupleInput {
    int lineHeight = 0;
    std::uint16_t iconAmplitude = 0;
    std::uint16_t cType = 0;
    std::uint16_t cMode = 0;
    std::int32_t dwChosenReserved = 0; // 1-based chosen stored tuple, 0 for none
    // The first row the stored tuples' box may take, below the alphabet box
    // that shares the room with it.
    int topLimit = std::numeric_limits<int>::min();
};

// The box of the tuples a tuple run looked for, drawn only for tuple series
// types: after a tuple recognition run (mode 40) every stored tuple of the
// series record as a row, the recognised one grey and the chosen one red,
// each row's rectangle written to patternTuplesRect (as far as it reaches);
// after any other run the current tuple as one row of plain icons. Where the
// stored rows would reach above in.topLimit their cells shrink, down to an
// icon plot of one line; rows that do not fit even so are left out. Returns
// how many row rectangles it wrote, the rows a press may choose.
int drawPatternTupleBox(platform::Canvas& canvas, const ResultsLayout& g, const PatternTupleInput& in,
                        const SeriesHeader& series, std::span<platform::Rect> patternTuplesRect);

// What the box drawPatternTupleBox would draw covers with its caption, in the
// canvas's font; none where it draws none.
std::optional<platform::Rect> patternTupleBoxArea(const platform::Canvas& canvas, const ResultsLayout& g,
                                                  const PatternTupleInput& in, const SeriesHeader& series);

} // namespace halvern
