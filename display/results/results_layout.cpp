/*
 * Computes the results view's geometry. It takes the alphabet box layout first, then the left edge
 * x0, then three panels stacked below the heading, and finally the text block's top.
 */
#include "display/results/results_layout.h"

#include "display/results/results_layout_table.h"

namespace halvern {
namespace {

void layOutPanels(ResultsLayout& g, int lh, bool special) {
    const GraphLayout& p = graphLayoutTable[0];
    g.PW = special ? 618 : share(p.wPanelWidth(), g.W);
    // Eighteen line heights are taken off the height before the share, leaving room for the
    // heading, the gaps and the text.
    g.PH = special ? 112 : share(p.wPanelHeight(), static_cast<long long>(g.H) - 18LL * lh);
    if ((g.PH & 1) != 0) g.PH += 1;
    // For example, Gt 20, lh 16 and PH 200 give P1 = 85, P2 = 301, P3 = 517 and T = 741.
    g.P1 = g.Gt + 4 * lh + 1;
    g.P2 = g.P1 + g.PH + lh;
    g.P3 = g.P2 + g.PH + lh;
    g.T = g.P3 + g.PH + lh + (lh >> 1);
}

} // namespace

platform::Rect ResultsLayout::panel(int k) const {
    const int top = k == 1 ? P1 : k == 2 ? P2 : P3;
    return platform::Rect{x0, top, x0 + PW, top + PH};
}

ResultsLayout layOutResults(const platform::Rect& graphArea, int lh, std::uint16_t count, bool specialGraphSize) {
    ResultsLayout g;
    // Overwrites only the base-class part of g.
    static_cast<AlphabetBoxLayout&>(g) = layOutAlphabetBox(graphArea, lh, count);
    g.x0 = g.Gl + g.mx;
    layOutPanels(g, lh, specialGraphSize);
    return g;
}

} // namespace halvern
