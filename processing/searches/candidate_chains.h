#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/pulse_window.h"
#include "processing/kernels/fit_table.h"
#include "processing/records/chain.h"
#include "processing/searches/known_chain.h"

namespace halvern {

// The known-count programme of findKnownChain run for many candidates at
// once, each candidate with its own fit table: the windows, the distance
// bounds and so every comparison's shape are the same for all of them, so
// each step does the work of every candidate in one straight loop. A
// predecessor range's minimum (the earliest of equal costs) is the smaller of
// a block suffix and a block prefix minimum of the previous pulse's row, in
// blocks of Tmax - Tmin + 1 starts. When every pulse's row fits at once, the
// search keeps the rows instead of back links and a trace finds each
// predecessor by scanning its range in the kept row for the earliest least
// cost: the forward pass then carries values only.
class CandidateChains {
public:
    // Sizes the tables for up to K candidates at a time, these windows (each
    // within 0..N-L) and fit tables of `starts` starts; may throw
    // std::bad_alloc. Past `wholeLimit` entries of rows over all candidates
    // and pulses, back links are kept for one segment of pulses at a time,
    // as findKnownChain keeps them.
    void reserve(std::span<const PulseWindow> windows, std::size_t K, std::size_t starts,
                 std::size_t wholeLimit = kWholeBackTableEntries);

    // The forward pass of every candidate, at most K of them; fits[c] is
    // candidate c's table. Fewer than eight candidates run in eight lanes
    // when the tables were sized for eight, the spare lanes repeating the
    // last candidate.
    void search(std::uint16_t Tmin, std::uint16_t Tmax, std::span<const FitTable> fits);

    // The cost of candidate c's cheapest end, when it is below kEndLimit.
    bool endCost(std::size_t c, std::int32_t& cost) const;

    // Candidate c's chain traced back from its end, or false when no end is
    // below kEndLimit or a pulse has no predecessor. With segments, the first
    // trace after a search traces every candidate at once.
    bool trace(std::size_t c, const FitTable& fits, Chain& chain);

private:
    // The forward pass, built for the plain and the wide instruction set.
    void searchWide(std::uint16_t Tmin, std::uint16_t Tmax, std::span<const FitTable> fits);
    void searchPlain(std::uint16_t Tmin, std::uint16_t Tmax, std::span<const FitTable> fits);
    void searchAll(std::uint16_t Tmin, std::uint16_t Tmax, std::span<const FitTable> fits);
    void forward(std::size_t first, std::size_t last);
    void firstPulse();
    void laterPulse(std::size_t b, std::int64_t Tmin, std::int64_t Tmax);
    void blockMinima(std::size_t b, std::int64_t width);
    void unlinkedRow(std::size_t b, std::int64_t m);
    void startRow(const std::int32_t* row, std::int64_t i, std::int64_t position, std::int32_t* value,
                  std::int32_t* at) const;
    void findEnds();
    std::int32_t* backRow(std::size_t b);
    void traceEverySegment();
    // Whole search: every pulse's cost row kept, values only.
    void forwardRows();
    void laterPulseRow(std::size_t b);
    bool traceRows(std::size_t c, const FitTable& fits, Chain& chain);
    std::int32_t* keptRow(std::size_t b) { return back_.data() + backOffset_[b]; }
    bool whole() const { return segment_ >= windows_.size(); }

    std::size_t K_ = 0;
    std::size_t reservedK_ = 0;
    std::uint16_t Tmin_ = 0, Tmax_ = 0;
    std::vector<PulseWindow> windows_;
    std::vector<std::int32_t> arena_;                           // holds every table below
    std::span<std::int32_t> D_;                                 // start-major: D_[m K + c]
    std::span<std::int32_t> prevCost_, cost_;                   // the rows of the previous and the current pulse
    std::span<std::int32_t> preVal_, prePos_, sufVal_, sufPos_; // block minima of one row
    std::span<std::int32_t> least_, leastPos_;                  // one range's minima
    std::size_t widest_ = 0, segment_ = 0;                      // segment_ pulses of links at a time
    std::span<std::int32_t> back_;        // per pulse of a segment: window start-major; whole: the cost rows
    std::vector<std::size_t> backOffset_; // where each pulse's links start in back_
    std::span<std::int32_t> entries_;     // with segments: the cost row before each segment
    std::vector<std::int32_t> endCost_;
    std::vector<std::int64_t> end_;
    bool traced_ = false;              // with segments: every candidate traced into starts_
    std::vector<std::int32_t> starts_; // pulse-major: starts_[k K + c], -1 after a broken trace
    std::vector<char> traceBroken_;
};

} // namespace halvern
