#include "processing/kernels/fit_table.h"

#include <algorithm>

#include "processing/kernels/branch_free.h"
#include "processing/kernels/correlation.h"
#include "processing/kernels/kernel_path.h"
#include "processing/workspace.h"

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

HALVERN_PLAIN_KERNEL void mergeColumnsPlain(std::size_t n, std::int32_t* cost, std::int16_t* number, std::int16_t* from,
                                            std::int16_t* to, const std::int32_t* nextCost,
                                            const std::int16_t* nextNumber, const std::int16_t* nextFrom,
                                            const std::int16_t* nextTo) {
    mergeColumns(n, cost, number, from, to, nextCost, nextNumber, nextFrom, nextTo);
}

} // namespace

void mergeFitTable(FitTable& best, const FitTable& next) {
    const auto merge = kernelPath() == KernelPath::Wide ? mergeColumnsWide : mergeColumnsPlain;
    merge(best.starts(), best.cost.data(), best.etalonNumber.data(), best.cutFrom.data(), best.cutTo.data(),
          next.cost.data(), next.etalonNumber.data(), next.cutFrom.data(), next.cutTo.data());
}

namespace {

// best = next where next is strictly cheaper, with the etalon number of next.
void keepCheaper(std::size_t n, std::int32_t* __restrict best, std::int16_t* __restrict number,
                 const std::int32_t* __restrict next, std::int16_t nextNumber) {
    for (std::size_t m = 0; m < n; ++m) {
        const std::int32_t take = maskOf(next[m] < best[m]);
        best[m] = select(take, next[m], best[m]);
        number[m] = select(take, nextNumber, number[m]);
    }
}

HALVERN_WIDE_KERNEL void keepCheaperWide(std::size_t n, std::int32_t* best, std::int16_t* number,
                                         const std::int32_t* next, std::int16_t nextNumber) {
    keepCheaper(n, best, number, next, nextNumber);
}

HALVERN_PLAIN_KERNEL void keepCheaperPlain(std::size_t n, std::int32_t* best, std::int16_t* number,
                                           const std::int32_t* next, std::int16_t nextNumber) {
    keepCheaper(n, best, number, next, nextNumber);
}

} // namespace

// The etalons of a list laid out for the correlation: their first L samples
// one after another, their energies and labels, and for a batch of cost
// columns the place of each in the batch and room for their sums. Each
// thread keeps one.
struct ListTaps {
    std::vector<std::int16_t> taps, labels;
    std::vector<std::int32_t> energies, sums;
    std::vector<std::size_t> places;
    std::vector<char> taken; // a batch's cost columns already found
    // Etalons that fit whole and negate one whose taps are above: the place
    // of each in the batch, and the row of sums it takes negated.
    std::vector<std::size_t> negations, negatedRows;

    void add(std::span<const std::int16_t> samples, std::int32_t energy, std::uint16_t label) {
        taps.insert(taps.end(), samples.begin(), samples.end());
        energies.push_back(energy);
        labels.push_back(static_cast<std::int16_t>(label));
    }
};

namespace {

// The calling thread's list, emptied.
ListTaps& emptyListTaps() {
    ListTaps& w = threadWorkspace().listTaps.get();
    w.taps.clear();
    w.labels.clear();
    w.energies.clear();
    w.places.clear();
    w.negations.clear();
    w.negatedRows.clear();
    return w;
}

// True when b's samples are a's negated, each of them.
bool negates(std::span<const std::int16_t> b, std::span<const std::int16_t> a) {
    for (std::size_t t = 0; t < a.size(); ++t)
        if (std::int32_t{b[t]} != -std::int32_t{a[t]}) return false;
    return true;
}

// When every etalon of the list fits whole at every start, the cost and
// etalon-number columns of the list's best fit, from one blocked
// correlation of the whole list; false, with the table untouched, otherwise.
bool leastWholeFits(std::span<const PulseHeader> etalons, std::span<const std::uint16_t> list,
                    std::span<const EnergyRow> rows, std::span<const std::int16_t> x, std::int32_t largest,
                    FitTable& best) {
    const std::size_t L = rows[0].PE.size() - 1;
    for (std::size_t c = 0; c < list.size(); ++c)
        if (!fitsWholeOnly({etalons[list[c] - 1u].lpData.data(), L}, rows[c], largest)) return false;
    ListTaps& w = emptyListTaps();
    for (std::size_t c = 0; c < list.size(); ++c) w.add({etalons[list[c] - 1u].lpData.data(), L}, rows[c].E, list[c]);
    leastWholeCosts(w.taps, L, w.energies, w.labels, x, best.starts(), best.cost, best.etalonNumber);
    return true;
}

} // namespace

void computeBestFitTable(std::span<const PulseHeader> etalons, std::span<const std::uint16_t> list,
                         std::span<const EnergyRow> rows, std::span<const std::int16_t> x, FitTable& best,
                         FitTable& scratch) {
    if (list.empty()) return;
    const std::int32_t largest = largestMagnitude(x);
    if (leastWholeFits(etalons, list, rows, x, largest, best)) {
        std::fill(best.cutFrom.begin(), best.cutFrom.end(), 0);
        std::fill(best.cutTo.begin(), best.cutTo.end(), static_cast<std::int16_t>(rows[0].PE.size() - 2));
        return;
    }
    for (std::size_t c = 0; c < list.size(); ++c) {
        const PulseHeader& etalon = etalons[list[c] - 1u];
        const std::size_t L = rows[c].PE.size() - 1;
        std::span<const std::int16_t> samples(etalon.lpData.data(), L);
        const auto number = static_cast<std::int16_t>(list[c]);
        if (c == 0) {
            computeFitTable(samples, number, rows[c], x, best, largest);
        } else {
            computeFitTable(samples, number, rows[c], x, scratch, largest);
            mergeFitTable(best, scratch);
        }
    }
}

