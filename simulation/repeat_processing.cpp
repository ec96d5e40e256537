/*
 * Processes one repeat. It runs the context's programme on the caller's own chains and series
 * records, then reads back the residual energy, the chains record's pulse count Q and the position
 * error term. The tuple check counts only for programmes that recognise tuples.
 */
#include "simulation/repeat_processing.h"

#include "simulation/error_cells.h"
#include "simulation/restoring_error.h"

namespace halvern {

namespace {

// Runs the programme on this repeat's records; the recognised tuple for
// tuple recognition, else 0.
std::int32_t runRepeatProgramme(platform::MessageSink& w, const RepeatContext& c, std::uint32_t& dwDebugRepeat,
                                ChainsHeader& chains, SeriesHeader& series) {
    // A copy, so each call points it at its own records and the shared context stays unchanged.
    ProgrammeInput input = c.input;
    input.chains = &chains;
    input.series = &series;
    input.dwDebugRepeat = &dwDebugRepeat;
    return runProgramme(w, *c.programmes, c.programme, input);
}

} // namespace

RepeatOutcome processRepeat(platform::MessageSink& w, const RepeatContext& c, std::uint16_t M, std::int32_t e,
                            std::uint32_t& dwDebugRepeat, ChainsHeader& chains, SeriesHeader& series) {
    const std::int32_t recognised = runRepeatProgramme(w, c, dwDebugRepeat, chains, series);
    RepeatOutcome outcome;
    outcome.restoring = getRestoringError(w, series);
    // Q is read after the programme has run and bounds the pulses H compares.
    outcome.Q = chains.wSeekingPulsesQuantity;
    const std::int64_t H = positionErrorSum(series.lpPositions, series.lpFoundPositions, M, outcome.Q);
    outcome.positionTerm = positionErrorTerm(M, H);
    outcome.tupleMissed = recognisesTuples(c.programme) && recognised != e;
    return outcome;
}

} // namespace halvern
