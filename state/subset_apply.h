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

// Stores the subset state into the series record whatever it holds: in
// processing mode 40 the reserve (an empty one stores nothing), otherwise
// the current subset, an empty one included. Nothing without a series record
// or before the subset arrays exist.
void storeSubsetState(platform::MessageSink& window, WorkbenchState& state);

// Before a run in processing mode 40: the reserve it compares with becomes
// the series record's stored tuples, row dwChosenReserved current, as
// " OK " stores it; an empty reserve leaves the record no stored tuple. So
// the run compares with exactly the tuples its record holds. True, with
// nothing done, in other modes, before the subset arrays exist and without
// a series record; false after a reported failure, the record as it was.
bool storeReserveForRun(platform::MessageSink& window, WorkbenchState& state);

} // namespace halvern
