#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// A text of the block where it stands: its corner, and whether it is a list
// of pulses, which may end early between entries.
struct BlockText {
    int x = 0;
    int y = 0;
    std::string text;
    bool list = false;
};

// The block with its top-left corner at (x0, T), in the canvas's font: the
// right column stands at x0 + 100 unless a left cell would reach it, then
// right of the widest.
std::vector<BlockText> resultTextBlock(const platform::Canvas& canvas, int x0, int T, int lineHeight,
                                       const ResultsLabels& labels, const ChainsHeader& chains,
                                       const SeriesHeader& series);

// Where a list text may end early: at each blank that ends an entry, before
// the next start or group, so that no number is ever cut.
std::vector<std::size_t> entryStarts(std::string_view text);

// Draws one text: in a smaller font where it does not fit the room, never
// below the readable floor; a list that does not fit even at the floor ends
// after the last entry that does, with " ... "; any other text is drawn with
// single blanks, and ends after its last clause that fits, with " ... ".
void drawBlockText(platform::Canvas& canvas, const BlockText& text, const TextRoom& room);

// Draws each text as drawBlockText does: the block's, or the heading's.
void drawBlockTexts(platform::Canvas& canvas, const std::vector<BlockText>& texts, const TextRoom& room = {});

} // namespace halvern
