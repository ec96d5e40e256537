#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/pulse_window.h"
#include "processing/kernels/fit_table.h"
#include "processing/records/chain.h"
#include "processing/searches/cost_rows.h"
#include "processing/searches/known_chain.h"

namespace halvern {

// The known-count programme of findKnownChain run for many candidates at
// once, each candidate with its own fit table: the windows, the distance
// bounds and so every comparison's shape are the same for all of them, so
// each step does the work of every candidate in one straight loop, a lane
// per candidate. A predecessor range's minimum (the earliest of equal costs)
// is the smaller of a block suffix and a block prefix minimum of the
// previous pulse's row, in blocks of Tmax - Tmin + 1 starts. When every
// pulse's row fits at once, the search keeps the rows instead of back links
// and a trace finds each predecessor by scanning its range in the kept row
// for the earliest entry of the least cost (the start's cost less its fit
// cost): the forward pass then carries values only, one pulse at a time by
// the step of cost_rows.h.
class CandidateChains {
public:
    // The candidates one search takes at most, a lane each, and the lanes of
    // a search of no more than kNarrowLanes: the search moves every lane's
    // rows through memory, so a short batch takes fewer lanes.
    static constexpr std::size_t kLanes = 8, kNarrowLanes = 4;

    // Sizes the tables for up to K candidates at a time (K at most kLanes),
    // these windows (each within 0..N-L) and fit tables of `starts` starts;
    // may throw std::bad_alloc. Past `wholeLimit` entries of rows over all
    // lanes and pulses, back links are kept for one segment of pulses at a
    // time, as findKnownChain keeps them.
    void reserve(std::span<const PulseWindow> windows, std::size_t K, std::size_t starts,
                 std::size_t wholeLimit = kWholeBackTableEntries);

    // The forward pass of every candidate, at most K of them; fits[c] is
    // candidate c's table. Spare lanes repeat the last candidate; the
    // registers are `widest` or the widest this processor has, whichever is
    // narrower.
    void search(std::uint16_t Tmin, std::uint16_t Tmax, std::span<const FitTable> fits,
                cost_rows::Width widest = cost_rows::Width::Widest);

    // The cost of candidate c's cheapest end, when it is below kEndLimit.
    bool endCost(std::size_t c, std::int32_t& cost) const;

    // Candidate c's chain traced back from its end, or false when no end is
    // below kEndLimit or a pulse has no predecessor. With segments, the first
    // trace after a search traces every candidate at once.
    bool trace(std::size_t c, const FitTable& fits, Chain& chain);

private:
    // The search at registers of V lanes, built for each width.
    template <int V>
    void searchAt(std::uint16_t Tmin, std::uint16_t Tmax, std::span<const FitTable> fits);
    void searchPlain(std::uint16_t Tmin, std::uint16_t Tmax, std::span<const FitTable> fits);
    void searchWide(std::uint16_t Tmin, std::uint16_t Tmax, std::span<const FitTable> fits);
    void searchWidest(std::uint16_t Tmin, std::uint16_t Tmax, std::span<const FitTable> fits);
    void takeFits(std::span<const FitTable> fits);
    template <std::size_t K>
    void findEnds();
    // Whole search: every pulse's cost row kept, values only.
    template <int V, std::size_t K>
    void forwardRows();
    bool traceRows(std::size_t c, const FitTable& fits, Chain& chain);
    // Segments: back links for a segment of pulses at a time.
    void forward(std::size_t first, std::size_t last);
    void firstPulse();
    void laterPulse(std::size_t b, std::int64_t Tmin, std::int64_t Tmax);
    void blockMinima(std::size_t b, std::int64_t width);
    void unlinkedRow(std::size_t b, std::int64_t m);
    void startRow(const std::int32_t* row, std::int64_t i, std::int64_t position, std::int32_t* value,
                  std::int32_t* at) const;
    void traceEverySegment();
    // Pulse b's kept row (whole) or links (segments).
    std::int32_t* pulseRow(std::size_t b) { return back_.data() + backOffset_[b] * K_; }
    bool whole() const { return segment_ >= windows_.size(); }

    std::size_t K_ = kLanes; // the lanes of this search; the tables hold kLanes
    std::uint16_t Tmin_ = 0, Tmax_ = 0;
    std::int64_t far_ = -1; // the farthest any range reaches back
    std::vector<PulseWindow> windows_;
    std::vector<std::int32_t> arena_;         // holds every table below
    std::span<std::int32_t> D_;               // start-major: D_[m K + c]
    std::span<std::int32_t> prevCost_, cost_; // segments: the rows of the previous and the current pulse
    std::span<std::int32_t> preVal_, prePos_, sufVal_, sufPos_; // segments: block minima of one row
    std::span<std::int32_t> least_, leastPos_;                  // segments: one range's minima
    cost_rows::Minima minima_;                                  // whole: block minima of one row
    std::size_t widest_ = 0, segment_ = 0;                      // segment_ pulses of links at a time
    std::span<std::int32_t> back_;        // per pulse of a segment: window start-major; whole: the cost rows
    std::vector<std::size_t> backOffset_; // where each pulse's entries start in back_
    std::span<std::int32_t> entries_;     // with segments: the cost row before each segment
    std::vector<std::int32_t> endCost_;
    std::vector<std::int64_t> end_;
    bool traced_ = false;              // with segments: every candidate traced into starts_
    std::vector<std::int32_t> starts_; // pulse-major: starts_[k K + c], -1 after a broken trace
    std::vector<char> traceBroken_;
};

} // namespace halvern
