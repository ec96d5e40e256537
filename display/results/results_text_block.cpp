/*
 * Builds the text block under the results view's series panels and draws it. resultTextBlock
 * stacks the detected-pulse list, the restoring error, the chains table header, the chain rows and
 * the true row, each at its own corner. The row builders read the chains and series records
 * through bounds-checked helpers, so a short array gives fewer entries or zero fallbacks.
 * drawBlockText then fits each text to the room; list texts are cut only at the blanks entryStarts
 * finds.
 */
#include "display/results/results_text_block.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "display/common/drawing_conventions.h"
#include "display/results/pulse_list.h"
#include "display/results/results_figures.h"
#include "display/results/results_records.h"
#include "state/codes.h"

namespace halvern {
namespace {

constexpr long long kListedFoundPulses = 9;  // detected pulses of a single-etalon run
constexpr long long kLastListedGroup = 18;   // index of the last first pulse of a listed occurrence
constexpr long long kListedChainPulses = 19; // pulses of a chain or of the true row
constexpr long long kListedChains = 6;
constexpr int kRightColumn = 100; // the right column's offset from the left

// Whether the letters follow the positions of the chains table.
bool tableNames(const ResultsLabels& labels) {
    // A labelled run names etalons only in joint detection; an unlabelled one follows letterFlag.
    return labels.labelled ? labels.cMode == kTaskJointDetection : labels.letterFlag;
}

bool chainLetter(const ResultsLabels& labels) { return labels.labelled && labels.cMode == kTaskRecognition; }

const std::vector<std::int16_t>& rowOf(const std::vector<std::vector<std::int16_t>>& rows, long long c) {
    // An index past the record's rows gives a static empty row, so the returned reference stays
    // valid and the row reads as having no entries.
    static const std::vector<std::int16_t> none;
    if (c < 0 || static_cast<std::size_t>(c) >= rows.size()) return none;
    return rows[static_cast<std::size_t>(c)];
}

// The right part of a table row: "  start", the letter and the kept range of
// each pulse, the 20th and later ones replaced by " ... ".
std::string placementText(const Placement& p, bool withNames, bool cutOff) {
    return pulseListText(p, withNames, cutOff, PulseListForm{"  ", " ", " ", " ... ", kListedChainPulses});
}

std::string rowStart(const ResultsLabels& labels, long long number, long long firstEtalon, std::int32_t cost) {
    // E.g. number 3 with cost 125 and no letter gives " 3.       125": the number two places wide,
    // then two blanks and the cost right-aligned in seven.
    std::string text = formatText("%2d. ", static_cast<int>(number));
    if (chainLetter(labels)) text += std::string(" ") + etalonLetter(firstEtalon) + " ";
    return text + formatText("  %7d", cost);
}

// One occurrence " {p1a p2b ...} " of a tuple run.
void appendOccurrence(std::string& text, const ResultsLabels& labels, const SeriesHeader& series, long long first,
                      long long last, long long found) {
    // Entries run from the clamped first index to the last one the found count allows, and the
    // trailing blank becomes the brace: positions 12 and 40 with letters a and b give " {12a 40b}
    // ", while an occurrence with no entries turns its opening brace into " } ".
    text += " {";
    for (long long k = std::max(first, 0LL); k <= last && k < found; ++k) {
        text += formatText("%d", series.lpFoundPositions[k]);
        if (labels.letterFlag) text += etalonLetter(entryOr<std::int16_t>(series.lpFoundEtalons, k));
        text += " ";
    }
    text.back() = '}';
    text += " ";
}

void appendOccurrences(std::string& text, const ResultsLabels& labels, const SeriesHeader& series, long long found) {
    // Group bounds are stored 1-based and read only as far as both bound arrays hold; the first
    // group starting past index 18 ends the list with " ... " and drops the rest.
    const long long groups = heldEntries(series.wTupleGroups, {series.lpGroupFirst.size(), series.lpGroupLast.size()});
    for (long long g = 0; g < groups; ++g) {
        const long long first = series.lpGroupFirst[g] - 1LL;
        if (first > kLastListedGroup) {
            text += " ... ";
            return;
        }
        appendOccurrence(text, labels, series, first, series.lpGroupLast[g] - 1LL, found);
    }
}

} // namespace

std::string foundListText(const ResultsLabels& labels, const SeriesHeader& series) {
    // E.g. F = 3 with M = 4 gives "Detected 3 (4) pulses: ", while F = M = 1 drops the plural to
    // "Detected 1 pulse: ".
    const int F = series.wFoundQuantity;
    std::string text = formatText("Detected %d", F);
    if (F != series.wImpulseQuantity) text += formatText(" (%d)", series.wImpulseQuantity);
    text += " pulses";
    if (F == 1) text.pop_back();
    text += ": ";
    // Only positions the array holds are listed: grouped by occurrence after a tuple run on a
    // tuple series, otherwise as a flat list of at most nine.
    const long long found = heldEntries(F, {series.lpFoundPositions.size()});
    if (labels.tupleSeriesRun())
        appendOccurrences(text, labels, series, found);
    else
        text += pulseListText(Placement{series.lpFoundPositions, series.lpFoundEtalons, series.lpFoundCutFrom,
                                        series.lpFoundCutTo, found},
                              labels.letterFlag, isCutOffType(labels.cType),
                              PulseListForm{" ", "", "", " ... ", kListedFoundPulses});
    return text;
}

std::string restoringErrorText(std::int32_t restoringError) { return formatText("Restore Error %d. ", restoringError); }

TableRow tableHeader(const ResultsLabels& labels) {
    TableRow row;
    row.left = std::string(" n ") + (chainLetter(labels) ? "et " : "") + " measure ";
    row.right = std::string("  positions") + (tableNames(labels) ? " and names" : "") + " of etalons in series";
    return row;
}

long long shownChains(const ChainsHeader& chains) {
    return heldEntries(std::min<long long>(chains.wPretenders, kListedChains),
                       {chains.distance.size(), chains.lengths.size()});
}

TableRow chainRow(const ResultsLabels& labels, const ChainsHeader& chains, long long c) {
    // Missing rows read as empty and missing lengths and costs as zero; the row's letter is that
    // of the chain's first etalon.
    const auto& etalons = rowOf(chains.pulsesList, c);
    const Placement p{rowOf(chains.positions, c), etalons, rowOf(chains.cutFrom, c), rowOf(chains.cutTo, c),
                      entryOr(chains.lengths, c)};
    return TableRow{rowStart(labels, c + 1, entryOr<std::int16_t>(etalons, 0), entryOr(chains.distance, c)),
                    placementText(p, tableNames(labels), isCutOffType(labels.cType))};
}

TableRow trueRow(const ResultsLabels& labels, const SeriesHeader& series, std::int32_t originalDistance) {
    const Placement p = truePlacement(series);
    return TableRow{rowStart(labels, 0, entryOr<std::int16_t>(series.lpEtalonNumbers, 0), originalDistance),
                    placementText(p, tableNames(labels), isCutOffType(labels.cType))};
}

std::vector<BlockText> resultTextBlock(const platform::Canvas& canvas, int x0, int T, int lh,
                                       const ResultsLabels& labels, const ChainsHeader& chains,
                                       const SeriesHeader& series) {
    // Lines stack from T: the found list, the restoring error one line lower, the header two lines
    // lower, the chains from 3 * lh + 1, then the true row a quarter line after the last chain.
    // E.g. lh = 14 with two chains gives T + 43, T + 57 and T + 43 + 28 + 4 = T + 75.
    std::vector<BlockText> lines{{x0, T, foundListText(labels, series), true},
                                 {x0, T + lh, restoringErrorText(getChainRestoringError(chains, series))}};
    std::vector<std::pair<int, TableRow>> rows{{T + 2 * lh, tableHeader(labels)}};
    const long long shown = shownChains(chains);
    const int firstRow = T + 3 * lh + 1;
    for (long long c = 0; c < shown; ++c)
        rows.emplace_back(firstRow + static_cast<int>(c) * lh, chainRow(labels, chains, c));
    rows.emplace_back(firstRow + static_cast<int>(shown) * lh + ((lh + 3) >> 2),
                      trueRow(labels, series, getOriginalDistance(series)));
    // The right column starts 100 pixels right of the block, or past the widest
    // left cell where that one would reach it.
    int right = x0 + kRightColumn;
    // Left cells are measured in the canvas's current font, so the column depends on the font the
    // block is built in.
    for (const auto& [y, row] : rows) right = std::max(right, textBox(canvas, x0, y, row.left).right);
    for (const auto& [y, row] : rows) {
        lines.push_back({x0, y, row.left});
        lines.push_back({right, y, row.right, true});
    }
    return lines;
}

std::vector<std::size_t> entryStarts(std::string_view text) {
    // A found list's entries follow its head, which ends with the colon.
    const std::size_t colon = text.find(':');
    // Without a colon the scan starts at 1, so text[i - 1] is always in range; with one, the words
    // of the head are never break points.
    const std::size_t from = colon == std::string_view::npos ? 1 : colon + 1;
    const bool groups = text.find('{') != std::string_view::npos;
    std::vector<std::size_t> starts;
    for (std::size_t i = from; i + 1 < text.size(); ++i) {
        const char previous = text[i - 1];
        const char next = text[i + 1];
        // A break is a single blank that follows the colon, a closing brace in grouped text, or in
        // flat text comes before a blank or a digit. E.g. in "Detected 2 pulses: 12a 40b" the
        // blanks after ":" and after "12a" qualify; the last character never does.
        if (text[i] != ' ' || previous == ' ') continue;
        const bool ends = previous == ':' ||
                          (groups ? previous == '}' : next == ' ' || std::isdigit(static_cast<unsigned char>(next)));
        if (ends) starts.push_back(i);
    }
    return starts;
}

void drawBlockText(platform::Canvas& canvas, const BlockText& line, const TextRoom& room) {
    FittedLine fitted;
    if (!line.list)
        fitted = fitLine(canvas, line.x, line.y, line.text, room);
    else if (const std::optional<int> height = fittedTextHeight(canvas, line.x, line.y, line.text, room))
        fitted = {line.text, *height};
    else
        fitted = cutAtTheFloor(canvas, line.x, line.y, line.text, entryStarts(line.text), room);
    drawTextAtHeight(canvas, line.x, line.y, fitted.text, fitted.height);
}

void drawBlockTexts(platform::Canvas& canvas, const std::vector<BlockText>& texts, const TextRoom& room) {
    for (const BlockText& text : texts) drawBlockText(canvas, text, room);
}

} // namespace halvern
