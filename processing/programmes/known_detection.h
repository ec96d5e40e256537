#pragma once

#include <cstdint>
#include <span>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"
#include "processing/searches/known_chain.h"

namespace halvern {

// Places exactly M = wImpulseQuantity etalon copies in the observed series,
// pulse k inside its stored window, consecutive starts Tmin..Tmax apart, each
// copy any of the candidates (1-based etalon numbers) whole or cut to a
// fragment keeping more than `level` percent of its energy, at the least
// summed fit cost. Writes the placement into the record's found fields and
// offers it as one chain to `chains` (when given), which it opens first.
// Finding nothing (also with M = 0 or no candidates) sets wFoundQuantity = 0.
// Returns 1 when the search ran, 0 after a reported lack of memory or a
// refused input (a candidate outside the alphabet or shorter than the
// etalon length, a series or record too small for what it claims), with
// both records then untouched.
int detectKnownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                      std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                      std::uint16_t level, ChainsHeader* chains, SeriesHeader& series);

// The search and record keeping that the known-count detections share, for
// pulses whose local fits come from their own tables: opens `chains` (when
// given) for M = windows.size() pulses, finds the least-cost chain with pulse
// b fitted from pulseFits[b], then offers it and writes the found fields, or,
// when nothing is found (also when pulseFits is empty), sets wFoundQuantity
// and the chains' wSeekingPulsesQuantity to 0. The record must have room for
// M pulses (checkPulseArrays) and `tables` be reserved for the windows.
// With tables that hold costs and etalon numbers only, `fragments` fills the
// found chain's kept fragments before it is offered.
struct ChainFragments {
    virtual void fill(Chain& chain) const = 0;

protected:
    ~ChainFragments() = default;
};
void detectWithFits(std::span<const PulseWindow> windows, std::uint16_t Tmin, std::uint16_t Tmax,
                    std::span<const FitTable* const> pulseFits, KnownChainTables& tables, ChainsHeader* chains,
                    SeriesHeader& series, const ChainFragments* fragments = nullptr);

} // namespace halvern
