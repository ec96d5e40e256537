#include "processing/searches/region_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "processing/kernels/kernel_path.h"
#include "processing/kernels/wrapping.h"
#include "processing/searches/cost_rows.h"
#include "processing/searches/first_entries.h"
#include "processing/searches/range_minima.h"

#pragma GCC diagnostic ignored "-Wpsabi" // see cost_rows.h

namespace halvern {

namespace {

// Every first-only start opens a chain of its own.
void openChains(const IntervalList& region, std::span<const std::int32_t> D, RegionTables& t) {
    forEachPosition(region, [&](std::uint32_t m) {
        t.Q[m] = D[m];
        t.back[m] = -1;
        t.pulses[m] = 1;
        t.tags[m] = static_cast<std::int32_t>(m << 16) | 1;
    });
}

// The least value over the ranges [m - far, m - near] (cut at 0) of a row
// that becomes final in runs of ascending m, with the tag of its earliest
// position: the row is cut into blocks of far - near + 1 positions from 0, a
// range is the tail of one block and the head of the next (or one whole
// block), and
// its minimum the smaller of a suffix and a prefix minimum, the suffix
// winning a tie since its positions come first. Prefix minima follow the
// final part of the row and a block's suffix minima are taken once it is
// final; whole registers of V lanes where they fit in a block, single
// positions at its ends. A tag is read only of a least value below the
// largest one (a chain is continued only below 0 or the unreached cost).
template <int V>
class RunMinima : public FinalBlocks<RunMinima<V>> {
    friend FinalBlocks<RunMinima<V>>;
    using FinalBlocks<RunMinima<V>>::near_;
    using FinalBlocks<RunMinima<V>>::far_;

public:
    using Vec = cost_rows::Vec<V>;

    RunMinima(const std::int32_t* row, std::int64_t near, std::int64_t far, RegionTables& t)
        : FinalBlocks<RunMinima<V>>(near, far), row_(row), tags_(t.tags.data()), pre_(t.prefix.data()),
          preAt_(t.prefixAt.data()), suf_(t.suffix.data()), sufAt_(t.suffixAt.data()) {}

    // The range minimum of m (m >= near, m - near final) into value and tag.
    void range(std::int64_t m, std::int32_t& value, std::int32_t& tag) const {
        const std::int64_t hi = m - near_, lo = m - far_;
        value = pre_[hi];
        tag = preAt_[hi];
        if (lo >= 0 && suf_[lo] <= value) value = suf_[lo], tag = sufAt_[lo];
    }

    // The same for the V starts from m whose ranges are all cut at 0 (m + V
    // - 1 < far): each lies in the first block, so its minimum is a prefix one.
    void headRanges(std::int64_t m, Vec& value, Vec& tag) const {
        value = cost_rows::load<V>(pre_ + (m - near_));
        tag = cost_rows::load<V>(preAt_ + (m - near_));
    }

    // The same for the V starts from m, whose ranges are all whole.
    void ranges(std::int64_t m, Vec& value, Vec& tag) const {
        using namespace cost_rows;
        const Vec tail = load<V>(suf_ + (m - far_)), head = load<V>(pre_ + (m - near_));
        const Vec takeTail = tail <= head;
        value = takeTail ? tail : head;
        tag = takeTail ? load<V>(sufAt_ + (m - far_)) : load<V>(preAt_ + (m - near_));
    }

private:
    // Running minima from `from` to `to` within one block; `fresh` when
    // `from` opens the block. The running minimum stays in registers.
    void prefix(std::int64_t from, std::int64_t to, bool fresh) {
        bool carried = !fresh;
        Vec value = cost_rows::splat<V>(carried ? pre_[from - 1] : 0);
        Vec at = cost_rows::splat<V>(carried ? preAt_[from - 1] : 0);
        std::int64_t p = from;
        for (; p + V - 1 <= to; p += V) scanRegister<true>(p, carried, value, at, pre_, preAt_);
        for (std::int32_t least = value[0], where = at[0]; p <= to; ++p) {
            if (!carried || row_[p] < least) least = row_[p], where = tags_[p];
            carried = true;
            pre_[p] = least;
            preAt_[p] = where;
        }
    }

