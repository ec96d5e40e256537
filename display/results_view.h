#pragma once

#include <cstdint>
#include <span>

#include "model/series_header.h"
#include "platform/api/canvas.h"
#include "processing/chains_header.h"
#include "state/workbench_state.h"

namespace halvern {

// The processing results view in the graph area of the last layout: the
// heading, the panels of the true pulses, the observed series and the
// restored series with their overlays, the alphabet box of the required
// etalons, the text block and, for tuple series, the pattern tuple box, as
// the drawing settings ask. Reads the layout and the settings of the state
// and writes only the pattern-tuple rows and how many of them it drew.
// Without a series record it draws the graph area's border alone; without a
// chains record it draws as before any run. Returns 1.
int drawProcessingResults(platform::Canvas& canvas, WorkbenchState& state, std::uint16_t count,
                          std::span<const std::uint16_t> list, const ChainsHeader* chains,
                          const SeriesHeader* series);

} // namespace halvern
