#pragma once

#include <cstdint>

#include "display/statistics/statistics_energies.h"
#include "display/statistics/statistics_layout.h"
#include "model/series_header.h"
#include "platform/api/canvas.h"
#include "simulation/restore_error_header.h"

namespace halvern {

// The two distance constants of the bound curves.
struct BoundDistances {
    long long d1 = 0, d2 = 0;
};

// The tuple form (kSeriesFixedTuples or kModeTupleRecognition) from etEnergy - Rmin
// and etEnergy - Rmax; every other run from etEnergy - Rmin and the energy a
// made fragment keeps (raised to minSq). Half and a quarter, rounded half up.
BoundDistances boundDistances(const ReferenceEnergies& e, const RestoreErrorHeader& errors);

// The lower and upper bound of the probability of a wrong decision at noise
// level sigma for Mx and Mn pulses: 0.5 - 0.5 sqrt(1 - exp(-d1 Mx / sigma^2))
// and 0.5 exp(-d2 Mn / sigma^2), the products in 64 bits; both 0 at sigma 0.
struct BoundPair {
    double p1 = 0.0, p2 = 0.0;
};
BoundPair errorBounds(const BoundDistances& d, std::uint16_t Mx, std::uint16_t Mn, std::uint16_t sigma);

// The height of probability p against the full scale T (thousandths, at
// least 1): trunc(plotH p 1000 / T) in real arithmetic, scaled before the one
// truncation so that a small bound under a small T is not cut to whole
// pixels of the 0.5 scale first; a bound so reads off the same axis as the
// error curves.
long long boundHeight(int plotH, double p, std::uint64_t T);

// The lower and then the upper bound curve of the recognition pictures with bounds against the
// full scale T of the error axis, each in three strokes from the bottom left
// corner through the noise levels 1 to nL - 1, cut at the plot's frame.
void drawBoundCurves(platform::Canvas& canvas, const StatisticsLayout& g, const ReferenceEnergies& e,
                     const RestoreErrorHeader& errors, const SeriesHeader& series, std::uint64_t T);

} // namespace halvern
