#include "display/params_editor/params_view.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/common/drawing_conventions.h"
#include "display/common/push_button.h"
#include "display/common/text_fit.h"
#include "state/params_arithmetic.h"

namespace halvern {
namespace {

using platform::Point;
using platform::Rect;

// The sizes every part of the layout derives from. Its rectangles hold
// inclusive edges: right and bottom are the last column and row.
struct Frame {
    int lh = 0, cw = 0; // line height, character width
    int btnW = 0, btnH = 0;
    int tH = 0; // text height
    int mx = 0; // horizontal margin
    int my = 0; // vertical margin
    Rect box;   // the outer box
    Rect plot;  // the plot rectangle inside it
};

Frame frameOf(const platform::Canvas& canvas, const Layout& layout) {
    Frame f;
    f.lh = layout.dwLineHeight;
    f.cw = layout.dwCharWidth;
    const platform::Size cancel = canvas.textExtent(" Cancel ");
    const platform::Size ok = canvas.textExtent(" OK ");
    f.btnW = std::max(cancel.cx, ok.cx) + 4 * f.cw;
    f.btnH = 2 * f.lh - 1;
    f.tH = ok.cy;
    const Rect& area = layout.graphAreaRect;
    const Margins margins = graphAreaMargins(area);
    f.mx = margins.mx;
    f.my = margins.my;
    f.box = Rect{area.left + f.mx, area.top + f.my, area.right - f.mx, area.bottom - 3 * f.my - f.btnH + 1};
    const int boxWidth = f.box.right - f.box.left + 1;
    const int boxHeight = f.box.bottom - f.box.top;
    // Quarters and eighths of sizes that are not negative.
    f.plot = Rect{f.box.left + std::max(boxWidth, 0) / 4, f.box.top + std::max(boxHeight, 0) / 8, f.box.right - f.mx,
                  f.box.bottom - f.my};
    return f;
}

// Columns of pulse numbers and heights of positions on the scale.
struct Scale {
    Rect area;          // inclusive edges; the origin is its bottom left
    int x0 = 0, y0 = 0; // the origin
    int width = 0;      // columns from the origin to the right edge
    int height = 0;     // rows from the top edge to the origin
    WideInt gaps = 0;   // between the most pulses, Mmax - 1
    WideInt range = 0;  // of positions, b - a
    WideInt lowest = 0; // position at the origin, a

