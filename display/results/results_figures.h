#pragma once

#include <cstdint>

#include "model/series_header.h"
#include "processing/records/chains_header.h"

namespace halvern {

// The cost the true pulses would have as a chain: over every true pulse and
// its kept samples j, s[j] * (s[j] - 2 x[start + j]) against the observed
// series x, products and sums wrapping as 32-bit signed integers. Pulses and
// samples the record does not hold add nothing.
std::int32_t getOriginalDistance(const SeriesHeader& series);

// The squared distance between the pure series and the series rebuilt from
// chain 0 (its kept etalon samples where its pulses lie, 0 elsewhere), summed
// as a wrapping 32-bit signed integer. The pulses of chain 0 are taken up in
// stored order, each after the last sample of the one before.
std::int32_t getChainRestoringError(const ChainsHeader& chains, const SeriesHeader& series);

} // namespace halvern
