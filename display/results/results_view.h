#pragma once

#include <cstdint>
#include <span>

#include "model/series_header.h"
#include "platform/api/canvas.h"
#include "processing/records/chains_header.h"
#include "state/workbench_state.h"

namespace halvern {

// What the results view draws from: the graph area and line height of the
// last layout, the drawing settings, the required list (its first
// wRequiredCount entries, as far as the list reaches), the two records, the
// series record whose tuples the pattern tuple box draws (none: the series
// record's own) and the chosen stored tuple.
struct ResultsViewInput {
    platform::Rect graphAreaRect;
    int dwLineHeight = 0;
    DrawingSettings drawing;
    std::uint16_t wRequiredCount = 0;
    std::span<const std::uint16_t> lpRequiredList;
    const ChainsHeader* chains = nullptr;
    const SeriesHeader* series = nullptr;
    std::int32_t dwChosenReserved = 0; // 1-based, 0 for none
    const SeriesHeader* tuples = nullptr;
};

// The input as the workbench state holds it: the list the last run searched
// and the tuples it compared with are those of the copy taken for it, so
// that a change that starts no run leaves the picture as the run left it;
// before any run, the state's own.
ResultsViewInput resultsViewInputOf(const WorkbenchState& state);

// The processing results view in the graph area: the heading, the panels of
// the true pulses, the observed series and the restored series with their
// overlays, the alphabet box of the required etalons, the text block and,
// for tuple series, the pattern tuple box, as the drawing settings ask.
// Writes only the rectangles of the pattern-tuple rows it draws and returns
// how many it drew. Without a series record it draws the graph area's
// border alone; without a chains record it draws as before any run.
int drawProcessingResults(platform::Canvas& canvas, const ResultsViewInput& in,
                          std::span<platform::Rect> patternTuplesRect);

} // namespace halvern
