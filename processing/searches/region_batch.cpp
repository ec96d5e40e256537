#include "processing/searches/region_batch.h"

#include <algorithm>
#include <utility>

#include "processing/kernels/kernel_path.h"
#include "processing/records/chain.h"
#include "processing/searches/cost_rows.h"
#include "processing/searches/range_minima.h"

#pragma GCC diagnostic ignored "-Wpsabi" // see cost_rows.h

namespace halvern {

namespace {

constexpr std::size_t kLanes = RegionBatch::kLanes;
using Vec = cost_rows::Vec<kLanes>;

// The batch's rows, entry m of each at m * kLanes.
struct LaneRows {
    std::int32_t *D, *Q, *back, *pulses, *tags, *pre, *preAt, *suf, *sufAt;
};

inline Vec entry(const std::int32_t* row, std::int64_t m) {
    return cost_rows::load<kLanes>(row + m * static_cast<std::int64_t>(kLanes));
}

inline void put(std::int32_t* row, std::int64_t m, Vec v) {
    cost_rows::store<kLanes>(row + m * static_cast<std::int64_t>(kLanes), v);
}

// The least Q over the ranges [m - far, m - near] (cut at 0) with the tag of
// its earliest position, lane by lane, from the block prefix and suffix
// minima of FinalBlocks: the earlier position wins every tie, the suffix's
// over the prefix's since its positions come first.
class LaneMinima : public FinalBlocks<LaneMinima> {
    friend FinalBlocks<LaneMinima>;

public:
    LaneMinima(const LaneRows& t, std::int64_t near, std::int64_t far) : FinalBlocks(near, far), t_(t) {}

    // The range minimum of m (m >= near, m - near final).
    void range(std::int64_t m, Vec& value, Vec& tag) const {
        const std::int64_t hi = m - near_, lo = m - far_;
        value = entry(t_.pre, hi);
        tag = entry(t_.preAt, hi);
        if (lo < 0) return;
        const Vec tail = entry(t_.suf, lo), takeTail = tail <= value;
        value = takeTail ? tail : value;
        tag = takeTail ? entry(t_.sufAt, lo) : tag;
    }

private:
    void prefix(std::int64_t from, std::int64_t to, bool fresh) {
        const std::int32_t* __restrict Q = t_.Q, * __restrict tags = t_.tags;
        std::int32_t* __restrict pre = t_.pre, * __restrict preAt = t_.preAt;
        Vec least = fresh ? entry(Q, from) : entry(pre, from - 1);
        Vec where = fresh ? entry(tags, from) : entry(preAt, from - 1);
        for (std::int64_t p = from; p <= to; ++p) {
            const Vec v = entry(Q, p), take = v < least;
            least = take ? v : least;
            where = take ? entry(tags, p) : where;
            put(pre, p, least);
            put(preAt, p, where);
        }
    }

    void suffix(std::int64_t first, std::int64_t last) {
        const std::int32_t* __restrict Q = t_.Q, * __restrict tags = t_.tags;
        std::int32_t* __restrict suf = t_.suf, * __restrict sufAt = t_.sufAt;
        Vec least = entry(Q, last), where = entry(tags, last);
        for (std::int64_t p = last; p >= first; --p) {
            const Vec v = entry(Q, p), take = v <= least;
            least = take ? v : least;
            where = take ? entry(tags, p) : where;
            put(suf, p, least);
            put(sufAt, p, where);
        }
    }

