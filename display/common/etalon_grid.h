#pragma once

#include "platform/api/canvas.h"
#include "state/workbench_state.h"

namespace halvern {

// The etalon grid: the graph area's frame, then every etalon in its cell with
// its number and energy over a bold plot, framed in grey three pixels wide
// when selected and one pixel wide otherwise. A cell's caption and plot stay
// inside its frame; a caption too wide for the cell shrinks, down to the
// readable floor, and below that drops the energy. Reads the layout of the
// last paint; writes nothing. Returns 1.
int drawEtalons(platform::Canvas& canvas, const WorkbenchState& state);

// The energy of an etalon's samples, summed as 32-bit signed integers that
// wrap as the hardware's do.
std::int32_t etalonEnergy(const PulseHeader& etalon);

} // namespace halvern
