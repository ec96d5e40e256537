#pragma once

#include <array>

#include "platform/api/region.h"
#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// What a paint of the current state draws in the buttons area and in the
// selector panels. The paint handler draws from these, and the check after
// every event compares them with what the window shows.
ButtonsPicture buttonsPicture(const WorkbenchState& state);
std::array<PanelPicture, kSelectorPanels> panelPictures(const WorkbenchState& state);

// After an event has changed the state: the buttons area and each selector
// panel whose picture would now differ from the one shown is invalidated
// with erase, so that what is shown is always what a press there does.
void invalidateChangedPictures(platform::Window& window, WorkbenchState& state);

// After a paint of the whole client area (the first one, a new size, an
// exposure of it all): its pictures are the ones shown. Smaller paints leave
// the record to the check above, which invalidated what they repaint.
void recordPaintedPictures(WorkbenchState& state, const platform::Region& painted, const platform::Rect& client);

} // namespace halvern
