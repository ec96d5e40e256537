/*
 * Draws the statistics plot for one picture kind: frame, dot grid, axis labels, error curves, and
 * end labels naming each curve. largestError gives the largest value M to be shown and fills the
 * per-component normalisers. fullScale rounds M up to the full scale T in thousandths.
 * drawStatisticsPlot then draws against T. A curve's height at level i is 1000 h plotH / T, where
 * h is the error value. Text boxes are taken from a TextRoom as they are drawn, so end labels
 * placed later avoid them.
 */
#include "display/statistics/statistics_plot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "display/common/drawing_conventions.h"
#include "display/results/results_records.h"

namespace halvern {
namespace {

// Coordinates beyond this many pixels are cut to it before they reach the
// canvas, which clips what lies outside the surface.
constexpr long long kPixelLimit = 1LL << 24;

// Clamping to ±2^24 before the int cast keeps far-off points from wrapping.
int clampedPixels(long long v) { return static_cast<int>(std::clamp(v, -kPixelLimit, kPixelLimit)); }
// Takes the 128-bit quotient of integerHeight, which can exceed 64 bits.
int clampedPixels(__int128 v) {
    return static_cast<int>(v < -kPixelLimit  ? -kPixelLimit
                            : v > kPixelLimit ? kPixelLimit
                                              : static_cast<long long>(v));
}

// How much of the record the plot may read.
struct Extent {
    long long nL = 0, nV = 0;
    // Keeps the low 16 bits of repeats, which is the divisor of the detection and recognition
    // tables.
    std::uint16_t u = 0; // repeats per cell, as an unsigned 16-bit number
};

Extent extentOf(const RestoreErrorHeader& e) {
    return Extent{heldEntries(e.wNoiseLevels, {e.lpNoiseLevels.size()}),
                  heldEntries(e.wVariousPulses, {e.wPulseValues.size()}), static_cast<std::uint16_t>(e.repeats)};
}

// Cell [i][j] of a table, 0 where the table does not reach.
std::int32_t cell(const ErrorTable& t, long long i, long long j) {
    // A missing row reads as 0; a missing column also reads as 0 through entryOr's default.
    if (i < 0 || static_cast<std::size_t>(i) >= t.size()) return 0;
    return entryOr(t[static_cast<std::size_t>(i)], j, 0);
}
std::uint32_t unsignedCell(const ErrorTable& t, long long i, long long j) {
    // A negative cell reads as its 32-bit unsigned pattern.
    return static_cast<std::uint32_t>(cell(t, i, j));
}

// 2 wMaxPulses (etEnergy - Rmin), unsigned 32-bit; 0 without what it needs.
std::uint32_t restoringNormalizer(const PlotInput& in) {
    if (in.series == nullptr || !in.energies) return 0;
    const long long span = static_cast<long long>(in.energies->etEnergy) - in.energies->Rmin;
    // The product is taken in 64 bits, then cut to 32: wMaxPulses 5, etEnergy 100 and Rmin -20
    // give 2 * 5 * 120 = 1200.
    return static_cast<std::uint32_t>(2ULL * in.series->wMaxPulses * static_cast<unsigned long long>(span));
}

// (wTmax - wImpulseSize) squared, unsigned 32-bit; 0 without a series record.
std::uint32_t detectionNormalizer(const PlotInput& in) {
    if (in.series == nullptr) return 0;
    const long long d = static_cast<long long>(in.series->wTmax) - in.series->wImpulseSize;
    // wTmax 100 and wImpulseSize 20 give 6400.
    return static_cast<std::uint32_t>(d * d);
}

std::uint64_t restoringComponentsM(const PlotInput& in, const Extent& x, std::uint32_t norm) {
    std::uint64_t m = 50;
    if (norm == 0) return m;
    for (long long j = 0; j < x.nV; ++j)
        for (long long i = 0; i < x.nL; ++i)
            m = std::max<std::uint64_t>(m, 1000ULL * unsignedCell(in.errors.lpErrors, i, j) / norm);
    return m;
}

// The sum over the pulse values of t0[i][j] / norm_j at level i.
double restoringSum(const PlotInput& in, const Extent& x, std::uint32_t norm, long long i) {
    double sum = 0.0;
    for (long long j = 0; j < x.nV; ++j) sum += static_cast<double>(unsignedCell(in.errors.lpErrors, i, j)) / norm;
    return sum;
}

std::uint64_t restoringAggregateM(const PlotInput& in, const Extent& x, std::uint32_t norm) {
    // With no components M is 490 outright, which also avoids dividing by nV 0.
    if (x.nV == 0) return 490;
    double B = 0.0;
    if (norm != 0)
        for (long long i = 0; i < x.nL; ++i) B = std::max(B, restoringSum(in, x, norm, i));
    B = std::max(B, 0.079);
    B = std::max(B, 0.49 * static_cast<double>(x.nV));
    // B is the largest level sum, at least 0.079 and 0.49 per component. nV 2 with a largest sum
    // of 1.5 gives 750; small sums give 1000 * 0.98 / 2, about 490.
    return static_cast<std::uint64_t>(std::trunc(1000.0 * B / static_cast<double>(x.nV)));
}

std::uint64_t detectionComponentsM(const PlotInput& in, const Extent& x, std::uint32_t D) {
    double B = 0.0;
    if (D != 0 && x.u != 0)
        for (long long j = 0; j < x.nV; ++j) {
            std::uint64_t m = 0;
            for (long long i = 0; i < x.nL; ++i)
                m = std::max<std::uint64_t>(m, unsignedCell(in.errors.lpDetectionErrors, i, j));
            // m / u rounded half up: u 10 and m 25 give (10 + 50) / 20 = 3.
            const std::uint64_t r = (x.u + 2 * m) / (2ULL * x.u);
            // The error is the root of the mean cell over D: r 3 and D 6400 give about 0.022,
            // below the 0.3 floor, so M becomes 300.
            B = std::max(B, std::sqrt(static_cast<double>(r) / D));
        }
    B = std::max(B, 0.3);
    return std::max<std::uint64_t>(50, static_cast<std::uint64_t>(std::trunc(1000.0 * B)));
}

// The sum over the pulse values of t1[i][j] at level i, in 64 bits.
long long detectionSum(const PlotInput& in, const Extent& x, long long i) {
    long long sum = 0;
    for (long long j = 0; j < x.nV; ++j) sum += cell(in.errors.lpDetectionErrors, i, j);
    return sum;
}

// nV D u, 0 when the aggregate detection curve has no divisor.
double detectionAggregateDivisor(const Extent& x, std::uint32_t D) {
    // The product is taken in doubles, so it cannot overflow, and it is 0 as soon as any factor is
    // 0.
    return static_cast<double>(x.nV) * static_cast<double>(D) * static_cast<double>(x.u);
}

std::uint64_t detectionAggregateM(const PlotInput& in, const Extent& x, std::uint32_t D) {
    double B = 0.0;
    const double divisor = detectionAggregateDivisor(x, D);
    if (divisor != 0.0 && x.nL > 0) {
        long long S = detectionSum(in, x, 0);
        for (long long i = 1; i < x.nL; ++i) S = std::max(S, detectionSum(in, x, i));
        // A negative sum gives a root of 0 rather than NaN.
        B = std::sqrt(std::max(0.0, static_cast<double>(S) / divisor));
    }
    B = std::max(B, 0.24);
    return std::max<std::uint64_t>(50, static_cast<std::uint64_t>(std::trunc(1000.0 * B)));
}

// The geometry every curve shares.
struct CurveFrame {
    int plotL = 0, plotT = 0, plotH = 0, xs = 0;
    long long nL = 0;
    platform::Point corner() const { return {plotL, plotT + plotH}; }
    // One column step xs per noise level, clamped to the pixel limit.
    int x(long long i) const { return clampedPixels(static_cast<long long>(plotL) + i * xs); }
    int yOfHeight(long long h) const {
        return clampedPixels(static_cast<long long>(plotT) + plotH - std::clamp(h, -kPixelLimit, kPixelLimit));
    }
};

// Draws the curve of heights h(i) and asks for its end label one column
// step right of the last point, raised by `raise`.
template <class Height>
void drawHeights(platform::Canvas& canvas, const CurveFrame& f, Height height, std::span<const Stroke> strokes,
                 std::string label, int raise, std::vector<EndLabel>& endLabels) {
    std::vector<platform::Point> points;
    for (long long i = 0; i < f.nL; ++i) points.push_back({f.x(i), f.yOfHeight(height(i))});
    drawStrokedCurve(canvas, f.corner(), points, strokes);
    // The end label goes at x(nL), one step right of the last point, at that point's height; an
    // empty text or a curve with no points asks for none.
    if (!label.empty() && !points.empty()) endLabels.push_back({f.x(f.nL), points.back().y, raise, std::move(label)});
}

// 1000 n plotH / (T d) toward zero, the products in 128 bits; d > 0.
long long integerHeight(long long n, int plotH, std::uint64_t T, std::uint64_t d) {
    // The products in 128 bits cannot overflow. For n 300, plotH 400, T 500 and d 1200: 120000000
    // / 600000 = 200 pixels.
    const __int128 num = static_cast<__int128>(1000) * n * plotH;
    const __int128 den = static_cast<__int128>(T) * d;
    return clampedPixels(num / den);
}

void drawErrorCurves(platform::Canvas& canvas, const StatisticsLayout& g, const PlotInput& in, const Extent& x,
                     const ErrorNormalizers& nz, std::uint64_t T, int lh2, std::vector<EndLabel>& endLabels) {
    const CurveFrame f{g.plotL, g.plotT, g.plotH, g.xs, x.nL};
    // T comes from fullScale and is at least 1.
    const double scale = 1000.0 / static_cast<double>(T);
    // Half the axis font's line pitch, rounded up, plus one: a pitch of 15 raises the end labels
    // by 9.
    const int raise = ((lh2 + 1) >> 1) + 1;
    const RestoreErrorHeader& e = in.errors;
    const auto value = [&](long long j) { return formatText("%d", e.wPulseValues[static_cast<std::size_t>(j)]); };
    switch (in.picture) {
    case kRestoringComponentwise:
        for (long long j = 0; j < x.nV; ++j) {
            const std::uint32_t norm = nz.restoring[static_cast<std::size_t>(j)];
            // largestError fills every component with the same normaliser; a zero one skips the
            // curve rather than divide by it.
            if (norm == 0) continue;
            drawHeights(
                canvas, f, [&](long long i) { return integerHeight(unsignedCell(e.lpErrors, i, j), g.plotH, T, norm); },
                kTwoStrokes, value(j), raise, endLabels);
        }
        break;
    case kRestoringSummary: {
        // The average over the components, in real arithmetic, with no end label.
        const std::uint32_t norm = x.nV > 0 ? nz.restoring[0] : 0;
        if (norm == 0) break;
        drawHeights(
            canvas, f,
            [&](long long i) {
                const double a = restoringSum(in, x, norm, i) / static_cast<double>(x.nV);
                return static_cast<long long>(truncatedPixels(scale * a * g.plotH));
            },
            kTwoStrokes, "", 0, endLabels);
        break;
    }
    case kDetectionComponentwise:
        drawDetectionErrorComponents(
            canvas,
            DetectionComponents{x.u, static_cast<std::uint16_t>(x.nV), static_cast<std::uint16_t>(x.nL), e.wPulseValues,
                                nz.detection, e.lpDetectionErrors},
            CurveScale{PlotBox{g.plotL, g.plotT, g.plotW, g.plotH}, g.xs, scale, raise}, endLabels);
        break;
    case kDetectionSummary: {
        const double divisor = detectionAggregateDivisor(x, x.nV > 0 ? nz.detection[0] : 0);
        if (divisor == 0.0) break;
        drawHeights(
            canvas, f,
            [&](long long i) {
                const double error = std::sqrt(static_cast<double>(detectionSum(in, x, i)) / divisor);
                return static_cast<long long>(truncatedPixels(scale * error * g.plotH));
            },
            kTwoStrokes, formatText("%d", static_cast<int>(x.nV)), 0, endLabels);
        break;
    }
    case kRecognitionComponentwise:
    case kRecognitionComponentwiseWithBounds:
        // Recognition cells are divided by the repeats alone, since there is no normaliser.
        if (x.u == 0) break;
        for (long long j = 0; j < x.nV; ++j)
            drawHeights(
                canvas, f,
                [&](long long i) { return integerHeight(cell(e.lpRecognitionErrors, i, j), g.plotH, T, x.u); },
                kThreeStrokes, value(j), 0, endLabels);
        break;
    case kRecognitionSummary:
    case kRecognitionSummaryWithBounds:
        if (x.u == 0 || x.nV == 0) break;
        drawHeights(
            canvas, f,
            [&](long long i) {
                long long s = 0;
                for (long long j = 0; j < x.nV; ++j) s += cell(e.lpRecognitionErrors, i, j);
                // The sum over components is divided by u times nV, so the curve shows the mean
                // share.
                return integerHeight(s, g.plotH, T, static_cast<std::uint64_t>(x.u) * static_cast<std::uint64_t>(x.nV));
            },
            kThreeStrokes, "S", 0, endLabels);
        break;
    default: break;
    }
}

// Two closed outlines one pixel apart.
void drawFrame(platform::Canvas& canvas, const StatisticsLayout& g) {
    drawOutline(canvas, g.plotL, g.plotT, g.plotW, g.plotH);
    // The outer outline is one pixel outside the inner one all round, which is what plotArea
    // encloses.
    drawOutline(canvas, g.plotL - 1, g.plotT - 1, g.plotW + 2, g.plotH + 2);
}

// Rows of dots every ys, a dot every 4 columns; columns of dots at every
// second noise level, a dot every 4 rows.
void drawGrid(platform::Canvas& canvas, const StatisticsLayout& g) {
    const int bottom = g.plotT + g.plotH;
    // Rows start at the bottom edge and stop below plotH, so the top edge, already framed, gets no
    // row of dots.
    if (g.ys > 0)
        for (int yy = 0; yy < g.plotH; yy += g.ys)
            for (int xx = 0; xx < g.plotW; xx += 4) canvas.setPixel(g.plotL + xx, bottom - yy, platform::kBlack);
    if (g.xs > 0)
        for (int xx = 0; xx < g.plotW; xx += 2 * g.xs)
            for (int yy = 0; yy < g.plotH; yy += 4) canvas.setPixel(g.plotL + xx, bottom - yy, platform::kBlack);
}

void drawLabels(platform::Canvas& canvas, const std::vector<BoxedAxisLabel>& labels, TextRoom& room) {
    for (const BoxedAxisLabel& l : labels) {
        canvas.textOut(l.label.x, l.label.y, l.label.text);
        // Taking each box keeps the end labels placed later off the axis labels.
        room.take(l.box);
    }
}

// Each end label where its curve ends, or where the curve leaves the plot
// when it ends beyond it, else at the nearest free place beside that with its
// top within the plot's height, so that it stands neither among the noise
// labels nor among the headings; in a smaller font only when no place is free
// in the axis font.
void placeEndLabels(platform::Canvas& canvas, const StatisticsLayout& g, const std::vector<EndLabel>& labels,
                    TextRoom& room) {
    const platform::Font axis = canvas.state().font;
    for (const EndLabel& l : labels) {
        // The curve's end is first clamped into the plot's height and then lifted by raise.
        const int lifted = std::clamp(l.endY, g.plotT, g.plotT + g.plotH) - l.raise;
        const std::optional<TextPlace> place =
            nearestFreePlace(axis, l.x, lifted, TopRange{g.plotT, g.plotT + g.plotH}, l.text, room);
        if (!place) continue;
        if (place->font != axis) canvas.selectFont(place->font);
        canvas.textOut(l.x, place->y, l.text);
        // The box is measured while the chosen font is still selected, so it matches the text
        // drawn; the axis font is restored afterwards.
        room.take(textBox(canvas, l.x, place->y, l.text));
        if (place->font != axis) canvas.selectFont(axis);
    }
}

} // namespace

void drawStrokedCurve(platform::Canvas& canvas, platform::Point corner, std::span<const platform::Point> points,
                      std::span<const Stroke> strokes) {
    for (const Stroke& s : strokes) {
        // Each stroke redraws the whole polyline shifted by its offset, starting from the corner;
        // the strokes together make a thicker or patterned line.
        canvas.moveTo(corner.x + s.dx, corner.y + s.dy);
        for (const platform::Point& p : points) canvas.lineTo(p.x + s.dx, p.y + s.dy);
    }
}

std::vector<AxisLabel> noiseAxisLabels(const platform::Canvas& canvas, const StatisticsLayout& g,
                                       const RestoreErrorHeader& errors, int lh) {
    const platform::TextMetrics axis = canvas.textMetrics();
    const long long nL = extentOf(errors).nL;
    const int cw2 = axis.tmAveCharWidth;
    const int lh2 = linePitch(axis);
    // Shifts a three-character number left by about one and a half average widths so that it
    // centres under its column: width 8 gives -11.
    const long long xo = 1 - cw2 - (cw2 >> 1);
    const int yo = g.plotH + lh - ((lh + 1) >> 2) - ((lh + 1) >> 3);
    std::vector<AxisLabel> labels;
    // Every fourth level gets a label. nL 10 labels levels 0, 4 and 8, and the axis name "s" goes
    // one line higher at level 12, the next multiple of 4.
    for (long long i = 0; i < nL; i += 4) {
        const auto level = static_cast<std::uint16_t>(errors.lpNoiseLevels[static_cast<std::size_t>(i)]);
        labels.push_back({clampedPixels(g.plotL + xo + i * g.xs), g.plotT + yo, formatText("%3d", level)});
    }
    const long long next = (nL + 3) / 4 * 4;
    labels.push_back({clampedPixels(g.plotL + xo + next * g.xs), g.plotT + yo - lh2, "s"});
    return labels;
}

std::vector<AxisLabel> errorAxisLabels(const platform::Canvas& canvas, const StatisticsLayout& g, std::uint64_t T) {
    const platform::TextMetrics axis = canvas.textMetrics();
    const int cw2 = axis.tmAveCharWidth;
    const int lh2 = linePitch(axis);
    // Below T 50 the labels take three decimals and one more character width.
    const int xo = 3 * cw2 + (cw2 >> 2) + 1 + (T < 50 ? cw2 : 0);
    const std::uint64_t step = T / 5;
    std::vector<AxisLabel> labels;
    for (int k = 0; k <= 5; ++k) {
        const double v = static_cast<double>(k * step) / 1000.0;
        // The label sits at every second grid row, 2k ys up, so k 5 reaches the top of a plot that
        // is 10 ys tall. For T 500 the step is 100 and the labels read 0.00 to 0.50.
        const int yo = ((lh2 + 1) >> 1) + 1 + 2 * k * g.ys;
        std::string text = formatText(T < 50 ? "%.3f" : "%.2f", v);
        // A label wider than the room the character count leaves it ends
        // one pixel short of the frame instead of running into it.
        const int room = std::max(xo, canvas.textExtent(text).cx + 2);
        labels.push_back({g.plotL - room, g.plotT + g.plotH - yo, std::move(text)});
    }
    return labels;
}

int truncatedPixels(double v) {
    // NaN gives 0; infinities and huge values clamp to ±2^24.
    if (std::isnan(v)) return 0;
    return static_cast<int>(
        std::clamp(std::trunc(v), static_cast<double>(-kPixelLimit), static_cast<double>(kPixelLimit)));
}

std::uint64_t fullScale(std::uint64_t M, const UpperBound& bound) {
    // A fixed upper bound is used directly when 1000 times it lies in [1, 2^32).
    if (bound.dwFixedUpperBound != 0 && bound.dUpperBound > 0.0) {
        const double v = 1000.0 * bound.dUpperBound;
        if (std::isfinite(v) && v >= 1.0 && v < 4294967296.0) return static_cast<std::uint64_t>(v);
    }
    std::uint64_t T = 1;
    // T becomes the power of ten just above M, then drops to a fifth or halves while it still
    // covers M. M 250 gives 1000, then 500, then 250; M 120 gives 1000, then 200. M 0 ends at 1.
    for (std::uint64_t copy = M; copy > 0; copy /= 10) T *= 10;
    if (5 * M <= T) T /= 5;
    if (2 * M <= T) T >>= 1;
    if (2 * M <= T) T >>= 1;
    return std::max<std::uint64_t>(T, 1);
}

std::uint64_t largestError(const PlotInput& in, ErrorNormalizers& nz) {
    const Extent x = extentOf(in.errors);
    switch (in.picture) {
    case kRestoringComponentwise:
    case kRestoringSummary: {
        const std::uint32_t norm = restoringNormalizer(in);
        std::fill(nz.restoring.begin(), nz.restoring.end(), norm);
        return in.picture == kRestoringComponentwise ? restoringComponentsM(in, x, norm)
                                                     : restoringAggregateM(in, x, norm);
    }
    case kDetectionComponentwise:
    case kDetectionSummary: {
        const std::uint32_t D = detectionNormalizer(in);
        std::fill(nz.detection.begin(), nz.detection.end(), D);
        return in.picture == kDetectionComponentwise ? detectionComponentsM(in, x, D) : detectionAggregateM(in, x, D);
    }
    // Recognition pictures, and any kind not listed above, use a fixed M of 500.
    default: return 500;
    }
}

void drawStatisticsPlot(platform::Canvas& canvas, const StatisticsLayout& g, const PlotInput& in,
                        const AxisLabelsInFont& labels, const ErrorNormalizers& normalizers, std::uint64_t T,
                        TextRoom& room) {
    const Extent x = extentOf(in.errors);
    const int lh2 = linePitch(in.axis);
    drawFrame(canvas, g);
    drawGrid(canvas, g);
    drawLabels(canvas, labels.noise, room);
    drawLabels(canvas, labels.error, room);
    std::vector<EndLabel> endLabels;
    {
        // The curves are cut at the frame, but the clip ends before the end labels, which stand
        // one column step right of the plot.
        ClipScope clip(canvas, plotArea(g));
        drawErrorCurves(canvas, g, in, x, normalizers, T, lh2, endLabels);
    }
    placeEndLabels(canvas, g, endLabels, room);
}

int drawDetectionErrorComponents(platform::Canvas& canvas, const DetectionComponents& in, const CurveScale& at,
                                 std::vector<EndLabel>& endLabels) {
    const CurveFrame f{at.box.left, at.box.top, at.box.height, at.xs, in.nL};
    // Only as many curves as nV, the value list and the normalisers all reach.
    const long long curves =
        std::min<long long>({in.nV, static_cast<long long>(in.values.size()), static_cast<long long>(in.D.size())});
    for (long long j = 0; j < curves; ++j) {
        const std::uint32_t d = in.D[static_cast<std::size_t>(j)];
        if (d == 0 || in.u == 0) continue;
        // The root of the cell divided by the repeats and by the component's normaliser, in
        // doubles.
        const auto error = [&](long long i) { return std::sqrt(static_cast<double>(cell(in.t1, i, j)) / in.u / d); };
        drawHeights(
            canvas, f,
            [&](long long i) { return static_cast<long long>(truncatedPixels(at.scale * error(i) * at.box.height)); },
            kComponentStrokes, formatText("%d", static_cast<std::uint16_t>(in.values[static_cast<std::size_t>(j)])),
            at.raise, endLabels);
    }
    // Returns 1 whatever it drew.
    return 1;
}

} // namespace halvern
