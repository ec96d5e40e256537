#include "display/results/results_view.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "display/common/alphabet_box.h"
#include "display/common/drawing_conventions.h"
#include "display/common/text_fit.h"
#include "display/results/results_context.h"
#include "display/results/results_heading.h"
#include "display/results/results_layout.h"
#include "display/results/results_overlays.h"
#include "display/results/results_pattern_tuples.h"
#include "display/results/results_records.h"
#include "display/results/results_text_block.h"
#include "display/results/series_panels.h"
#include "state/codes.h"

namespace halvern {
namespace {

// Everything one paint of the view draws from.
struct ResultsPaint {
    const ChainsHeader& chains;
    const SeriesHeader& series;
    const DrawingSettings& drawing;
    ResultsLabels labels;
    ResultsLayout g;
    AlphabetBoxLayout alphabet; // the layout's box, ended above a tuple box that would meet it
    TextRoom room;              // where the heading, the labels and the text block may stand
    int lh = 0;
    std::uint16_t a = 0;
    std::int16_t A = 0;
};

// Labels, frame, tuple overlay, detected-pulse boxes and axes of one panel.
void drawPanelGround(platform::Canvas& canvas, const ResultsPaint& p, const platform::Rect& panel,
                     std::uint16_t selector, bool tupleOverlay) {
    drawPositionLabels(canvas, panel, p.labels.cType, selector, p.labels.letterFlag ? 1 : 0, p.series, p.room);
    if (p.drawing.dwFrameGraphFields != 0 && p.drawing.dwSpecialGraphSize == 0)
        canvas.rectangle(panel.left, panel.top, panel.right + 1, panel.bottom + 1);
    if (tupleOverlay) {
        if (p.drawing.wTuplesHighlight == 1) frameDetectedTuples(canvas, p.series, panel);
        if (p.drawing.wTuplesHighlight == 2) shadeDetectedTuples(canvas, p.series, panel);
    }
    if (p.drawing.dwHighlightDetected != 0) highlightDetectedPulses(canvas, p.series, panel);
    drawPanelAxes(canvas, panel);
}

// The restored panel is left out when a detected pulse has no etalon.
bool everyFoundEtalonKnown(const SeriesHeader& series) {
    const long long found = heldEntries(series.wFoundQuantity, {series.lpFoundEtalons.size()});
    return std::all_of(series.lpFoundEtalons.begin(), series.lpFoundEtalons.begin() + found,
                       [](std::int16_t e) { return e != 0; });
}

void drawPanels(platform::Canvas& canvas, const ResultsPaint& p) {
    const platform::Rect truePanel = p.g.panel(1);
    drawPanelGround(canvas, p, truePanel, LabelTruePulses, p.labels.tupleRun());
    drawOriginalPulses(canvas, truePanel, p.A, p.series);
    drawOriginalKeptParts(canvas, truePanel, p.A, p.series);
    if (p.drawing.dwShadedOriginal != 0) shadeOriginalPulses(canvas, truePanel, p.A, p.series);

    const platform::Rect observedPanel = p.g.panel(2);
    drawPanelGround(canvas, p, observedPanel, LabelDetectedPulses, p.labels.tupleSeriesRun());
    drawObservedSeries(canvas, observedPanel, p.A, p.series);

    if (!everyFoundEtalonKnown(p.series)) return;
    const platform::Rect restoredPanel = p.g.panel(3);
    drawPanelGround(canvas, p, restoredPanel, LabelRestoredPulses, p.labels.tupleSeriesRun());
    drawDetectedPulses(canvas, restoredPanel, p.A, p.series);
}

// Under recognition the icon of the best chain's first etalon is grey.
int recognisedEtalon(const ResultsPaint& p) {
    if (p.labels.cMode != kTaskRecognition || p.chains.pulsesList.empty()) return 0;
    return entryOr<std::int16_t>(p.chains.pulsesList[0], 0);
}

// Inside the graph area's border, off the panels and the boxes.
TextRoom freeTextRoom(const ResultsLayout& g, const platform::Rect& alphabet,
                      const std::optional<platform::Rect>& tuples) {
    TextRoom room;
    room.bounds = platform::Rect{g.Gl + 1, g.Gt + 1, g.Gr + 1, g.Gb + 1};
    for (int k = 1; k <= 3; ++k) room.obstacles.push_back(panelArea(g.panel(k)));
    room.obstacles.push_back(alphabet);
    if (tuples) room.obstacles.push_back(*tuples);
    return room;
}

// Whether a text fits beside a box only without it, even at the readable floor.
bool needsTheRoom(const platform::Canvas& canvas, const BlockText& line, const TextRoom& beside,
                  const TextRoom& clear) {
    return !fittedTextHeight(canvas, line.x, line.y, line.text, beside) &&
           fittedTextHeight(canvas, line.x, line.y, line.text, clear);
}

const ChainsHeader& unlabelledChains() {
    static const ChainsHeader none;
    return none;
}

} // namespace

ResultsViewInput resultsViewInputOf(const WorkbenchState& state) {
    ResultsViewInput in{
        state.layout.graphAreaRect,         state.layout.dwLineHeight,     state.drawing,
        state.lists.wRequiredCount,         state.lists.lpRequiredList,    state.records.lpChainsHeader.get(),
        state.records.lpSeriesHeader.get(), state.subsets.dwChosenReserved};
    if (const RunCopy* run = state.records.lpResultsCopy.get()) {
        in.wRequiredCount = static_cast<std::uint16_t>(run->requiredList.size());
        in.lpRequiredList = run->requiredList;
        in.tuples = run->viewSeries();
    }
    return in;
}

int drawProcessingResults(platform::Canvas& canvas, const ResultsViewInput& in,
                          std::span<platform::Rect> patternTuplesRect) {
    const platform::Rect& area = in.graphAreaRect;
    drawOutline(canvas, area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1);
    if (in.series == nullptr) return 0;
    const SeriesHeader& series = *in.series;
    const std::span<const std::uint16_t> required =
        in.lpRequiredList.first(std::min<std::size_t>(in.wRequiredCount, in.lpRequiredList.size()));
    const ChainsHeader& ranked = in.chains ? *in.chains : unlabelledChains();
    const int lh = in.dwLineHeight;
    const std::uint16_t a = iconAmplitude(series);
    const auto count = static_cast<std::uint16_t>(required.size());
    ResultsPaint p{ranked,
                   series,
                   in.drawing,
                   resultsLabels(ranked, series),
                   layOutResults(area, lh, count, in.drawing.dwSpecialGraphSize != 0),
                   {},
                   {},
                   lh,
                   a,
                   panelAmplitude(a, series.wNoiseLevel)};
    PatternTupleInput tuples{p.lh, p.a, p.labels.cType, p.labels.cMode, in.dwChosenReserved};
    const SeriesHeader& tupleSource = in.tuples ? *in.tuples : series;
    std::optional<platform::Rect> tupleArea = patternTupleBoxArea(canvas, p.g, tuples, tupleSource);
    p.alphabet = p.g;
    // A heading line that the alphabet box leaves too little room even at
    // the readable floor gets the room: the box starts below the lowest such
    // line, if its icons keep their least height.
    const std::vector<BlockText> heading =
        headingTexts(p.g.x0, p.g.Gt, p.lh, p.labels.labelled,
                     headingLines(p.labels, p.chains, p.series, p.a, seriesEnergies(p.series)));
    {
        TextRoom beside = freeTextRoom(p.g, alphabetBoxArea(canvas, p.alphabet, count), std::nullopt);
        TextRoom clear = freeTextRoom(p.g, platform::Rect{}, std::nullopt);
        beside.bounds.top = clear.bounds.top = p.g.Gt - p.lh;
        std::optional<int> below;
        for (const BlockText& line : heading)
            if (needsTheRoom(canvas, line, beside, clear)) below = line.y + p.lh + p.alphabet.mT;
        if (below) startAlphabetBoxBelow(p.alphabet, p.lh, *below);
    }
    // The alphabet box and the stored tuples share the height: the alphabet
    // box ends above the tuples, and where its icons at their least still
    // reach them, the tuples' rows shrink below it.
    if (tupleArea && meets(*tupleArea, alphabetBoxArea(canvas, p.alphabet, count)) &&
        !endAlphabetBoxAbove(p.alphabet, p.lh, tupleArea->top)) {
        tuples.topLimit = alphabetBoxArea(canvas, p.alphabet, count).bottom + 1;
        tupleArea = patternTupleBoxArea(canvas, p.g, tuples, tupleSource);
    }
    // A text of the block that the alphabet box leaves too little room even
    // at the readable floor gets the room: the box ends above it, if its
    // icons keep their least height.
    const std::vector<BlockText> block = resultTextBlock(canvas, p.g.x0, p.g.T, p.lh, p.labels, p.chains, p.series);
    const TextRoom beside = freeTextRoom(p.g, alphabetBoxArea(canvas, p.alphabet, count), tupleArea);
    const TextRoom clear = freeTextRoom(p.g, platform::Rect{}, tupleArea);
    for (const BlockText& line : block) {
        if (!needsTheRoom(canvas, line, beside, clear)) continue;
        AlphabetBoxLayout shorter = p.alphabet;
        if (endAlphabetBoxAbove(shorter, p.lh, line.y)) p.alphabet = shorter;
        break;
    }
    p.room = freeTextRoom(p.g, alphabetBoxArea(canvas, p.alphabet, count), tupleArea);

    // The heading's first line is the border's caption and stands over its top side.
    TextRoom headingRoom = p.room;
    headingRoom.bounds.top = p.g.Gt - p.lh;
    drawBlockTexts(canvas, heading, headingRoom);
    drawPanels(canvas, p);
    drawAlphabetBox(canvas, p.alphabet, p.lh, required, p.series, p.a, recognisedEtalon(p));
    drawBlockTexts(canvas, block, p.room);
    return drawPatternTupleBox(canvas, p.g, tuples, tupleSource, patternTuplesRect);
}

} // namespace halvern
