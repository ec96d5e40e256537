/*
 * Builds an etalon's energy row: a wrapped running sum of squared samples, its total, and the
 * level's percentage of that total.
 */
#include "processing/kernels/energy_row.h"

#include "processing/kernels/wrapping.h"

namespace halvern {

EnergyRow getEnergyRow(std::span<const std::int16_t> samples, std::uint16_t level) {
    EnergyRow row;
    getEnergyRow(samples, level, row);
    return row;
}

void getEnergyRow(std::span<const std::int16_t> samples, std::uint16_t level, EnergyRow& row) {
    row.PE.resize(samples.size() + 1);
    row.PE[0] = 0;
    for (std::size_t i = 0; i < samples.size(); ++i)
        row.PE[i + 1] = wrapAdd(row.PE[i], wrapMul(samples[i], samples[i]));
    row.E = row.PE.back();
    // Multiplies before dividing: E = 5000, level 30 gives 1500.
    row.thr = wrapMul(row.E, level) / 100;
}

} // namespace halvern
