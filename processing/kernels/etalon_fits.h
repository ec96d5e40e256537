#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/pulse_header.h"
#include "processing/kernels/energy_row.h"
#include "processing/kernels/fit_table.h"
#include "processing/programmes/tuple_input.h"

namespace halvern {

// The local best fit of single etalons at every start, one table per
// distinct etalon among the tuples of a call: a fit depends only on the
// etalon, the level and the series, so members and tuples that share an
// etalon share its table.
class EtalonFits {
public:
    // Which columns the tables hold: every one, or the cost alone for
    // searches that need the choice behind a cost only at their chain's
    // starts (fitAt).
    enum class Columns { All, CostOnly };

    // Room for the table of every distinct member etalon (may throw std::bad_alloc).
    void reserve(std::span<const TupleMembers> tuples, std::size_t alphabetSize, std::size_t starts,
                 Columns columns = Columns::All);

    // Computes every table from the etalons' first L samples, L = series length of the fits.
    void compute(std::span<const PulseHeader> etalons, std::uint16_t L, std::uint16_t level,
                 std::span<const std::int16_t> x);

    // The table of each member in order, for a tuple given to reserve.
    std::vector<const FitTable*> memberFits(const TupleMembers& members) const;

    // The fit of a member etalon at start m, after compute, as its full table holds it.
    StartFit fitAt(std::uint16_t number, std::size_t m) const;

private:
    Columns columns_ = Columns::All;
    std::vector<std::int32_t> slotOf_; // etalon number -> table index, -1 = none
    std::vector<std::uint16_t> numbers_;
    std::vector<FitTable> tables_;
    // What compute was given, for fitAt.
    std::vector<std::span<const std::int16_t>> samples_;
    std::vector<EnergyRow> rows_;
    std::span<const std::int16_t> x_;
};

} // namespace halvern
