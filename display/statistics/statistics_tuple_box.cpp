#include "display/statistics/statistics_tuple_box.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "display/common/etalon_icon.h"
#include "display/common/pattern_tuple_rows.h"
#include "display/results/results_records.h"
#include "state/codes.h"

namespace halvern {
namespace {

// The caption over the first row's `count` icons, drawn from height rowY,
// kept off those icons' letters, then the whole box taken from the room.
void captionAndTake(platform::Canvas& canvas, const TupleBox& b, int lh, std::string_view caption,
                    platform::Size extent, long long count, int rowY, TextWriter& captions) {
    TextRoom& room = captions.room();
    const auto before = static_cast<std::ptrdiff_t>(room.obstacles.size());
    const std::vector<platform::Rect> letters = tupleCaptionRoom(canvas, b, count, rowY).obstacles;
    room.obstacles.insert(room.obstacles.end(), letters.begin(), letters.end());
    // A caption that meets the letters rises a few rows first, as far as it
    // still straddles the top side; only then is it drawn smaller.
    const platform::Point at = tupleCaptionCorner(b, extent);
    int y = at.y;
    for (int rise = 1; rise <= (extent.cy >> 2) && !room.admits(textBox(canvas, at.x, y, caption, TextBoxPart::Glyphs));
         ++rise)
        y = at.y - rise;
    if (!room.admits(textBox(canvas, at.x, y, caption, TextBoxPart::Glyphs))) y = at.y;
    captions.write(at.x, y, std::string(caption), false, TextBoxPart::Glyphs);
    // The letters are the box's own and go with it; the caption stays taken.
    room.obstacles.erase(room.obstacles.begin() + before,
                         room.obstacles.begin() + before + static_cast<std::ptrdiff_t>(letters.size()));
    room.take(platform::Rect{b.bx, b.by - (lh >> 2) + 1, b.bx + b.boxW2, b.by + b.boxH2});
}

// How far right of bx a box over the rows top..bottom - 1 may reach: short
// of the plot, when there is one, and of the texts the room holds beside it.
int widthLimit(const StatisticsLayout& g, const TupleBox& b, const TextRoom& room, int top, int bottom) {
    if (!g.hasPlot) return INT_MAX;
    return std::min(g.plotL, room.freeRight(b.bx, top, bottom)) - 2 * b.gh - b.bx;
}

// The stored form's cells and box for nT rows of up to maxLen icons.
void storedCells(TupleBox& b, const StatisticsLayout& g, int lh, long long nT, long long maxLen) {
    b.gv = (g.mT >> 3) + 1;
    b.gh = (g.mx >> 3) + 1;
    b.cellW = g.iconW;
    b.cellH = (8 * (g.iconH + 2 * b.gv + lh) + 5) / 9;
    b.boxW2 = static_cast<int>((b.cellW + b.gh) * maxLen + b.gh + 1);
    b.boxH2 = static_cast<int>((b.cellH + b.gv) * nT + b.gv);
}

// The least cell height of the stored rows: a line under a gap.
int leastStoredCell(const TupleBox& b, int lh) { return std::min(lh + b.gv, b.cellH); }

// The single form's cells and box for n icons.
void singleCells(TupleBox& b, const StatisticsLayout& g, int lh, long long n) {
    b.gv = (g.mT >> 2) + 1;
    b.gh = (g.mx >> 2) + 1;
    b.cellW = g.iconW + 2 * b.gh;
    b.cellH = g.iconH + 2 * b.gv + lh;
    b.boxW2 = static_cast<int>((b.cellW + b.gh) * n + b.gh + 1);
    b.boxH2 = b.cellH + 2 * b.gv;
}

StatisticsTupleBox drawStoredForm(platform::Canvas& canvas, const StatisticsLayout& g,
                                  const StatisticsTupleBoxInput& in, TupleBox b, TextWriter& captions,
                                  std::span<platform::Rect> rects) {
    const int lh = in.lineHeight;
    const std::vector<long long> lengths = storedTupleLengths(in.series);
    const auto nT = static_cast<long long>(lengths.size());
    const long long maxLen = nT > 0 ? *std::max_element(lengths.begin(), lengths.end()) : 0;
    const platform::Size extent = canvas.textExtent(kStoredTuplesCaption);
    storedCells(b, g, lh, nT, maxLen);
    // Rows that would pass the bottom shrink their cells, down to rows a
    // line and two gaps apart, whose icons keep a row below their letter.
    if (nT > 0 && b.by + b.boxH2 > in.rowsBottom) {
        const long long fitting = (static_cast<long long>(in.rowsBottom) - b.by - b.gv) / nT - b.gv;
        b.cellH = static_cast<int>(std::clamp<long long>(fitting, leastStoredCell(b, lh), b.cellH));
        b.boxH2 = static_cast<int>((b.cellH + b.gv) * nT + b.gv);
    }
    const TextRoom& room = captions.room();
    fitTupleBoxWidth(b, maxLen, widthLimit(g, b, room, b.by - (lh >> 2) + 1, b.by + b.boxH2), extent);
    drawTupleBoxOutline(canvas, b, lh);
    // Rows too low for a plot of a line under its letter show the letters
    // alone: an icon drawn at amplitude 0 has no plot.
    const bool plots = b.cellH - b.gv - lh + 1 >= lh;
    const std::uint16_t amplitude = plots ? in.iconAmplitude : 0;
    StatisticsTupleBox drawn{true, b.boxH2, 0};
    const int xr = b.bx + b.gh;
    for (long long i = 0; i < nT; ++i) {
        const int yr = static_cast<int>(b.by + (b.gv >> 1) + i * (b.cellH + b.gv));
        if (i < static_cast<long long>(rects.size())) {
            rects[static_cast<std::size_t>(i)] = platform::Rect{xr, yr, xr + b.boxW2, yr + b.cellH + b.gv};
            drawn.rowsRecorded = static_cast<int>(i + 1);
        }
        drawTupleIconRow(canvas, b, lh, amplitude, in.series, in.series.selectedSubsetList[static_cast<std::size_t>(i)],
                         lengths[static_cast<std::size_t>(i)], yr, IconPlain);
    }
    captionAndTake(canvas, b, lh, kStoredTuplesCaption, extent, nT > 0 ? lengths[0] : 0, b.by + (b.gv >> 1), captions);
    return drawn;
}

StatisticsTupleBox drawSingleForm(platform::Canvas& canvas, const StatisticsLayout& g,
                                  const StatisticsTupleBoxInput& in, TupleBox b, TextWriter& captions, long long n) {
    const int lh = in.lineHeight;
    const platform::Size extent = canvas.textExtent(kSingleTupleCaption);
    singleCells(b, g, lh, n);
    fitTupleBoxWidth(b, n, widthLimit(g, b, captions.room(), b.by - (lh >> 2) + 1, b.by + b.boxH2), extent);
    drawTupleBoxOutline(canvas, b, lh);
    drawTupleIconRow(canvas, b, lh, in.iconAmplitude, in.series, in.series.lpSubset, n, b.by + b.gv, IconPlain);
    captionAndTake(canvas, b, lh, kSingleTupleCaption, extent, n, b.by + b.gv, captions);
    return StatisticsTupleBox{true, b.boxH2, 0};
}

} // namespace

int tupleBoxReach(const platform::Canvas& canvas, const StatisticsLayout& g, const StatisticsTupleBoxInput& in) {
    const bool stored = in.processingMode == kModeTupleRecognition;
    std::vector<const std::vector<std::int16_t>*> rows;
    std::vector<long long> lengths;
    if (stored) {
        lengths = storedTupleLengths(in.series);
        for (std::size_t r = 0; r < lengths.size(); ++r) rows.push_back(&in.series.selectedSubsetList[r]);
    } else {
        lengths.push_back(heldEntries(in.series.wSubsetSize, {in.series.lpSubset.size()}));
        rows.push_back(&in.series.lpSubset);
    }
    long long members = 0;
    int letter = 0; // the widest caption of an icon drawn
    for (std::size_t r = 0; r < rows.size(); ++r) {
        members = std::max(members, lengths[r]);
        for (long long m = 0; m < lengths[r]; ++m)
            if (const PulseHeader* etalon = etalonOfNumber(in.series, (*rows[r])[static_cast<std::size_t>(m)]))
                letter = std::max(letter, canvas.textExtent(iconCaption(*etalon)).cx);
    }
    if (members == 0) return INT_MIN;
    const int gh = stored ? (g.mx >> 3) + 1 : (g.mx >> 2) + 1;
    // A cell as wide as a letter less one keeps the letters apart and the
    // last one inside the box.
    const long long boxW2 = (letter - 1 + gh) * members + gh + 1;
    return static_cast<int>(std::min<long long>(in.corner.x + boxW2 + 2 * gh, INT_MAX));
}

int leastTupleBoxHeight(const StatisticsLayout& g, const StatisticsTupleBoxInput& in) {
    TupleBox b;
    if (in.processingMode == kModeTupleRecognition) {
        const auto nT = static_cast<long long>(storedTupleLengths(in.series).size());
        if (in.series.wSubsetsQuantity == 0) return 0;
        storedCells(b, g, in.lineHeight, nT, 0);
        return static_cast<int>(std::min<long long>((leastStoredCell(b, in.lineHeight) + b.gv) * nT + b.gv, b.boxH2));
    }
    const long long n = heldEntries(in.series.wSubsetSize, {in.series.lpSubset.size()});
    if (n == 0) return 0;
    singleCells(b, g, in.lineHeight, n);
    return b.boxH2;
}

StatisticsTupleBox drawStatisticsTupleBox(platform::Canvas& canvas, const StatisticsLayout& g,
                                          const StatisticsTupleBoxInput& in, TextWriter& captions,
                                          std::span<platform::Rect> patternTuplesRect) {
    TupleBox b;
    b.bx = in.corner.x;
    b.by = in.corner.y;
    if (in.processingMode == kModeTupleRecognition) {
        if (in.series.wSubsetsQuantity == 0) return {};
        return drawStoredForm(canvas, g, in, b, captions, patternTuplesRect);
    }
    const long long n = heldEntries(in.series.wSubsetSize, {in.series.lpSubset.size()});
    if (n == 0) return {};
    return drawSingleForm(canvas, g, in, b, captions, n);
}

} // namespace halvern
