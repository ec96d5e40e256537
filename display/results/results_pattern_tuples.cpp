/*
 * Chooses the pattern tuple box's form from the run's type and mode and the series record, lays it
 * out, and either draws it or reports its area. formOf picks the form. patternTupleBoxArea and
 * drawPatternTupleBox both go through formOf and the same geometry functions, so the reported area
 * matches what is drawn. The single form fits one row to the panel width. The stored form gives
 * each stored tuple a row in the column right of the panels, narrowing its cells and shrinking its
 * rows to fit below the top limit.
 */
#include "display/results/results_pattern_tuples.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "display/common/etalon_icon.h"
#include "display/common/pattern_tuple_rows.h"
#include "display/results/results_records.h"
#include "state/codes.h"

namespace halvern {
namespace {

// Gaps are a quarter of the margins plus one, and each cell pads its icon by a gap on both sides.
// E.g. mT = 12, mx = 8, iconW = 20 and n = 3 give gv = 4, gh = 3, cellW = 26 and boxW2 = 29 * 3 +
// 3 + 1 = 91 before fitting to PW. The box's right edge meets the panel's.
TupleBox singleForm(const platform::Canvas& canvas, const ResultsLayout& g, const PatternTupleInput& in, long long n) {
    const platform::Size extent = canvas.textExtent(kSingleTupleCaption);
    TupleBox b;
    b.gv = (g.mT >> 2) + 1;
    b.gh = (g.mx >> 2) + 1;
    b.cellW = g.iconW + 2 * b.gh;
    b.boxW2 = static_cast<int>((b.cellW + b.gh) * n + b.gh + 1);
    b.cellH = g.iconH + 2 * b.gv + in.lineHeight;
    b.boxH2 = b.cellH + 2 * b.gv;
    fitTupleBoxWidth(b, n, g.PW, extent);
    b.bx = g.x0 + g.PW + 1 - b.boxW2;
    b.by = g.rows < 8 ? g.Gb - b.boxH2 - g.lhs : g.boxTop + g.boxH + 1 - b.boxH2;
    return b;
}

void drawSingleForm(platform::Canvas& canvas, const ResultsLayout& g, const PatternTupleInput& in,
                    const SeriesHeader& series, long long n) {
    const TupleBox b = singleForm(canvas, g, in, n);
    drawTupleBoxOutline(canvas, b, in.lineHeight);
    drawTupleIconRow(canvas, b, in.lineHeight, in.iconAmplitude, series, series.lpSubset, n, b.by + b.gv, IconPlain);
    drawTupleBoxCaption(canvas, b, kSingleTupleCaption, canvas.textExtent(kSingleTupleCaption),
                        tupleCaptionRoom(canvas, b, n, b.by + b.gv));
}

// t counts rows from 0, while the recognised and chosen numbers count from 1; a row that is both
// is grey, because that test comes first.
int rowHighlight(const SeriesHeader& series, std::int32_t chosen, long long t) {
    if (t + 1 == series.wRecognizedSubset) return IconGrey;
    if (t + 1 == chosen) return IconRed;
    return IconPlain;
}

// The stored form with the rows it shows, all of them unless the top limit
// leaves room for fewer.
struct StoredForm {
    TupleBox b;
    long long rows = 0;
};

StoredForm storedForm(const platform::Canvas& canvas, const ResultsLayout& g, const PatternTupleInput& in,
                      const std::vector<long long>& lengths) {
    const auto nT = static_cast<long long>(lengths.size());
    const long long maxLen = nT > 0 ? *std::max_element(lengths.begin(), lengths.end()) : 0;
    const platform::Size extent = canvas.textExtent(kStoredTuplesCaption);
    const int lh = in.lineHeight;
    TupleBox b;
    // The stored form has gaps of an eighth of the margins plus one and cells exactly an icon
    // wide; its cell height is eight ninths of the single form's, rounded, e.g. 45 gives (360 + 5)
    // / 9 = 40.
    b.gv = (g.mT >> 3) + 1;
    b.gh = (g.mx >> 3) + 1;
    b.cellW = g.iconW;
    b.boxW2 = static_cast<int>((b.cellW + b.gh) * maxLen + b.gh + 1);
    b.cellH = (8 * (g.iconH + 2 * b.gv + lh) + 5) / 9;
    const int lim = g.Gr - g.x0 - g.mx - 1;
    fitTupleBoxWidth(b, maxLen, lim, extent);

    // A box wider than the column right of the panels would run over them:
    // its cells narrow to the column while their letters stay two pixels
    // apart; a box that cannot stays below the last panel's labels, its
    // cells that narrow, so that the text block beside it keeps what room it
    // can.
    long long topLimit = in.topLimit;
    const int column = g.Gr - g.mx - g.x0 - g.PW - 2;
    const int letter = canvas.textExtent("m").cx + 2;
    if (b.boxW2 > column && maxLen > 0) {
        TupleBox narrow = b;
        fitTupleBoxWidth(narrow, maxLen, column, extent);
        // The narrow fit is given up when it still overflows, when a cell plus gap is narrower
        // than a letter, or when a cell is no wider than three gaps; the box then narrows only to
        // max(letter, 4 * gh + 1) per entry and moves below the last panel's labels.
        if (narrow.boxW2 > column || narrow.cellW + narrow.gh < letter || narrow.cellW <= 3 * narrow.gh) {
            const long long least = std::max(letter, 4 * b.gh + 1) * maxLen + b.gh + 1;
            narrow = b;
            if (least < narrow.boxW2) fitTupleBoxWidth(narrow, maxLen, static_cast<int>(least), extent);
            topLimit = std::max<long long>(topLimit, g.P3 + g.PH + lh);
        }
        b = narrow;
    }

    // Rows that would reach above the top limit shrink, down to an icon plot
    // (cellH - gv - lh + 1 high) of one line; those that do not fit even so
    // are left out.
    long long rows = nT;
    const int overhang = std::max((lh >> 2) - 1, (extent.cy >> 1) + (extent.cy >> 2));
    // Computed in long long because topLimit defaults to the int minimum, so the room of an
    // unbounded box would overflow int.
    const long long room = static_cast<long long>(g.Gb) - b.gv - overhang - topLimit;
    // Example: room = 200, gv = 2, lh = 14, nT = 5 and cellH = 40 need 42 * 5 + 2 = 212; cellH
    // becomes max(198 / 5 - 2, min(40, 29)) = 37 and rows = 198 / 39 = 5, a box 197 high.
    if (nT > 0 && (b.cellH + b.gv) * nT + b.gv > room) {
        const int least = std::min(b.cellH, 2 * lh + b.gv - 1);
        b.cellH = static_cast<int>(std::max<long long>((room - b.gv) / nT - b.gv, least));
        rows = std::clamp<long long>((room - b.gv) / (b.cellH + b.gv), 0, nT);
    }
    b.boxH2 = static_cast<int>((b.cellH + b.gv) * rows + b.gv);
    b.bx = g.x0 + lim + 1 - b.boxW2;
    b.by = g.Gb - b.boxH2 - b.gv;
    return StoredForm{b, rows};
}

int drawStoredForm(platform::Canvas& canvas, const ResultsLayout& g, const PatternTupleInput& in,
                   const SeriesHeader& series, std::span<platform::Rect> rects) {
    const std::vector<long long> lengths = storedTupleLengths(series);
    const StoredForm form = storedForm(canvas, g, in, lengths);
    const TupleBox& b = form.b;
    const long long nT = form.rows;
    drawTupleBoxOutline(canvas, b, in.lineHeight);
    // Rows start half a gap below the box top and step by cellH + gv; a rectangle is written only
    // while the span has a slot, so the return counts just those rows.
    int y = b.by + (b.gv >> 1);
    int written = 0;
    for (long long t = 0; t < nT; ++t) {
        const int x = b.bx + b.gh;
        if (t < static_cast<long long>(rects.size())) {
            rects[t] = platform::Rect{x, y, x + b.boxW2, y + b.cellH + b.gv};
            written = static_cast<int>(t + 1);
        }
        drawTupleIconRow(canvas, b, in.lineHeight, in.iconAmplitude, series, series.selectedSubsetList[t], lengths[t],
                         y, rowHighlight(series, in.dwChosenReserved, t));
        y += b.cellH + b.gv;
    }
    drawTupleBoxCaption(canvas, b, kStoredTuplesCaption, canvas.textExtent(kStoredTuplesCaption),
                        tupleCaptionRoom(canvas, b, nT > 0 ? lengths[0] : 0, b.by + (b.gv >> 1)));
    return written;
}

// Which form a run shows: none, the current tuple or every stored one.
enum class TupleForm { None, Single, Stored };

TupleForm formOf(const PatternTupleInput& in, const SeriesHeader& series) {
    // Non-tuple types get no box; after a recognition run the stored form needs at least one
    // stored tuple, and after any other run the single form needs the current tuple to hold an
    // entry in both its count and its array.
    if (!isTupleType(in.cType)) return TupleForm::None;
    if (in.cMode == kModeTupleRecognition) return series.wSubsetsQuantity == 0 ? TupleForm::None : TupleForm::Stored;
    return heldEntries(series.wSubsetSize, {series.lpSubset.size()}) > 0 ? TupleForm::Single : TupleForm::None;
}

} // namespace

std::optional<platform::Rect> patternTupleBoxArea(const platform::Canvas& canvas, const ResultsLayout& g,
                                                  const PatternTupleInput& in, const SeriesHeader& series) {
    switch (formOf(in, series)) {
    case TupleForm::Single: {
        const long long n = heldEntries(series.wSubsetSize, {series.lpSubset.size()});
        return tupleBoxArea(canvas, singleForm(canvas, g, in, n), in.lineHeight, kSingleTupleCaption);
    }
    case TupleForm::Stored:
        return tupleBoxArea(canvas, storedForm(canvas, g, in, storedTupleLengths(series)).b, in.lineHeight,
                            kStoredTuplesCaption);
    case TupleForm::None: break;
    }
    return std::nullopt;
}

int drawPatternTupleBox(platform::Canvas& canvas, const ResultsLayout& g, const PatternTupleInput& in,
                        const SeriesHeader& series, std::span<platform::Rect> patternTuplesRect) {
    switch (formOf(in, series)) {
    // The single form returns 0: its row gives no rectangle a press could choose.
    case TupleForm::Single:
        drawSingleForm(canvas, g, in, series, heldEntries(series.wSubsetSize, {series.lpSubset.size()}));
        break;
    case TupleForm::Stored: return drawStoredForm(canvas, g, in, series, patternTuplesRect);
    case TupleForm::None: break;
    }
    return 0;
}

} // namespace halvern
