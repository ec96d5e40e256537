/*
 * Maps a processing mode and series type to the programme a simulation runs. Answers which
 * programmes read the trace flag or return a tuple, and holds the fast processing programmes as
 * one table of function pointers.
 */
#include "simulation/simulation_programmes.h"

namespace halvern {

namespace {

bool unknownCount(std::uint16_t seriesType) {
    return seriesType == 4 || seriesType == 8;
}

bool unknownTupleCount(std::uint16_t seriesType) {
    return unknownCount(seriesType) || seriesType == 40;
}

} // namespace

const SimulationProgrammes& fastProgrammes() {
    // Built once, on the first call, and kept for the program's life, so every caller gets the
    // same table.
    static const SimulationProgrammes programmes{
        &detectKnownPulses, &recognizeKnownPulses, &detectUnknownPulses, &recognizeUnknownPulses,
        &detectKnownTuples, &recognizeKnownTuples, &detectUnknownTuples, &recognizeUnknownTuples,
    };
    return programmes;
}

Programme dispatchedProgramme(std::uint16_t processingMode, std::uint16_t seriesType) {
    switch (processingMode) {
    case 2: return unknownCount(seriesType) ? Programme::RecognizeUnknownPulses : Programme::RecognizeKnownPulses;
    case 8: return Programme::None;
    // For mode 36, series type 40 gives DetectUnknownTuples, while mode 2 with type 40 gives
    // RecognizeKnownPulses, because unknownCount leaves 40 out.
    case 36: return unknownTupleCount(seriesType) ? Programme::DetectUnknownTuples : Programme::DetectKnownTuples;
    case 40: return unknownTupleCount(seriesType) ? Programme::RecognizeUnknownTuples : Programme::RecognizeKnownTuples;
    default: return unknownCount(seriesType) ? Programme::DetectUnknownPulses : Programme::DetectKnownPulses;
    }
}

bool readsTraceFlag(Programme programme) {
    return programme == Programme::DetectUnknownTuples || programme == Programme::RecognizeUnknownTuples;
}

bool recognisesTuples(Programme programme) {
    return programme == Programme::RecognizeKnownTuples || programme == Programme::RecognizeUnknownTuples;
}

} // namespace halvern
