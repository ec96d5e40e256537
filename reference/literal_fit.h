#pragma once

#include <cstdint>
#include <span>

#include "model/pulse_header.h"
#include "processing/kernels/energy_row.h"

namespace halvern::reference {

// The fit cost model computed the plain way: every sum recomputed from its
// samples, every fragment of every etalon tried in order.

// PE[0] = 0, PE[i + 1] = PE[i] + s[i] * s[i]; E = PE[L]; thr = (E * level) / 100.
EnergyRow energyRow(std::span<const std::int16_t> s, std::uint16_t level);

// Sum over i = f..l of s[i] * (s[i] - 2 x[m + i]) in wrapping 32-bit arithmetic.
std::int32_t fitCost(std::span<const std::int16_t> s, std::size_t f, std::size_t l, std::span<const std::int16_t> x,
                     std::size_t m);

struct LocalFit {
    std::int32_t cost = 0;
    std::size_t etalon = 0; // index into the list
    std::int16_t from = 0;
    std::int16_t to = 0;
};

// The local best fit at start m over the ordered list (1-based etalon numbers)
// with their energy rows: the first etalon's whole pulse, then each etalon's
// admissible fragments and each later etalon's whole pulse, replacing only on
// a strictly smaller cost.
LocalFit localBestFit(std::span<const PulseHeader> etalons, std::span<const std::uint16_t> list,
                      std::span<const EnergyRow> rows, std::span<const std::int16_t> x, std::size_t m, std::size_t L);

} // namespace halvern::reference
