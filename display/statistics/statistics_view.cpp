#include "display/statistics/statistics_view.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "display/common/drawing_conventions.h"
#include "display/common/memory_texts.h"
#include "display/results/results_records.h"
#include "display/statistics/statistics_axis_font.h"
#include "display/statistics/statistics_bounds.h"
#include "display/statistics/statistics_energies.h"
#include "display/statistics/statistics_layout.h"
#include "display/statistics/statistics_plot.h"
#include "display/statistics/statistics_text_room.h"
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

void drawHeading(TextWriter& out, const AlphabetBoxLayout& g, int lh, const StatisticsHeading& lines) {
    int y = g.Gt - (lh >> 1);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k]) out.write(g.Gl + 10, y, *lines[k], k == 0); // the first line straddles the border's top
        y += lh + 1;
    }
}

// The start, end and elapsed time of the run, from three lines below the
// energies line; returns where the text goes on, three lines lower.
int drawTimeLines(TextWriter& out, WorkbenchState& state, const AlphabetBoxLayout& g, int lh, int energiesY) {
    const SimulationTimes& times = state.simulation.times;
    const int x = g.Gl + g.mx;
    int y = energiesY + 3 * (lh + 1);
    out.write(x, y, ctimeText(times.tSimulationStart));
    y += lh + 1;
    out.write(x, y, ctimeText(times.tSimulationEnd));
    y += lh + 1;
    state.simulation.tSimulationElapsed = std::max<std::time_t>(times.tSimulationEnd - times.tSimulationStart, 0);
    out.write(x, y, elapsedText(state.simulation.tSimulationElapsed));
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
int drawTupleBoxStep(platform::Canvas& canvas, TextWriter& out, WorkbenchState& state, const StatisticsLayout& g,
                     std::uint16_t amplitude, std::uint16_t processingMode, int ty, const SeriesHeader& series) {
    const StatisticsTupleBox box = drawStatisticsTupleBox(
        canvas, g,
        StatisticsTupleBoxInput{{g.Gl + g.mx, ty}, processingMode, series, amplitude, state.layout.dwLineHeight}, out,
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
    const auto requiredCount = static_cast<std::uint16_t>(required.size());
    const int lh = state.layout.dwLineHeight;
    const long long nL = heldEntries(errors.wNoiseLevels, {errors.lpNoiseLevels.size()});
    const StatisticsLayout g = layOutStatistics(state.layout.graphAreaRect, lh, requiredCount, nL);
    const std::optional<ReferenceEnergies> energies =
        series ? referenceEnergies(*series, errors, required) : std::nullopt;

    // The scale and the axis labels come first: their places are fixed, and
    // every other text is fitted round them.
    const platform::Font paintFont = canvas.state().font;
    TextRoom room = statisticsRoom(g, requiredCount, paintFont);
    PlotInput plot{picture, errors, series, energies, UpperBound{state.stat.dwFixedUpperBound, state.stat.dUpperBound},
                   lh,      {}};
    AxisLabelsInFont axisLabels{g.fA, {}, {}};
    std::uint64_t T = 1;
    if (g.hasPlot) {
        T = fullScale(largestError(plot, normalizers), plot.bound);
        axisLabels = axisLabelsInFont(g, errors, T, lh, room);
        for (const auto* side : {&axisLabels.noise, &axisLabels.error})
            for (const BoxedAxisLabel& l : *side) room.take(l.box);
    }
    TextWriter out(canvas, state, room);

    drawOutline(canvas, g.Gl, g.Gt, g.W, g.H);
    drawHeading(out, g, lh, statisticsHeading(errors, series, amplitude, picture));
    drawAlphabetBox(canvas, g, lh, required, series ? *series : noSeries(), static_cast<std::uint16_t>(amplitude), 0);

    const int energiesY = g.Gt + 10 * lh + 1;
    if (energies)
        out.write(g.Gl + g.mx, energiesY,
                  formatText("etEnergy=%d, Rmin=%d, Rmax=%d", energies->etEnergy, energies->Rmin, energies->Rmax));
    int ty = drawTimeLines(out, state, g, lh, energiesY);

    if (series != nullptr && isTupleType(errors.wSeriesType))
        ty = drawTupleBoxStep(canvas, out, state, g, static_cast<std::uint16_t>(amplitude), errors.wProcessingMode, ty,
                              *series);
    else
        state.subsets.dwPatternTuplesShown = 0;

    // The formula line keeps the pitch of the font asked for, whatever
    // height it is drawn at.
    const std::string formula = pictureFormula(picture);
    const platform::Font formulaFont =
        fittedFont(statisticsSymbolFont(g.formulaFontHeight), g.Gl + g.mx, ty, formula, room);
    selectSymbolFont(canvas, state, formulaFont.height);
    out.writeInSelectedFont(g.Gl + g.mx, ty, formula);
    ty += linePitch(textMetricsOf(statisticsSymbolFont(g.formulaFontHeight))) + 1;
    canvas.selectFont(paintFont);

    selectSymbolFont(canvas, state, axisLabels.height);
    plot.axis = canvas.textMetrics();
    out.write(g.Gl + g.mx, ty, formatText(" %d -> %d", axisLabels.height, plot.axis.tmHeight));

    if (g.hasPlot) {
        drawStatisticsPlot(canvas, g, plot, axisLabels, normalizers, T, room);
        if ((picture == kRecognitionComponentwiseWithBounds || picture == kRecognitionSummaryWithBounds) && energies)
            drawBoundCurves(canvas, g, *energies, errors, *series, T);
    }

    canvas.selectFont(paintFont);
    state.handles.hFont = platform::Font::stock();
    return 1;
}

} // namespace halvern