    // Suffix minima of the block first..last, right to left.
    void suffix(std::int64_t first, std::int64_t last) {
        bool carried = false;
        Vec value{}, at{};
        std::int64_t p = last - V + 1;
        for (; p >= first; p -= V) scanRegister<false>(p, carried, value, at, suf_, sufAt_);
        p += V - 1;
        for (std::int32_t least = value[0], where = at[0]; p >= first; --p) {
            if (!carried || row_[p] <= least) least = row_[p], where = tags_[p];
            carried = true;
            suf_[p] = least;
            sufAt_[p] = where;
        }
    }

    // The running minima of the register of positions from p, upwards or
    // downwards, against the minimum carried in from the side already done
    // (earlier positions upwards, which win a tie; later ones downwards);
    // the minimum to carry on comes back in value and at.
    template <bool upwards>
    void scanRegister(std::int64_t p, bool& carried, Vec& value, Vec& at, std::int32_t* least,
                      std::int32_t* where) const {
        using namespace cost_rows;
        Vec v = load<V>(row_ + p), tag = load<V>(tags_ + p);
        if constexpr (upwards)
            scanUpTagged<V>(v, tag);
        else
            scanDownTagged<V>(v, tag);
        if (carried) {
            Vec take;
            if constexpr (upwards)
                take = value <= v;
            else
                take = value < v;
            v = take ? value : v;
            tag = take ? at : tag;
        }
        store<V>(least + p, v);
        store<V>(where + p, tag);
        if constexpr (upwards)
            value = repeatLast<V, 1>(v), at = repeatLast<V, 1>(tag);
        else
            value = repeatFirst<V, 1>(v), at = repeatFirst<V, 1>(tag);
        carried = true;
    }

    const std::int32_t *row_, *tags_;
    std::int32_t *pre_, *preAt_, *suf_, *sufAt_;
};

// RunMinima at 512 bits, eight entries a register: each position's cost and
// tag packed as one valueKey, so that the least cost with the earliest
// position of equals is the least entry, one minimum instead of a compare
// and two selections (tags grow with the position, so every tie of costs is
// settled as RunMinima settles it, the earlier position winning).
typedef std::int64_t Packed __attribute__((vector_size(64)));
typedef std::int32_t PackedHalf __attribute__((vector_size(32)));
typedef std::uint32_t PackedHalfUnsigned __attribute__((vector_size(32)));

class PackedRunMinima : public FinalBlocks<PackedRunMinima> {
    friend FinalBlocks<PackedRunMinima>;

public:
    static constexpr int V = 8;
    using Vec = cost_rows::Vec<V>;

    PackedRunMinima(const std::int32_t* row, std::int64_t near, std::int64_t far, RegionTables& t)
        : FinalBlocks(near, far), row_(row), tags_(t.tags.data()), pre_(t.packedPrefix.data()),
          suf_(t.packedSuffix.data()) {}

    void range(std::int64_t m, std::int32_t& value, std::int32_t& tag) const {
        const std::int64_t hi = m - near_, lo = m - far_;
        std::int64_t least = pre_[hi];
        if (lo >= 0) least = std::min(least, suf_[lo]);
        unpack(least, value, tag);
    }

    void headRanges(std::int64_t m, Vec& value, Vec& tag) const { unpack(load(pre_ + (m - near_)), value, tag); }

