#pragma once

#include <string>

#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// 214: dialogs 105 and 110, then the values put in force and the number of
// simulated pulse counts; dwDialogResult 0 when either was cancelled.
void simulationParams(platform::Window& window, WorkbenchState& state);

// " Statistical Simulation": the parameters, the summary, the records
// prepared and the driver run, then, when the run completed, " Show
// Statistical Simulation"; a run that does not complete leaves the window in
// its view and the last completed results as they were.
void statisticalSimulation(platform::Window& window, WorkbenchState& state);

// " Show Statistical Simulation": with a completed simulation, view 6 with
// its statistics, the choice of what to plot (dialog 113, or 114 for
// recognition) over that picture, then the picture chosen. Nothing without one.
void showStatisticalSimulation(platform::Window& window, WorkbenchState& state);

// The summary of the run's parameters that the simulation shows first.
std::string simulationSummary(const WorkbenchState& state);

} // namespace halvern
