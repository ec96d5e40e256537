/*
 * Computes the results view geometry from the graph area in one pass: margins first, then the
 * three stacked panels and the text block top, then the alphabet box at the right.
 */
#include "display/results_layout.h"

#include "display/results_layout_table.h"

namespace halvern {
namespace {

// A proportion in thousandths of a length, truncated toward zero.
int share(std::uint16_t thousandths, long long length) {
    // The product is taken in long long: 250 thousandths of 801 gives 200.
    return static_cast<int>(thousandths * length / 1000);
}

void layOutPanels(ResultsLayout& g, int lh, bool special) {
    const GraphLayout& p = graphLayoutTable[0];
    g.PW = special ? 618 : share(p.wPanelWidth(), g.W);
    g.PH = special ? 112 : share(p.wPanelHeight(), static_cast<long long>(g.H) - 18LL * lh);
    // An even height lets h / 2 split the panel exactly at the midline.
    if ((g.PH & 1) != 0) g.PH += 1;
    // The panels start four lines below the top and stand one line apart; the text block starts
    // half a line below the third.
    g.P1 = g.Gt + 4 * lh + 1;
    g.P2 = g.P1 + g.PH + lh;
    g.P3 = g.P2 + g.PH + lh;
    g.T = g.P3 + g.PH + lh + (lh >> 1);
}

// The box is first sized for eight rows; more rows shrink the icons so that
// it fills the height available.
void layOutAlphabetBox(ResultsLayout& g, int lh, std::uint16_t count) {
    // Half the count, rounded up: 5 entries give 3 rows, 0 entries give 0.
    g.rows = (2 + 2 * count) / 4;
    g.iconW = share(graphLayoutTable[0].wIconWidth(), g.W);
    g.boxW = 2 * (g.iconW + 2 * g.mx) + (g.mx >> 1);
    g.boxLeft = g.Gr - g.boxW - g.mx + 1;
    g.boxTop = g.Gt + g.mT + (lh >> 1);
    g.avail = g.Gb - g.boxTop - g.lhs;
    const int rowExtra = g.mT2 + lh;
    g.iconH = (g.avail - 2 * g.mT) / 8 - rowExtra;
    g.boxH = (g.iconH + rowExtra) * g.rows + 2 * g.mT;
    // Example: avail 800, mT 10 and rowExtra 30 give iconH 67 and rows 97 high. Ten rows would
    // need 990, so iconH becomes 48 and the box takes all 800.
    if (g.boxH > g.avail && g.rows > 0) {
        g.iconH = (g.avail - 2 * g.mT) / g.rows - rowExtra;
        g.boxH = g.avail;
    }
}

} // namespace

platform::Rect ResultsLayout::panel(int k) const {
    const int top = k == 1 ? P1 : k == 2 ? P2 : P3;
    return platform::Rect{x0, top, x0 + PW, top + PH};
}

ResultsLayout layOutResults(const platform::Rect& graphArea, int lh, std::uint16_t count, bool specialGraphSize) {
    ResultsLayout g;
    g.Gl = graphArea.left;
    g.Gt = graphArea.top;
    g.Gr = graphArea.right;
    g.Gb = graphArea.bottom;
    g.W = g.Gr - g.Gl + 1;
    g.H = g.Gb - g.Gt + 1;
    g.mx = share(graphLayoutTable[0].wLeftMargin(), g.W);
    g.x0 = g.Gl + g.mx;
    // The vertical margin and its half, rounded.
    const long long top = static_cast<long long>(graphLayoutTable[0].wTopMargin()) * g.H;
    // Adding 500, and 1000 before halving, rounds each margin to the nearest pixel.
    g.mT = static_cast<int>((top + 500) / 1000);
    g.mT2 = static_cast<int>((top + 1000) / 2000);
    g.lhs = lh + (lh >> 2) - 3;
    layOutPanels(g, lh, specialGraphSize);
    layOutAlphabetBox(g, lh, count);
    return g;
}

} // namespace halvern
