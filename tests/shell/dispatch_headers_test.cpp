// The shell's processing dispatch and the simulation driver build on one
// programme dispatch: a file may include both, and a choice of the shell
// names the same programme type that every simulation repeat runs.
#include <type_traits>

#include "shell/pipeline/processing_dispatch.h"
#include "simulation/simulation_driver.h"
#include "simulation/simulation_run.h"

namespace halvern {

static_assert(std::is_same_v<decltype(ProcessingChoice::programme), decltype(RepeatContext::programme)>);
static_assert(std::is_same_v<decltype(SimulationOptions::programmes), const ProgrammeSet*>);

} // namespace halvern
