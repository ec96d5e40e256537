#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "model/pulse_header.h"
#include "model/random.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"

namespace halvern {

// Builds a series of q pulses in a record that getCutOffSeriesHeader sized
// for the same settings: places the record's subset into the sequence by its
// employment mode, sets invalid sequence entries to 1, draws every start
// under the distance bounds, cuts each pulse to a random fragment keeping
// more than e % of its energy (e >= 100: whole pulses) and writes pure and
// observed series. Returns false after a reported refusal (q outside the
// feasible counts, unusable settings, a record or sequence too small), the
// record and sequence then unchanged.
bool makeExtSeries(platform::MessageSink& w, ModelSeeds& seeds, std::uint16_t count,
                   std::span<const PulseHeader> alphabet, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                   std::uint32_t N, std::uint16_t q, std::span<std::uint16_t> sequence, std::int16_t amplitude,
                   std::uint16_t e, SeriesHeader& record);

// Sizes the record (making it when none) and builds a series of q pulses.
// Returns false after a reported refusal or lack of memory; the record is
// then exactly as it was.
bool getCutOffSeries(platform::MessageSink& w, ModelSeeds& seeds, std::uint16_t count,
                     std::span<const PulseHeader> alphabet, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                     std::uint32_t N, std::uint16_t q, std::span<std::uint16_t> sequence, std::int16_t amplitude,
                     std::uint16_t e, std::unique_ptr<SeriesHeader>& record);

// Advances the generators past what a fixed-count series of q pulses draws
// besides its subset placement, whatever its settings: q + 1 steps of
// wSeedPosition (the first placed pulse and every start), q of wSeedCutFrom
// and q of wSeedCutTo (one kept fragment per pulse), and none of the others.
void skipCutOffSeries(ModelSeeds& seeds, std::uint16_t q);

// getCutOffSeries with q drawn from seeds.wSeedCount among the feasible
// counts; returns false without a message when no count is feasible. The
// record's wImpulseQuantity tells the count drawn.
bool getUnfixedCutOffSeries(platform::MessageSink& w, ModelSeeds& seeds, std::uint16_t count,
                            std::span<const PulseHeader> alphabet, std::uint16_t L, std::uint16_t Tmin,
                            std::uint16_t Tmax, std::uint32_t N, std::span<std::uint16_t> sequence,
                            std::int16_t amplitude, std::uint16_t e, std::unique_ptr<SeriesHeader>& record);

// Random-walk variant: q is only checked against the feasible counts; starts
// walk from the beginning Tmin..Tmax apart until the last admissible start,
// with no subset placement and the sequence left unwritten (an invalid or
// missing entry gives a random etalon). Returns the number of pulses placed,
// 0 after a refusal.
std::uint16_t makeExtSeriesWalk(platform::MessageSink& w, ModelSeeds& seeds, std::uint16_t count,
                                std::span<const PulseHeader> alphabet, std::uint16_t L, std::uint16_t Tmin,
                                std::uint16_t Tmax, std::uint32_t N, std::uint16_t q, std::span<std::uint16_t> sequence,
                                std::int16_t amplitude, std::uint16_t e, SeriesHeader& record);

// getCutOffSeries for the random-walk variant.
bool getCutOffSeriesWalk(platform::MessageSink& w, ModelSeeds& seeds, std::uint16_t count,
                         std::span<const PulseHeader> alphabet, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                         std::uint32_t N, std::uint16_t q, std::span<std::uint16_t> sequence, std::int16_t amplitude,
                         std::uint16_t e, std::unique_ptr<SeriesHeader>& record);

} // namespace halvern
