#pragma once

#include <cstdint>
#include <span>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern {

// Result of recognizeUnknownPulses when no candidate wins.
constexpr std::uint16_t kNoEtalon = 0xFFFF;

// Recognises which single etalon a series of unknown pulse count is made of:
// for each candidate (1-based etalon numbers) in turn, the unknown-count
// programme of detectUnknownPulses with that etalon alone over the position
// sets of the record's counts, built once for all candidates. The candidate
// whose cheapest end is strictly the least, and below 9999999, wins (the
// earlier one on a tie). Every end of every candidate is offered to `chains`,
// which is opened first but keeps its stale costs and rows; chain 0 becomes
// the record's found placement.
// Returns the winning etalon number; kNoEtalon when no candidate wins (also
// with no candidates, no admissible count or a series shorter than one
// pulse); 0 after a reported lack of memory or a refused input (no chains
// record, a candidate outside the alphabet or shorter than the etalon length,
// a record too small for what it claims), both records then untouched.
std::uint16_t recognizeUnknownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                                     std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                                     std::uint16_t level, ChainsHeader* chains, SeriesHeader& series);

} // namespace halvern
