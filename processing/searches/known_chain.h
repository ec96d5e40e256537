#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/pulse_window.h"
#include "processing/kernels/fit_table.h"
#include "processing/records/chain.h"
#include "processing/searches/chain_bound.h"
#include "processing/searches/cost_rows.h"
#include "processing/searches/range_minima.h"

namespace halvern {

// Cost of a start whose predecessor range holds nothing cheaper: it enters
// the chain's sum as a penalty.
constexpr std::int32_t kNoPredecessor = 999999;
// An end of the chain counts only below this cost.
constexpr std::int32_t kEndLimit = 9999999;

// How many back links a search keeps at once before it switches to
// segments: beyond this many window starts over all pulses, it keeps only
// every segment's entry row and recomputes one segment at a time while
// tracing back, so that its memory grows with the square root of the pulse
// count instead of with the count.
constexpr std::size_t kWholeBackTableEntries = std::size_t{1} << 20;

// From how many window starts over all pulses the search first tries to
// prune by a bound (below it the bound costs more than it saves).
constexpr std::size_t kBoundFromStarts = std::size_t{1} << 15;

// Work tables of the known-count dynamic programme: two rolling rows of the
// cost of the best chain ending at each start of a pulse's window (with room
// past the window for Tmax - Tmin entries that no chain can take), and per
// pulse of a segment the start of its previous pulse (-1 when none was
// cheaper than kNoPredecessor); with segments, the cost row before each
// segment. Links and entry rows are packed, each pulse's row as long as its
// window; they are taken only when a search keeps links (the pruned search
// keeps those of its live spans instead, the whole one its cost rows), and
// then at once for all the reserved windows need.
struct KnownChainTables {
    std::size_t widest = 0;    // the longest window reserved for
    std::size_t segment = 0;   // pulses per segment
    std::size_t linkRoom = 0;  // the most links of one segment of the reserved windows
    std::size_t entryRoom = 0; // their entry rows together
    std::vector<std::int32_t> cost, previousCost;
    std::vector<std::int32_t> back;    // pulse b's links at back[linkAt[b]], shared by the segments
    std::vector<std::int32_t> entries; // segment g's entry row at entries[entryAt[g]]
    std::vector<std::size_t> linkAt, entryAt;
    std::vector<std::int32_t> least, leastAt; // the range minima of one row
    RangeMinima window;
    // The pruned search: its bounds, and per pulse the span of starts left
    // live with their back links, spanBack[spanAt[b] + m - spans[b].lo].
    std::size_t boundFrom = kBoundFromStarts;
    ChainBound bound;
    std::vector<PulseWindow> spans;
    std::vector<std::size_t> spanAt;
    std::vector<std::int32_t> spanBack;
    // The whole search without links: every pulse's cost row from its
    // window's first start, row b at rows[rowAt[b]], and the block minima of
    // one row; a trace finds each predecessor by scanning its range.
    std::vector<std::int32_t> rows;
    std::vector<std::size_t> rowAt;
    cost_rows::Minima minima;

    // Sizes the tables for up to windows.size() pulses, none with a window
    // longer than the longest of these (may throw std::bad_alloc, the tables
    // then as they were); `wholeLimit` is the number of window starts from
    // which the search works in segments.
    void reserve(std::span<const PulseWindow> windows, std::size_t wholeLimit = kWholeBackTableEntries);
};

// The least-cost chain of windows.size() pulses: pulse b starts inside
// windows[b] (each already within 0..N-L), consecutive starts are Tmin..Tmax
// apart, and pulse b at start m costs pulseFits[b]->cost[m]. Ties go to the
// lower start everywhere. From tables.boundFrom window starts on, starts
// that a bound shows no winning chain can pass are left out, which changes
// nothing found; where sums could wrap, every start is searched. Returns false when no end is below kEndLimit or the
// trace meets a start without a predecessor; otherwise fills `chain` (its
// cost, and per pulse the start with the etalon and kept fragment that its
// fit table holds there). The tables must be reserved for at least as many
// pulses and windows at least as long; a search that keeps links may grow
// them (may throw std::bad_alloc).
bool findKnownChain(std::span<const PulseWindow> windows, std::uint16_t Tmin, std::uint16_t Tmax,
                    std::span<const FitTable* const> pulseFits, KnownChainTables& tables, Chain& chain);

// The stored windows of the record's first M pulses, cut to the starts
// 0..N-L at which a copy lies inside the series.
std::vector<PulseWindow> storedWindows(std::span<const std::int16_t> from, std::span<const std::int16_t> to,
                                       std::size_t M, std::size_t N, std::size_t L);
// The same windows written into `windows`, whose storage is kept when it is
// large enough (may throw std::bad_alloc).
void storedWindows(std::span<const std::int16_t> from, std::span<const std::int16_t> to, std::size_t M, std::size_t N,
                   std::size_t L, std::vector<PulseWindow>& windows);

} // namespace halvern
