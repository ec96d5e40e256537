#include "simulation/repeat_processing.h"

#include "simulation/error_cells.h"
#include "simulation/restoring_error.h"

namespace halvern {

namespace {

// Runs the programme; the recognised tuple for tuple recognition, else 0.
std::int32_t runProgramme(platform::MessageSink& w, const RepeatContext& c, std::uint32_t& dwDebugRepeat,
                          ChainsHeader& chains, SeriesHeader& series) {
    const SimulationProgrammes& p = *c.programmes;
    const auto nT = static_cast<std::int32_t>(c.tupleSizes.size());
    switch (c.programme) {
    case Programme::None: return 0;
    case Programme::DetectKnownPulses:
        p.detectKnownPulses(w, c.etalons, c.required, c.Tmin, c.Tmax, c.level, &chains, series);
        return 0;
    case Programme::RecognizeKnownPulses:
        p.recognizeKnownPulses(w, c.etalons, c.required, c.Tmin, c.Tmax, c.level, &chains, series);
        return 0;
    case Programme::DetectUnknownPulses:
        p.detectUnknownPulses(w, c.etalons, c.required, c.Tmin, c.Tmax, c.level, &chains, series);
        return 0;
    case Programme::RecognizeUnknownPulses:
        p.recognizeUnknownPulses(w, c.etalons, c.required, c.Tmin, c.Tmax, c.level, &chains, series);
        return 0;
    case Programme::DetectKnownTuples:
        p.detectKnownTuples(w, c.etalons, c.subset, c.wSubsetProceeding, c.Tmin, c.Tmax, c.level, &chains, series);
        return 0;
    case Programme::RecognizeKnownTuples:
        return p.recognizeKnownTuples(w, c.etalons, c.tupleSizes, c.tuples, nT, c.wSubsetProceeding, c.Tmin, c.Tmax,
                                      c.level, &chains, series);
    case Programme::DetectUnknownTuples:
        p.detectUnknownTuples(w, c.etalons, c.subset, c.wSubsetProceeding, c.Tmin, c.Tmax, c.level, &chains, series,
                              dwDebugRepeat);
        return 0;
    case Programme::RecognizeUnknownTuples:
        return p.recognizeUnknownTuples(w, c.etalons, c.tupleSizes, c.tuples, nT, c.wSubsetProceeding, c.Tmin, c.Tmax,
                                        c.level, &chains, series, dwDebugRepeat);
    }
    return 0;
}

} // namespace

RepeatOutcome processRepeat(platform::MessageSink& w, const RepeatContext& c, std::uint16_t M, std::int32_t e,
                            std::uint32_t& dwDebugRepeat, ChainsHeader& chains, SeriesHeader& series) {
    const std::int32_t recognised = runProgramme(w, c, dwDebugRepeat, chains, series);
    RepeatOutcome outcome;
    outcome.restoring = getRestoringError(w, series);
    outcome.Q = chains.wSeekingPulsesQuantity;
    const std::int64_t H = positionErrorSum(series.lpPositions, series.lpFoundPositions, M, outcome.Q);
    outcome.positionTerm = positionErrorTerm(M, H);
    outcome.tupleMissed = recognisesTuples(c.programme) && recognised != e;
    return outcome;
}

} // namespace halvern
