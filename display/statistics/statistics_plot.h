#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "display/statistics/statistics_energies.h"
#include "display/statistics/statistics_layout.h"
#include "display/statistics/statistics_text_room.h"
#include "model/series_header.h"
#include "platform/api/canvas.h"
#include "platform/api/text_metrics.h"
#include "simulation/restore_error_header.h"
#include "state/codes.h"

namespace halvern {

// One normaliser per pulse value for the restoring pictures and the detection
// pictures; each starts at 1 and the plot stores its own.
struct ErrorNormalizers {
    std::vector<std::uint32_t> restoring;
    std::vector<std::uint32_t> detection;
};

// The fixed upper bound of the error axis as the display dialogs
// (kShowStatParamsDialogId, kShowStatDialogId) leave it.
struct UpperBound {
    std::uint32_t dwFixedUpperBound = 0;
    double dUpperBound = 0.0;
};

// The full scale T of the error axis in thousandths: the least of 1, 2, 2.5
// and 5 times a power of ten (the 2.5 steps from 25 up) not below M; or the
// fixed bound when one is set and 1000 times it is a finite number from 1 to
// the unsigned 32-bit range.
std::uint64_t fullScale(std::uint64_t M, const UpperBound& bound);

// Everything the plot is drawn from.
struct PlotInput {
    std::uint32_t picture = kRestoringComponentwise; // a StatisticsPicture
    const RestoreErrorHeader& errors;
    const SeriesHeader* series = nullptr;      // the restoring and detection normalisers need it
    std::optional<ReferenceEnergies> energies; // the restoring normalisers need them
    UpperBound bound;
    int lh = 0;                 // the paint font's line pitch
    platform::TextMetrics axis; // metrics of the axis font, selected
};

// The largest error to show, in thousandths, with the normalisers stored.
// A curve whose divisor is 0 counts for nothing; with none left M is the
// picture's floor.
std::uint64_t largestError(const PlotInput& in, ErrorNormalizers& normalizers);

// One axis label: its text with its top-left corner.
struct AxisLabel {
    int x = 0, y = 0;
    std::string text;
    bool operator==(const AxisLabel&) const = default;
};

// An axis label with its box in the axis font, and that box widened on the
// left by a blank, which keeps neighbouring numbers from reading as one.
struct BoxedAxisLabel {
    AxisLabel label;
    platform::Rect box;
    platform::Rect spaced;
};

// The axis labels measured in the axis font of that height, where the plot
// puts them.
struct AxisLabelsInFont {
    int height = 0;
    std::vector<BoxedAxisLabel> noise; // noiseAxisLabels
    std::vector<BoxedAxisLabel> error; // errorAxisLabels
};

// The framed dotted grid, both axes' labels as measured in the axis font the
// canvas has selected, and the error curves of the picture against the full
// scale T, with the normalisers largestError stored, inside the plot
// rectangle of the layout, the curves cut at the plot's frame. The labels
// take their boxes in the room; each curve's end label stands at its place
// when that is free, else at the nearest free place beside the curve's end.
void drawStatisticsPlot(platform::Canvas& canvas, const StatisticsLayout& g, const PlotInput& in,
                        const AxisLabelsInFont& labels, const ErrorNormalizers& normalizers, std::uint64_t T,
                        TextRoom& room);

// A plot box given as left, top, width and height.
struct PlotBox {
    int left = 0, top = 0, width = 0, height = 0;
};

// Where curves go: the box, the column step from level to level, the scale
// 1000 / T and how far the end labels are raised.
struct CurveScale {
    PlotBox box;
    int xs = 0;
    double scale = 1.0;
    int raise = 0;
};

// The text a curve puts at its end: one column step right of its last
// point, at the point's height endY raised by `raise`.
struct EndLabel {
    int x = 0, endY = 0, raise = 0;
    std::string text;
};

// What the componentwise detection curves are drawn from: the repeats per
// cell u, the pulse values, their normalisers D and the table t1 of nL
// levels.
struct DetectionComponents {
    std::uint16_t u = 0, nV = 0, nL = 0;
    std::span<const std::int16_t> values;
    std::span<const std::uint32_t> D;
    const ErrorTable& t1;
};

// The curves of the componentwise detection picture, one per pulse value in
// three strokes (as computed, one lower, one right), each from the bottom
// left corner of the box, with the pulse value asked for at its end raised
// by `raise`; a value whose divisor is 0 has no curve. Returns 1.
int drawDetectionErrorComponents(platform::Canvas& canvas, const DetectionComponents& in, const CurveScale& at,
                                 std::vector<EndLabel>& endLabels);

// How a curve is stroked: the offset of each pass.
struct Stroke {
    int dx, dy;
};
inline constexpr Stroke kTwoStrokes[] = {{0, 0}, {0, 1}};               // as computed, one lower
inline constexpr Stroke kThreeStrokes[] = {{0, 0}, {1, 0}, {0, 1}};     // as computed, one right, one lower
inline constexpr Stroke kComponentStrokes[] = {{0, 0}, {0, 1}, {1, 0}}; // as computed, one lower, one right

// A polyline from the corner through the points, once per stroke, each
// pass offset as a whole.
void drawStrokedCurve(platform::Canvas& canvas, platform::Point corner, std::span<const platform::Point> points,
                      std::span<const Stroke> strokes);

// Under the plot, every fourth noise level ("%3d"), then the axis name "s"
// where the next one would stand, one axis-font line higher; lh is the paint
// font's line pitch, and the axis font is the one the canvas has selected.
std::vector<AxisLabel> noiseAxisLabels(const platform::Canvas& canvas, const StatisticsLayout& g,
                                       const RestoreErrorHeader& errors, int lh);

// Left of the plot, the six values k T / 5 at every second grid row from the
// bottom, with three decimals below a full scale of 0.05, each standing the
// character count's room left of the plot, or further left so that it ends
// one pixel short of the frame when it is wider than that room.
std::vector<AxisLabel> errorAxisLabels(const platform::Canvas& canvas, const StatisticsLayout& g, std::uint64_t T);

// A real height or position taken toward zero, kept within a range the
// canvas can take (NaN gives 0).
int truncatedPixels(double v);

} // namespace halvern