    void ranges(std::int64_t m, Vec& value, Vec& tag) const {
        const Packed tail = load(suf_ + (m - far_)), head = load(pre_ + (m - near_));
        unpack(tail < head ? tail : head, value, tag);
    }

private:
    static void unpack(std::int64_t e, std::int32_t& value, std::int32_t& tag) {
        value = keyValue(e);
        tag = keyPosition(e);
    }
    static Packed load(const std::int64_t* p) {
        Packed v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static void store(std::int64_t* p, Packed v) { std::memcpy(p, &v, sizeof v); }
    static void unpack(Packed e, Vec& value, Vec& tag) {
        const PackedHalf high = __builtin_convertvector(e >> 32, PackedHalf);
        const PackedHalf low = __builtin_convertvector(e, PackedHalf);
        std::memcpy(&value, &high, sizeof value);
        std::memcpy(&tag, &low, sizeof tag);
    }
    // The entries of positions p..p+7.
    Packed entries(std::int64_t p) const {
        PackedHalf value, tag;
        std::memcpy(&value, row_ + p, sizeof value);
        std::memcpy(&tag, tags_ + p, sizeof tag);
        const Packed high = __builtin_convertvector(value, Packed) << 32;
        const Packed low = __builtin_convertvector(__builtin_convertvector(tag, PackedHalfUnsigned), Packed);
        return high | low;
    }
    static Packed largest() { return Packed{} + std::numeric_limits<std::int64_t>::max(); }
    static Packed least(Packed a, Packed b) { return a < b ? a : b; }

    void prefix(std::int64_t from, std::int64_t to, bool fresh) {
        bool carried = !fresh;
        std::int64_t carry = carried ? pre_[from - 1] : 0;
        std::int64_t p = from;
        for (; p + V - 1 <= to; p += V) scanRegister<true>(p, carried, carry, pre_);
        for (; p <= to; ++p) scanOne(p, carried, carry, pre_);
    }

    void suffix(std::int64_t first, std::int64_t last) {
        bool carried = false;
        std::int64_t carry = 0;
        std::int64_t p = last - V + 1;
        for (; p >= first; p -= V) scanRegister<false>(p, carried, carry, suf_);
        for (p += V - 1; p >= first; --p) scanOne(p, carried, carry, suf_);
    }

    // The running minima of the register of positions from p, upwards or
    // downwards, against the entry carried in from the side already done.
    // The carry goes on from the register's own least, so that the next
    // register need not wait for this one's minimum with the carry.
    template <bool upwards>
    void scanRegister(std::int64_t p, bool& carried, std::int64_t& carry, std::int64_t* minima) const {
        Packed v = entries(p);
        if constexpr (upwards) {
            v = least(v, __builtin_shufflevector(v, largest(), 8, 0, 1, 2, 3, 4, 5, 6));
            v = least(v, __builtin_shufflevector(v, largest(), 8, 9, 0, 1, 2, 3, 4, 5));
            v = least(v, __builtin_shufflevector(v, largest(), 8, 9, 10, 11, 0, 1, 2, 3));
        } else {
            v = least(v, __builtin_shufflevector(v, largest(), 1, 2, 3, 4, 5, 6, 7, 8));
            v = least(v, __builtin_shufflevector(v, largest(), 2, 3, 4, 5, 6, 7, 8, 9));
            v = least(v, __builtin_shufflevector(v, largest(), 4, 5, 6, 7, 8, 9, 10, 11));
        }
        const std::int64_t own = upwards ? v[V - 1] : v[0];
        if (carried) v = least(v, Packed{} + carry);
        store(minima + p, v);
        carry = carried ? std::min(carry, own) : own;
        carried = true;
    }

    void scanOne(std::int64_t p, bool& carried, std::int64_t& carry, std::int64_t* minima) const {
        const std::int64_t e = valueKey(row_[p], tags_[p]);
        if (!carried || e < carry) carry = e;
        carried = true;
        minima[p] = carry;
    }

    const std::int32_t *row_, *tags_;
    std::int64_t *pre_, *suf_;
};

// A first-or-later or later-only start continues the cheapest chain in its
// predecessor range when that chain costs less than `start`, and opens one
// (-2) otherwise. Every position of the range lies a whole gap behind m, so
// its cost in this pass is final by the time m reads it: the starts come in
// runs of up to a gap, whose ranges read only positions before the run, and
// each run's range minima come at once.
template <int V, typename Minima = RunMinima<V>>
void linkChainsAt(const IntervalList& region, std::int32_t start, std::span<const std::int32_t> D, std::uint16_t Tmin,
                  std::uint16_t Tmax, RegionTables& t) {
    using namespace cost_rows;
    const std::int64_t near = std::max<std::int64_t>(Tmin, 1), far = Tmax;
    std::int32_t* Q = t.Q.data();
    std::int32_t* back = t.back.data();
    std::int32_t* pulses = t.pulses.data();
    std::int32_t* tags = t.tags.data();
    // `tag` is that of the range's least start.
    const auto link = [&](std::int64_t m, std::int32_t value, std::int32_t tag) {
        const bool linked = value < start;
        Q[m] = wrapAdd(linked ? value : start, D[m]);
        back[m] = linked ? tag >> 16 : -2;
        pulses[m] = linked ? (tag & 0xFFFF) + 1 : 1;
        tags[m] = static_cast<std::int32_t>(m << 16) | pulses[m];
    };
    if (far < near) {
        forEachPosition(region, [&](std::uint32_t m) { link(m, start, 0); });
        return;
    }
    Minima minima(Q, near, far, t);
    const Vec<V> unlinked = splat<V>(start), opened = splat<V>(-2), one = splat<V>(1), count = splat<V>(0xFFFF);
    // The same for the V starts from m.
    const auto linkRegister = [&](std::int64_t m, const Vec<V>& value, const Vec<V>& tag) {
        const Vec<V> linked = value < unlinked;
        store<V>(Q + m, add<V>(linked ? value : unlinked, load<V>(D.data() + m)));
        store<V>(back + m, linked ? tag >> 16 : opened);
        const Vec<V> n = linked ? (tag & count) + 1 : one;
        store<V>(pulses + m, n);
        store<V>(tags + m, ((laneNumbers<V>() + static_cast<std::int32_t>(m)) << 16) | n);
    };
    bool restarted = false;
    for (std::uint16_t i = 0; i < region.wCount; ++i) {
        for (std::int64_t m0 = region.lpFrom[i], last = region.lpTo[i]; m0 <= last;) {
            if (m0 < near) { // nothing before it in reach
                link(m0++, start, 0);
                continue;
            }
            const std::int64_t m1 = std::min(last, m0 + near - 1);
            if (!restarted) minima.restart(m0), restarted = true;
            minima.extend(m1 - near);
            std::int64_t m = m0;
            Vec<V> value, tag;
            for (; m + V - 1 <= m1 && m + V - 1 < far; m += V) {
                minima.headRanges(m, value, tag);
                linkRegister(m, value, tag);
            }
            for (std::int32_t value = 0, tag = 0; m <= m1 && m < far; ++m) {
                minima.range(m, value, tag);
                link(m, value, tag);
            }
            for (; m + V - 1 <= m1; m += V) {
                minima.ranges(m, value, tag);
                linkRegister(m, value, tag);
            }
            for (std::int32_t value = 0, tag = 0; m <= m1; ++m) {
                minima.range(m, value, tag);
                link(m, value, tag);
            }
            m0 = m1 + 1;
        }
    }
}

HALVERN_WIDE_KERNEL void linkChainsWide(const IntervalList& region, std::int32_t start, std::span<const std::int32_t> D,
                                        std::uint16_t Tmin, std::uint16_t Tmax, RegionTables& t) {
    linkChainsAt<8>(region, start, D, Tmin, Tmax, t);
}

HALVERN_WIDEST_KERNEL void linkChainsWidest(const IntervalList& region, std::int32_t start,
                                            std::span<const std::int32_t> D, std::uint16_t Tmin, std::uint16_t Tmax,
                                            RegionTables& t) {
    linkChainsAt<8, PackedRunMinima>(region, start, D, Tmin, Tmax, t);
}

HALVERN_PLAIN_KERNEL void linkChainsPlain(const IntervalList& region, std::int32_t start,
                                          std::span<const std::int32_t> D, std::uint16_t Tmin, std::uint16_t Tmax,
                                          RegionTables& t) {
    linkChainsAt<4>(region, start, D, Tmin, Tmax, t);
}

void linkChains(const IntervalList& region, std::int32_t start, std::span<const std::int32_t> D, std::uint16_t Tmin,
                std::uint16_t Tmax, RegionTables& t) {
    switch (cost_rows::widestWidth()) {
    case cost_rows::Width::Widest: linkChainsWidest(region, start, D, Tmin, Tmax, t); break;
    case cost_rows::Width::Wide: linkChainsWide(region, start, D, Tmin, Tmax, t); break;
    case cost_rows::Width::Plain: linkChainsPlain(region, start, D, Tmin, Tmax, t); break;
    }
}

// The previous pulse of a chain's pulse at p, or -1 at its first pulse.
std::int64_t previousPulse(const RegionTables& t, std::int64_t p) {
    const std::int64_t b = t.back[p];
    return b >= 0 && b < p ? b : -1;
}

bool wouldStore(const ChainsHeader& chains, std::int32_t cost) {
    if (chains.wMaxSize == 0) return false;
    return chains.wPretenders < chains.wMaxSize || cost < chains.distance[chains.wMaxSize - 1u];
}

} // namespace

void RegionTables::reserve(std::size_t starts) {
    Q.resize(starts);
    back.resize(starts);
    pulses.resize(starts);
    tags.resize(starts);
    for (auto* column : {&prefix, &prefixAt, &suffix, &suffixAt}) column->resize(starts);
    packedPrefix.resize(starts);
    packedSuffix.resize(starts);
    prepared.reserve(starts);
}

void searchRegions(const PositionRegions& regions, std::span<const std::int32_t> D, std::uint16_t Tmin,
                   std::uint16_t Tmax, RegionTables& tables, bool again) {
    if (again) {
        const IntervalList& later = regions[kLaterOnly];
        for (std::uint16_t i = 0; i < later.wCount; ++i)
            std::fill(tables.Q.begin() + later.lpFrom[i], tables.Q.begin() + later.lpTo[i] + 1, kUnreached);
    } else {
        std::fill(tables.Q.begin(), tables.Q.end(), kUnreached);
        std::fill(tables.back.begin(), tables.back.end(), kUnreached);
        std::fill(tables.pulses.begin(), tables.pulses.end(), 1);
    }
    openChains(regions[kFirstOnly], D, tables);
    linkChains(regions[kFirstOrLater], 0, D, Tmin, Tmax, tables);
    linkChains(regions[kLaterOnly], kUnreached, D, Tmin, Tmax, tables);
}

std::int64_t cheapestEnd(const IntervalList& omega_last, const RegionTables& tables, std::int32_t& cost) {
    cost = kUnreached;
    std::int64_t end = -1;
    const std::int32_t* Q = tables.Q.data();
    for (std::uint16_t i = 0; i < omega_last.wCount; ++i) {
        // The first of the interval's least costs.
        const std::int64_t least = firstLeast(Q, omega_last.lpFrom[i], omega_last.lpTo[i]);
        if (Q[least] < cost) {
            cost = Q[least];
            end = least;
        }
    }
    return end;
}

void traceRegionChain(const RegionTables& tables, const FitTable& fits, std::int64_t end, Chain& chain) {
    std::size_t pulses = 0;
    for (std::int64_t p = end; p >= 0; p = previousPulse(tables, p)) ++pulses;
    chain.resize(pulses);
    chain.distance = tables.Q[end];
    std::int64_t p = end;
    for (std::size_t k = pulses; k-- > 0; p = previousPulse(tables, p)) {
        chain.positions[k] = static_cast<std::int16_t>(p);
        chain.pulsesList[k] = fits.etalonNumber[p];
        chain.cutFrom[k] = fits.cutFrom[p];
        chain.cutTo[k] = fits.cutTo[p];
    }
}

namespace {

// The record's four row groups, in one order.
std::array<std::vector<std::vector<std::int16_t>>*, 4> rowGroups(ChainsHeader& chains) {
    return {&chains.pulsesList, &chains.positions, &chains.cutFrom, &chains.cutTo};
}

// True when every chain ending in omega_last fits the record's rows, all of
// one length: no offer then widens them.
bool rowsHoldEveryChain(ChainsHeader& chains, const IntervalList& omega_last, const RegionTables& tables) {
    const std::size_t P = chains.wMaxPulses;
    if (chains.distance.size() < chains.wMaxSize || chains.lengths.size() < chains.wMaxSize) return false;
    for (const auto* rows : rowGroups(chains)) {
        if (rows->size() < chains.wMaxSize) return false;
        for (std::size_t slot = 0; slot < chains.wMaxSize; ++slot)
            if ((*rows)[slot].size() != P) return false;
    }
    const std::int32_t* pulses = tables.pulses.data();
    std::int32_t longest = 0;
    for (std::uint16_t i = 0; i < omega_last.wCount; ++i)
        longest = std::max(longest, *std::max_element(pulses + omega_last.lpFrom[i], pulses + omega_last.lpTo[i] + 1));
    return static_cast<std::size_t>(longest) <= P;
}

// Offers each chain the record would take, traced in turn.
void offerInTurn(ChainsHeader& chains, const IntervalList& omega_last, RegionTables& tables, const FitTable& fits,
                 Chain& scratch, const PrepareStarts& prepare) {
    forEachPosition(omega_last, [&](std::uint32_t m) {
        if (!wouldStore(chains, tables.Q[m])) return;
        if (prepare) {
            tables.prepared.clear();
            for (std::int64_t p = m; p >= 0; p = previousPulse(tables, p))
                tables.prepared.push_back(static_cast<std::int32_t>(p));
            prepare(tables.prepared);
        }
        traceRegionChain(tables, fits, m, scratch);
        offerChain(chains, scratch);
    });
}

// The insertion rule on costs alone: each slot's cost, pulse count and row.
// Returns the slots filled.
std::size_t rankOffers(const ChainsHeader& chains, const IntervalList& omega_last, RegionTables& t) {
    const std::size_t S = chains.wMaxSize;
    t.offered.clear();
    t.slotRow.resize(S);
    t.slotCost.assign(chains.distance.begin(), chains.distance.begin() + static_cast<std::ptrdiff_t>(S));
    t.slotPulses.assign(chains.lengths.begin(), chains.lengths.begin() + static_cast<std::ptrdiff_t>(S));
    for (std::size_t slot = 0; slot < S; ++slot) t.slotRow[slot] = static_cast<std::int32_t>(slot);
    std::size_t filled = chains.wPretenders;
    const std::int32_t* Q = t.Q.data();
    const auto offer = [&](std::int64_t m) {
        const std::int32_t cost = Q[m];
        std::size_t slot = 0;
        while (slot < filled && !(cost < t.slotCost[slot])) ++slot;
        const std::size_t last = filled < S ? filled : S - 1;
        for (std::size_t j = last; j > slot; --j) {
            t.slotRow[j] = t.slotRow[j - 1];
            t.slotCost[j] = t.slotCost[j - 1];
            t.slotPulses[j] = t.slotPulses[j - 1];
        }
        t.offered.push_back({static_cast<std::int32_t>(m), t.slotRow[slot]});
        t.slotRow[slot] = static_cast<std::int32_t>(S + t.offered.size() - 1);
        t.slotCost[slot] = cost;
        t.slotPulses[slot] = t.pulses[m];
        if (filled < S) ++filled;
    };
    for (std::uint16_t i = 0; i < omega_last.wCount; ++i) {
        const std::int64_t last = omega_last.lpTo[i];
        for (std::int64_t m = omega_last.lpFrom[i]; m <= last; ++m) {
            // A full record takes only an end below its last cost: most ends are passed over here.
            if (filled >= S) m = firstBelow(Q, m, last, t.slotCost[S - 1]);
            if (m <= last) offer(m);
        }
    }
    return filled;
}

// The pulses of slot `slot`'s new row: its chain's, then from the row it
// went in over whatever lies past them, down to a row the record held at
// the start. visit(k, p) is called for each pulse k so found and its start
// p; the row that the entries from `covered` on are copied from comes back,
// or `slot` itself when nothing is copied.
struct RowRest {
    std::size_t row, covered;
};

template <typename Visit>
RowRest walkRow(const RegionTables& t, std::size_t slot, std::size_t S, std::size_t P, Visit&& visit) {
    std::size_t covered = 0;
    for (auto row = static_cast<std::size_t>(t.slotRow[slot]); covered < P;) {
        if (row < S) return {row, covered};
        const RegionTables::Offered& o = t.offered[row - S];
        const auto pulses = static_cast<std::size_t>(t.pulses[o.end]);
        std::int64_t p = o.end;
        for (std::size_t k = pulses; k-- > covered; p = previousPulse(t, p)) visit(k, p);
        covered = std::max(covered, pulses);
        row = static_cast<std::size_t>(o.under);
    }
    return {slot, covered};
}

// Writes slot `slot`'s row in place. The row it copies from is never one of
// a later slot (a row only moves to later slots), so the slots are written
// from the last one down.
void composeRow(ChainsHeader& chains, const RegionTables& t, const FitTable& fits, std::size_t slot) {
    const std::size_t S = chains.wMaxSize, P = chains.wMaxPulses;
    std::int16_t* etalon = chains.pulsesList[slot].data();
    std::int16_t* start = chains.positions[slot].data();
    std::int16_t* from = chains.cutFrom[slot].data();
    std::int16_t* to = chains.cutTo[slot].data();
    const RowRest rest = walkRow(t, slot, S, P, [&](std::size_t k, std::int64_t p) {
        etalon[k] = fits.etalonNumber[p];
        start[k] = static_cast<std::int16_t>(p);
        from[k] = fits.cutFrom[p];
        to[k] = fits.cutTo[p];
    });
    if (rest.row == slot) return;
    for (auto* rows : rowGroups(chains))
        std::copy((*rows)[rest.row].begin() + static_cast<std::ptrdiff_t>(rest.covered), (*rows)[rest.row].end(),
                  (*rows)[slot].begin() + static_cast<std::ptrdiff_t>(rest.covered));
}

// Ranks the offers, then writes what the record holds in the end.
void offerRanked(ChainsHeader& chains, const IntervalList& omega_last, RegionTables& t, const FitTable& fits,
                 const PrepareStarts& prepare) {
    const std::size_t filled = rankOffers(chains, omega_last, t);
    const auto changed = [&](std::size_t slot) { return t.slotRow[slot] != static_cast<std::int32_t>(slot); };
    if (prepare) {
        t.prepared.clear();
        for (std::size_t slot = filled; slot-- > 0;)
            if (changed(slot))
                walkRow(t, slot, chains.wMaxSize, chains.wMaxPulses,
                        [&](std::size_t, std::int64_t p) { t.prepared.push_back(static_cast<std::int32_t>(p)); });
        prepare(t.prepared);
    }
    for (std::size_t slot = filled; slot-- > 0;) {
        if (!changed(slot)) continue; // as it was
        composeRow(chains, t, fits, slot);
        chains.distance[slot] = t.slotCost[slot];
        chains.lengths[slot] = t.slotPulses[slot];
    }
    chains.wPretenders = static_cast<std::uint16_t>(filled);
}

} // namespace

void offerRegionChains(ChainsHeader& chains, const IntervalList& omega_last, RegionTables& tables, const FitTable& fits,
                       Chain& scratch, const PrepareStarts& prepare) {
    if (chains.wMaxSize == 0) return;
    if (rowsHoldEveryChain(chains, omega_last, tables))
        offerRanked(chains, omega_last, tables, fits, prepare);
    else
        offerInTurn(chains, omega_last, tables, fits, scratch, prepare);
}

std::uint16_t firstChainPulses(const ChainsHeader& chains) {
    return chains.wPretenders > 0 ? static_cast<std::uint16_t>(chains.lengths[0]) : 0;
}

Chain storedChain(const ChainsHeader& chains, std::size_t slot) {
    Chain chain;
    storedChain(chains, slot, chain);
    return chain;
}

void storedChain(const ChainsHeader& chains, std::size_t slot, Chain& chain) {
    const std::size_t pulses = std::min<std::size_t>(chains.lengths[slot], chains.positions[slot].size());
    chain.distance = chains.distance[slot];
    chain.pulsesList.assign(chains.pulsesList[slot].begin(), chains.pulsesList[slot].begin() + pulses);
    chain.positions.assign(chains.positions[slot].begin(), chains.positions[slot].begin() + pulses);
    chain.cutFrom.assign(chains.cutFrom[slot].begin(), chains.cutFrom[slot].begin() + pulses);
    chain.cutTo.assign(chains.cutTo[slot].begin(), chains.cutTo[slot].begin() + pulses);
}

} // namespace halvern
