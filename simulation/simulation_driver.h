#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <span>

#include "model/pulse_header.h"
#include "model/random.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/programmes/programmes.h"
#include "simulation/restore_error_header.h"
#include "simulation/simulation_times.h"

namespace halvern {

// The workbench state a simulation reads and advances besides its
// arguments: the model's generators (synthesis and wSeedNoise), the
// amplitude and tuple settings, the one-shot trace flag of the unknown-count
// tuple programmes, and the two time stamps.
struct SimulationShared {
    ModelSeeds& seeds;
    std::int16_t wAmplitude;
    std::uint16_t wSubsetProceeding;
    std::uint32_t& dwDebugRepeat;
    SimulationTimes& times;
};

// How a simulation runs: which programmes (none: the fast ones) and on how
// many threads (0: one per core; 1: the plain serial loop). Every choice
// fills the same tables and leaves the same records and generator states.
struct SimulationOptions {
    const ProgrammeSet* programmes = nullptr;
    unsigned threads = 0;
};

// Runs one statistical simulation into `record` (its pulse values, noise
// levels and repeats set by initRestErrHeader): for every pulse value M and
// noise level, `repeats` times, synthesises a series of M pulses in `series`
// (the etalons or tuple chosen by the processing mode's schedule), adds
// noise, runs the programme of the mode and series type with the first n
// required etalons as candidates, and sums the residual energy, the position
// error and the tuple misses into the cell's tables. At the end the series
// record holds the last repeat's series and findings with its subset as
// before, and ifComplete is 1.
// ifComplete is 0 from the start until the run completes. Returns 1 when it
// completed; 0 after a reported refusal at the start (nothing made, no
// generator drawn) or when a repeat's series could not be made (the run
// stops there with a message, the cells before it stored). `series` is
// never left dangling: it holds whatever synthesis handed back.
int statCutoffMorvath(platform::MessageSink& w, RestoreErrorHeader* record, std::uint16_t count,
                      std::span<const PulseHeader> etalons, std::uint16_t n, std::span<const std::uint16_t> required,
                      std::uint16_t seriesType, std::uint16_t processingMode, std::uint16_t makingLevel,
                      std::uint16_t processingLevel, std::unique_ptr<SeriesHeader>& series,
                      const SimulationShared& shared, const SimulationOptions& options = {});

} // namespace halvern
