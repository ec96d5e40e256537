#include "display/statistics/statistics_view.h"

#include <algorithm>
#include <array>
#include <climits>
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

// Where the left column's lines stand, a line and a pixel apart: heading
// line k, the energies line, time line j three lines below it, and the text
// three lines below the last time line.
int headingLineY(const AlphabetBoxLayout& g, int lh, std::size_t k) {
    return g.Gt - (lh >> 1) + static_cast<int>(k) * (lh + 1);
}
int energiesLineY(const AlphabetBoxLayout& g, int lh) { return g.Gt + 10 * lh + 1; }
int timeLineY(int energiesY, int lh, std::size_t j) { return energiesY + (3 + static_cast<int>(j)) * (lh + 1); }
int belowTimeLinesY(int energiesY, int lh) { return timeLineY(energiesY, lh, 2) + 3 * (lh + 1); }

void drawHeading(TextWriter& out, const AlphabetBoxLayout& g, int lh, const StatisticsHeading& lines) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // The first line straddles the border's top; too wide for the view even
        // at the readable floor, it ends after a whole clause.
        if (lines[k] && k == 0)
            out.writeLine(g.Gl + 10, headingLineY(g, lh, k), *lines[k], headingClauseEnds, true);
        else if (lines[k])
            out.write(g.Gl + 10, headingLineY(g, lh, k), *lines[k]);
    }
}

// The start, end and elapsed time of a run.
std::array<std::string, 3> timeLines(const SimulationTimes& times) {
    return {ctimeText(times.tSimulationStart), ctimeText(times.tSimulationEnd),
            elapsedText(times.tSimulationEnd - times.tSimulationStart)};
}

// The time lines from three lines below the energies line, risen by `rise`,
// the elapsed time stored; returns where the text goes on, three lines lower.
int drawTimeLines(TextWriter& out, WorkbenchState& state, const AlphabetBoxLayout& g, int lh, int energiesY, int rise) {
    const SimulationTimes& times = state.simulation.times;
    const std::array<std::string, 3> lines = timeLines(times);
    const int x = g.Gl + g.mx;
    out.write(x, timeLineY(energiesY, lh, 0) - rise, lines[0]);
    out.write(x, timeLineY(energiesY, lh, 1) - rise, lines[1]);
    state.simulation.tSimulationElapsed = std::max<std::time_t>(times.tSimulationEnd - times.tSimulationStart, 0);
    out.write(x, timeLineY(energiesY, lh, 2) - rise, lines[2]);
    return belowTimeLinesY(energiesY, lh) - rise;
}

// The texts of the left column that stand beside the plot: the heading
// lines after the first, the energies line, the time lines, the formula and
// the axis-font line (its numbers as fA gives them), and how far the pattern
// tuple box must reach for its letters.
struct ColumnTexts {
    const StatisticsHeading& heading;
    const std::optional<std::string>& energies;
    std::array<std::string, 3> times;
    const std::string& formula;
    int tupleBoxReach = INT_MIN;
};

// How those texts stand at the readable floor: the right side of the widest,
// and whether one of them would meet the plot or a label in the room even
// there (the formula lines and the tuple box, whose heights depend on the
// box, wherever they meet the leftmost label or the frame).
struct ColumnAtFloor {
    int right = 0;
    bool misfit = false;
};

ColumnAtFloor columnAtFloor(const StatisticsLayout& g, int lh, const ColumnTexts& texts, const TextRoom& room,
                            int limit, const platform::Font& paintFont) {
    const platform::Font paint = fontOfHeight(paintFont, kReadableFontCell);
    const platform::Font symbol = statisticsSymbolFont(kReadableFontCell);
    ColumnAtFloor c{g.Gl, false};
    const auto place = [&](int x, std::optional<int> y, const std::string& text, const platform::Font& font) {
        const platform::Rect box = textBox(font, x, y.value_or(0), text);
        c.right = std::max(c.right, box.right);
        c.misfit = c.misfit || (y ? !room.admits(box) : box.right > limit);
    };
    for (std::size_t k = 1; k < texts.heading.size(); ++k)
        if (texts.heading[k]) place(g.Gl + 10, headingLineY(g, lh, k), *texts.heading[k], paint);
    const int x = g.Gl + g.mx;
    const int energiesY = energiesLineY(g, lh);
    if (texts.energies) place(x, energiesY, *texts.energies, paint);
    for (std::size_t j = 0; j < texts.times.size(); ++j) place(x, timeLineY(energiesY, lh, j), texts.times[j], paint);
    place(x, std::nullopt, texts.formula, symbol);
    place(x, std::nullopt, formatText(" %d -> %d", g.fA, g.fA), symbol);
    return c;
}

