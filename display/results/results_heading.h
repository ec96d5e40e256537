#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/common/text_fit.h"
#include "display/results/results_context.h"
#include "display/results/results_text_block.h"
#include "model/series_header.h"
#include "platform/api/canvas.h"
#include "processing/records/chains_header.h"

namespace halvern {

// The heading lines of the results view, top first: the task and series type
// (only for a labelled chains record), the series parameters with the two
// noise ratios, the pulse counts, and the first 19 true pulses.
std::vector<std::string> headingLines(const ResultsLabels& labels, const ChainsHeader& chains,
                                      const SeriesHeader& series, std::uint16_t iconAmplitude,
                                      const SeriesEnergies& energies);

// Where the lines stand: at x, the first straddling the graph area's top
// side at top - lineHeight / 2; the task line one pixel further from the
// next. Drawn by drawBlockTexts, a line too long for the room takes a smaller
// font, never below the readable floor; the last, the list of true pulses,
// too long even at the floor, ends after a whole entry with " ... ".
std::vector<BlockText> headingTexts(int x, int top, int lineHeight, bool labelled,
                                    const std::vector<std::string>& lines);

} // namespace halvern
