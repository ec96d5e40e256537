#pragma once

#include <cstdint>

#include "processing/programmes/programmes.h"
#include "state/workbench_state.h"

namespace halvern {

// What CM_PROCESS_SERIES does for a mode and series type: whether it shows subset
// selection first, and which programme then runs (None: the command ends).
struct ProcessingChoice {
    bool showSubsetSelection = false;
    Programme programme = Programme::None;
    bool operator==(const ProcessingChoice&) const = default;
};

// The subset state the choice looks at.
struct SubsetCounts {
    std::int32_t dwSubsetCount = 0;
    std::int32_t dwReserveCount = 0;
    bool storedTupleEmpty = false; // some stored tuple has no member
};

SubsetCounts subsetCountsOf(const SubsetArrays& arrays);

// Tuple detection without a current subset turns to subset selection, and
// so does tuple recognition without one or with a stored tuple that has no
// member, none of them running a programme; tuple recognition with a
// current subset and an empty reserve shows subset selection and still runs.
// Every other case runs the programme of the mode and series type.
ProcessingChoice chooseProcessing(std::uint16_t processingMode, std::uint16_t seriesType, const SubsetCounts& counts);

// The choice for the state's processing mode, series type and subsets.
ProcessingChoice chooseProcessing(const WorkbenchState& state);

// The programme input from the state's records and the settings in force:
// the required etalons, the current subset and the stored tuples.
ProgrammeInput programmeInputOf(WorkbenchState& state);

} // namespace halvern
