#include "display/statistics/statistics_view.h"

#include <algorithm>
#include <vector>

#include "display/common/drawing_conventions.h"
#include "display/common/memory_texts.h"
#include "display/results/results_records.h"
#include "display/statistics/statistics_axis_font.h"
#include "display/statistics/statistics_bounds.h"
#include "display/statistics/statistics_energies.h"
#include "display/statistics/statistics_layout.h"
#include "display/statistics/statistics_plot.h"
#include "display/statistics/statistics_texts.h"
#include "display/statistics/statistics_tuple_box.h"
#include "platform/api/allocation.h"
#include "state/codes.h"

namespace halvern {
namespace {

const SeriesHeader& noSeries() {
    static const SeriesHeader none;
    return none;
}

// Line pitch of the selected font.
int linePitch(const platform::TextMetrics& m) { return m.tmHeight + m.tmExternalLeading - 1; }

void drawHeading(platform::Canvas& canvas, const AlphabetBoxLayout& g, int lh, const StatisticsHeading& lines) {
    int y = g.Gt - (lh >> 1);
    for (const auto& line : lines) {
        if (line) canvas.textOut(g.Gl + 10, y, *line);
        y += lh + 1;
    }
}

// The start, end and elapsed time of the run, from three lines below the
// energies line; returns where the text goes on, three lines lower.
int drawTimeLines(platform::Canvas& canvas, WorkbenchState& state, const AlphabetBoxLayout& g, int lh, int energiesY) {
    const SimulationTimes& times = state.simulation.times;
    const int x = g.Gl + g.mx;
    int y = energiesY + 3 * (lh + 1);
    canvas.textOut(x, y, ctimeText(times.tSimulationStart));
    y += lh + 1;
    canvas.textOut(x, y, ctimeText(times.tSimulationEnd));
    y += lh + 1;
    state.simulation.tSimulationElapsed = std::max<std::time_t>(times.tSimulationEnd - times.tSimulationStart, 0);
    canvas.textOut(x, y, elapsedText(state.simulation.tSimulationElapsed));
    return y + 3 * (lh + 1);
}

// Makes a "Symbol" font of the height, holds it in hFont and selects it;
// returns the font it replaced.
platform::Font selectSymbolFont(platform::Canvas& canvas, WorkbenchState& state, int height) {
    state.handles.hFont = statisticsSymbolFont(height);
    return canvas.selectFont(*state.handles.hFont);
}

// The pattern tuple box of a tuple series run at (Gl + mx, ty), recording the
// rows it drew as the press targets; returns where the text goes on.
int drawTupleBoxStep(platform::Canvas& canvas, WorkbenchState& state, const StatisticsLayout& g,
                     std::uint16_t amplitude, std::uint16_t processingMode, int ty, const SeriesHeader& series) {
    const StatisticsTupleBox box =
        drawStatisticsTupleBox(canvas, g, state.layout.dwLineHeight, amplitude, processingMode, g.Gl + g.mx, ty, series,
                               state.subsets.patternTuplesRect);
    state.subsets.dwPatternTuplesShown = box.rowsRecorded;
    return box.drawn ? ty + box.boxH2 + 2 * g.mT : ty;
}

} // namespace

int DrawDetectionArrayZ(platform::MessageSink& window, platform::Canvas& canvas, WorkbenchState& state,
                        std::int16_t amplitude, std::uint32_t picture, std::uint16_t count,
                        std::span<const std::uint16_t> list, const RestoreErrorHeader& errors,
                        const SeriesHeader* series) {
    const long long nV = heldEntries(errors.wVariousPulses, {errors.wPulseValues.size()});
    ErrorNormalizers normalizers;
    if (!platform::allocateOrReport(window, kNoMemoryForNormalizers, kStatisticsCaption, platform::MbOk, [&] {
            normalizers.restoring.assign(static_cast<std::size_t>(nV), 1);
            normalizers.detection.assign(static_cast<std::size_t>(nV), 1);
        }))
        return 0;

    const std::span<const std::uint16_t> required = list.first(std::min<std::size_t>(count, list.size()));
    const int lh = state.layout.dwLineHeight;
    const long long nL = heldEntries(errors.wNoiseLevels, {errors.lpNoiseLevels.size()});
    const StatisticsLayout g =
        layOutStatistics(state.layout.graphAreaRect, lh, static_cast<std::uint16_t>(required.size()), nL);

    drawOutline(canvas, g.Gl, g.Gt, g.W, g.H);
    drawHeading(canvas, g, lh, statisticsHeading(errors, series, amplitude, picture));
    drawAlphabetBox(canvas, g, lh, required, series ? *series : noSeries(), static_cast<std::uint16_t>(amplitude), 0);

    const int energiesY = g.Gt + 10 * lh + 1;
    const std::optional<ReferenceEnergies> energies =
        series ? referenceEnergies(*series, errors, required) : std::nullopt;
    if (energies)
        canvas.textOut(g.Gl + g.mx, energiesY,
                       formatText("etEnergy=%d, Rmin=%d, Rmax=%d", energies->etEnergy, energies->Rmin, energies->Rmax));
    int ty = drawTimeLines(canvas, state, g, lh, energiesY);

    if (series != nullptr && isTupleType(errors.wSeriesType))
        ty = drawTupleBoxStep(canvas, state, g, static_cast<std::uint16_t>(amplitude), errors.wProcessingMode, ty,
                              *series);
    else
        state.subsets.dwPatternTuplesShown = 0;

    const platform::Font paintFont = selectSymbolFont(canvas, state, g.formulaFontHeight);
    const int formulaPitch = linePitch(canvas.textMetrics());
    canvas.textOut(g.Gl + g.mx, ty, pictureFormula(picture));
    ty += formulaPitch + 1;
    canvas.selectFont(paintFont);

    // The axis font is no larger than its labels can be read at.
    PlotInput plot{picture, errors, series, energies, UpperBound{state.stat.dwFixedUpperBound, state.stat.dUpperBound},
                   lh,      {}};
    const int axisHeight =
        g.hasPlot ? axisFontHeight(g, errors, fullScale(largestError(plot, normalizers), plot.bound), lh) : g.fA;
    selectSymbolFont(canvas, state, axisHeight);
    plot.axis = canvas.textMetrics();
    canvas.textOut(g.Gl + g.mx, ty, formatText(" %d -> %d", axisHeight, plot.axis.tmHeight));

    if (g.hasPlot) {
        const std::uint64_t T = drawStatisticsPlot(canvas, g, plot, normalizers);
        if ((picture == kRecognitionComponentwiseWithBounds || picture == kRecognitionSummaryWithBounds) && energies)
            drawBoundCurves(canvas, g, *energies, errors, *series, T);
    }

    canvas.selectFont(paintFont);
    state.handles.hFont = platform::Font::stock();
    return 1;
}

} // namespace halvern
