#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "model/series_header.h"
#include "platform/api/message_box.h"

namespace halvern {

// A deviate is the centred sum of twelve generator values (each 0..32767, so
// the sum less 12 x 16384 lies in -196608..196596) times sigma, shifted down
// 15 bits. kLargestExactNoiseLevel is the largest sigma for which every such
// product fits in 32 bits; the dialogs take no higher noise level.
constexpr std::int32_t kLowestCentredSum = -12 * 16384;
constexpr std::int32_t kHighestCentredSum = 12 * 32767 - 12 * 16384;
constexpr std::int16_t kLargestExactNoiseLevel =
    static_cast<std::int16_t>(std::min(INT32_MIN / kLowestCentredSum, INT32_MAX / kHighestCentredSum));

// Rebuilds the observed series as pure + the low 16 bits of one Gaussian
// deviate (mean 0, sigma) per sample, wrapping at 16 bits, and sets
// wNoiseLevel = sigma. Draws exactly dwSeriesSize deviates from `state`
// (the caller's noise word, e.g. ModelSeeds::wSeedNoise). The amplitude has
// no effect.
void addNoise(platform::MessageSink& w, std::int16_t sigma, std::int16_t amplitude, SeriesHeader& record,
              std::uint16_t& state);

// addNoise in two halves, so that the deviates of a series can be drawn on
// another thread than the one that owns the generator: skipNoise sets
// wNoiseLevel, advances `state` past the deviates addNoise would draw and
// returns the state they start from; applyNoise then draws them from that
// start into the observed series. Together they leave what addNoise leaves.
std::uint16_t skipNoise(std::int16_t sigma, SeriesHeader& record, std::uint16_t& state);
// Advances `state` past the deviates of a series of `samples` samples.
void skipDeviates(std::size_t samples, std::uint16_t& state);
void applyNoise(std::int16_t sigma, SeriesHeader& record, std::uint16_t start);

} // namespace halvern
