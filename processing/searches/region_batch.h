#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "processing/kernels/fit_table.h"
#include "processing/records/position_sets.h"
#include "processing/searches/region_search.h"

namespace halvern {

// The unknown-count programme of searchRegions for a batch of up to eight
// candidates' cost columns. On the 256-bit registers the batch goes in one
// pass, each entry one start of all eight candidates (lane c from candidate
// c, short batches repeating the last), so that a range minimum is a plain
// minimum per lane instead of a scan across the starts of a register; each
// candidate's tables then come out as searchRegions leaves them. Elsewhere
// each candidate is searched on its own when its tables are asked for.
class RegionBatch {
public:
    static constexpr std::size_t kLanes = 8;

    // Room for rows of `starts` positions where the batch runs in one pass
    // (may throw std::bad_alloc).
    void reserve(std::size_t starts);

    // Searches the batch (at most kLanes columns of `starts` costs each); the
    // regions and columns are read again by tablesOf.
    void search(const PositionRegions& regions, std::span<const FitTable> costs, std::uint16_t Tmin,
                std::uint16_t Tmax);

    // Candidate c's Q, back and pulses into `tables`, as
    // searchRegions(regions, costs[c].cost, Tmin, Tmax, tables, again) leaves
    // them; once per candidate and search.
    void tablesOf(std::size_t c, RegionTables& tables, bool again);

private:
    const PositionRegions* regions_ = nullptr;
    std::span<const FitTable> costs_;
    std::uint16_t Tmin_ = 0, Tmax_ = 0;
    bool together_ = false; // the batch was searched in one pass
    std::size_t starts_ = 0;
    // Entries of kLanes lanes, start-major: the costs, the tables of the
    // programme and the block minima of Q with their tags.
    std::vector<std::int32_t> D_, Q_, back_, pulses_, tags_, prefix_, prefixAt_, suffix_, suffixAt_;
    // Per candidate, its rows of Q, back and pulses.
    struct Rows {
        std::vector<std::int32_t> Q, back, pulses;
    };
    std::array<Rows, kLanes> rows_;
};

} // namespace halvern
