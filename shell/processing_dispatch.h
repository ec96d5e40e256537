#pragma once

#include <cstdint>

#include "platform/api/message_box.h"
#include "state/workbench_state.h"

namespace halvern {

// The processing programmes the pipeline can run.
enum class Programme {
    None,
    DetectKnownPulses,
    DetectUnknownPulses,
    RecognizeKnownPulses,
    RecognizeUnknownPulses,
    DetectKnownTuples,
    DetectUnknownTuples,
    RecognizeKnownTuples,
    RecognizeUnknownTuples,
};

// What step 210 does for a mode and series type: whether it shows subset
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
ProcessingChoice chooseProcessing(std::uint16_t processingMode, std::uint16_t seriesType, const SubsetCounts& counts);

// Runs the programme on the records of the state with the settings in force.
void runProgramme(platform::MessageSink& window, WorkbenchState& state, Programme programme);

} // namespace halvern