    int X(WideInt k) const { return clampedToInt32(x0 + ((k - 1) * width) / gaps); }
    int Y(WideInt v) const { return clampedToInt32(y0 - ((v - lowest) * height) / range); }
    // The column of half-column position h (h = 2k stands for pulse k).
    int halfColumn(WideInt h) const { return clampedToInt32(x0 + ((h - 2) * width + gaps) / (2 * gaps)); }
    // The row of a height given in half positions above a, rounded.
    int halfRow(WideInt twiceHeight) const { return clampedToInt32(y0 - (twiceHeight * height + range) / (2 * range)); }
};

Scale scaleOf(const platform::Canvas& canvas, const Frame& f, const ParamsHeader& r) {
    Scale s;
    s.area = Rect{f.plot.left + canvas.textExtent(formatText("%d", r.dwB)).cx + 2 * f.mx, f.plot.top + 5 * f.my,
                  f.plot.right - 5 * f.mx, f.plot.bottom - 3 * f.tH};
    s.x0 = s.area.left;
    s.y0 = s.area.bottom;
    s.width = s.area.right - s.area.left + 1;
    s.height = s.area.bottom - s.area.top + 1;
    s.gaps = WideInt{r.dwMaxPulses} - 1;
    s.range = WideInt{r.dwB} - r.dwA;
    s.lowest = r.dwA;
    return s;
}

using Lines = std::array<std::array<Point, 2>, 4>;

// The four constraint lines between half columns: the Tmax line and the
// lower-left line start half a column left of pulse 1, the Tmin line and the
// lower-right line end half a column right of pulse n, and each pair meets,
// overlapping by half a column, at its crossing.
Lines constraintLines(const Scale& s, const ParamsHeader& r) {
    const WideInt n = r.dwPulses, Tmin = r.dwTmin, Tmax = r.dwTmax;
    const WideInt a = r.dwA, aPlus = r.dwAPlus, bMinus = r.dwBMinus, b = r.dwB;
    const WideInt D = Tmax - Tmin;
    const WideInt last = 2 * n + 1;
    // Half columns at or beyond the crossing of the upper lines, then of the
    // lower lines; cut to 32 bits, where the values came from.
    WideInt hA = last;
    if (Tmax > Tmin) hA = (2 * (b - n * Tmin - aPlus + Tmax + D) - 1) / D - 1;
    hA = clampedToInt32(std::max<WideInt>(hA, 1));
    const WideInt hA2 = std::max<WideInt>(hA - 1, 1);
    WideInt hB = last;
    if (Tmax > Tmin) hB = (2 * (a + n * Tmax - Tmin - bMinus + D) - 1) / D - 1;
    hB = clampedToInt32(std::max<WideInt>(std::min(hB, last), 1));
    const WideInt hB2 = hB - 1;

    const int leftX = clampedToInt32(s.x0 - (WideInt{s.width} + s.gaps) / (2 * s.gaps));
    const int rightX = s.halfColumn(2 * n + 1);
    const Point p1{leftX, s.halfRow(2 * (aPlus - a) - Tmax)};
    const Point p2{s.halfColumn(hA), s.halfRow(hA * Tmax + 2 * (aPlus - a - Tmax))};
    const Point p3{s.halfColumn(hA2), s.halfRow((hA2 - 2 * n) * Tmin + 2 * s.range)};
    const Point p4{rightX, s.halfRow(2 * s.range + Tmin)};
    const Point p5{leftX, clampedToInt32(s.y0 + (Tmin * s.height + s.range) / (2 * s.range))};
    const Point p6{s.halfColumn(hB), s.halfRow((hB - 2) * Tmin)};
    const Point p7{s.halfColumn(hB2), s.halfRow(hB2 * Tmax + 2 * (bMinus - n * Tmax - a))};
    const Point p8{rightX, s.halfRow(Tmax + 2 * (bMinus - a))};
    return Lines{{{p1, p2}, {p3, p4}, {p5, p6}, {p7, p8}}};
}

void segment(platform::Canvas& canvas, Point from, Point to) {
    canvas.moveTo(from.x, from.y);
    canvas.lineTo(to.x, to.y);
}

// Text right-aligned so that it ends at x.
Rect textEndingAt(platform::Canvas& canvas, int x, int top, const std::string& text) {
    const int width = canvas.textExtent(text).cx;
    canvas.textOut(x - width, top, text);
    return Rect{x - width, top, x, top};
}

// The numbers first..last under their columns, each ending half a character
// right of its column, all in one font, so that no number stands smaller
// than its neighbours: the paint font where every number stands a blank
// apart from the next, else the largest smaller font down to the readable
// floor where they do; at the floor, numbers that would not stand apart are
// left out, the first and the last kept before the others.
void drawNumberRow(platform::Canvas& canvas, const Frame& f, const Scale& s, long long first, long long last, int top) {
    if (last < first) return;
    const platform::Font font = canvas.state().font;
    const int cell = canvas.textMetrics().tmHeight;
    const auto fontOf = [&](int h) { return h == cell ? font : fontOfHeight(font, h); };
    // A number's box with a blank before it, so that no two numbers read as one.
    const auto boxOf = [&](const platform::Canvas& c, long long k) {
        const std::string spaced = formatText(" %lld", k);
        return textBox(c, s.X(k) + f.cw / 2 - c.textExtent(spaced).cx, top, spaced, TextBoxPart::Glyphs);
    };
    // The numbers a font keeps, in the order they are tried.
    const auto keptIn = [&](const platform::Canvas& c) {
        TextRoom room;
        std::vector<long long> kept;
        const auto keep = [&](long long k) {
            const platform::Rect box = boxOf(c, k);
            if (!room.admits(box)) return;
            room.take(box);
            kept.push_back(k);
        };
        keep(first);
        if (last != first) keep(last);
        for (long long k = first + 1; k < last; ++k) keep(k);
        std::sort(kept.begin(), kept.end());
        return kept;
    };
    const long long count = last - first + 1;
    std::vector<long long> kept;
    const int height = largestFittingHeight(cell, fontOf, [&](const platform::Canvas& c) {
                           kept = keptIn(c);
                           return static_cast<long long>(kept.size()) == count;
                       }).value_or(readableFloor(cell));
    if (height != cell) canvas.selectFont(fontOf(height));
    if (static_cast<long long>(kept.size()) != count) kept = keptIn(canvas);
    for (long long k : kept) textEndingAt(canvas, s.X(k) + f.cw / 2, top, formatText("%lld", k));
    if (height != cell) canvas.selectFont(font);
}

// Axes, ticks, count areas, the b line and the line at pulse n, the dotted
// markers, the axis labels and the constraint lines, with their geometry
// written into the record.
void drawScale(platform::Canvas& canvas, const Frame& f, const Scale& s, ParamsHeader& r, const Lines& lines) {
    const int n = r.dwPulses;
    const long long Mmin = r.dwMinPulses, Mmax = r.dwMaxPulses;
    const int top = s.y0 - s.height;
    segment(canvas, Point{s.x0, s.y0}, Point{s.x0, top});
    segment(canvas, Point{s.x0, s.y0}, Point{clampedToInt32(WideInt{s.x0} + s.width + f.mx), s.y0});

    for (long long k = 1; k <= n; ++k) segment(canvas, Point{s.X(k), s.y0}, Point{s.X(k), s.y0 - 2});
    for (long long k = Mmin; k <= Mmax; ++k) segment(canvas, Point{s.X(k), s.y0}, Point{s.X(k), s.y0 + 2});

    const int half = clampedToInt32((s.width / s.gaps) / 2);
    for (long long k = Mmin; k <= Mmax; ++k) {
        const auto i = static_cast<std::size_t>(k - Mmin);
        if (i >= r.pulsesSelectedAreas.size() || i >= static_cast<std::size_t>(std::max(r.dwAreasQuantity, 0))) break;
        r.pulsesSelectedAreas[i] = Rect{s.X(k) - half, s.y0 - f.tH / 2, s.X(k) + half, s.y0 + f.tH / 2};
    }

    const int xn = s.X(n);
    segment(canvas, Point{s.x0, top}, Point{xn, top});
    r.ptBLineEnd = Point{xn, top};
    segment(canvas, Point{xn, s.y0}, Point{xn, top});
    r.ptPulsesLineBottom = Point{xn, s.y0};
    r.ptPulsesLineTop = Point{xn, top};

    const int tol = f.my / 2 + 1;
    const int xs = s.x0 - f.mx / 2;
    const int xe = clampedToInt32(WideInt{xn} + f.mx);
    auto marker = [&](std::int32_t v, Point& from, Point& to, Rect& hit) {
        const int y = s.Y(v);
        drawDottedLine(canvas, xs, xe, y);
        from = Point{xs, y};
        to = Point{xe, y};
        hit = Rect{xs, y - tol, xe, y + tol};
    };
    marker(r.dwAPlus, r.ptAPlusLineFrom, r.ptAPlusLineTo, r.rcAPlusMarker);
    marker(r.dwBMinus, r.ptBMinusLineFrom, r.ptBMinusLineTo, r.rcBMinusMarker);

    // The lines go first: the numbers and labels, drawn opaque over them,
    // stand clear of every line.
    for (const auto& line : lines) segment(canvas, line[0], line[1]);
    const int numbersTop = s.y0 + f.tH / 2;
    drawNumberRow(canvas, f, s, 1, n, numbersTop);
    drawNumberRow(canvas, f, s, Mmin, Mmax, numbersTop + f.tH);
    const int labelsEnd = s.x0 - f.mx;
    textEndingAt(canvas, labelsEnd, s.y0 - f.tH / 2, formatText("%d", r.dwA));
    auto valueLabel = [&](std::int32_t v) {
        const int labelTop = clampedToInt32(s.y0 - (((WideInt{v} - s.lowest) * s.height) / s.range + f.tH / 2));
        const Rect at = textEndingAt(canvas, labelsEnd, labelTop, formatText("%d", v));
        return Rect{at.left, labelTop, s.x0 + 1, labelTop + f.tH + 1};
    };
    r.rcAPlusLabel = valueLabel(r.dwAPlus);
    r.rcBMinusLabel = valueLabel(r.dwBMinus);
    textEndingAt(canvas, labelsEnd, s.y0 - (s.height + f.tH / 2), formatText("%d", r.dwB));

    r.drawnLines = lines;
    r.ptTmaxFrom = lines[0][0];
    r.ptTmaxTo = lines[0][1];
    r.ptTminFrom = lines[1][0];
    r.ptTminTo = lines[1][1];
    r.ifScaleDrawn = 1;
}

// The counts the current a+, b- and bounds imply: the fewest pulses from a+
// to b- with gaps of at most Tmax, the most from a to b with gaps of at least
// Tmin (each the record's own count where its bound is not positive).
std::int32_t impliedMinPulses(const ParamsHeader& r) {
    if (r.dwTmax <= 0) return r.dwMinPulses;
    return clampedToInt32((WideInt{r.dwBMinus} - r.dwAPlus + r.dwTmax - 1) / r.dwTmax + 1);
}
std::int32_t impliedMaxPulses(const ParamsHeader& r) {
    if (r.dwTmin <= 0) return r.dwMaxPulses;
    return clampedToInt32((WideInt{r.dwB} - r.dwA) / r.dwTmin + 1);
}

// A text of the column where its formula puts it: in the paint font where
// it stays inside the outer box and off the plot, else without the blanks it
// ends in (they only pad the value), else in a smaller font down to the
// readable floor.
void drawColumnText(platform::Canvas& canvas, int x, int y, std::string text, const TextRoom& room) {
    while (text.ends_with(' ') && !room.admits(textBox(canvas, x, y, text, TextBoxPart::Glyphs))) text.pop_back();
    drawFittedText(canvas, x, y, text, room);
}

void drawTextColumn(platform::Canvas& canvas, const Frame& f, const Scale& s, const ParamsHeader& r) {
    const int x = f.box.left + f.mx;
    int y = f.box.top + 3 * f.my;
    const TextRoom room{Rect{f.box.left + 1, f.box.top + 1, f.box.right, f.box.bottom}, {f.plot}};
    auto line = [&](const std::string& text) {
        if (!text.empty()) drawColumnText(canvas, x, y, text, room);
        y += f.lh;
    };
    const Rect& sc = r.rcScale;
    line(formatText(" (%d,%d) - (%d,%d) ", r.ptTminFrom.x, r.ptTminFrom.y, r.ptTminTo.x, r.ptTminTo.y));
    line(formatText(" h = %d", r.dwTminTolerance));
    line(formatText(" (%d,%d) - (%d,%d) ", sc.left, sc.top, sc.right, sc.bottom));
    line(formatText(" w %d, h %d", s.width, s.height));
    line("");
    // Every label ends where " pulses = " ends; its value follows directly.
    const int valuesX = x + canvas.textExtent(" pulses = ").cx;
    auto value = [&](const char* label, const std::string& text) {
        if (*label != '\0') {
            canvas.textOut(valuesX - canvas.textExtent(label).cx, y, label);
            drawColumnText(canvas, valuesX, y, text, room);
        }
        y += f.lh;
    };
    value(" a   = ", formatText("%d     ", r.dwA));
    value(" a+ = ", formatText("%d     ", r.dwAPlus));
    value(" b-  = ", formatText("%d     ", r.dwBMinus));
    value(" b   = ", formatText("%d     ", r.dwB));
    value("", "");
    value(" Tmin = ", formatText("%d [%d]    ", r.dwTmin, r.dwPrevTmin));
    value(" Tmax = ", formatText("%d     ", r.dwTmax));
    value(" pulses = ", formatText("%d     ", r.dwPulses));
    value(" Mmin = ", formatText("%d [%d]     ", r.dwMinPulses, impliedMinPulses(r)));
    value(" Mmax = ", formatText("%d [%d]     ", r.dwMaxPulses, impliedMaxPulses(r)));
}

// The label " Tmin " above the buttons, and the edit control beside it.
void placeTminEditor(platform::Window& window, platform::Canvas& canvas, const Frame& f, Rect& editPlace) {
    const int x = f.box.left + f.mx;
    const platform::Size label = canvas.textExtent(" Tmin ");
    const int top = f.box.bottom - 3 * f.my - label.cy;
    canvas.textOut(x, top, " Tmin ");
    const platform::Size digits = canvas.textExtent(" 9999");
    const int left = x + label.cx;
    // A placement covers left..right-1 by top..bottom-1.
    placeEditControl(window, editPlace, Rect{left, top - 1, left + digits.cx, top - 1 + digits.cy + 2});
}

void drawButtons(platform::Canvas& canvas, const Frame& f, Layout& layout) {
    PaleButtonGround ground(canvas);
    const int y = f.box.bottom + f.lh / 2;
    layout.cancelButtonRect = Rect{f.box.left, y, f.box.left + f.btnW, y + f.btnH};
    drawButton(canvas, layout.cancelButtonRect, " Cancel ", f.lh);
    const int okLeft = f.box.left + f.btnW + 2 * f.cw;
    layout.okButtonRect = Rect{okLeft, y, okLeft + f.btnW, y + f.btnH};
    drawButton(canvas, layout.okButtonRect, " OK ", f.lh);
}

} // namespace

void placeEditControl(platform::Window& window, Rect& shown, const Rect& placement) {
    if (placement == shown) return;
    window.moveEditControl(placement, true);
    shown = placement;
}

void forgetDrawnScale(ParamsHeader& r) {
    const auto inUse = static_cast<std::size_t>(std::max(r.dwAreasQuantity, 0));
    std::fill_n(r.pulsesSelectedAreas.begin(), std::min(inUse, r.pulsesSelectedAreas.size()), Rect{});
    r.rcAPlusMarker = r.rcBMinusMarker = Rect{};
    r.ptTmaxFrom = r.ptTmaxTo = r.ptTminFrom = r.ptTminTo = Point{};
    r.drawnLines = {};
    r.ptAPlusLineFrom = r.ptAPlusLineTo = r.ptBMinusLineFrom = r.ptBMinusLineTo = Point{};
    r.rcAPlusLabel = r.rcBMinusLabel = Rect{};
    r.ptBLineEnd = r.ptPulsesLineTop = r.ptPulsesLineBottom = Point{};
    r.ifScaleDrawn = 0;
}

void drawParamsHeader(platform::Window& window, platform::Canvas& canvas, Layout& layout, ParamsHeader& r,
                      Rect& editPlace) {
    const Frame f = frameOf(canvas, layout);
    // Every drawing, a drag's changed drawings too, lays the ground and the
    // boxes anew: nothing of the last drawing stays behind, not even as a
    // trace, whatever the window erased before the paint.
    {
        BrushScope ground(canvas, kPaleGround);
        TransparentTextScope transparent(canvas);
        drawFilledRect(canvas, layout.graphAreaRect);
    }
    drawFilledRect(canvas, f.box);
    r.rcPlotFrame = f.plot;
    drawFilledRect(canvas, f.plot);

    const Scale s = scaleOf(canvas, f, r);
    r.rcScale = s.area;
    r.dwTmaxTolerance = r.dwTminTolerance = f.my / 2 + 1;
    // The scale divides by Mmax - 1 and b - a.
    if (s.gaps > 0 && s.range > 0) {
        const Lines lines = constraintLines(s, r);
        // Lines and markers keep the ends the bounds give them, however far
        // outside the plot those lie; only the plot's inside shows them.
        ClipScope inside(canvas, Rect{f.plot.left + 1, f.plot.top + 1, f.plot.right, f.plot.bottom});
        drawScale(canvas, f, s, r, lines);
    } else {
        forgetDrawnScale(r);
    }

    drawTextColumn(canvas, f, s, r);
    placeTminEditor(window, canvas, f, editPlace);
    drawButtons(canvas, f, layout);

    takeAsPreviousDrawing(r);
    r.ifChanged = 0;
}

} // namespace halvern
