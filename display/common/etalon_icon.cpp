#include "display/common/etalon_icon.h"

#include <algorithm>
#include <string>

#include "display/common/drawing_conventions.h"

namespace halvern {
namespace {

constexpr platform::Color kRedGround = platform::rgb(255, 0, 0);

// The plot of an icon: w by h pixels with its top-left corner at (x, yt).
struct IconPlot {
    int x = 0;
    int yt = 0;
    int w = 0;
    int h = 0;
    int midline() const { return yt + h / 2; }
};

// The samples that a plot may read: the pulse, never past its block.
std::size_t plottedSamples(const PulseHeader& etalon) {
    return std::min<std::size_t>(etalon.wSize, etalon.lpData.size());
}

bool isPlottable(const PulseHeader& etalon, std::int16_t amplitude) {
    return plottedSamples(etalon) >= 2 && amplitude >= 1;
}

// The letter after one blank, as the plots caption it.
std::string blankAndLetterOf(const PulseHeader& etalon) {
    return std::string{' ', static_cast<char>(96 + etalon.wNumber)};
}

// The curve from the midline through every sample and back down, shifted by (dx, dy).
void drawCurve(platform::Canvas& canvas, const PulseHeader& etalon, std::int16_t a, const IconPlot& p, int dx, int dy) {
    const long long n = static_cast<long long>(plottedSamples(etalon));
    const int x = p.x + dx;
    const int yt = p.yt + dy;
    canvas.moveTo(x, p.midline() + dy);
    for (long long j = 0; j < n; ++j) canvas.lineTo(plotX(x, j, p.w, n), plotY(yt, p.h, etalon.lpData[j], a));
    canvas.lineTo(plotX(x, n - 1, p.w, n), p.midline() + dy);
}

void drawAxes(platform::Canvas& canvas, const IconPlot& p) {
    canvas.moveTo(p.x, p.yt);
    canvas.lineTo(p.x, p.yt + p.h);
    canvas.moveTo(p.x, p.midline());
    canvas.lineTo(p.x + p.w + 5, p.midline());
}

void drawPlain(platform::Canvas& canvas, const PulseHeader& etalon, std::int16_t a, const IconPlot& p) {
    drawAxes(canvas, p);
    drawCurve(canvas, etalon, a, p, 0, 0);
}

// White axes and a bold white curve on a ground painted over (l, t, r, b).
void drawOnGround(platform::Canvas& canvas, const PulseHeader& etalon, std::int16_t a, const IconPlot& p,
                  platform::Color ground, const platform::Rect& groundBox) {
    {
        PenScope pen(canvas, ground);
        BrushScope brush(canvas, ground);
        canvas.rectangle(groundBox.left, groundBox.top, groundBox.right, groundBox.bottom);
    }
    PenScope white(canvas, platform::kWhite);
    drawAxes(canvas, p);
    drawCurve(canvas, etalon, a, p, 0, 0);
    drawCurve(canvas, etalon, a, p, 1, 0);
    drawCurve(canvas, etalon, a, p, 0, -1);
}

IconPlot plotBelowCaption(int x, const platform::Rect& box, int captionRows) {
    return IconPlot{x, box.top + 1 + captionRows, box.right - box.left, box.bottom - box.top};
}

} // namespace

std::string iconCaption(const PulseHeader& etalon) { return blankAndLetterOf(etalon) + ' '; }

int drawEtalonIcon(platform::Canvas& canvas, const PulseHeader& etalon, std::int16_t amplitude, std::int32_t highlight,
                   const platform::Rect& box, int lineHeight) {
    const int lh = lineHeight;
    std::string caption = iconCaption(etalon);
    // In a cell narrower than the caption the letter goes without its blanks,
    // so that it stays clear of the next icon's.
    if (canvas.textExtent(caption).cx > box.right - box.left + 4) caption = caption.substr(1, 1);
    canvas.textOut(box.left, box.top + 2, caption);
    if (!isPlottable(etalon, amplitude)) return 1;
    const IconPlot p = plotBelowCaption(box.left, box, lh + (lh >> 2));
    // Samples beyond the amplitude would run through the letter above and the
    // cell below: the plot keeps to its ground's rectangle, in every mode.
    const platform::Rect groundBox{p.x - 3, p.yt - 1, p.x + p.w + 6, p.yt + p.h + 1};
    ClipScope clip(canvas, groundBox);
    if (highlight == IconPlain) {
        drawPlain(canvas, etalon, amplitude, p);
        return 1;
    }
    drawOnGround(canvas, etalon, amplitude, p, highlight == IconRed ? kRedGround : kSelectionGrey, groundBox);
    return 1;
}

int drawEtalonWithValues(platform::Canvas& canvas, const PulseHeader& etalon, std::int16_t amplitude,
                         const platform::Rect& box, int lineHeight) {
    const int lh = lineHeight;
    const int x = box.left + 10;
    canvas.textOut(x, box.top + 1, formatText(" pulse %d:", etalon.wNumber));
    if (!isPlottable(etalon, amplitude)) return 1;
    const IconPlot p = plotBelowCaption(x, box, lh + (lh >> 1));
    drawPlain(canvas, etalon, amplitude, p);
    const std::size_t listed = std::min<std::size_t>(plottedSamples(etalon), 7);
    for (std::size_t i = 0; i < listed; ++i)
        canvas.textOut(x + p.w + 10, box.top + 1 + static_cast<int>(i) * (lh - 2),
                       formatText("%d. %d", static_cast<int>(i) + 1, etalon.lpData[i]));
    return 1;
}

int drawEtalonLetterPlot(platform::Canvas& canvas, const PulseHeader& etalon, std::int16_t amplitude,
                         const platform::Rect& box, int lineHeight) {
    const int lh = lineHeight;
    const int x = box.left + 10;
    canvas.textOut(x, box.top + 1, blankAndLetterOf(etalon));
    if (!isPlottable(etalon, amplitude)) return 1;
    drawPlain(canvas, etalon, amplitude, plotBelowCaption(x, box, lh + (lh >> 2)));
    return 1;
}

int drawEtalonIconGrey(platform::Canvas& canvas, const PulseHeader& etalon, std::int16_t amplitude,
                       std::int32_t highlight, const platform::Rect& box, int lineHeight) {
    const int lh = lineHeight;
    const int x = box.left + 10;
    canvas.textOut(x, box.top + 1, blankAndLetterOf(etalon));
    if (!isPlottable(etalon, amplitude)) return 1;
    const IconPlot p = plotBelowCaption(x, box, lh + (lh >> 2));
    if (highlight == 0) {
        drawPlain(canvas, etalon, amplitude, p);
        return 1;
    }
    drawOnGround(canvas, etalon, amplitude, p, kSelectionGrey,
                 platform::Rect{p.x - 3, p.yt - 3, p.x + p.w + 8, p.yt + p.h + 3});
    return 1;
}

} // namespace halvern