void computeBestFitCosts(std::span<const PulseHeader> etalons, std::span<const std::uint16_t> list,
                         std::span<const EnergyRow> rows, std::span<const std::int16_t> x, FitTable& best,
                         FitTable& scratch) {
    if (list.empty()) return;
    const std::int32_t largest = largestMagnitude(x);
    if (leastWholeFits(etalons, list, rows, x, largest, best)) return;
    const auto keep = kernelPath() == KernelPath::Wide ? keepCheaperWide : keepCheaperPlain;
    const FragmentSeriesReuse reuse;
    const std::size_t L = rows[0].PE.size() - 1;
    const auto samplesOf = [&](std::size_t c) {
        return std::span<const std::int16_t>(etalons[list[c] - 1u].lpData.data(), L);
    };
    // An etalon whose negation follows it in the list at the same level (so
    // with the same energy row) takes it along in one pass; the negation's
    // costs wait in the scratch column for their turn, which comes next.
    bool negationWaits = false;
    for (std::size_t c = 0; c < list.size(); ++c) {
        const std::span<const std::int16_t> samples = samplesOf(c);
        const auto number = static_cast<std::int16_t>(list[c]);
        if (negationWaits) {
            keep(best.starts(), best.cost.data(), best.etalonNumber.data(), scratch.cost.data(), number);
            negationWaits = false;
            continue;
        }
        const bool paired = c + 1 < list.size() && rows[c + 1].thr == rows[c].thr && negates(samplesOf(c + 1), samples);
        if (c == 0) {
            negationWaits = paired && computeFitCostPair(samples, rows[c], x, best.cost, scratch.cost, largest);
            if (!negationWaits) computeFitCosts(samples, rows[c], x, best.cost, largest);
            std::fill(best.etalonNumber.begin(), best.etalonNumber.end(), number);
        } else if (paired && keepCheaperFitCostPair(samples, rows[c], x, best.cost, best.etalonNumber, number,
                                                    scratch.cost, largest)) {
            negationWaits = true;
        } else if (!keepCheaperFitCosts(samples, rows[c], x, best.cost, best.etalonNumber, number, largest)) {
            computeFitCosts(samples, rows[c], x, scratch.cost, largest);
            keep(best.starts(), best.cost.data(), best.etalonNumber.data(), scratch.cost.data(), number);
        }
    }
}

StartFit computeListFitAt(std::span<const PulseHeader> etalons, std::span<const std::uint16_t> list,
                          std::span<const EnergyRow> rows, std::span<const std::int16_t> x, std::uint16_t number,
                          std::size_t m) {
    std::size_t c = 0;
    while (list[c] != number) ++c;
    const std::size_t L = rows[c].PE.size() - 1;
    return computeFitAt({etalons[number - 1u].lpData.data(), L}, rows[c], x, m);
}

void computeFitCostColumns(std::span<const PulseHeader> etalons, std::span<const std::uint16_t> list,
                           std::span<const EnergyRow> rows, std::span<const std::int16_t> x, std::span<FitTable> fits,
                           std::int32_t largest) {
    if (list.empty()) return;
    const std::size_t L = rows[0].PE.size() - 1, n = fits[0].cost.size();
    ListTaps& w = emptyListTaps();
    const FragmentSeriesReuse reuse;
    const auto samplesOf = [&](std::size_t c) {
        return std::span<const std::int16_t>(etalons[list[c] - 1u].lpData.data(), L);
    };
    // An etalon whose negation comes later in the list at the same level
    // (so with the same energy row) takes it along.
    w.taken.assign(list.size(), 0);
    for (std::size_t c = 0; c < list.size(); ++c) {
        if (w.taken[c]) continue;
        const std::span<const std::int16_t> samples = samplesOf(c);
        if (fitsWholeOnly(samples, rows[c], largest)) {
            std::size_t k = 0;
            while (k < w.places.size() && !negates(samples, samplesOf(w.places[k]))) ++k;
            if (k < w.places.size()) { // its sums are those of row k negated
                w.negations.push_back(c);
                w.negatedRows.push_back(k);
                continue;
            }
            w.add(samples, rows[c].E, list[c]);
            w.places.push_back(c);
            continue;
        }
        std::size_t d = c + 1;
        while (d < list.size() && (w.taken[d] || rows[d].thr != rows[c].thr || !negates(samplesOf(d), samples))) ++d;
        if (d < list.size() && computeFitCostPair(samples, rows[c], x, fits[c].cost, fits[d].cost, largest))
            w.taken[d] = 1;
        else
            computeFitCosts(samples, rows[c], x, fits[c].cost, largest);
    }
    if (w.places.empty()) return;
    // Only grown: a shorter batch between longer ones would clear the rows anew.
    if (w.sums.size() < w.places.size() * n) w.sums.resize(w.places.size() * n);
    correlate(w.taps, L, x, n, w.sums, n);
    for (std::size_t k = 0; k < w.places.size(); ++k)
        wholePulseCosts(w.energies[k], std::span(w.sums.data() + k * n, n), fits[w.places[k]].cost);
    for (std::size_t i = 0; i < w.negations.size(); ++i) {
        const std::size_t k = w.negatedRows[i];
        wholePulseCosts(w.energies[k], std::span(w.sums.data() + k * n, n), fits[w.negations[i]].cost, true);
    }
}

} // namespace halvern
