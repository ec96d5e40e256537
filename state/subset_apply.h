#pragma once

#include "platform/api/message_box.h"
#include "state/workbench_state.h"

namespace halvern {

// Stores the subset choice into the series record: in processing mode 40
// the reserve, with row dwChosenReserved made current; in every other mode
// the current subset. Returns false when there is nothing to apply (an empty
// reserve in mode 40, an empty current subset otherwise, or no arrays or no
// series record at all).
bool applySelectedSubset(platform::MessageSink& window, WorkbenchState& state);

} // namespace halvern
