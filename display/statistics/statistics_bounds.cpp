/*
 * Draws the lower and upper bound on the chance of a wrong decision over the noise levels.
 * boundDistances turns the reference energies into two distances. errorBounds turns those, with
 * the pulse counts, into two probabilities at one noise level. boundHeight scales a probability to
 * pixels on the error axis, and drawBoundCurves joins the points into two curves.
 */
#include "display/statistics/statistics_bounds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "display/common/drawing_conventions.h"
#include "display/results/results_records.h"
#include "display/statistics/statistics_plot.h"
#include "state/codes.h"

namespace halvern {

BoundDistances boundDistances(const ReferenceEnergies& e, const RestoreErrorHeader& errors) {
    const long long etEnergy = e.etEnergy;
    BoundDistances d;
    // Half of etEnergy - Rmin, rounded half up: etEnergy 100 and Rmin -20 give (480 + 4) / 8 = 60.
    d.d1 = (4 * (etEnergy - e.Rmin) + 4) / 8;
    if (errors.wSeriesType == kSeriesFixedTuples || errors.wProcessingMode == kModeTupleRecognition) {
        // A quarter, rounded half up: etEnergy 100 and Rmax 30 give (280 + 8) / 16 = 18 (17.5
        // rounded up).
        d.d2 = (4 * (etEnergy - e.Rmax) + 8) / 16;
    } else {
        // The percentage wMakingLevel of etEnergy, rounded: 1000 at level 35 gives 350, then d2 =
        // (1400 + 8) / 16 = 88.
        const long long E2 = std::max<long long>((etEnergy * errors.wMakingLevel + 50) / 100, e.minSq);
        d.d2 = (4 * E2 + 8) / 16;
    }
    return d;
}

BoundPair errorBounds(const BoundDistances& d, std::uint16_t Mx, std::uint16_t Mn, std::uint16_t sigma) {
    // Noise level 0 would divide by zero, so both bounds are 0 there.
    if (sigma == 0) return {};
    const double variance = static_cast<double>(static_cast<long long>(sigma) * sigma);
    const double lower = static_cast<double>(d.d1 * Mx) / variance;
    const double upper = static_cast<double>(d.d2 * Mn) / variance;
    return BoundPair{0.5 - 0.5 * std::sqrt(1.0 - std::exp(-lower)), 0.5 * std::exp(-upper)};
}

long long boundHeight(int plotH, double p, std::uint64_t T) {
    // T counts thousandths: plotH 400, p 0.0126 and T 50 give trunc(400 * 0.0126 * 1000 / 50) =
    // 100 pixels; a T of 0 counts as 1.
    const double full = static_cast<double>(std::max<std::uint64_t>(T, 1));
    return truncatedPixels(static_cast<double>(plotH) * p * 1000.0 / full);
}

void drawBoundCurves(platform::Canvas& canvas, const StatisticsLayout& g, const ReferenceEnergies& e,
                     const RestoreErrorHeader& errors, const SeriesHeader& series, std::uint64_t T) {
    const BoundDistances d = boundDistances(e, errors);
    const long long nL = heldEntries(errors.wNoiseLevels, {errors.lpNoiseLevels.size()});
    std::vector<platform::Point> lower, upper;
    const auto y = [&](double p) {
        return static_cast<int>(
            std::clamp<long long>(g.plotT + g.plotH - boundHeight(g.plotH, p, T), INT_MIN, INT_MAX));
    };
    // Starts at level 1, so level 0 gets no point; drawStrokedCurve still begins each curve at the
    // bottom left corner.
    for (long long i = 1; i < nL; ++i) {
        const auto sigma = static_cast<std::uint16_t>(errors.lpNoiseLevels[static_cast<std::size_t>(i)]);
        const BoundPair p = errorBounds(d, series.wMaxPulses, series.wMinPulses, sigma);
        const int x = static_cast<int>(g.plotL + i * g.xs);
        lower.push_back({x, y(p.p1)});
        upper.push_back({x, y(p.p2)});
    }
    const platform::Point corner{g.plotL, g.plotT + g.plotH};
    ClipScope clip(canvas, plotArea(g));
    drawStrokedCurve(canvas, corner, lower, kThreeStrokes);
    drawStrokedCurve(canvas, corner, upper, kThreeStrokes);
}

} // namespace halvern
