#include "display/common/alphabet_box.h"

#include <algorithm>

#include "display/common/drawing_conventions.h"
#include "display/common/etalon_icon.h"
#include "display/common/text_fit.h"
#include "display/results/results_layout_table.h"
#include "display/results/results_records.h"

namespace halvern {
namespace {

// From one row's top to the next: an icon, its half margin and its letter's line.
int rowPitch(const AlphabetBoxLayout& g, int lh) { return g.iconH + g.mT2 + lh; }

// Where the icon of column c and row r starts: its plot's left, its caption's top.
int iconLeft(const AlphabetBoxLayout& g, int c) { return g.boxLeft + g.mx + c * (g.iconW + 2 * g.mx); }
int iconTop(const AlphabetBoxLayout& g, int lh, int r) { return g.boxTop + g.mT + r * rowPitch(g, lh); }

// The icon height at which `rows` rows fill `avail` pixels inside the margins.
int iconHeightFilling(const AlphabetBoxLayout& g, int lh, int avail, int rows) {
    return (avail - 2 * g.mT) / rows - (g.mT2 + lh);
}

// The height of the box that the rows of the layout's icons make.
int boxHeightOf(const AlphabetBoxLayout& g, int lh) { return rowPitch(g, lh) * g.rows + 2 * g.mT; }

} // namespace

AlphabetBoxLayout layOutAlphabetBox(const platform::Rect& graphArea, int lh, std::uint16_t count) {
    const GraphLayout& p = graphLayoutTable[0];
    AlphabetBoxLayout g;
    g.Gl = graphArea.left;
    g.Gt = graphArea.top;
    g.Gr = graphArea.right;
    g.Gb = graphArea.bottom;
    g.W = g.Gr - g.Gl + 1;
    g.H = g.Gb - g.Gt + 1;
    g.mx = share(p.wLeftMargin(), g.W);
    // The vertical margin and its half, rounded.
    const long long top = static_cast<long long>(p.wTopMargin()) * g.H;
    g.mT = static_cast<int>((top + 500) / 1000);
    g.mT2 = static_cast<int>((top + 1000) / 2000);
    g.lhs = lh + (lh >> 2) - 3;
    g.rows = (2 + 2 * count) / 4;
    g.iconW = share(p.wIconWidth(), g.W);
    g.boxW = 2 * (g.iconW + 2 * g.mx) + (g.mx >> 1);
    g.boxLeft = g.Gr - g.boxW - g.mx + 1;
    g.boxTop = g.Gt + g.mT + (lh >> 1);
    g.avail = g.Gb - g.boxTop - g.lhs;
    g.iconH = iconHeightFilling(g, lh, g.avail, 8);
    g.boxH = boxHeightOf(g, lh);
    if (g.boxH > g.avail && g.rows > 0) {
        g.iconH = iconHeightFilling(g, lh, g.avail, g.rows);
        g.boxH = g.avail;
    }
    return g;
}

bool endAlphabetBoxAbove(AlphabetBoxLayout& g, int lh, int bottom) {
    const int avail = bottom - 1 - g.boxTop;
    if (g.boxTop + g.boxH + 1 <= bottom || avail >= g.avail || g.rows <= 0) return true;
    const int fitting = iconHeightFilling(g, lh, avail, g.rows);
    // An icon keeps a plot of one line at the least.
    g.iconH = std::max(std::min(g.iconH, fitting), std::min(g.iconH, lh));
    g.boxH = boxHeightOf(g, lh);
    g.avail = std::max(avail, g.boxH);
    return g.boxTop + g.boxH + 1 <= bottom;
}

bool startAlphabetBoxBelow(AlphabetBoxLayout& g, int lh, int top) {
    if (top <= g.boxTop || g.rows <= 0) return true;
    AlphabetBoxLayout moved = g;
    moved.boxTop = top;
    moved.avail = g.Gb - top - g.lhs;
    moved.iconH = std::min(g.iconH, iconHeightFilling(g, lh, moved.avail, g.rows));
    if (moved.iconH < std::min(g.iconH, lh)) return false;
    moved.boxH = boxHeightOf(moved, lh);
    g = moved;
    return true;
}

platform::Rect alphabetBoxArea(const platform::Canvas& canvas, const AlphabetBoxLayout& g, std::uint16_t count) {
    const platform::Rect caption =
        textBox(canvas, g.boxLeft + 7, g.boxTop - g.mT, alphabetCaption(count, g.boxW), TextBoxPart::Glyphs);
    return platform::Rect{std::min(g.boxLeft, caption.left), std::min(g.boxTop, caption.top),
                          std::max(g.boxLeft + g.boxW + 1, caption.right),
                          std::max(g.boxTop + g.boxH + 1, caption.bottom)};
}

std::string alphabetCaption(std::uint16_t count, int boxWidth) {
    if (boxWidth < 100) return formatText(" Alph: %d ", count);
    std::string caption = formatText(" Alphabet, %d items ", count);
    if (count == 1) caption.erase(caption.size() - 2, 1);
    return caption;
}

platform::Rect iconCell(const AlphabetBoxLayout& g, int lh, int r, int c) {
    const int pitch = rowPitch(g, lh);
    const int left = iconLeft(g, c) - g.mx;
    const int top = iconTop(g, lh, r);
    const platform::Rect inside{g.boxLeft + 1, g.boxTop + 1, g.boxLeft + g.boxW, g.boxTop + g.boxH};
    // The last row and the right column reach to the frame.
    const int right = c == 1 ? inside.right : left + g.iconW + 2 * g.mx;
    const int bottom = r == g.rows - 1 ? inside.bottom : top + pitch;
    return intersect(inside, platform::Rect{left, top, right, bottom});
}

namespace {

// Where the caption may stand: within the box's width, off the letters of
// the first row's icons (in a low graph area the margin between them is small).
TextRoom captionRoom(const platform::Canvas& canvas, const AlphabetBoxLayout& g, std::span<const std::uint16_t> list,
                     const SeriesHeader& series) {
    TextRoom room;
    room.bounds.left = g.boxLeft + 1;
    room.bounds.right = g.boxLeft + g.boxW;
    for (int c = 0; c < 2 && g.rows > 0; ++c) {
        const long long k = static_cast<long long>(c) * g.rows;
        if (k >= static_cast<long long>(list.size())) continue;
        const PulseHeader* etalon = etalonOfNumber(series, list[k]);
        if (etalon == nullptr) continue;
        // The first row's letters, two rows under its top as the icon sets them.
        room.take(textBox(canvas, iconLeft(g, c), g.boxTop + g.mT + 2, iconCaption(*etalon), TextBoxPart::Glyphs));
    }
    return room;
}

} // namespace

void drawAlphabetBox(platform::Canvas& canvas, const AlphabetBoxLayout& g, int lh, std::span<const std::uint16_t> list,
                     const SeriesHeader& series, std::uint16_t iconAmplitude, int highlighted) {
    canvas.rectangle(g.boxLeft, g.boxTop, g.boxLeft + g.boxW + 1, g.boxTop + g.boxH + 1);
    const long long count = static_cast<long long>(list.size());
    // A caption too wide for the box even at the readable floor takes the
    // short form the narrow box has.
    const auto n = static_cast<std::uint16_t>(list.size());
    const TextRoom room = captionRoom(canvas, g, list, series);
    std::string caption = alphabetCaption(n, g.boxW);
    if (!fittedTextHeight(canvas, g.boxLeft + 7, g.boxTop - g.mT, caption, room)) caption = alphabetCaption(n, 0);
    drawFittedText(canvas, g.boxLeft + 7, g.boxTop - g.mT, caption, room);
    for (int r = 0; r < g.rows; ++r) {
        for (int c = 0; c < 2; ++c) {
            const long long k = static_cast<long long>(c) * g.rows + r;
            if (k >= count) break;
            const PulseHeader* etalon = etalonOfNumber(series, list[k]);
            if (etalon == nullptr) continue;
            const int left = iconLeft(g, c);
            const int top = iconTop(g, lh, r);
            const int mode = list[k] == highlighted ? IconGrey : IconPlain;
            ClipScope clip(canvas, iconCell(g, lh, r, c));
            drawEtalonIcon(canvas, *etalon, static_cast<std::int16_t>(iconAmplitude), mode,
                           platform::Rect{left, top, left + g.iconW, top + g.iconH}, lh);
        }
    }
}

} // namespace halvern
