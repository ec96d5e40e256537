#include "display/common/etalon_grid.h"

#include <algorithm>

#include "display/common/drawing_conventions.h"
#include "display/common/text_fit.h"

namespace halvern {
namespace {

// The plot box of one cell: below the caption line, 5 pixels inside the cell.
struct CellPlot {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

std::size_t samplesOf(const PulseHeader& etalon) { return std::min<std::size_t>(etalon.wSize, etalon.lpData.size()); }

// One pass of the waveform with its origin at (px, py): from the midline
// through every sample across w - 6 pixels and back to the midline.
void drawWavePass(platform::Canvas& canvas, const PulseHeader& etalon, std::int16_t a, const CellPlot& p, int px,
                  int py) {
    const long long n = static_cast<long long>(samplesOf(etalon));
    canvas.moveTo(px, py + p.h / 2);
    for (long long j = 0; j < n; ++j) canvas.lineTo(plotX(px, j, p.w - 6, n), plotY(py, p.h, etalon.lpData[j], a));
    canvas.lineTo(px + p.w - 6, py + p.h / 2);
}

void drawCellFrame(platform::Canvas& canvas, const platform::Rect& cell, int cw, int ch, bool selected) {
    if (selected) {
        PenScope grey(canvas, kSelectionGrey);
        drawOutline(canvas, cell.left, cell.top, cw, ch);
        drawOutline(canvas, cell.left + 1, cell.top + 1, cw - 2, ch - 2);
        drawOutline(canvas, cell.left - 1, cell.top - 1, cw + 2, ch + 2);
        return;
    }
    PenScope grey(canvas, kUnselectedFrame);
    drawOutline(canvas, cell.left, cell.top, cw, ch);
}

// The inside of a cell's frame, as wide as the frame drawn: one pixel, or
// three for a selected cell.
platform::Rect insideOfFrame(const platform::Rect& cell, int cw, int ch, bool selected) {
    const int frame = selected ? 2 : 1;
    return platform::Rect{cell.left + frame, cell.top + frame, cell.left + cw + 1 - frame, cell.top + ch + 1 - frame};
}

// The caption with the number and the energy; where that does not fit the
// cell even in the smallest readable font, the number alone, so that no
// number is ever cut.
void drawCellCaption(platform::Canvas& canvas, int x, int y, const PulseHeader& etalon, const platform::Rect& inside) {
    TextRoom room;
    room.bounds = inside;
    const std::string full = formatText(" pulse %d [%d]", etalon.wNumber, etalonEnergy(etalon));
    const std::string number = formatText(" pulse %d", etalon.wNumber);
    for (const std::string& caption : {full, number})
        if (const auto height = fittedTextHeight(canvas, x, y, caption, room)) {
            drawTextAtHeight(canvas, x, y, caption, *height);
            return;
        }
}

void drawCell(platform::Canvas& canvas, const WorkbenchState& state, std::size_t i) {
    const Layout& layout = state.layout;
    const PulseHeader& etalon = state.records.etalons[i];
    const platform::Rect& cell = layout.etalonCellRect[i];
    const auto a = static_cast<std::int16_t>(WorkbenchState::wAmplitude);
    const bool selected = state.lists.wEtalonSelected[i] == 1;

    CellPlot p{cell.left + 5, cell.top + 5, layout.wCellPlotWidth, layout.wCellPlotHeight - layout.dwLineHeight};
    {
        // Waves that reach past the amplitude stay inside the cell's frame.
        const platform::Rect inside = insideOfFrame(cell, layout.wCellWidth, layout.wCellHeight, selected);
        ClipScope clip(canvas, inside);
        drawCellCaption(canvas, p.x, p.y, etalon, inside);
        p.y += layout.dwLineHeight;
        canvas.moveTo(p.x, p.y);
        canvas.lineTo(p.x, p.y + p.h);
        canvas.moveTo(p.x, p.y + p.h / 2);
        canvas.lineTo(p.x + p.w - 1, p.y + p.h / 2);
        if (samplesOf(etalon) >= 2 && a >= 1) {
            // Samples beyond the amplitude stop at the plot's top, under the caption.
            ClipScope plot(canvas, platform::Rect{inside.left, p.y - 1, inside.right, inside.bottom});
            PenScope wave(canvas, selected ? kSelectedWave : kUnselectedWave);
            drawWavePass(canvas, etalon, a, p, p.x, p.y);
            drawWavePass(canvas, etalon, a, p, p.x + 1, p.y);
            drawWavePass(canvas, etalon, a, p, p.x, p.y - 1);
        }
    }
    drawCellFrame(canvas, cell, layout.wCellWidth, layout.wCellHeight, selected);
}

} // namespace

std::int32_t etalonEnergy(const PulseHeader& etalon) {
    std::uint32_t energy = 0;
    const std::size_t n = samplesOf(etalon);
    for (std::size_t j = 0; j < n; ++j) {
        const std::int32_t s = etalon.lpData[j];
        energy += static_cast<std::uint32_t>(s * s);
    }
    return static_cast<std::int32_t>(energy);
}

int drawEtalons(platform::Canvas& canvas, const WorkbenchState& state) {
    const platform::Rect& g = state.layout.graphAreaRect;
    drawOutline(canvas, g.left, g.top, g.right - g.left + 1, g.bottom - g.top + 1);
    const std::size_t cells = std::min<std::size_t>(WorkbenchState::wEtalonsNumber, state.records.etalons.size());
    for (std::size_t i = 0; i < cells; ++i) drawCell(canvas, state, i);
    return 1;
}

} // namespace halvern
