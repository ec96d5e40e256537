#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/pulse_window.h"
#include "processing/kernels/fit_table.h"
#include "processing/records/chain.h"
#include "processing/records/chains_header.h"
#include "processing/records/tuple_groups.h"
#include "processing/searches/known_chain.h"

namespace halvern {

// The windows of the j pulses of a series of N samples holding j pulses,
// computed by the window formula, into `windows` (resized to j).
void countWindows(std::size_t j, std::size_t N, std::size_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                  std::vector<PulseWindow>& windows);

// How many first members a tuple placement may start with: only member 0
// with proceeding 1 ("Complete "), every member otherwise.
std::size_t tupleRotations(std::uint16_t proceeding, std::size_t members);

// The cheapest placement of a known-count tuple search so far: strictly
// cheaper replaces, so the earliest count, tuple and rotation wins a tie.
struct TuplePlacement {
    bool found = false;
    std::int32_t cost = kEndLimit;
    std::size_t tuple = 0; // 0-based index of its tuple
    Chain chain;
    TupleGroups groups;
};

// Work of a known-count tuple search over one or more pulse counts, each
// given by the windows of its pulses. Its tables are planned for every count
// first and allocated once, so that the search itself allocates nothing.
class KnownTupleSearch {
public:
    // Widens the plan so that the tables hold the windows of one more count.
    void plan(std::span<const PulseWindow> windows);
    // Allocates the planned tables (may throw std::bad_alloc).
    void allocate();

    // For each rotation r of the tuple (one with proceeding 1), the least-cost
    // placement of windows.size() pulses in which pulse b copies member
    // (b + r) mod n, memberFits holding the members' fit tables: offered to
    // `chains` when given, and kept in `best` with tuple index `tuple` when
    // strictly cheaper. The count must have been planned.
    void search(std::span<const PulseWindow> windows, std::span<const FitTable* const> memberFits,
                std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax, ChainsHeader* chains,
                std::size_t tuple, TuplePlacement& best);

private:
    std::vector<PulseWindow> widest_; // per pulse index, the longest window planned
    KnownChainTables tables_;
    std::vector<const FitTable*> pulseFits_;
    Chain chain_;
};

} // namespace halvern
