/*
 * Fits each distinct etalon once for a whole set of tuples. reserve must run first: it gives each
 * etalon number a slot in order of first appearance, so duplicates share one slot, and sizes one
 * table per slot. compute fills each table from that etalon's first L samples. memberFits then
 * maps a tuple's members to their tables.
 */
#include "processing/etalon_fits.h"

#include "processing/energy_row.h"

namespace halvern {

void EtalonFits::reserve(std::span<const TupleMembers> tuples, std::size_t alphabetSize, std::size_t starts) {
    // Indexed by the etalon number itself, so numbers run up to alphabetSize; -1 marks a number
    // that no tuple uses.
    slotOf_.assign(alphabetSize + 1, -1);
    numbers_.clear();
    for (const TupleMembers& members : tuples) {
        for (std::uint16_t number : members) {
            if (slotOf_[number] >= 0) continue;
            slotOf_[number] = static_cast<std::int32_t>(numbers_.size());
            numbers_.push_back(number);
        }
    }
    tables_.resize(numbers_.size());
    for (FitTable& table : tables_) table.resize(starts);
}

void EtalonFits::compute(std::span<const PulseHeader> etalons, std::uint16_t L, std::uint16_t level,
                         std::span<const std::int16_t> x) {
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        // Etalon numbers are 1-based: number n reads etalons[n - 1].
        const std::span<const std::int16_t> samples(etalons[numbers_[i] - 1u].lpData.data(), L);
        computeFitTable(samples, static_cast<std::int16_t>(numbers_[i]), getEnergyRow(samples, level), x, tables_[i]);
    }
}

std::vector<const FitTable*> EtalonFits::memberFits(const TupleMembers& members) const {
    std::vector<const FitTable*> fits;
    fits.reserve(members.size());
    // The pointers follow member order, so a repeated member gets the same table twice.
    for (std::uint16_t number : members) fits.push_back(&tables_[static_cast<std::size_t>(slotOf_[number])]);
    return fits;
}

} // namespace halvern
