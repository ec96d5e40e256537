#pragma once

#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// A rectangle with its right and bottom increased by 1 pixel.
platform::Rect grownBy1(const platform::Rect& r);

// The repaint commands. None draws: each adds rectangles of the last
// paint's layout to the window's update region; the graph area is
// repainted as the area its view owns (viewArea).
void redrawAll(platform::Window& window);                                            // 206
void redrawEtalon(platform::Window& window, const WorkbenchState& state);            // 212
void redrawAlphabet(platform::Window& window, WorkbenchState& state);                // 213
void redrawResults(platform::Window& window, WorkbenchState& state);                 // 218
void redrawSubset(platform::Window& window, const WorkbenchState& state);            // 221
void redrawGraph(platform::Window& window, const WorkbenchState& state, bool erase); // 222, 223
void redrawReserve(platform::Window& window, const WorkbenchState& state);           // 224, then 221

// The selector panels whose changed flag is set, each with erase, clearing
// the flag: length, noise, lost data, in this order.
void redrawChangedPanels(platform::Window& window, WorkbenchState& state);

} // namespace halvern
