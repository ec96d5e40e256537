#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "model/series_header.h"
#include "simulation/restore_error_header.h"

namespace halvern {

// The energies the statistics view normalises and bounds its curves with:
// the energy of the reference etalon, the least and the largest
// cross-correlation between the etalons that are told apart (Rmin never
// positive, Rmax 0 where it is not computed), and the smallest squared
// sample of the first pulse's etalon.
struct ReferenceEnergies {
    std::int32_t etEnergy = 0;
    std::int32_t Rmin = 0;
    std::int32_t Rmax = 0;
    std::int32_t minSq = 0;
};

// corr(a, b, s): the sum of a[i + s] b[i] over the overlap of two arrays of
// length L, samples past an etalon's end counting as absent; 32-bit wrapping.
std::int32_t crossCorrelation(std::span<const std::int16_t> a, std::span<const std::int16_t> b, int L, int s);

// Computed afresh from the series record as it is now and the run's labels.
// The reference etalon is the first pulse's; the pair compared is the first
// two required etalons (the first one twice when only one is required), the
// first pulse's etalon standing in for an entry the series record does not
// list. A tuple series run under tuple recognition takes its stored tuples
// instead: the strongest member and the correlations between members of
// different tuples. Nothing without a first pulse.
std::optional<ReferenceEnergies> referenceEnergies(const SeriesHeader& series, const RestoreErrorHeader& errors,
                                                   std::span<const std::uint16_t> required);

} // namespace halvern
