#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/programmes/programmes.h"
#include "processing/records/chains_header.h"

namespace halvern {

// What every repeat of a run hands its programme besides the records: the
// input's chains, series and trace flag are left empty and filled per repeat.
struct RepeatContext {
    const ProgrammeSet* programmes = nullptr;
    Programme programme = Programme::None;
    ProgrammeInput input;
};

// What one repeat adds to its cell, and what it leaves in the chains record
// that a later repeat may meet.
struct RepeatOutcome {
    std::int32_t restoring = 0;    // residual energy of the found placement
    std::int64_t positionTerm = 0; // (M + 256 H) / (2 M)
    bool tupleMissed = false;      // the recognised tuple is not the one in force
    std::uint16_t Q = 0;           // the chains record's wSeekingPulsesQuantity
};

// Runs the context's programme on a synthesised and noised series of M
// pulses with tuple e in force, then measures the residual energy and the
// position error. Touches no generator: the series, the chains record, the
// sink and the trace flag are all it changes.
RepeatOutcome processRepeat(platform::MessageSink& w, const RepeatContext& c, std::uint16_t M, std::int32_t e,
                            std::uint32_t& dwDebugRepeat, ChainsHeader& chains, SeriesHeader& series);

} // namespace halvern
