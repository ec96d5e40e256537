/*
 * Shares fit tables among tuple members by giving each distinct etalon number one slot. reserve
 * must run first: it assigns slots in first-seen order and sizes the tables, spans and rows.
 * compute fills them for one series, which fitAt later reuses.
 */
#include "processing/kernels/etalon_fits.h"

#include "processing/kernels/correlation.h"

namespace halvern {

void EtalonFits::reserve(std::span<const TupleMembers> tuples, std::size_t alphabetSize, std::size_t starts,
                         Columns columns) {
    columns_ = columns;
    // One entry per number up to alphabetSize inclusive; -1 marks a number no tuple uses.
    slotOf_.assign(alphabetSize + 1, -1);
    numbers_.clear();
    for (const TupleMembers& members : tuples) {
        for (std::uint16_t number : members) {
            // Repeats within or across tuples keep their first slot.
            if (slotOf_[number] >= 0) continue;
            slotOf_[number] = static_cast<std::int32_t>(numbers_.size());
            numbers_.push_back(number);
        }
    }
    tables_.resize(numbers_.size());
    for (FitTable& table : tables_) {
        if (columns == Columns::All)
            table.resize(starts);
        else
            table.cost.resize(starts);
    }
    samples_.resize(numbers_.size());
    rows_.resize(numbers_.size());
}

void EtalonFits::compute(std::span<const PulseHeader> etalons, std::uint16_t L, std::uint16_t level,
                         std::span<const std::int16_t> x) {
    x_ = x;
    const std::int32_t largest = largestMagnitude(x);
    const FragmentSeriesReuse reuse;
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        // Numbers start at 1, so number 1 reads etalons[0].
        samples_[i] = {etalons[numbers_[i] - 1u].lpData.data(), L};
        rows_[i] = getEnergyRow(samples_[i], level);
        if (columns_ == Columns::All)
            computeFitTable(samples_[i], static_cast<std::int16_t>(numbers_[i]), rows_[i], x, tables_[i], largest);
        else
            computeFitCosts(samples_[i], rows_[i], x, tables_[i].cost, largest);
    }
}

std::vector<const FitTable*> EtalonFits::memberFits(const TupleMembers& members) const {
    std::vector<const FitTable*> fits;
    fits.reserve(members.size());
    for (std::uint16_t number : members) fits.push_back(&tables_[static_cast<std::size_t>(slotOf_[number])]);
    return fits;
}

StartFit EtalonFits::fitAt(std::uint16_t number, std::size_t m) const {
    const auto slot = static_cast<std::size_t>(slotOf_[number]);
    // Recomputed from the kept span and row, so it works in CostOnly mode too.
    return computeFitAt(samples_[slot], rows_[slot], x_, m);
}

} // namespace halvern
