#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "display/common/text_fit.h"
#include "model/series_header.h"
#include "platform/api/canvas.h"
#include "platform/api/geometry.h"

namespace halvern {

// The pattern tuple boxes of the results and statistics views: rows of
// etalon icons in a framed box captioned " pattern tuple " (the current
// tuple) or " pattern tuples " (every stored tuple).
inline constexpr std::string_view kSingleTupleCaption = " pattern tuple ";
inline constexpr std::string_view kStoredTuplesCaption = " pattern tuples ";

// The cells and the outline of a box.
struct TupleBox {
    int gv = 0, gh = 0;
    int cellW = 0, cellH = 0;
    int boxW2 = 0, boxH2 = 0;
    int bx = 0, by = 0;
};

// Shrinks the cells until `members` of them fit within lim, then widens the
// box to its caption.
void fitTupleBoxWidth(TupleBox& b, long long members, int lim, platform::Size caption);

// The rectangle call over (bx, by - (lh >> 2) + 1, bx + boxW2, by + boxH2).
void drawTupleBoxOutline(platform::Canvas& canvas, const TupleBox& b, int lineHeight);

// Where a caption of that extent stands: ending 10 pixels short of the
// box's right side, straddling its top.
platform::Point tupleCaptionCorner(const TupleBox& b, platform::Size extent);

// The caption at its corner; in a smaller font where the room is too small
// for it.
void drawTupleBoxCaption(platform::Canvas& canvas, const TupleBox& b, std::string_view caption, platform::Size extent,
                         const TextRoom& room = {});

// Where the caption may stand: off the letters of the first row's `count`
// icons, drawn from height y.
TextRoom tupleCaptionRoom(const platform::Canvas& canvas, const TupleBox& b, long long count, int y);

// What the outline and the caption cover, in the canvas's font.
platform::Rect tupleBoxArea(const platform::Canvas& canvas, const TupleBox& b, int lineHeight,
                            std::string_view caption);

// One row of `count` members as icons in the highlight mode, from
// x = bx + gh at height y, each clipped to its cell; members the series
// record does not list are left out, and cells too narrow for an icon hold
// none.
void drawTupleIconRow(platform::Canvas& canvas, const TupleBox& b, int lineHeight, std::uint16_t iconAmplitude,
                      const SeriesHeader& series, const std::vector<std::int16_t>& members, long long count, int y,
                      int mode);

// The lengths of the stored tuples that the series record holds, each cut
// to its row.
std::vector<long long> storedTupleLengths(const SeriesHeader& series);

} // namespace halvern
