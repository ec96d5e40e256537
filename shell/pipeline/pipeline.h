#pragma once

#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// The steps of a processing run. Each continues into the next one without
// sending it: 205 -> 208 -> 216 -> 209 -> 210 -> 218. A step that refuses or
// fails ends the run there.
void processNext(platform::Window& window, WorkbenchState& state);     // 205 CM_PROCESS_NEXT
void commitParams(platform::Window& window, WorkbenchState& state);    // 208 CM_COMMIT_PARAMS
void buildSeriesStep(platform::Window& window, WorkbenchState& state); // 216 CM_BUILD_SERIES
void addNoiseStep(platform::Window& window, WorkbenchState& state);    // 209 CM_ADD_NOISE
void processSeries(platform::Window& window, WorkbenchState& state);   // 210 CM_PROCESS_SERIES

// Builds the pure series with the settings in force into the series record:
// the random-count builder for series types 4, 8 and 40 (inForce.wPulsesNumber then
// the count it drew), the fixed-count one otherwise. On failure the record
// is kept as it was and false returned; the builder has reported what it
// could. In processing modes 1 and 2 the record's tuple is kept in the
// record but left out of the series; every other mode places it.
bool buildSeries(platform::MessageSink& window, WorkbenchState& state);

} // namespace halvern
