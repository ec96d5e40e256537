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

// The caption over the rows, which start at rowsTop, then the whole box
// taken from the room.
void captionAndTake(const TupleBox& b, int lh, std::string_view caption, platform::Size extent, int rowsTop,
                    TextWriter& captions) {
    TextRoom& room = captions.room();
    room.take(platform::Rect{b.bx + 1, rowsTop, b.bx + b.boxW2 - 1, b.by + b.boxH2});
    const platform::Point at = tupleCaptionCorner(b, extent);
    captions.write(at.x, at.y, std::string(caption));
    room.take(platform::Rect{b.bx, b.by - (lh >> 2) + 1, b.bx + b.boxW2, b.by + b.boxH2});
}

StatisticsTupleBox drawStoredForm(platform::Canvas& canvas, const StatisticsLayout& g,
                                  const StatisticsTupleBoxInput& in, TupleBox b, TextWriter& captions,
                                  std::span<platform::Rect> rects) {
    const int lh = in.lineHeight;
    const std::vector<long long> lengths = storedTupleLengths(in.series);
    const auto nT = static_cast<long long>(lengths.size());
    const long long maxLen = nT > 0 ? *std::max_element(lengths.begin(), lengths.end()) : 0;
    const platform::Size extent = canvas.textExtent(kStoredTuplesCaption);
    b.gv = (g.mT >> 3) + 1;
    b.gh = (g.mx >> 3) + 1;
    b.cellW = g.iconW;
    b.cellH = (8 * (g.iconH + 2 * b.gv + lh) + 5) / 9;
    b.boxW2 = static_cast<int>((b.cellW + b.gh) * maxLen + b.gh + 1);
    b.boxH2 = static_cast<int>((b.cellH + b.gv) * nT + b.gv);
    fitTupleBoxWidth(b, maxLen, INT_MAX, extent); // the caption alone sets a least width
    drawTupleBoxOutline(canvas, b, lh);
    StatisticsTupleBox drawn{true, b.boxH2, 0};
    const int xr = b.bx + b.gh;
    for (long long i = 0; i < nT; ++i) {
        const int yr = static_cast<int>(b.by + (b.gv >> 1) + i * (b.cellH + b.gv));
        if (i < static_cast<long long>(rects.size())) {
            rects[static_cast<std::size_t>(i)] = platform::Rect{xr, yr, xr + b.boxW2, yr + b.cellH + b.gv};
            drawn.rowsRecorded = static_cast<int>(i + 1);
        }
        drawTupleIconRow(canvas, b, lh, in.iconAmplitude, in.series,
                         in.series.selectedSubsetList[static_cast<std::size_t>(i)],
                         lengths[static_cast<std::size_t>(i)], yr, IconPlain);
    }
    captionAndTake(b, lh, kStoredTuplesCaption, extent, b.by + (b.gv >> 1) - b.gv - 1, captions);
    return drawn;
}

StatisticsTupleBox drawSingleForm(platform::Canvas& canvas, const StatisticsLayout& g,
                                  const StatisticsTupleBoxInput& in, TupleBox b, TextWriter& captions, long long n) {
    const int lh = in.lineHeight;
    const platform::Size extent = canvas.textExtent(kSingleTupleCaption);
    b.gv = (g.mT >> 2) + 1;
    b.gh = (g.mx >> 2) + 1;
    b.cellW = g.iconW + 2 * b.gh;
    b.cellH = g.iconH + 2 * b.gv + lh;
    b.boxW2 = static_cast<int>((b.cellW + b.gh) * n + b.gh + 1);
    b.boxH2 = b.cellH + 2 * b.gv;
    // The box ends left of the plot, when there is one, and of the error
    // labels beside its rows.
    int lim = INT_MAX;
    if (g.hasPlot) {
        const int beside = captions.room().freeRight(b.bx, b.by - (lh >> 2) + 1, b.by + b.boxH2);
        lim = std::min(g.plotL, beside) - 2 * b.gh - b.bx;
    }
    fitTupleBoxWidth(b, n, lim, extent);
    drawTupleBoxOutline(canvas, b, lh);
    drawTupleIconRow(canvas, b, lh, in.iconAmplitude, in.series, in.series.lpSubset, n, b.by + b.gv, IconPlain);
    captionAndTake(b, lh, kSingleTupleCaption, extent, b.by - 1, captions);
    return StatisticsTupleBox{true, b.boxH2, 0};
}

} // namespace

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
