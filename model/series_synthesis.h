#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "model/pulse_header.h"
#include "model/random.h"
#include "model/series_header.h"
#include "model/series_settings.h"
#include "platform/api/message_box.h"

namespace halvern {

// What a synthesis is asked to build: a series of q pulses by these
// settings from the alphabet, whose etalons the sequence names (the
// synthesis writes its subset placement and corrections back into it), each
// cut to a fragment keeping more than e % of its energy.
struct SynthesisRequest {
    SeriesSettings settings;
    std::span<const PulseHeader> alphabet;
    std::uint16_t q = 0;
    std::span<std::uint16_t> sequence;
    std::int16_t amplitude = 0;
    std::uint16_t e = 0; // the making level; 100 and above keep whole pulses
};

// Builds the request's series in a record that getCutOffSeriesHeader sized
// for the same settings: places the record's subset into the sequence by its
// employment mode, sets invalid sequence entries to 1, draws every start
// under the distance bounds, cuts each pulse to its kept fragment and writes
// pure and observed series. Returns false after a reported refusal (q
// outside the feasible counts, unusable settings, a record or sequence too
// small), the record and sequence then unchanged.
bool makeExtSeries(platform::MessageSink& w, ModelSeeds& seeds, const SynthesisRequest& request, SeriesHeader& record);

// Sizes the record (making it when none) and builds the request's series.
// Returns false after a reported refusal or lack of memory; the record is
// then exactly as it was.
bool getCutOffSeries(platform::MessageSink& w, ModelSeeds& seeds, const SynthesisRequest& request,
                     std::unique_ptr<SeriesHeader>& record);

// Advances the generators past what a fixed-count series of q pulses draws
// besides its subset placement, whatever its settings: q + 1 steps of
// wSeedPosition (the first placed pulse and every start), q of wSeedCutFrom
// and q of wSeedCutTo (one kept fragment per pulse), and none of the others.
void skipCutOffSeries(ModelSeeds& seeds, std::uint16_t q);

// getCutOffSeries with q drawn from seeds.wSeedCount among the feasible
// counts (the request's q is not read); returns false without a message
// when no count is feasible. The record's wImpulseQuantity tells the count
// drawn.
bool getUnfixedCutOffSeries(platform::MessageSink& w, ModelSeeds& seeds, const SynthesisRequest& request,
                            std::unique_ptr<SeriesHeader>& record);

// Random-walk variant: q is only checked against the feasible counts; starts
// walk from the beginning Tmin..Tmax apart until the last admissible start,
// with no subset placement and the sequence left unwritten (an invalid or
// missing entry gives a random etalon). Returns the number of pulses placed,
// 0 after a refusal.
std::uint16_t makeExtSeriesWalk(platform::MessageSink& w, ModelSeeds& seeds, const SynthesisRequest& request,
                                SeriesHeader& record);

// getCutOffSeries for the random-walk variant.
bool getCutOffSeriesWalk(platform::MessageSink& w, ModelSeeds& seeds, const SynthesisRequest& request,
                         std::unique_ptr<SeriesHeader>& record);

} // namespace halvern
