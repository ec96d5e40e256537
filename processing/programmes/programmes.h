#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/programmes/known_detection.h"
#include "processing/programmes/known_recognition.h"
#include "processing/programmes/known_tuple_detection.h"
#include "processing/programmes/known_tuple_recognition.h"
#include "processing/programmes/unknown_detection.h"
#include "processing/programmes/unknown_recognition.h"
#include "processing/programmes/unknown_tuple_detection.h"
#include "processing/programmes/unknown_tuple_recognition.h"
#include "processing/records/chains_header.h"

namespace halvern {

// The eight processing programmes, and None for a run that processes nothing.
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

// One function for each programme. The workbench runs the fast set; a caller
// may hand in another set of the same signatures (the literal versions, or
// stand-ins) to compare runs.
struct ProgrammeSet {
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
const ProgrammeSet& fastProgrammes();

// The programme of a processing mode and series type: recognition runs a
// single-etalon recognition, tuple detection and tuple recognition their
// tuple programmes, every other mode a single-etalon detection. The
// unknown-count forms serve the unknown-count series types (for tuples also
// the unknown-count tuple type).
Programme programmeFor(std::uint16_t processingMode, std::uint16_t seriesType);

// The programmes that show region traces while the trace flag is set.
bool readsTraceFlag(Programme programme);

// The programmes that return the recognised tuple.
bool recognisesTuples(Programme programme);

// Everything a programme is run with. Each programme reads the fields of its
// kind: the single-etalon ones the required etalons, tuple detection the
// current subset, tuple recognition the stored tuples.
struct ProgrammeInput {
    std::span<const PulseHeader> etalons;       // the alphabet entries in use
    std::span<const std::uint16_t> required;    // the candidates of the single-etalon programmes
    std::span<const std::int32_t> subset;       // the tuple of tuple detection
    std::span<const std::int32_t> reserveSizes; // the stored tuples of tuple recognition
    std::span<const std::vector<std::int32_t>> reserveRows;
    std::int32_t reserveCount = 0;
    std::uint16_t proceeding = 0; // wSubsetProceeding
    std::uint16_t Tmin = 0;
    std::uint16_t Tmax = 0;
    std::uint16_t level = 0; // saved-energy level for processing
    ChainsHeader* chains = nullptr;
    SeriesHeader* series = nullptr;         // no series: nothing runs
    std::uint32_t* dwDebugRepeat = nullptr; // the trace flag; none: traces off
};

// Runs one programme of the set on the input's records. Returns the
// recognised tuple for tuple recognition, else 0.
std::int32_t runProgramme(platform::MessageSink& window, const ProgrammeSet& programmes, Programme programme,
                          const ProgrammeInput& input);

} // namespace halvern
