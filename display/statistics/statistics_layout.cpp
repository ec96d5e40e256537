#include "display/statistics/statistics_layout.h"

#include <algorithm>

namespace halvern {
namespace {

// A font height: the share of the graph area, or two pixels above the line
// height when the share would not reach one above it.
int fontHeight(int share, int lh) { return share < lh + 1 ? lh + 2 : share; }

// v, raised to the next even number when odd.
int even(int v) { return ((v + 1) >> 1) << 1; }

void layOutPlot(StatisticsLayout& g, int lh, long long nL) {
    g.pH0 = g.H - g.mT - (g.mT >> 1) - 2 * g.fA;
    g.pW0 = std::min((g.boxLeft - 2 * g.mx) >> 1, 2 * g.pH0 / 3);
    g.ys = ((g.pH0 / 10 + 2) >> 2) << 2;
    const int rowStep = even((g.ys + 2) / 5);
    g.xs = nL > 1 ? std::min(even(static_cast<int>(g.pW0 / (nL - 1))), rowStep) : rowStep;
    g.plotW = static_cast<int>((nL - 1) * g.xs);
    g.plotH = 10 * g.ys;
    g.plotL = g.boxLeft - g.plotW - 6 * g.mx + 1;
    g.plotT = g.Gt + ((std::max(lh + 1, g.mT) + g.fA) >> 1);
}

} // namespace

void narrowPlotTo(StatisticsLayout& g, int plotLeft, long long nL) {
    if (!g.hasPlot || nL < 2 || g.plotL >= plotLeft) return;
    const long long room = static_cast<long long>(g.boxLeft) - 6 * g.mx + 1 - plotLeft;
    const long long step = std::max<long long>(room / (nL - 1), 0) >> 1 << 1;
    const int xs = static_cast<int>(std::clamp<long long>(step, 2, g.xs));
    if (xs >= g.xs) return;
    g.xs = xs;
    g.plotW = static_cast<int>((nL - 1) * g.xs);
    g.plotL = g.boxLeft - g.plotW - 6 * g.mx + 1;
}

platform::Rect plotArea(const StatisticsLayout& g) {
    return platform::Rect{g.plotL - 1, g.plotT - 1, g.plotL + g.plotW + 2, g.plotT + g.plotH + 2};
}

StatisticsLayout layOutStatistics(const platform::Rect& graphArea, int lh, std::uint16_t count, long long nL) {
    StatisticsLayout g;
    static_cast<AlphabetBoxLayout&>(g) = layOutAlphabetBox(graphArea, lh, count);
    g.formulaFontHeight = fontHeight((g.H + 12) / 25, lh);
    g.fA = fontHeight((g.H + 11) / 22, lh);
    g.hasPlot = nL > 0;
    if (g.hasPlot) layOutPlot(g, lh, nL);
    return g;
}

} // namespace halvern
