#pragma once

#include "processing/programmes/programmes.h"
#include "reference/literal_known_detection.h"
#include "reference/literal_known_recognition.h"
#include "reference/literal_known_tuples.h"
#include "reference/literal_unknown_detection.h"
#include "reference/literal_unknown_recognition.h"
#include "reference/literal_unknown_tuples.h"

namespace halvern::reference {

// The literal programmes of the reference library, for the runs that fast
// runs are compared with.
inline const ProgrammeSet& literalProgrammes() {
    static const ProgrammeSet programmes{
        &reference::detectKnownPulses,      &reference::recognizeKnownPulses,   &reference::detectUnknownPulses,
        &reference::recognizeUnknownPulses, &reference::detectKnownTuples,      &reference::recognizeKnownTuples,
        &reference::detectUnknownTuples,    &reference::recognizeUnknownTuples,
    };
    return programmes;
}

} // namespace halvern::reference
