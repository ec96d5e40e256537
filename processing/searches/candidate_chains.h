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
// per candidate. The forward pass carries values only, one pulse at a time
// by the step of cost_rows.h, and keeps the cost rows instead of back links:
// a trace finds each predecessor by scanning its range in the kept row for
// the earliest entry of the least cost (the start's cost less its fit cost).
// When every pulse's row fits at once, every row is kept; otherwise the rows
// of one segment of pulses at a time, with the row before each segment, and
// the trace recomputes each earlier segment from that row.
class CandidateChains {
public:
    // The candidates one search takes at most, a lane each, and the lanes of
    // a search of no more than kNarrowLanes: the search moves every lane's
    // rows through memory, so a short batch takes fewer lanes.
    static constexpr std::size_t kLanes = 8, kNarrowLanes = 4;

    // Sizes the tables for up to K candidates at a time (K at most kLanes),
    // these windows (each within 0..N-L) and fit tables of `starts` starts;
    // may throw std::bad_alloc. Past `wholeLimit` entries of rows over all
    // lanes and pulses, rows are kept for one segment of pulses at a time,
    // as findKnownChain keeps its links.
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
    // The cost rows of pulses first..last - 1 into their kept rows, from
    // `before`, the row of pulse first - 1 (unread for the first pulse);
    // with segments, the row before each later segment is kept on the way.
    template <int V, std::size_t K>
    void forwardRows(std::size_t first, std::size_t last, const std::int32_t* before);
    template <int V>
    void forwardAt(std::size_t first, std::size_t last, const std::int32_t* before);
    // Pulse k's predecessor of candidate c at start `cur` from pulse k's row
    // and the row before it, or -1 when it has none.
    std::int64_t predecessor(std::size_t k, std::int64_t cur, std::size_t c, const std::int32_t* row,
                             const std::int32_t* previous) const;
    bool traceRows(std::size_t c, const FitTable& fits, Chain& chain);
    // With segments: the starts of every candidate's chain at once.
    template <int V>
    void traceSegmentsAt();
    void traceSegments();
    void traceSegmentsPlain();
    void traceSegmentsWide();
    void traceSegmentsWidest();
    // Pulse b's kept row, from its window's first start.
    std::int32_t* pulseRow(std::size_t b) { return back_.data() + backOffset_[b] * K_; }
    const std::int32_t* pulseRow(std::size_t b) const { return back_.data() + backOffset_[b] * K_; }
    // With segments, the row before segment g.
    std::int32_t* entryRow(std::size_t g) { return entries_.data() + (cost_rows::kMargin + g * slot_) * K_; }
    bool whole() const { return segment_ >= windows_.size(); }

    std::size_t K_ = kLanes; // the lanes of this search; the tables hold kLanes
    std::uint16_t Tmin_ = 0, Tmax_ = 0;
    cost_rows::Width width_ = cost_rows::Width::Plain; // the registers of the last search
    std::int64_t far_ = -1;                            // the farthest any range reaches back
    std::vector<PulseWindow> windows_;
    std::vector<std::int32_t> arena_;     // holds every table below
    std::span<std::int32_t> D_;           // start-major: D_[m K + c]
    cost_rows::Minima minima_;            // block minima of one row
    std::size_t segment_ = 0;             // pulses of rows kept at a time
    std::size_t slot_ = 0;                // with segments: the entries of one kept row
    std::span<std::int32_t> back_;        // the kept cost rows
    std::vector<std::size_t> backOffset_; // where each pulse's row starts in back_
    std::span<std::int32_t> entries_;     // with segments: the row before each segment
    std::vector<std::int32_t> endCost_;
    std::vector<std::int64_t> end_;
    bool traced_ = false;              // with segments: every candidate traced into starts_
    std::vector<std::int32_t> starts_; // pulse-major: starts_[k K + c], -1 after a broken trace
};

} // namespace halvern
