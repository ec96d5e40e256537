/*
 * Keeps, for every start, the cheapest etalon fit in four parallel columns: cost, etalon number,
 * cutFrom and cutTo. computeBestFitTable fits each listed etalon in turn and folds each result
 * into best. mergeFitTable runs one branch-free merge loop, choosing between a wide and a plain
 * build of it at run time through kernelPath.
 */
#include "processing/fit_table.h"

#include "processing/branch_free.h"
#include "processing/kernel_path.h"

namespace halvern {

// All four columns are resized together, so one start index stays valid in each of them.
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
        // The comparison is strict, so on equal costs the etalon already held stays: with costs 10
        // and 10, best keeps its own number and cuts.
        const std::int32_t take = maskOf(nextCost[m] < cost[m]);
        cost[m] = select(take, nextCost[m], cost[m]);
        number[m] = select(take, nextNumber[m], number[m]);
        from[m] = select(take, nextFrom[m], from[m]);
        to[m] = select(take, nextTo[m], to[m]);
    }
}

HALVERN_WIDE_KERNEL void mergeColumnsWide(std::size_t n, std::int32_t* cost, std::int16_t* number, std::int16_t* from,
                                          std::int16_t* to, const std::int32_t* nextCost,
                                          const std::int16_t* nextNumber, const std::int16_t* nextFrom,
                                          const std::int16_t* nextTo) {
    mergeColumns(n, cost, number, from, to, nextCost, nextNumber, nextFrom, nextTo);
}

HALVERN_PLAIN_KERNEL void mergeColumnsPlain(std::size_t n, std::int32_t* cost, std::int16_t* number,
                                            std::int16_t* from, std::int16_t* to, const std::int32_t* nextCost,
                                            const std::int16_t* nextNumber, const std::int16_t* nextFrom,
                                            const std::int16_t* nextTo) {
    mergeColumns(n, cost, number, from, to, nextCost, nextNumber, nextFrom, nextTo);
}

} // namespace

void mergeFitTable(FitTable& best, const FitTable& next) {
    // Both builds run the same loop; only the instruction set they are compiled for differs. The
    // path is read on every call.
    const auto merge = kernelPath() == KernelPath::Wide ? mergeColumnsWide : mergeColumnsPlain;
    // Merges best.starts() entries, so next must have at least that many.
    merge(best.starts(), best.cost.data(), best.etalonNumber.data(), best.cutFrom.data(), best.cutTo.data(),
          next.cost.data(), next.etalonNumber.data(), next.cutFrom.data(), next.cutTo.data());
}

void computeBestFitTable(std::span<const PulseHeader> etalons, std::span<const std::uint16_t> list,
                         std::span<const EnergyRow> rows, std::span<const std::int16_t> x, FitTable& best,
                         FitTable& scratch) {
    for (std::size_t c = 0; c < list.size(); ++c) {
        const PulseHeader& etalon = etalons[list[c] - 1u];
        // PE holds one prefix entry more than there are samples, so this gives the etalon's length
        // L.
        const std::size_t L = rows[c].PE.size() - 1;
        std::span<const std::int16_t> samples(etalon.lpData.data(), L);
        const auto number = static_cast<std::int16_t>(list[c]);
        // The first etalon is written straight into best to seed it; each later one is fitted into
        // scratch and then merged. An empty list leaves best as it was.
        if (c == 0) {
            computeFitTable(samples, number, rows[c], x, best);
        } else {
            computeFitTable(samples, number, rows[c], x, scratch);
            mergeFitTable(best, scratch);
        }
    }
}

} // namespace halvern