// The least distance from the plot's left side to the left of an error
// label at the readable floor.
int errorLabelRoomAtFloor(const StatisticsLayout& g, std::uint64_t T) {
    MeasuringCanvas measure;
    int room = 2;
    for (const AxisLabel& l : errorAxisLabels(measure.in(statisticsSymbolFont(kReadableFontCell)), g, T))
        room = std::max(room, g.plotL - l.x);
    return room;
}

// Where the left column ends on the plot's side: the plot's frame, or an
// error label further left.
int columnLimit(const StatisticsLayout& g, const AxisLabelsInFont& labels) {
    int left = g.plotL - 1;
    for (const BoxedAxisLabel& l : labels.error) left = std::min(left, l.box.left);
    return left;
}

// The axis labels in the font they can be read at; where a text of the left
// column could not stand beside them even at the readable floor, the plot
// first narrows to give the column that room, and the labels keep clear of
// it. Where every text fits, the layout is the one the formulas give.
AxisLabelsInFont fitPlotAndAxisLabels(StatisticsLayout& g, TextRoom& room, const RestoreErrorHeader& errors,
                                      std::uint64_t T, int lh, long long nL, std::uint16_t count,
                                      const platform::Font& paintFont, const ColumnTexts& texts) {
    AxisLabelsInFont labels = axisLabelsInFont(g, errors, T, lh, room);
    TextRoom withLabels = room;
    for (const auto* side : {&labels.noise, &labels.error})
        for (const BoxedAxisLabel& l : *side) withLabels.take(l.box);
    const int limit = columnLimit(g, labels);
    ColumnAtFloor column = columnAtFloor(g, lh, texts, withLabels, limit, paintFont);
    // The tuple box asks for room only where the narrowest plot gives it.
    const int labelRoom = errorLabelRoomAtFloor(g, T);
    const int narrowest = g.boxLeft - 6 * g.mx + 1 - static_cast<int>(std::min<long long>(2 * (nL - 1), g.plotW));
    if (texts.tupleBoxReach + labelRoom <= narrowest && texts.tupleBoxReach > limit) {
        column.right = std::max(column.right, texts.tupleBoxReach);
        column.misfit = true;
    }
    if (!column.misfit) return labels;
    narrowPlotTo(g, column.right + labelRoom, nL);
    room = statisticsRoom(g, count, paintFont);
    TextRoom kept = room;
    kept.take(platform::Rect{g.Gl, g.Gt - (lh >> 1) + lh + 1, column.right, g.Gt + g.H});
    return axisLabelsInFont(g, errors, T, lh, kept);
}

// How far the time lines and the tuple box rise where the box, with its
// rows at their least, would still pass rowsBottom at its place: first the
// box alone, into the blank line under the elapsed time, then the time
// lines with it, into the two blank lines under the energies line.
struct ColumnRise {
    int times = 0;
    int box = 0; // beyond the time lines' rise
};

ColumnRise columnRise(const StatisticsLayout& g, int lh, int energiesY, int rowsBottom,
                      const StatisticsTupleBoxInput& in) {
    const int least = leastTupleBoxHeight(g, in);
    if (least == 0) return {};
    const int overflow = belowTimeLinesY(energiesY, lh) + least - rowsBottom;
    const int box = std::clamp(overflow, 0, lh + 1);
    return ColumnRise{std::clamp(overflow - box, 0, 2 * (lh + 1)), box};
}

