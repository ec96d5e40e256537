#pragma once

#include <cstdint>
#include <optional>

#include "model/pulse_count_bounds.h"
#include "platform/api/window.h"
#include "state/workbench_state.h"

namespace halvern {

// The pulse-count bounds for series length N with the etalon length and the
// distances of `distances` (wTmin, wTmax; the smallest count not raised to
// 1). Refuses, with a message, settings the rule would divide by zero with or
// N below L.
std::optional<PulseCountBounds> pulseCountBoundsFor(platform::MessageSink& window, std::uint32_t N,
                                                    const SeriesChoice& distances);

// Makes both etalon sequences hold at least maxPulses entries (new entries
// the default etalon; the user sequence never shorter than the etalon
// sequence). False after a reported lack of memory, both unchanged.
bool growEtalonSequences(platform::MessageSink& window, EtalonLists& lists, std::uint16_t maxPulses);

// Makes the chains record hold wChainsMaxSize chains of at least maxPulses
// pulses, remaking it only when it is missing or too short. False after its
// maker reported a failure, the record unchanged.
bool growChainsRecord(platform::MessageSink& window, Records& records, std::uint16_t maxPulses);

// What every recomputation of wMaxPulses goes through: both sequences and
// the chains record are made large enough for maxPulses, or the change is
// refused (false) after a reported failure; the caller then changes nothing
// (a record grown before the failure stays grown, which is harmless).
bool reservePulseCapacity(platform::MessageSink& window, WorkbenchState& state, std::uint16_t maxPulses);

// The bounds for series length N with the distances in force, with the
// sequences and the chains record made large enough for them; none after a
// reported refusal, nothing changed but a record grown.
std::optional<PulseCountBounds> reservedBoundsFor(platform::MessageSink& window, WorkbenchState& state,
                                                  std::uint32_t N);

} // namespace halvern
