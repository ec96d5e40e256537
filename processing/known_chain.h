#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "processing/chain.h"
#include "processing/fit_table.h"
#include "model/pulse_window.h"
#include "processing/sliding_minimum.h"

namespace halvern {

// Cost of a start whose predecessor range holds nothing cheaper: it enters
// the chain's sum as a penalty.
constexpr std::int32_t kNoPredecessor = 999999;
// An end of the chain counts only below this cost.
constexpr std::int32_t kEndLimit = 9999999;

// Work tables of the known-count dynamic programme: per pulse, over the
// starts of its window, the cost of the best chain ending there and the start
// of its previous pulse (-1 when none was cheaper than kNoPredecessor).
struct KnownChainTables {
    std::vector<std::vector<std::int32_t>> cost;
    std::vector<std::vector<std::int32_t>> back;
    SlidingMinimum window;

    // Sizes the tables for these windows (may throw std::bad_alloc).
    void reserve(std::span<const PulseWindow> windows);
};

// The least-cost chain of windows.size() pulses: pulse b starts inside
// windows[b] (each already within 0..N-L), consecutive starts are Tmin..Tmax
// apart, and pulse b at start m costs pulseFits[b]->cost[m]. Ties go to the
// lower start everywhere. Returns false when no end is below kEndLimit or the
// trace meets a start without a predecessor; otherwise fills `chain` (its
// cost, and per pulse the start with the etalon and kept fragment that its
// fit table holds there). The tables must be reserved for the same windows.
bool findKnownChain(std::span<const PulseWindow> windows, std::uint16_t Tmin, std::uint16_t Tmax,
                    std::span<const FitTable* const> pulseFits, KnownChainTables& tables, Chain& chain);

// The stored windows of the record's first M pulses, cut to the starts
// 0..N-L at which a copy lies inside the series.
std::vector<PulseWindow> storedWindows(std::span<const std::int16_t> from, std::span<const std::int16_t> to,
                                       std::size_t M, std::size_t N, std::size_t L);

} // namespace halvern
