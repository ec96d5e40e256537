#include "processing/fit_table.h"

namespace halvern {

void FitTable::resize(std::size_t count) {
    cost.resize(count);
    etalonNumber.resize(count);
    cutFrom.resize(count);
    cutTo.resize(count);
}

void mergeFitTable(FitTable& best, const FitTable& next) {
    const std::size_t n = best.starts();
    for (std::size_t m = 0; m < n; ++m) {
        const bool take = next.cost[m] < best.cost[m];
        best.cost[m] = take ? next.cost[m] : best.cost[m];
        best.etalonNumber[m] = take ? next.etalonNumber[m] : best.etalonNumber[m];
        best.cutFrom[m] = take ? next.cutFrom[m] : best.cutFrom[m];
        best.cutTo[m] = take ? next.cutTo[m] : best.cutTo[m];
    }
}

void computeBestFitTable(std::span<const PulseHeader> etalons, std::span<const std::uint16_t> list,
                         std::span<const EnergyRow> rows, std::span<const std::int16_t> x, FitTable& best,
                         FitTable& scratch) {
    for (std::size_t c = 0; c < list.size(); ++c) {
        const PulseHeader& etalon = etalons[list[c] - 1u];
        const std::size_t L = rows[c].PE.size() - 1;
        std::span<const std::int16_t> samples(etalon.lpData.data(), L);
        const auto number = static_cast<std::int16_t>(list[c]);
        if (c == 0) {
            computeFitTable(samples, number, rows[c], x, best);
        } else {
            computeFitTable(samples, number, rows[c], x, scratch);
            mergeFitTable(best, scratch);
        }
    }
}

} // namespace halvern
