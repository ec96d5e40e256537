/*
 * Draws the curves of one series panel. Each routine builds a SeriesPanel from the panel
 * rectangle, stops when it is not plottable, and otherwise clips the canvas to panelArea for the
 * rest of the call. True and detected pulses become PulseStrokes, looked up by 1-based etalon
 * number and checked against the record's vectors. drawStroke runs each stroke from the midline
 * through its samples and back. The hatching reuses keptPart and walks the kept samples column by
 * column.
 */
#include "display/results/series_panels.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "display/common/drawing_conventions.h"
#include "display/results/series_panel.h"

namespace halvern {
namespace {

// Only the observed series sets its own pen; the pulse routines draw in whatever pen the caller
// has selected.
constexpr platform::Color kObservedSeries = platform::rgb(0, 0, 255);

// One pulse: the samples of an etalon from `from` to `to` placed from `start`.
struct PulseStroke {
    // The series sample where the etalon's sample 0 lands.
    long long start = 0;
    const PulseHeader* etalon = nullptr;
    // Inclusive range of etalon samples drawn; a whole pulse runs from 0 to lastSample.
    long long from = 0;
    long long to = 0;
};

template <class T>
bool holds(const std::vector<T>& v, std::size_t k) {
    return k < v.size();
}

const PulseHeader* etalonOf(const SeriesHeader& series, std::int16_t number) {
    // Etalon numbers are 1-based, so number 1 is list entry 0. Zero, negative numbers and numbers
    // past the list give null.
    if (number < 1 || static_cast<std::size_t>(number) > series.lpPulsesList.size()) return nullptr;
    return series.lpPulsesList[static_cast<std::size_t>(number) - 1];
}

long long lastSample(const PulseHeader& etalon) {
    // Limited by both the declared size and the stored data: wSize 40 with 32 stored samples gives
    // 31. An empty etalon gives -1, so its sample loop draws nothing.
    return static_cast<long long>(std::min<std::size_t>(etalon.wSize, etalon.lpData.size())) - 1;
}

// The stroke of true or detected pulse k, or none when the record lacks it.
std::optional<PulseStroke> wholePulse(const SeriesHeader& series, const std::vector<std::int16_t>& starts,
                                      const std::vector<std::int16_t>& numbers, std::size_t k) {
    // Positions and numbers are parallel vectors; a k beyond either is skipped rather than read.
    if (!holds(starts, k) || !holds(numbers, k)) return std::nullopt;
    const PulseHeader* e = etalonOf(series, numbers[k]);
    if (e == nullptr) return std::nullopt;
    return PulseStroke{starts[k], e, 0, lastSample(*e)};
}

std::optional<PulseStroke> keptPart(const SeriesHeader& series, std::size_t k) {
    auto stroke = wholePulse(series, series.lpPositions, series.lpEtalonNumbers, k);
    if (!stroke || !holds(series.lpCutFrom, k) || !holds(series.lpCutTo, k)) return std::nullopt;
    const long long from = series.lpCutFrom[k];
    const long long to = series.lpCutTo[k];
    // The cut must lie within the etalon's samples. With lastSample 31, a cut of 5 to 20 is kept,
    // while 5 to 40 or 20 to 5 skips the pulse.
    if (from < 0 || to > stroke->to || from > to) return std::nullopt;
    stroke->from = from;
    stroke->to = to;
    return stroke;
}

void drawStroke(platform::Canvas& canvas, const SeriesPanel& g, const PulseStroke& s) {
    // Starting and ending on the midline closes each pulse against the baseline, so separate
    // strokes are not joined to one another.
    canvas.moveTo(g.x(s.start + s.from), g.midline());
    for (long long j = s.from; j <= s.to; ++j) canvas.lineTo(g.x(s.start + j), g.y(s.etalon->lpData[j]));
    canvas.lineTo(g.x(s.start + s.to), g.midline());
}

template <class StrokeOf>
int drawPulses(platform::Canvas& canvas, const platform::Rect& panel, std::int16_t amplitude,
               const SeriesHeader& series, std::uint16_t count, StrokeOf strokeOf) {
    const SeriesPanel g(panel, series, amplitude);
    if (!g.isPlottable()) return 1;
    // The clip holds while `clip` lives, so every stroke, including vertices past the amplitude,
    // is cut at the panel and its edges.
    ClipScope clip(canvas, panelArea(panel));
    // count is the record's quantity field, not a vector size; strokeOf checks each k against the
    // vectors.
    for (std::size_t k = 0; k < count; ++k)
        if (const auto stroke = strokeOf(k)) drawStroke(canvas, g, *stroke);
    return 1;
}

// Hatching of one column x (relative) down or up from the midline to height yc.
void shadeColumn(platform::Canvas& canvas, const SeriesPanel& g, long long x, long long yc, int phase) {
    // Rows are counted from the panel top and hm is the midline row, so yc above hm means the
    // value lies below the midline.
    const long long hm = g.h / 2;
    if (yc > hm) {
        // Every second row from the midline toward yc, offset by phase, so neighbouring columns
        // fill opposite rows.
        for (long long row = hm + phase; row < yc; row += 2) g.dot(x, g.top + row, canvas);
    } else {
        for (long long row = hm - phase; row > yc; row -= 2) g.dot(x, g.top + row, canvas);
    }
}

} // namespace

// Grows right and bottom by one so the edge column and row themselves fall inside.
platform::Rect panelArea(const platform::Rect& panel) {
    return platform::Rect{panel.left, panel.top, panel.right + 1, panel.bottom + 1};
}

int drawPanelAxes(platform::Canvas& canvas, const platform::Rect& panel) {
    // Same midline row as SeriesPanel::midline: the top plus half the height, truncated.
    const int ym = panel.top + (panel.bottom - panel.top) / 2;
    canvas.moveTo(panel.left, panel.top);
    canvas.lineTo(panel.left, panel.bottom);
    canvas.moveTo(panel.left, ym);
    canvas.lineTo(panel.right, ym);
    return 1;
}

int drawObservedSeries(platform::Canvas& canvas, const platform::Rect& panel, std::int16_t amplitude,
                       const SeriesHeader& series) {
    const SeriesPanel g(panel, series, amplitude);
    if (!g.isPlottable()) return 1;
    ClipScope clip(canvas, panelArea(panel));
    PenScope blue(canvas, kObservedSeries);
    // Stops at the shorter of the declared length and the stored noisy data.
    const long long samples = std::min<long long>(g.n, static_cast<long long>(series.lpNoisyData.size()));
    // The polyline starts on the midline at the left edge, so its first segment rises from there
    // to sample 0.
    canvas.moveTo(g.left, g.midline());
    for (long long i = 0; i < samples; ++i) canvas.lineTo(g.x(i), g.y(series.lpNoisyData[i]));
    return 1;
}

int drawOriginalPulses(platform::Canvas& canvas, const platform::Rect& panel, std::int16_t amplitude,
                       const SeriesHeader& series) {
    return drawPulses(canvas, panel, amplitude, series, series.wImpulseQuantity,
                      [&](std::size_t k) { return wholePulse(series, series.lpPositions, series.lpEtalonNumbers, k); });
}

int drawDetectedPulses(platform::Canvas& canvas, const platform::Rect& panel, std::int16_t amplitude,
                       const SeriesHeader& series) {
    // Detected pulses use the found positions and found etalon numbers, counted by wFoundQuantity.
    return drawPulses(canvas, panel, amplitude, series, series.wFoundQuantity, [&](std::size_t k) {
        return wholePulse(series, series.lpFoundPositions, series.lpFoundEtalons, k);
    });
}

int drawOriginalKeptParts(platform::Canvas& canvas, const platform::Rect& panel, std::int16_t amplitude,
                          const SeriesHeader& series) {
    return drawPulses(canvas, panel, amplitude, series, series.wImpulseQuantity,
                      [&](std::size_t k) { return keptPart(series, k); });
}

int shadeOriginalPulses(platform::Canvas& canvas, const platform::Rect& panel, std::int16_t amplitude,
                        const SeriesHeader& series) {
    const SeriesPanel g(panel, series, amplitude);
    if (!g.isPlottable()) return 1;
    ClipScope clip(canvas, panelArea(panel));
    const long long a = g.a;
    // Row of value v relative to the top, the same mapping as the curves: with h 100 and a 50, v 0
    // gives 50, v 50 gives 0 and v -50 gives 100.
    const auto height = [&](long long v) { return g.h - ((v + a) * g.h) / (2 * a); };
    int phase = 0;
    for (std::size_t k = 0; k < series.wImpulseQuantity; ++k) {
        const auto part = keptPart(series, k);
        if (!part) continue;
        const std::vector<std::int16_t>& s = part->etalon->lpData;
        // j stops one before to, so j + 1 stays inside the kept part; a kept part of a single
        // sample shades nothing.
        for (long long j = part->from; j < part->to; ++j) {
            long long yc = height(s[j]);
            const long long yn = height(s[j + 1]);
            const long long x0 = g.column(part->start + j);
            const long long x1 = g.column(part->start + j + 1);
            const long long dx = x1 - x0;
            const long long dy = yn - yc;
            // When two samples share a column, x1 equals x0, so this loop and its division by dx
            // do not run.
            for (long long x = x0; x < x1; ++x) {
                shadeColumn(canvas, g, x, yc, phase);
                phase = 1 - phase;
                // Steps yc toward yn by dy/dx per column with integer division: yc 10, dx 2, dy 4
                // gives 12, then 14.
                yc = (yc * dx + dy) / dx;
            }
        }
    }
    return 1;
}

} // namespace halvern
