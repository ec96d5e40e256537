#pragma once

#include <cstdint>

#include "processing/known_detection.h"
#include "processing/known_recognition.h"
#include "processing/known_tuple_detection.h"
#include "processing/known_tuple_recognition.h"
#include "processing/unknown_detection.h"
#include "processing/unknown_recognition.h"
#include "processing/unknown_tuple_detection.h"
#include "processing/unknown_tuple_recognition.h"

namespace halvern {

// The processing programmes a simulation runs, one of each kind. The product
// runs the fast set; a caller may hand in another set of the same signatures
// (the literal versions, say) to compare runs.
struct SimulationProgrammes {
    decltype(&halvern::detectKnownPulses) detectKnownPulses;
    decltype(&halvern::recognizeKnownPulses) recognizeKnownPulses;
    decltype(&halvern::detectUnknownPulses) detectUnknownPulses;
    decltype(&halvern::recognizeUnknownPulses) recognizeUnknownPulses;
    decltype(&halvern::detectKnownTuples) detectKnownTuples;
    decltype(&halvern::recognizeKnownTuples) recognizeKnownTuples;
    decltype(&halvern::detectUnknownTuples) detectUnknownTuples;
    decltype(&halvern::recognizeUnknownTuples) recognizeUnknownTuples;
};

// The fast programmes of processing.
const SimulationProgrammes& fastProgrammes();

// Which programme a run calls in every repeat.
enum class Programme {
    None,
    DetectKnownPulses,
    RecognizeKnownPulses,
    DetectUnknownPulses,
    RecognizeUnknownPulses,
    DetectKnownTuples,
    RecognizeKnownTuples,
    DetectUnknownTuples,
    RecognizeUnknownTuples,
};

// The programme of a processing mode and series type: mode 2 recognises
// single etalons, 8 runs none, 36 detects tuples, 40 recognises them, every
// other mode detects pulses; the unknown-count forms serve series types 4
// and 8, and for tuples also 40.
Programme dispatchedProgramme(std::uint16_t processingMode, std::uint16_t seriesType);

// The programmes that show region traces while dwDebugRepeat is set.
bool readsTraceFlag(Programme programme);

// The programmes that return the recognised tuple.
bool recognisesTuples(Programme programme);

} // namespace halvern