// Makes a "Symbol" font of the height, holds it in hFont and selects it;
// returns the font it replaced.
platform::Font selectSymbolFont(platform::Canvas& canvas, WorkbenchState& state, int height) {
    state.handles.hFont = statisticsSymbolFont(height);
    return canvas.selectFont(*state.handles.hFont);
}

// The pattern tuple box of a tuple series run at its corner, recording the
// rows it drew as the press targets; returns where the text goes on.
int drawTupleBoxStep(platform::Canvas& canvas, TextWriter& out, WorkbenchState& state, const StatisticsLayout& g,
                     const StatisticsTupleBoxInput& in) {
    const StatisticsTupleBox box = drawStatisticsTupleBox(canvas, g, in, out, state.subsets.patternTuplesRect);
    state.subsets.dwPatternTuplesShown = box.rowsRecorded;
    return box.drawn ? in.corner.y + box.boxH2 + 2 * g.mT : in.corner.y;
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
    StatisticsLayout g = layOutStatistics(state.layout.graphAreaRect, lh, requiredCount, nL);
    const std::optional<ReferenceEnergies> energies =
        series ? referenceEnergies(*series, errors, required) : std::nullopt;
    const StatisticsHeading heading = statisticsHeading(errors, series, amplitude, picture);
    const std::optional<std::string> energiesLine =
        energies ? std::optional(
                       formatText("etEnergy=%d, Rmin=%d, Rmax=%d", energies->etEnergy, energies->Rmin, energies->Rmax))
                 : std::nullopt;
    const std::string formula = pictureFormula(picture);
    // The pattern tuple box of a tuple series run, at the left of the
    // column; its top and its rows' lowest bottom are known further down.
    std::optional<StatisticsTupleBoxInput> tuples;
    if (series != nullptr && isTupleType(errors.wSeriesType))
        tuples.emplace(StatisticsTupleBoxInput{
            {g.Gl + g.mx, 0}, errors.wProcessingMode, *series, static_cast<std::uint16_t>(amplitude), lh});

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
        ColumnTexts column{heading, energiesLine, timeLines(state.simulation.times), formula};
        if (tuples) column.tupleBoxReach = tupleBoxReach(canvas, g, *tuples);
        axisLabels = fitPlotAndAxisLabels(g, room, errors, T, lh, nL, requiredCount, paintFont, column);
        for (const auto* side : {&axisLabels.noise, &axisLabels.error})
            for (const BoxedAxisLabel& l : *side) room.take(l.box);
    }
    TextWriter out(canvas, state, room);

    drawOutline(canvas, g.Gl, g.Gt, g.W, g.H);
    drawHeading(out, g, lh, heading);
    drawAlphabetBox(canvas, g, lh, required, series ? *series : noSeries(), static_cast<std::uint16_t>(amplitude), 0);

    // The formula line keeps the pitch of the font asked for, whatever
    // height it is drawn at; the tuple rows leave room for it and the
    // axis-font line inside the border.
    const int formulaPitch = linePitch(textMetricsOf(statisticsSymbolFont(g.formulaFontHeight))) + 1;
    const int rowsBottom =
        g.Gt + g.H - 2 * g.mT - formulaPitch - textMetricsOf(statisticsSymbolFont(axisLabels.height)).tmHeight;
    const int energiesY = energiesLineY(g, lh);
    const ColumnRise rise = tuples ? columnRise(g, lh, energiesY, rowsBottom, *tuples) : ColumnRise{};
    if (energiesLine) out.write(g.Gl + g.mx, energiesY, *energiesLine);
    int ty = drawTimeLines(out, state, g, lh, energiesY, rise.times) - rise.box;

    if (tuples) {
        tuples->corner.y = ty;
        tuples->rowsBottom = rowsBottom;
        ty = drawTupleBoxStep(canvas, out, state, g, *tuples);
    } else {
        state.subsets.dwPatternTuplesShown = 0;
    }

    const platform::Font formulaFont =
        fittedFont(statisticsSymbolFont(g.formulaFontHeight), g.Gl + g.mx, ty, formula, room);
    selectSymbolFont(canvas, state, formulaFont.height);
    out.writeInSelectedFont(g.Gl + g.mx, ty, formula);
    ty += formulaPitch;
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
