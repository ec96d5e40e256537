#include "processing/searches/known_chain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "processing/kernels/branch_free.h"
#include "processing/kernels/kernel_path.h"
#include "processing/kernels/wrapping.h"
#include "processing/searches/first_entries.h"

#pragma GCC diagnostic ignored "-Wpsabi" // see cost_rows.h

namespace halvern {

namespace {

// Grows a table to n entries at exactly that capacity (a plain resize may
// double it); may throw std::bad_alloc with the table as it was.
template <typename T>
void growTo(std::vector<T>& table, std::size_t n) {
    if (table.size() >= n) return;
    table.reserve(n);
    table.resize(n);
}

void firstPulse(const PulseWindow& w, const FitTable& fits, std::int32_t* cost, std::int32_t* back) {
    for (std::int64_t m = w.lo; m <= w.hi; ++m) {
        cost[m - w.lo] = fits.cost[m];
        if (back) back[m - w.lo] = -1;
    }
}

// Pulse b from pulse b - 1: the predecessor range [m - Tmax, m - Tmin],
// cut to the previous window, slides right as m grows, so its minimum comes
// from block minima of the previous row instead of a rescan for every m. The
// row is padded past its end with the largest cost, which no chain takes (a
// range holding only such costs is unlinked, as an empty one), so that every
// range of the starts that can link is cut at 0 only.
void laterPulse(const PulseWindow& prev, std::int32_t* prevCost, const PulseWindow& w, const FitTable& fits,
                std::int64_t Tmin, std::int64_t Tmax, KnownChainTables& t, std::int32_t* cost, std::int32_t* back) {
    const auto n = prev.length();
    // The starts whose range reaches into the previous window.
    const std::int64_t first = std::max(w.lo, prev.lo + Tmin), last = std::min(w.hi, prev.lo + n - 1 + Tmax);
    const bool linkable = n > 0 && Tmin <= Tmax && first <= last;
    for (std::int64_t m = w.lo; m <= w.hi; ++m) {
        if (linkable && m >= first && m <= last) {
            m = last;
            continue;
        }
        cost[m - w.lo] = wrapAdd(kNoPredecessor, fits.cost[m]);
        if (back) back[m - w.lo] = -1;
    }
    if (!linkable) return;
    const std::int64_t top = last - prev.lo - Tmin; // the last position a range reads
    if (top >= n) std::fill(prevCost + n, prevCost + top + 1, std::numeric_limits<std::int32_t>::max());
    t.window.restart(first - prev.lo);
    t.window.extend(prevCost, top);
    std::int32_t* __restrict value = t.least.data();
    std::int32_t* __restrict at = t.leastAt.data();
    t.window.ranges(first - prev.lo, last - prev.lo, value, at);
    const auto count = static_cast<std::size_t>(last - first + 1);
    const std::int32_t* __restrict D = fits.cost.data() + first;
    std::int32_t* __restrict out = cost + (first - w.lo);
    const auto lo = static_cast<std::int32_t>(prev.lo);
    for (std::size_t j = 0; j < count; ++j) {
        const std::int32_t linked = maskOf(value[j] < kNoPredecessor);
        out[j] = wrapAdd(select(linked, value[j], kNoPredecessor), D[j]);
        at[j] = select(linked, at[j] + lo, -1);
    }
    if (back) std::copy_n(at, count, back + (first - w.lo));
}

// Lowest start of the last window with the least cost below kEndLimit, or -1.
std::int64_t chainEnd(const PulseWindow& w, const std::int32_t* cost) {
    if (w.empty()) return -1;
    const std::int64_t p = firstLeast(cost, 0, w.length() - 1);
    return cost[p] < kEndLimit ? w.lo + p : -1;
}

void setPulse(Chain& chain, std::size_t k, std::int64_t start, const FitTable& fits) {
    chain.positions[k] = static_cast<std::int16_t>(start);
    chain.pulsesList[k] = fits.etalonNumber[start];
    chain.cutFrom[k] = fits.cutFrom[start];
    chain.cutTo[k] = fits.cutTo[start];
}

// The forward pass over pulses first..last - 1 from the cost row of pulse
// first - 1 (none for the first pulse), keeping the back links of the pulses
// from `keepFrom` on at their place in the segment's rows and the entry row
// of every segment that begins after `first`. The last row is left in
// tables.cost.
void forward(std::span<const PulseWindow> windows, std::size_t first, std::size_t last, std::size_t keepFrom,
             std::int64_t Tmin, std::int64_t Tmax, std::span<const FitTable* const> pulseFits, KnownChainTables& t) {
    const std::size_t S = t.segment;
    for (std::size_t b = first; b < last; ++b) {
        std::int32_t* back = b >= keepFrom ? t.back.data() + t.linkAt[b] : nullptr;
        if (b == 0) {
            firstPulse(windows[0], *pulseFits[0], t.cost.data(), back);
        } else {
            std::swap(t.cost, t.previousCost);
            laterPulse(windows[b - 1], t.previousCost.data(), windows[b], *pulseFits[b], Tmin, Tmax, t, t.cost.data(),
                       back);
        }
        if ((b + 1) % S == 0 && b + 1 < windows.size())
            std::copy_n(t.cost.begin(), windows[b].size(), t.entries.begin() + t.entryAt[(b + 1) / S]);
    }
}

std::size_t startsOf(std::span<const PulseWindow> windows) {
    std::size_t all = 0;
    for (const PulseWindow& w : windows) all += w.size();
    return all;
}

// The packed places of segments of S pulses: pulse b's links after those of
// the earlier pulses of its segment, at linkAt[b], and the entry row of
// segment g after those of segments 1..g - 1, at entryAt[g] (either left out
// when null). Gives the most links of one segment and the entry rows' total.
struct SegmentRoom {
    std::size_t links = 0, entries = 0;
};

SegmentRoom layOut(std::span<const PulseWindow> windows, std::size_t S, std::size_t* linkAt, std::size_t* entryAt) {
    SegmentRoom room;
    std::size_t run = 0;
    for (std::size_t b = 0; b < windows.size(); ++b) {
        if (b % S == 0) {
            run = 0;
            if (b > 0) {
                if (entryAt) entryAt[b / S] = room.entries;
                room.entries += windows[b - 1].size();
            }
        }
        if (linkAt) linkAt[b] = run;
        run += windows[b].size();
        room.links = std::max(room.links, run);
    }
    return room;
}

// Places these windows' links and entry rows, taking room for them where
// the tables have too little: at least what the reserved windows need, so
// that the tables grow once (may throw std::bad_alloc).
void placeSegments(std::span<const PulseWindow> windows, KnownChainTables& t) {
    const std::size_t S = t.segment, groups = (windows.size() + S - 1) / S;
    growTo(t.linkAt, windows.size());
    growTo(t.entryAt, groups);
    const SegmentRoom room = layOut(windows, S, t.linkAt.data(), t.entryAt.data());
    if (t.back.size() < room.links) growTo(t.back, std::max(room.links, t.linkRoom));
    if (t.entries.size() < room.entries) growTo(t.entries, std::max(room.entries, t.entryRoom));
}

// The starts of pulse b that may be live: those in reach of the previous
// pulse's live span, and those of the blocks where a chain could open (or
// open anew after a start without predecessor) and still stay within the
// bound. Empty when none may be.
PulseWindow reachOf(std::span<const PulseWindow> windows, std::size_t b, const PulseWindow& span, std::int64_t Tmin,
                    std::int64_t Tmax, const ChainBound& bound, std::int64_t limit) {
    const PulseWindow& w = windows[b];
    PulseWindow reach{1, 0};
    if (b > 0) reach = {std::max(w.lo, span.lo + Tmin), std::min(w.hi, span.hi + Tmax)};
    const std::int64_t opening = b == 0 ? 0 : kNoPredecessor;
    if (opening + bound.floor[b] > limit) return reach;
    const std::size_t first = bound.offset[b],
                      count = static_cast<std::size_t>(w.hi / ChainBound::kBlock - w.lo / ChainBound::kBlock + 1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t after = bound.after[first + i];
        if (after == ChainBound::kNoFollower || opening + after + bound.blockLeast[first + i] > limit) continue;
        const std::int64_t block = w.lo / ChainBound::kBlock + static_cast<std::int64_t>(i);
        const PulseWindow cells{std::max(w.lo, block * ChainBound::kBlock),
                                std::min(w.hi, block * ChainBound::kBlock + ChainBound::kBlock - 1)};
        reach = reach.empty() ? cells : PulseWindow{std::min(reach.lo, cells.lo), std::max(reach.hi, cells.hi)};
    }
    return reach;
}

enum class Pruned { Found, NoChain, NoEnd, TooWide };

// The search over the starts the bound leaves live under `limit`. A start is
// left out (held at the largest cost, which no chain takes) when its cost
// plus the bound on what later pulses add is strictly above the limit.
// Leaving starts out only raises other starts' costs, so when the optimum is
// within the limit its chain stays live and the winning end, its cost and
// its trace stay as the full search finds them. When the optimum is above
// the limit no end is live and the search says so (NoEnd); it needs more than
// `links` links when the live spans grow that wide (TooWide).
Pruned prunedChain(std::span<const PulseWindow> windows, std::int64_t Tmin, std::int64_t Tmax,
                   std::span<const FitTable* const> pulseFits, std::int64_t limit, std::size_t links,
                   KnownChainTables& t, Chain& chain) {
    const std::size_t M = windows.size();
    const ChainBound& bound = t.bound;
    t.spans.resize(M);
    t.spanAt.resize(M);
    PulseWindow span{1, 0};
    std::size_t used = 0;
    for (std::size_t b = 0; b < M; ++b) {
        const PulseWindow reach = reachOf(windows, b, span, Tmin, Tmax, bound, limit);
        if (reach.empty()) return Pruned::NoEnd;
        const std::size_t n = reach.size();
        if (used + n > links) return Pruned::TooWide;
        if (t.spanBack.size() < used + n) t.spanBack.resize(std::min(links, std::max(used + n, 2 * t.spanBack.size())));
        std::int32_t* back = t.spanBack.data() + used;
        if (b == 0) {
            firstPulse(reach, *pulseFits[0], t.cost.data(), back);
        } else {
            std::swap(t.cost, t.previousCost);
            laterPulse(span, t.previousCost.data(), reach, *pulseFits[b], Tmin, Tmax, t, t.cost.data(), back);
        }
        std::int32_t* cost = t.cost.data();
        std::int64_t first = -1, last = -1;
        for (std::int64_t m = reach.lo; m <= reach.hi; ++m) {
            const std::int32_t after = bound.at(windows, b, m);
            std::int32_t& c = cost[m - reach.lo];
            if (after == ChainBound::kNoFollower || std::int64_t{c} + after > limit) {
                c = std::numeric_limits<std::int32_t>::max();
            } else {
                if (first < 0) first = m;
                last = m;
            }
        }
        if (first < 0) return Pruned::NoEnd;
        // The live span moves to the front of the row and of its links.
        const auto from = static_cast<std::size_t>(first - reach.lo),
                   count = static_cast<std::size_t>(last - first + 1);
        std::copy_n(cost + from, count, cost);
        std::copy_n(back + from, count, back);
        span = {first, last};
        t.spans[b] = span;
        t.spanAt[b] = used;
        used += count;
    }
    std::int64_t cur = chainEnd(span, t.cost.data());
    if (cur < 0) return Pruned::NoEnd;
    chain.resize(M);
    chain.distance = t.cost[static_cast<std::size_t>(cur - span.lo)];
    for (std::size_t k = M; k-- > 0;) {
        setPulse(chain, k, cur, *pulseFits[k]);
        if (k == 0) break;
        cur = t.spanBack[t.spanAt[k] + static_cast<std::size_t>(cur - t.spans[k].lo)];
        if (cur < 0) return Pruned::NoChain;
    }
    return Pruned::Found;
}

// The whole search, values only: each pulse's cost row from the previous
// one's block minima in one flat pass, kept for the trace.
template <int V>
void forwardRows(std::span<const PulseWindow> windows, std::int64_t Tmax, std::int64_t width,
                 std::span<const FitTable* const> pulseFits, KnownChainTables& t) {
    std::int32_t* rows = t.rows.data();
    const PulseWindow& w0 = windows[0];
    if (!w0.empty()) cost_rows::firstRow<1>(pulseFits[0]->cost.data() + w0.lo, w0.length(), width, rows + t.rowAt[0]);
    for (std::size_t b = 1; b < windows.size(); ++b) {
        const PulseWindow& w = windows[b];
        if (w.empty()) continue;
        cost_rows::nextRow<V, 1>(rows + t.rowAt[b - 1], windows[b - 1], w, pulseFits[b]->cost.data() + w.lo, Tmax,
                                 width, kNoPredecessor, t.minima, rows + t.rowAt[b]);
    }
}

HALVERN_WIDE_KERNEL void forwardRowsWide(std::span<const PulseWindow> windows, std::int64_t Tmax, std::int64_t width,
                                         std::span<const FitTable* const> pulseFits, KnownChainTables& t) {
    forwardRows<8>(windows, Tmax, width, pulseFits, t);
}

HALVERN_WIDEST_KERNEL void forwardRowsWidest(std::span<const PulseWindow> windows, std::int64_t Tmax,
                                             std::int64_t width, std::span<const FitTable* const> pulseFits,
                                             KnownChainTables& t) {
    forwardRows<16>(windows, Tmax, width, pulseFits, t);
}

HALVERN_PLAIN_KERNEL void forwardRowsPlain(std::span<const PulseWindow> windows, std::int64_t Tmax, std::int64_t width,
                                           std::span<const FitTable* const> pulseFits, KnownChainTables& t) {
    forwardRows<4>(windows, Tmax, width, pulseFits, t);
}

// Room for every pulse's row, or false when the rows would take more than
// `limit` entries.
bool reserveRows(std::span<const PulseWindow> windows, std::int64_t Tmax, std::int64_t width, std::size_t limit,
                 KnownChainTables& t) {
    std::size_t at = cost_rows::kMargin;
    t.rowAt.resize(windows.size());
    for (std::size_t b = 0; b < windows.size(); ++b) {
        t.rowAt[b] = at;
        at += static_cast<std::size_t>(cost_rows::rowLength(windows[b].length(), width));
        if (at > limit) return false;
    }
    t.rows.resize(at);
    t.minima.reserve(windows, 1, Tmax, width);
    return true;
}

// The search over every start with kept rows. A predecessor is the earliest
// least cost of its range, linked only below kNoPredecessor, as the links of
// the forward pass would hold it.
bool wholeChain(std::span<const PulseWindow> windows, std::int64_t Tmin, std::int64_t Tmax,
                std::span<const FitTable* const> pulseFits, KnownChainTables& t, Chain& chain) {
    const std::size_t M = windows.size();
    const std::int64_t width = Tmax - Tmin + 1;
    switch (cost_rows::widestWidth()) {
    case cost_rows::Width::Widest: forwardRowsWidest(windows, Tmax, width, pulseFits, t); break;
    case cost_rows::Width::Wide: forwardRowsWide(windows, Tmax, width, pulseFits, t); break;
    case cost_rows::Width::Plain: forwardRowsPlain(windows, Tmax, width, pulseFits, t); break;
    }
    std::int64_t cur = chainEnd(windows[M - 1], t.rows.data() + t.rowAt[M - 1]);
    if (cur < 0) return false;
    chain.resize(M);
    chain.distance = t.rows[t.rowAt[M - 1] + static_cast<std::size_t>(cur - windows[M - 1].lo)];
    for (std::size_t k = M; k-- > 0;) {
        setPulse(chain, k, cur, *pulseFits[k]);
        if (k == 0) break;
        // The range's least cost is this start's cost less its fit cost: the
        // predecessor is the first entry of the range that holds it.
        const PulseWindow& prev = windows[k - 1];
        const std::int32_t least = wrapSub(t.rows[t.rowAt[k] + static_cast<std::size_t>(cur - windows[k].lo)],
                                           pulseFits[k]->cost[static_cast<std::size_t>(cur)]);
        const std::int64_t first = std::max(cur - Tmax, prev.lo), last = std::min(cur - Tmin, prev.hi);
        if (least >= kNoPredecessor || first > last) return false;
        const auto count = static_cast<std::size_t>(last - first + 1);
        const std::size_t p = firstEqualEntry(t.rows.data() + t.rowAt[k - 1] + (first - prev.lo), 1, 0, count, least);
        if (p == count) return false;
        cur = first + static_cast<std::int64_t>(p);
    }
    return true;
}

} // namespace

void KnownChainTables::reserve(std::span<const PulseWindow> windows, std::size_t wholeLimit) {
    std::size_t longest = 1;
    for (const PulseWindow& w : windows) longest = std::max(longest, w.size());
    const std::size_t M = std::max<std::size_t>(windows.size(), 1);
    const std::size_t S =
        startsOf(windows) > wholeLimit ? static_cast<std::size_t>(std::ceil(std::sqrt(double(M)))) : M;
    const SegmentRoom room = layOut(windows, S, nullptr, nullptr);
    for (auto* row : {&cost, &previousCost, &least, &leastAt}) growTo(*row, longest);
    growTo(linkAt, M);
    growTo(entryAt, (M + S - 1) / S);
    widest = longest;
    segment = S;
    linkRoom = room.links;
    entryRoom = room.entries;
}

bool findKnownChain(std::span<const PulseWindow> windows, std::uint16_t Tmin, std::uint16_t Tmax,
                    std::span<const FitTable* const> pulseFits, KnownChainTables& tables, Chain& chain) {
    const std::size_t M = windows.size();
    if (M == 0) return false;
    const std::size_t S = tables.segment;
    // Room for the padding of a row and for its block minima (may throw std::bad_alloc).
    const std::size_t room = tables.widest + (Tmax >= Tmin ? std::size_t{Tmax} - Tmin : 0) + 1;
    // The two rows trade places, so each needs it (a failed growth may have
    // left one longer than the other).
    for (auto* row : {&tables.cost, &tables.previousCost}) growTo(*row, room);
    tables.window.reserve(room, std::max<std::int64_t>(Tmin, 0), std::max(Tmax, Tmin));
    if (startsOf(windows) >= tables.boundFrom &&
        tables.bound.build(windows, Tmin, Tmax, pulseFits, kWholeBackTableEntries)) {
        // Limits from just above the lower bound on the optimum, widened until
        // an end is live; at kEndLimit - 1 an end that is not live is no end.
        const std::int64_t lowest = tables.bound.floor[0];
        std::int64_t slack = (lowest == INT64_MAX ? 0 : std::abs(lowest) / 1024) + 16;
        for (;;) {
            const std::int64_t limit = lowest >= kEndLimit - 1 - slack ? kEndLimit - 1 : lowest + slack;
            const Pruned pruned =
                prunedChain(windows, Tmin, Tmax, pulseFits, limit, kWholeBackTableEntries, tables, chain);
            if (pruned == Pruned::TooWide) break;
            if (pruned != Pruned::NoEnd || limit == kEndLimit - 1) return pruned == Pruned::Found;
            slack *= 4;
        }
    }
    if (S == M && Tmin <= Tmax &&
        reserveRows(windows, Tmax, std::int64_t{Tmax} - Tmin + 1, 2 * kWholeBackTableEntries, tables))
        return wholeChain(windows, Tmin, Tmax, pulseFits, tables, chain);
    // The last segment's links are kept on the way; each earlier one is
    // recomputed from its entry row when the trace reaches it.
    placeSegments(windows, tables);
    const std::size_t lastSegment = (M - 1) / S;
    forward(windows, 0, M, lastSegment * S, Tmin, Tmax, pulseFits, tables);
    std::int64_t cur = chainEnd(windows[M - 1], tables.cost.data());
    if (cur < 0) return false;
    chain.resize(M);
    chain.distance = tables.cost[static_cast<std::size_t>(cur - windows[M - 1].lo)];
    for (std::size_t g = lastSegment + 1; g-- > 0;) {
        const std::size_t first = g * S, last = std::min(M, first + S);
        if (g != lastSegment) {
            if (first > 0)
                std::copy_n(tables.entries.begin() + tables.entryAt[g], windows[first - 1].size(), tables.cost.begin());
            forward(windows, first, last, first, Tmin, Tmax, pulseFits, tables);
        }
        for (std::size_t k = last; k-- > first;) {
            setPulse(chain, k, cur, *pulseFits[k]);
            if (k == 0) break;
            cur = tables.back[tables.linkAt[k] + static_cast<std::size_t>(cur - windows[k].lo)];
            if (cur < 0) return false;
        }
    }
    return true;
}

std::vector<PulseWindow> storedWindows(std::span<const std::int16_t> from, std::span<const std::int16_t> to,
                                       std::size_t M, std::size_t N, std::size_t L) {
    std::vector<PulseWindow> windows;
    storedWindows(from, to, M, N, L, windows);
    return windows;
}

void storedWindows(std::span<const std::int16_t> from, std::span<const std::int16_t> to, std::size_t M, std::size_t N,
                   std::size_t L, std::vector<PulseWindow>& windows) {
    windows.resize(M);
    for (std::size_t k = 0; k < M; ++k)
        windows[k] = {std::max<std::int64_t>(from[k], 0), std::min<std::int64_t>(to[k], N - L)};
}

} // namespace halvern
