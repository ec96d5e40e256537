#pragma once

#include <cstdint>
#include <span>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern {

// Detects a tuple series of unknown pulse count (any count from wMinPulses
// to wMaxPulses of the record): its pulses are the tuple's members (1-based
// etalon numbers) in cyclic order from member 0, the last occurrence possibly
// cut, each whole or cut to a fragment keeping more than `level` percent of
// its energy. One layered dynamic programme runs over the admissible start
// sets (layer l = member l, for the first min(n, wMaxPulses) members); the
// cheapest chain ending in omega_last on any layer becomes the record's found
// placement with its groups and the one chain of `chains`, which is opened
// first (an empty chain of cost 99999999 when nothing is found, the found
// count and group count then 0). `proceeding` has no effect.
// When dwDebugRepeat is set, the traces of the first-only and the
// first-or-later regions are shown in boxes captioned " About Halvern "; a
// completed call clears it.
// Returns 1 when the search completed, 0 after a reported lack of memory
// (chains record already opened) or a refused input (no chains record,
// Tmin 0, a member outside the alphabet or shorter than the etalon length,
// a record too small for what it claims), the series record then untouched.
int detectUnknownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                        std::span<const std::int32_t> tuple, std::uint16_t proceeding, std::uint16_t Tmin,
                        std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains, SeriesHeader& series,
                        std::uint32_t& dwDebugRepeat);

// The older form of detectUnknownTuples: it opens the chains record only
// once its work is allocated, and when nothing is found it still takes the
// empty chain as its result, writing one group [1, 0].
int detectUnknownTuplesOld(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                           std::span<const std::int32_t> tuple, std::uint16_t proceeding, std::uint16_t Tmin,
                           std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains, SeriesHeader& series,
                           std::uint32_t& dwDebugRepeat);

} // namespace halvern
