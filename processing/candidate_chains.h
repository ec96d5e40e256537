#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/pulse_window.h"
#include "processing/chain.h"
#include "processing/fit_table.h"

namespace halvern {

// The known-count programme of findKnownChain run for many candidates at
// once, each candidate with its own fit table: the windows, the distance
// bounds and so every comparison's shape are the same for all of them, so
// each step does the work of every candidate in one straight loop. A
// predecessor range's minimum (the earliest of equal costs) is the smaller of
// a block suffix and a block prefix minimum of the previous pulse's row, in
// blocks of Tmax - Tmin + 1 starts.
class CandidateChains {
public:
    // Sizes the tables for up to K candidates at a time, these windows (each
    // within 0..N-L) and fit tables of `starts` starts; may throw std::bad_alloc.
    void reserve(std::span<const PulseWindow> windows, std::size_t K, std::size_t starts);

    // The forward pass of every candidate, at most K of them; fits[c] is
    // candidate c's table.
    void search(std::uint16_t Tmin, std::uint16_t Tmax, std::span<const FitTable> fits);

    // The cost of candidate c's cheapest end, when it is below kEndLimit.
    bool endCost(std::size_t c, std::int32_t& cost) const;

    // Candidate c's chain traced back from its end, or false when no end is
    // below kEndLimit or a pulse has no predecessor.
    bool trace(std::size_t c, const FitTable& fits, Chain& chain) const;

private:
    void firstPulse();
    void laterPulse(std::size_t b, std::int64_t Tmin, std::int64_t Tmax);
    void blockMinima(std::size_t b, std::int64_t width);
    void unlinkedRow(std::size_t b, std::int64_t m);
    void startRow(const std::int32_t* row, std::int64_t i, std::int64_t position, std::int32_t* value,
                  std::int32_t* at) const;
    void findEnds();

    std::size_t K_ = 0;
    std::vector<PulseWindow> windows_;
    std::vector<std::int32_t> arena_; // holds every table below
    std::span<std::int32_t> D_;       // start-major: D_[m K + c]
    std::span<std::int32_t> prevCost_, cost_;                   // the rows of the previous and the current pulse
    std::span<std::int32_t> preVal_, prePos_, sufVal_, sufPos_; // block minima of one row
    std::span<std::int32_t> least_, leastPos_;                  // one range's minima
    std::vector<std::span<std::int32_t>> back_;                 // per pulse: window start-major
    std::vector<std::int32_t> endCost_;
    std::vector<std::int64_t> end_;
};

} // namespace halvern
