/*
 * Draws the pattern tuple box for tuple series in one of two forms. In tuple recognition mode it
 * lists the stored tuples, one icon row each, and writes each row's rectangle into the caller's
 * span. Otherwise it shows the current tuple as a single row of wider cells. Both forms size a
 * TupleBox from the layout's margins and icon size, narrow it with fitWidth, then draw the
 * outline, the rows and the caption.
 */
#include "display/results_pattern_tuples.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "display/etalon_icon.h"
#include "display/results_records.h"
#include "state/codes.h"

namespace halvern {
namespace {

constexpr std::string_view kSingleCaption = " pattern tuple ";
constexpr std::string_view kStoredCaption = " pattern tuples ";

// The cells and the outline of the box.
struct TupleBox {
    // gv and gh are the vertical and horizontal gaps around cells; bx and by give the box corner,
    // boxW2 and boxH2 its size.
    int gv = 0, gh = 0;
    int cellW = 0, cellH = 0;
    int boxW2 = 0, boxH2 = 0;
    int bx = 0, by = 0;
};

// Shrinks the cells until `members` of them fit within lim, then widens the
// box to its caption.
void fitWidth(TupleBox& b, long long members, int lim, platform::Size caption) {
    if (lim < b.boxW2 && members > 0) {
        b.boxW2 = lim;
        // Cell width is taken from the limit: lim 300, gh 3 and four members give cellW 71 and a
        // box exactly 300 wide.
        b.cellW = static_cast<int>((b.boxW2 - b.gh - 1) / members - b.gh);
        b.boxW2 = static_cast<int>((b.cellW + b.gh) * members + b.gh + 1);
    }
    // The caption's width wins over lim, so a narrow limit can still leave the box wider than lim.
    if (b.boxW2 < caption.cx + 20) b.boxW2 = caption.cx + 20;
}

void drawOutline(platform::Canvas& canvas, const TupleBox& b, int lh) {
    // The top side is raised about a quarter line above by, where the caption straddles it.
    canvas.rectangle(b.bx, b.by - (lh >> 2) + 1, b.bx + b.boxW2, b.by + b.boxH2);
}

// Right-aligned 10 pixels inside the box, straddling its top side.
void drawCaption(platform::Canvas& canvas, const TupleBox& b, std::string_view caption, platform::Size extent) {
    canvas.textOut(b.bx + b.boxW2 - (extent.cx + 10), b.by - ((extent.cy >> 1) + (extent.cy >> 2)), caption);
}

// One row of icons from x = bx + gh at height y.
void drawIconRow(platform::Canvas& canvas, const TupleBox& b, const PatternTupleInput& in, const SeriesHeader& series,
                 const std::vector<int16_t>& members, long long count, int y, int mode) {
    int x = b.bx + b.gh;
    for (long long m = 0; m < count; ++m) {
        // A member with no listed etalon leaves its cell empty, but x still advances so the later
        // icons keep their places.
        if (const PulseHeader* etalon = etalonOfNumber(series, members[m]))
            drawEtalonIcon(canvas, *etalon, static_cast<std::int16_t>(in.iconAmplitude), mode,
                           platform::Rect{x + b.gh, y - b.gv - 1, x + b.cellW - 2 * b.gh,
                                          y + b.cellH - 2 * b.gv - in.lineHeight},
                           in.lineHeight);
        x += b.cellW + b.gh;
    }
}

void drawSingleForm(platform::Canvas& canvas, const ResultsLayout& g, const PatternTupleInput& in,
                    const SeriesHeader& series, long long n) {
    const platform::Size extent = canvas.textExtent(kSingleCaption);
    TupleBox b;
    b.gv = (g.mT >> 2) + 1;
    b.gh = (g.mx >> 2) + 1;
    b.cellW = g.iconW + 2 * b.gh;
    b.boxW2 = static_cast<int>((b.cellW + b.gh) * n + b.gh + 1);
    b.cellH = g.iconH + 2 * b.gv + in.lineHeight;
    b.boxH2 = b.cellH + 2 * b.gv;
    fitWidth(b, n, g.PW, extent);
    b.bx = g.x0 + g.PW + 1 - b.boxW2;
    // Below eight alphabet rows the box rests lhs above the graph area's bottom; otherwise its
    // bottom lines up with the alphabet box's bottom.
    b.by = g.rows < 8 ? g.Gb - b.boxH2 - g.lhs : g.boxTop + g.boxH + 1 - b.boxH2;
    drawOutline(canvas, b, in.lineHeight);
    drawIconRow(canvas, b, in, series, series.lpSubset, n, b.by + b.gv, IconPlain);
    drawCaption(canvas, b, kSingleCaption, extent);
}

// The stored tuples that the series record holds, each cut to its row.
std::vector<long long> storedLengths(const SeriesHeader& series) {
    // The tuple count is limited by both parallel vectors and each row by its own list, so no row
    // reads past what is stored.
    const long long nT = heldEntries(series.wSubsetsQuantity,
                                     {series.selectedSubsetSize.size(), series.selectedSubsetList.size()});
    std::vector<long long> lengths;
    for (long long t = 0; t < nT; ++t)
        lengths.push_back(heldEntries(series.selectedSubsetSize[t], {series.selectedSubsetList[t].size()}));
    return lengths;
}

int rowHighlight(const SeriesHeader& series, std::int32_t chosen, long long t) {
    // Both numbers are 1-based; the recognised tuple's grey takes precedence over the chosen red.
    if (t + 1 == series.wRecognizedSubset) return IconGrey;
    if (t + 1 == chosen) return IconRed;
    return IconPlain;
}

int drawStoredForm(platform::Canvas& canvas, const ResultsLayout& g, const PatternTupleInput& in,
                   const SeriesHeader& series, std::span<platform::Rect> rects) {
    const std::vector<long long> lengths = storedLengths(series);
    const auto nT = static_cast<long long>(lengths.size());
    // The longest row sets the box width; with no stored tuple only the gaps remain.
    const long long maxLen = nT > 0 ? *std::max_element(lengths.begin(), lengths.end()) : 0;
    const platform::Size extent = canvas.textExtent(kStoredCaption);
    TupleBox b;
    b.gv = (g.mT >> 3) + 1;
    b.gh = (g.mx >> 3) + 1;
    b.cellW = g.iconW;
    b.boxW2 = static_cast<int>((b.cellW + b.gh) * maxLen + b.gh + 1);
    // Eight ninths of the single form's cell height, rounded.
    b.cellH = (8 * (g.iconH + 2 * b.gv + in.lineHeight) + 5) / 9;
    b.boxH2 = static_cast<int>((b.cellH + b.gv) * nT + b.gv);
    // Stored rows may run out to the right margin of the graph area, past the panels.
    const int lim = g.Gr - g.x0 - g.mx - 1;
    fitWidth(b, maxLen, lim, extent);
    b.bx = g.x0 + lim + 1 - b.boxW2;
    b.by = g.Gb - b.boxH2 - b.gv;
    drawOutline(canvas, b, in.lineHeight);
    int y = b.by + (b.gv >> 1);
    int written = 0;
    for (long long t = 0; t < nT; ++t) {
        const int x = b.bx + b.gh;
        // Only rows that fit in the caller's span get a rectangle, and the return value counts
        // those rows, not every row drawn.
        if (t < static_cast<long long>(rects.size())) {
            rects[t] = platform::Rect{x, y, x + b.boxW2, y + b.cellH + b.gv};
            written = static_cast<int>(t + 1);
        }
        drawIconRow(canvas, b, in, series, series.selectedSubsetList[t], lengths[t], y,
                    rowHighlight(series, in.dwChosenReserved, t));
        y += b.cellH + b.gv;
    }
    drawCaption(canvas, b, kStoredCaption, extent);
    return written;
}

} // namespace

int drawPatternTupleBox(platform::Canvas& canvas, const ResultsLayout& g, const PatternTupleInput& in,
                        const SeriesHeader& series, std::span<platform::Rect> patternTuplesRect) {
    if (!isTupleType(in.cType)) return 0;
    // In tuple recognition mode a record with no stored tuple draws nothing; the other modes show
    // the current tuple if it has members.
    if (in.cMode == kModeTupleRecognition) {
        if (series.wSubsetsQuantity == 0) return 0;
        return drawStoredForm(canvas, g, in, series, patternTuplesRect);
    }
    const long long n = heldEntries(series.wSubsetSize, {series.lpSubset.size()});
    if (n > 0) drawSingleForm(canvas, g, in, series, n);
    // The single form writes no rectangle, so the count returned is 0.
    return 0;
}

} // namespace halvern
