#include "display/statistics/statistics_tuple_box.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "display/common/etalon_icon.h"
#include "display/common/pattern_tuple_rows.h"
#include "display/results/results_records.h"
#include "state/codes.h"

namespace halvern {
namespace {

StatisticsTupleBox drawStoredForm(platform::Canvas& canvas, const StatisticsLayout& g, int lh, std::uint16_t amplitude,
                                  TupleBox b, const SeriesHeader& series, std::span<platform::Rect> rects) {
    const std::vector<long long> lengths = storedTupleLengths(series);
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
        drawTupleIconRow(canvas, b, lh, amplitude, series, series.selectedSubsetList[static_cast<std::size_t>(i)],
                         lengths[static_cast<std::size_t>(i)], yr, IconPlain);
    }
    drawTupleBoxCaption(canvas, b, kStoredTuplesCaption, extent);
    return drawn;
}

StatisticsTupleBox drawSingleForm(platform::Canvas& canvas, const StatisticsLayout& g, int lh, std::uint16_t amplitude,
                                  TupleBox b, const SeriesHeader& series, long long n) {
    const platform::Size extent = canvas.textExtent(kSingleTupleCaption);
    b.gv = (g.mT >> 2) + 1;
    b.gh = (g.mx >> 2) + 1;
    b.cellW = g.iconW + 2 * b.gh;
    b.cellH = g.iconH + 2 * b.gv + lh;
    b.boxW2 = static_cast<int>((b.cellW + b.gh) * n + b.gh + 1);
    b.boxH2 = b.cellH + 2 * b.gv;
    // The box ends left of the plot, when there is one.
    fitTupleBoxWidth(b, n, g.hasPlot ? g.plotL - 2 * b.gh - b.bx : INT_MAX, extent);
    drawTupleBoxOutline(canvas, b, lh);
    drawTupleIconRow(canvas, b, lh, amplitude, series, series.lpSubset, n, b.by + b.gv, IconPlain);
    drawTupleBoxCaption(canvas, b, kSingleTupleCaption, extent);
    return StatisticsTupleBox{true, b.boxH2, 0};
}

} // namespace

StatisticsTupleBox drawStatisticsTupleBox(platform::Canvas& canvas, const StatisticsLayout& g, int lh,
                                          std::uint16_t amplitude, std::uint16_t processingMode, int bx, int by,
                                          const SeriesHeader& series, std::span<platform::Rect> patternTuplesRect) {
    TupleBox b;
    b.bx = bx;
    b.by = by;
    if (processingMode == kModeTupleRecognition) {
        if (series.wSubsetsQuantity == 0) return {};
        return drawStoredForm(canvas, g, lh, amplitude, b, series, patternTuplesRect);
    }
    const long long n = heldEntries(series.wSubsetSize, {series.lpSubset.size()});
    if (n == 0) return {};
    return drawSingleForm(canvas, g, lh, amplitude, b, series, n);
}

} // namespace halvern
