/*
 * Computes the fit cost model directly in wrapping 32-bit arithmetic: energyRow builds prefix
 * energies and the admission threshold, fitCost sums one fragment, and localBestFit scans each
 * etalon of the list together with its fragments.
 */
#include "reference/literal_fit.h"

#include "processing/kernels/wrapping.h"

namespace halvern::reference {

EnergyRow energyRow(std::span<const std::int16_t> s, std::uint16_t level) {
    EnergyRow row;
    row.PE.assign(s.size() + 1, 0);
    for (std::size_t i = 0; i < s.size(); ++i) row.PE[i + 1] = wrapAdd(row.PE[i], wrapMul(s[i], s[i]));
    row.E = row.PE[s.size()];
    // Example: E = 1000 and level = 30 give thr = 300, and a fragment is tried only when its
    // energy exceeds thr.
    row.thr = wrapMul(row.E, level) / 100;
    return row;
}

std::int32_t fitCost(std::span<const std::int16_t> s, std::size_t f, std::size_t l, std::span<const std::int16_t> x,
                     std::size_t m) {
    std::int32_t sum = 0;
    // Since (s - x)^2 = s*s - 2*s*x + x*x, this is the fragment's squared error less the energy of
    // x over the same samples.
    for (std::size_t i = f; i <= l; ++i) sum = wrapAdd(sum, wrapMul(s[i], s[i] - 2 * x[m + i]));
    return sum;
}

namespace {

// The local best fit's inner search: every admissible fragment of one etalon.
void tryFragments(std::span<const std::int16_t> s, const EnergyRow& row, std::size_t c, std::span<const std::int16_t> x,
                  std::size_t m, std::size_t L, LocalFit& best) {
    for (std::size_t f = 0; f < L; ++f) {
        // No fragment starting at f is tried when the energy from f to the pulse end is not above
        // thr.
        if (wrapSub(row.E, row.PE[f]) <= row.thr) continue;
        for (std::size_t l = f; l < L; ++l) {
            if (wrapSub(row.PE[l + 1], row.PE[f]) <= row.thr) continue;
            std::int32_t cost = fitCost(s, f, l, x, m);
            if (cost < best.cost) {
                best = {cost, c, static_cast<std::int16_t>(f), static_cast<std::int16_t>(l)};
            }
        }
    }
}

} // namespace

LocalFit localBestFit(std::span<const PulseHeader> etalons, std::span<const std::uint16_t> list,
                      std::span<const EnergyRow> rows, std::span<const std::int16_t> x, std::size_t m, std::size_t L) {
    LocalFit best;
    for (std::size_t c = 0; c < list.size(); ++c) {
        std::span<const std::int16_t> s(etalons[list[c] - 1u].lpData.data(), L);
        std::int32_t whole = fitCost(s, 0, L - 1, x, m);
        // Taking the first etalon's whole pulse unconditionally seeds best, whose default cost of
        // 0 would otherwise reject every positive cost.
        if (c == 0 || whole < best.cost) best = {whole, c, 0, static_cast<std::int16_t>(L - 1)};
        tryFragments(s, rows[c], c, x, m, L, best);
    }
    return best;
}

} // namespace halvern::reference
