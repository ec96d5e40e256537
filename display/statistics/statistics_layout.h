#pragma once

#include <cstdint>

#include "display/common/alphabet_box.h"
#include "platform/api/geometry.h"

namespace halvern {

// The geometry of the statistics view, computed anew on every paint in
// signed 32-bit integers: the margins and alphabet box it shares with the
// results view, the heights asked for its two fonts, and the plot rectangle
// left of the alphabet box, noise level i standing at x = plotL + i xs.
struct StatisticsLayout : AlphabetBoxLayout {
    int formulaFontHeight = 0;
    int fA = 0;           // height asked for the axis font
    bool hasPlot = false; // the plot quantities exist: at least one noise level
    int pH0 = 0, pW0 = 0; // height and width available to the plot
    int ys = 0, xs = 0;   // grid row spacing, column step from level to level (even)
    int plotW = 0, plotH = 0, plotL = 0, plotT = 0;
};

// Lays the view out for `count` required etalons and nL noise levels. A
// single level has no step to divide by: its column step comes from the row
// spacing alone. Without levels there is no plot.
StatisticsLayout layOutStatistics(const platform::Rect& graphArea, int lineHeight, std::uint16_t count, long long nL);

// The plot made narrower, by a smaller even column step, so that its left
// side stands at plotLeft or right of it, as far as a column step of 2
// allows; a plot already there, or one without a step, stays as it is.
void narrowPlotTo(StatisticsLayout& g, int plotLeft, long long nL);

// The plot with its double frame, one pixel outside the plot all round, as
// a box: what the curves are cut to and what no text may enter.
platform::Rect plotArea(const StatisticsLayout& g);

} // namespace halvern
