/*
 * Lays out and draws framed pattern-tuple boxes. A TupleBox holds the cell and outline sizes, and
 * fitTupleBoxWidth adjusts them before anything is drawn. The outline, the caption straddling the
 * box's top and the rows of etalon icons are then drawn from those sizes. tupleCaptionRoom marks
 * the first row's letters as an obstacle for the caption, and tupleBoxArea gives the rectangle
 * that the outline and caption cover together.
 */
#include "display/common/pattern_tuple_rows.h"

#include <algorithm>

#include "display/common/drawing_conventions.h"
#include "display/common/etalon_icon.h"
#include "display/common/text_fit.h"
#include "display/results/results_records.h"

namespace halvern {

void fitTupleBoxWidth(TupleBox& b, long long members, int lim, platform::Size caption) {
    // members > 0 guards the division. With gh = 2, three members and lim = 100, cellW = 97 / 3 -
    // 2 = 30 and boxW2 = 32 * 3 + 3 = 99, which snaps the box to whole cells within lim.
    if (lim < b.boxW2 && members > 0) {
        b.boxW2 = lim;
        b.cellW = static_cast<int>((b.boxW2 - b.gh - 1) / members - b.gh);
        b.boxW2 = static_cast<int>((b.cellW + b.gh) * members + b.gh + 1);
    }
    // The caption floor wins over lim, so the box can end up wider than lim.
    if (b.boxW2 < caption.cx + 20) b.boxW2 = caption.cx + 20;
}

void drawTupleBoxOutline(platform::Canvas& canvas, const TupleBox& b, int lh) {
    canvas.rectangle(b.bx, b.by - (lh >> 2) + 1, b.bx + b.boxW2, b.by + b.boxH2);
}

platform::Point tupleCaptionCorner(const TupleBox& b, platform::Size extent) {
    // The caption's top sits three quarters of its height above by: cy = 16 puts it 12 rows up.
    return platform::Point{b.bx + b.boxW2 - (extent.cx + 10), b.by - ((extent.cy >> 1) + (extent.cy >> 2))};
}

void drawTupleBoxCaption(platform::Canvas& canvas, const TupleBox& b, std::string_view caption, platform::Size extent,
                         const TextRoom& room) {
    const platform::Point at = tupleCaptionCorner(b, extent);
    drawFittedText(canvas, at.x, at.y, caption, room);
}

TextRoom tupleCaptionRoom(const platform::Canvas& canvas, const TupleBox& b, long long count, int y) {
    // An icon's letter stands two rows under its box's top, y - gv - 1.
    const int letterTop = y - b.gv + 1 + canvas.textMetrics().tmInternalLeading;
    const long long right = b.bx + b.gh + count * (b.cellW + b.gh);
    TextRoom room;
    if (count > 0)
        room.obstacles.push_back(platform::Rect{b.bx + b.gh, letterTop, static_cast<int>(right), letterTop + 1});
    return room;
}

platform::Rect tupleBoxArea(const platform::Canvas& canvas, const TupleBox& b, int lh, std::string_view caption) {
    const platform::Point at = tupleCaptionCorner(b, canvas.textExtent(caption));
    const platform::Rect text = textBox(canvas, at.x, at.y, caption, TextBoxPart::Glyphs);
    return platform::Rect{std::min(b.bx, text.left), std::min(b.by - (lh >> 2) + 1, text.top),
                          std::max(b.bx + b.boxW2, text.right), std::max(b.by + b.boxH2, text.bottom)};
}

void drawTupleIconRow(platform::Canvas& canvas, const TupleBox& b, int lh, std::uint16_t iconAmplitude,
                      const SeriesHeader& series, const std::vector<std::int16_t>& members, long long count, int y,
                      int mode) {
    // An icon's box runs from x + gh to x + cellW - 2 * gh, so it is cellW - 3 * gh wide.
    if (b.cellW - 3 * b.gh <= 0) return; // cells too narrow for an icon of any width
    int x = b.bx + b.gh;
    for (long long m = 0; m < count; ++m) {
        // Each icon stays in its cell: its column, from its letter's gap above
        // the row to the next row's.
        ClipScope clip(canvas, platform::Rect{x, y - b.gv, x + b.cellW + b.gh, y + b.cellH});
        // A member the series does not list leaves its cell empty but still takes its place,
        // because x advances anyway. count must not exceed members.size().
        if (const PulseHeader* etalon = etalonOfNumber(series, members[m]))
            drawEtalonIcon(canvas, *etalon, static_cast<std::int16_t>(iconAmplitude), mode,
                           platform::Rect{x + b.gh, y - b.gv - 1, x + b.cellW - 2 * b.gh, y + b.cellH - 2 * b.gv - lh},
                           lh);
        x += b.cellW + b.gh;
    }
}

std::vector<long long> storedTupleLengths(const SeriesHeader& series) {
    const long long nT =
        heldEntries(series.wSubsetsQuantity, {series.selectedSubsetSize.size(), series.selectedSubsetList.size()});
    std::vector<long long> lengths;
    for (long long t = 0; t < nT; ++t)
        lengths.push_back(heldEntries(series.selectedSubsetSize[t], {series.selectedSubsetList[t].size()}));
    return lengths;
}

} // namespace halvern
