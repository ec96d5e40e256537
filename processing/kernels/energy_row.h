#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace halvern {

// Partial energies of one etalon for one processing level: PE[0] = 0,
// PE[i + 1] = PE[i] + s[i]^2, the total E = PE[L] and the threshold
// thr = (E * level) / 100, all in wrapping 32-bit signed arithmetic. A kept
// fragment [f, l] is admissible when PE[l + 1] - PE[f] > thr.
struct EnergyRow {
    std::vector<std::int32_t> PE;
    std::int32_t E = 0;
    std::int32_t thr = 0;
};

// The energy row of the first samples.size() samples (the etalon length L).
EnergyRow getEnergyRow(std::span<const std::int16_t> samples, std::uint16_t level);
// The same row written into `row`, whose storage is kept when it is large
// enough, so that a reused row allocates nothing (may throw std::bad_alloc).
void getEnergyRow(std::span<const std::int16_t> samples, std::uint16_t level, EnergyRow& row);

} // namespace halvern
