#pragma once

#include <cstdint>
#include <span>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "simulation/restore_error_header.h"

namespace halvern {

// What a simulation is asked to run, as its checks see it.
struct SimulationInputs {
    const RestoreErrorHeader* record = nullptr;
    std::uint16_t count = 0;
    std::span<const PulseHeader> etalons;
    std::uint16_t n = 0;
    std::span<const std::uint16_t> required;
    std::uint16_t processingMode = 0;
    const SeriesHeader* series = nullptr;
};

// Refuses, before anything is made, a run that would divide by zero or index
// past an array: no series record, no repeats, a pulse value outside the
// series' pulse counts, no required etalon or one outside the alphabet, in
// mode 36 a tuple etalon outside the alphabet, and in mode 40 no stored
// tuple or one that does not fit the series or holds such an etalon. Shows why in a plain box captioned
// "statCutoffMorvath" and returns false. The error record must be present.
bool checkSimulationInputs(platform::MessageSink& w, const SimulationInputs& in);

// Whether the series record holds the tuples a simulation of this series
// type and processing mode takes: a tuple series type (36, 40) needs the
// current tuple, tuple recognition (40) the stored tuples as well.
bool hasSimulationTuples(const SeriesHeader* series, std::uint16_t seriesType, std::uint16_t processingMode);

// Says that they are missing: "Error: selected Subset is absence!" in a plain
// box captioned " About selectedSubset ".
void reportMissingTuples(platform::MessageSink& w);

} // namespace halvern
