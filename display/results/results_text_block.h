#pragma once

#include <cstdint>
#include <string>

#include "display/common/text_fit.h"
#include "display/results/results_context.h"
#include "model/series_header.h"
#include "platform/api/canvas.h"
#include "processing/records/chains_header.h"

namespace halvern {

// The texts under the series panels of the results view. Each is built
// whole, whatever the records hold; entries beyond the listed limits end a
// list with " ... ".

// "Detected F (M) pulses: " and the detected pulses, grouped by tuple
// occurrence after a tuple run on a tuple series.
std::string foundListText(const ResultsLabels& labels, const SeriesHeader& series);

// "Restore Error %d. " with the restoring error of chain 0.
std::string restoringErrorText(std::int32_t restoringError);

// A row of the chains table: its left part at x0 and its right part at x0 + 100.
struct TableRow {
    std::string left;
    std::string right;
    bool operator==(const TableRow&) const = default;
};

TableRow tableHeader(const ResultsLabels& labels);

// Chain c of the chains record (c below wPretenders).
TableRow chainRow(const ResultsLabels& labels, const ChainsHeader& chains, long long c);

// The true configuration numbered 0, with its cost as a chain.
TableRow trueRow(const ResultsLabels& labels, const SeriesHeader& series, std::int32_t originalDistance);

// How many chains the table lists: at most six.
long long shownChains(const ChainsHeader& chains);

// Draws the block with its top-left corner at (x0, T). A text too long for
// the room, or a row's left part reaching its right part, is drawn in a
// smaller font.
void drawResultTextBlock(platform::Canvas& canvas, int x0, int T, int lineHeight, const ResultsLabels& labels,
                         const ChainsHeader& chains, const SeriesHeader& series, const TextRoom& room = {});

} // namespace halvern