    LaneRows t_;
};

// Start m continues the chain of least cost `value` (tag `tag`) where it
// costs less than `start`, and opens one (-2) otherwise; `own` is m's own
// position in every lane, shifted as in a tag.
inline void link(const LaneRows& t, std::int64_t m, Vec own, Vec start, Vec value, Vec tag) {
    const Vec linked = value < start;
    put(t.Q, m, cost_rows::add<kLanes>(linked ? value : start, entry(t.D, m)));
    put(t.back, m, linked ? tag >> 16 : cost_rows::splat<kLanes>(-2));
    const Vec n = linked ? (tag & 0xFFFF) + 1 : cost_rows::splat<kLanes>(1);
    put(t.pulses, m, n);
    put(t.tags, m, own | n);
}

inline Vec ownTag(std::int64_t m) { return cost_rows::splat<kLanes>(static_cast<std::int32_t>(m << 16)); }

// linkChains of the single search, lane by lane: the starts come in runs of
// up to a gap, whose ranges read only positions before the run. The rows
// come by value, so that the stores through them leave them in registers.
void linkLanes(const IntervalList& region, std::int32_t start, std::uint16_t Tmin, std::uint16_t Tmax,
               const LaneRows t) {
    const std::int64_t near = std::max<std::int64_t>(Tmin, 1), far = Tmax;
    const Vec unlinked = cost_rows::splat<kLanes>(start), step = cost_rows::splat<kLanes>(1 << 16);
    if (far < near) {
        forEachPosition(region, [&](std::uint32_t m) { link(t, m, ownTag(m), unlinked, unlinked, unlinked); });
        return;
    }
    LaneMinima minima(t, near, far);
    bool restarted = false;
    for (std::uint16_t i = 0; i < region.wCount; ++i) {
        for (std::int64_t m0 = region.lpFrom[i], last = region.lpTo[i]; m0 <= last;) {
            if (m0 < near) { // nothing before it in reach
                link(t, m0, ownTag(m0), unlinked, unlinked, unlinked);
                ++m0;
                continue;
            }
            const std::int64_t m1 = std::min(last, m0 + near - 1);
            if (!restarted) minima.restart(m0), restarted = true;
            minima.extend(m1 - near);
            Vec own = ownTag(m0);
            for (std::int64_t m = m0; m <= m1; ++m, own += step) {
                Vec value, tag;
                minima.range(m, value, tag);
                link(t, m, own, unlinked, value, tag);
            }
            m0 = m1 + 1;
        }
    }
}

// The batch's cost columns as entries, lane c from column c (or the last).
void takeCosts(std::span<const FitTable> costs, std::size_t starts, std::int32_t* D) {
    const std::int32_t* from[kLanes];
    for (std::size_t c = 0; c < kLanes; ++c) from[c] = costs[std::min(c, costs.size() - 1)].cost.data();
    cost_rows::interleave8(from, starts, D);
}

// Lane c of the entries of `row` into to[c].
void giveRow(const std::int32_t* row, std::size_t starts, std::int32_t* const (&to)[kLanes]) {
    std::size_t m = 0;
    for (; m + kLanes <= starts; m += kLanes) {
        Vec r[kLanes];
        for (std::size_t i = 0; i < kLanes; ++i) r[i] = entry(row, static_cast<std::int64_t>(m + i));
        cost_rows::transpose8(r);
        for (std::size_t c = 0; c < kLanes; ++c) cost_rows::store<kLanes>(to[c] + m, r[c]);
    }
    for (; m < starts; ++m)
        for (std::size_t c = 0; c < kLanes; ++c) to[c][m] = row[m * kLanes + c];
}

// Where each candidate's rows go.
struct CandidateRows {
    std::int32_t *Q[kLanes], *back[kLanes], *pulses[kLanes];
};

HALVERN_WIDE_KERNEL void searchTogether(const PositionRegions& regions, std::span<const FitTable> costs,
                                        std::uint16_t Tmin, std::uint16_t Tmax, std::size_t starts, const LaneRows& t,
                                        const CandidateRows& rows) {
    takeCosts(costs, starts, t.D);
    // Every visited start is written below, so only the others start out
    // unreached; the later-only starts too, in Q, which the first-or-later
    // ones read before the later-only pass.
    const auto fill = [&](std::int64_t from, std::int64_t to) { // [from, to)
        to = std::min(to, static_cast<std::int64_t>(starts));
        if (from >= to) return;
        const auto at = static_cast<std::size_t>(from) * kLanes, count = static_cast<std::size_t>(to - from) * kLanes;
        std::fill_n(t.Q + at, count, kUnreached);
        std::fill_n(t.back + at, count, kUnreached);
        std::fill_n(t.pulses + at, count, 1);
    };
    const IntervalList& visited = regions[kAnyPulse];
    std::int64_t next = 0;
    for (std::uint16_t i = 0; i < visited.wCount; next = visited.lpTo[i] + 1, ++i) fill(next, visited.lpFrom[i]);
    fill(next, static_cast<std::int64_t>(starts));
    const IntervalList& later = regions[kLaterOnly];
    for (std::uint16_t i = 0; i < later.wCount; ++i)
        std::fill_n(t.Q + std::size_t{later.lpFrom[i]} * kLanes,
                    (std::size_t{later.lpTo[i]} + 1 - later.lpFrom[i]) * kLanes, kUnreached);
    // Every first-only start opens a chain of its own.
    forEachPosition(regions[kFirstOnly], [&](std::uint32_t m) {
        put(t.Q, m, entry(t.D, m));
        put(t.back, m, cost_rows::splat<kLanes>(-1));
        put(t.pulses, m, cost_rows::splat<kLanes>(1));
        put(t.tags, m, ownTag(m) | 1);
    });
    linkLanes(regions[kFirstOrLater], 0, Tmin, Tmax, t);
    linkLanes(regions[kLaterOnly], kUnreached, Tmin, Tmax, t);
    giveRow(t.Q, starts, rows.Q);
    giveRow(t.back, starts, rows.back);
    giveRow(t.pulses, starts, rows.pulses);
}

} // namespace

void RegionBatch::reserve(std::size_t starts) {
    starts_ = 0;
    // Elsewhere each candidate is searched on its own: no room is needed.
    if (cost_rows::widestWidth() != cost_rows::Width::Wide) return;
    for (auto* row : {&D_, &Q_, &back_, &pulses_, &tags_, &prefix_, &prefixAt_, &suffix_, &suffixAt_})
        row->resize(starts * kLanes);
    for (Rows& rows : rows_)
        for (auto* row : {&rows.Q, &rows.back, &rows.pulses}) row->resize(starts);
    starts_ = starts;
}

void RegionBatch::search(const PositionRegions& regions, std::span<const FitTable> costs, std::uint16_t Tmin,
                         std::uint16_t Tmax) {
    regions_ = &regions;
    costs_ = costs;
    Tmin_ = Tmin;
    Tmax_ = Tmax;
    const std::size_t starts = costs.empty() ? 0 : costs[0].cost.size();
    together_ = cost_rows::widestWidth() == cost_rows::Width::Wide && !costs.empty() && costs.size() <= kLanes &&
                starts > 0 && starts == starts_;
    if (!together_) return;
    const LaneRows t{D_.data(),      Q_.data(),        back_.data(),   pulses_.data(),  tags_.data(),
                     prefix_.data(), prefixAt_.data(), suffix_.data(), suffixAt_.data()};
    CandidateRows rows;
    for (std::size_t c = 0; c < kLanes; ++c) {
        rows.Q[c] = rows_[c].Q.data();
        rows.back[c] = rows_[c].back.data();
        rows.pulses[c] = rows_[c].pulses.data();
    }
    searchTogether(regions, costs, Tmin, Tmax, starts, t, rows);
}

void RegionBatch::tablesOf(std::size_t c, RegionTables& tables, bool again) {
    if (!together_) {
        searchRegions(*regions_, costs_[c].cost, Tmin_, Tmax_, tables, again);
        return;
    }
    // Tables of the batch's size take the rows themselves, giving theirs for
    // the next batch to write over.
    Rows& rows = rows_[c];
    for (auto [from, to] :
         {std::pair{&rows.Q, &tables.Q}, {&rows.back, &tables.back}, {&rows.pulses, &tables.pulses}}) {
        if (to->size() == from->size())
            to->swap(*from);
        else
            std::copy_n(from->begin(), std::min(from->size(), to->size()), to->begin());
    }
}

} // namespace halvern
