#include "processing/fit_table.h"

namespace halvern {

void FitTable::resize(std::size_t count) {
    cost.resize(count);
    etalonNumber.resize(count);
    cutFrom.resize(count);
    cutTo.resize(count);
}

namespace {

// The columns of one table as plain pointers, so that the merge loop vectorises.
void mergeColumns(std::size_t n, std::int32_t* __restrict cost, std::int16_t* __restrict number,
                  std::int16_t* __restrict from, std::int16_t* __restrict to, const std::int32_t* __restrict nextCost,
                  const std::int16_t* __restrict nextNumber, const std::int16_t* __restrict nextFrom,
                  const std::int16_t* __restrict nextTo) {
    for (std::size_t m = 0; m < n; ++m) {
        // Branch-free selects: all ones where the next table is strictly cheaper.
        const std::int32_t take = -static_cast<std::int32_t>(nextCost[m] < cost[m]);
        const auto take16 = static_cast<std::int16_t>(take);
        cost[m] = (nextCost[m] & take) | (cost[m] & ~take);
        number[m] = static_cast<std::int16_t>((nextNumber[m] & take16) | (number[m] & ~take16));
        from[m] = static_cast<std::int16_t>((nextFrom[m] & take16) | (from[m] & ~take16));
        to[m] = static_cast<std::int16_t>((nextTo[m] & take16) | (to[m] & ~take16));
    }
}

} // namespace

void mergeFitTable(FitTable& best, const FitTable& next) {
    mergeColumns(best.starts(), best.cost.data(), best.etalonNumber.data(), best.cutFrom.data(), best.cutTo.data(),
                 next.cost.data(), next.etalonNumber.data(), next.cutFrom.data(), next.cutTo.data());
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
