#pragma once

// The known-count recurrence one pulse at a time, values only, for the
// widths of register the callers build it at:
//   cost[t] = fit[t] + min(kNoPredecessor, least prev[t'] over
//             t' in [t - Tmax, t - Tmin] within the previous window),
// for K candidates side by side (entries of K lanes, start-major). A range's
// minimum is the smaller of a block suffix and a block prefix minimum of the
// previous row, in blocks of Tmax - Tmin + 1 positions from its first start:
// the range of t starts at f = t - Tmax - prev.lo and reads the suffix
// minimum at f and the prefix minimum at f + width - 1, so that a window's
// whole row is one flat loop. Positions of the tables of minima outside the
// scanned blocks hold the largest value, which no range takes.
//
// The helpers are meant to be inlined into an entry point compiled for the
// width in use (HALVERN_WIDE_KERNEL and its kin).

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "model/pulse_window.h"
#include "processing/kernels/wrapping.h"

#pragma GCC diagnostic push
// Every helper is inlined into the entry point of its width, so the note
// that passing wide vectors by value would change the calling convention
// does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace halvern::cost_rows {

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
// Entries of margin a row or a table keeps on each side for a register's
// lanes past its ends: the widest register's.
constexpr std::int64_t kMargin = 16;

// Registers of V 32-bit lanes (a template alias would drop the attribute).
template <int V>
struct Lanes;
template <>
struct Lanes<4> {
    typedef std::int32_t Signed __attribute__((vector_size(16)));
    typedef std::uint32_t Unsigned __attribute__((vector_size(16)));
};
template <>
struct Lanes<8> {
    typedef std::int32_t Signed __attribute__((vector_size(32)));
    typedef std::uint32_t Unsigned __attribute__((vector_size(32)));
};
template <>
struct Lanes<16> {
    typedef std::int32_t Signed __attribute__((vector_size(64)));
    typedef std::uint32_t Unsigned __attribute__((vector_size(64)));
};

template <int V>
using Vec = typename Lanes<V>::Signed;

template <int V>
inline Vec<V> load(const std::int32_t* p) {
    Vec<V> v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <int V>
inline void store(std::int32_t* p, Vec<V> v) {
    std::memcpy(p, &v, sizeof v);
}

template <int V>
inline Vec<V> least(Vec<V> a, Vec<V> b) {
    return a < b ? a : b;
}

template <int V>
inline Vec<V> splat(std::int32_t value) {
    return Vec<V>{} + value;
}

template <int V>
inline Vec<V> add(Vec<V> a, Vec<V> b) {
    using U = typename Lanes<V>::Unsigned;
    return (Vec<V>)((U)a + (U)b);
}

// Lanes picked from the pair (a, b) (lane V + i is b's lane i) by a
// pattern of constant indices, one per lane.
template <int V, std::size_t... I, typename F>
inline Vec<V> pick(Vec<V> a, Vec<V> b, std::index_sequence<I...>, F) {
    return __builtin_shufflevector(a, b, F::at(static_cast<int>(I))...);
}

template <int s>
struct ShiftUp { // lane i takes lane i - s, the largest value coming in
    template <int V>
    struct Of {
        static constexpr int at(int i) { return i >= s ? i - s : V + i; }
    };
};

template <int s>
struct ShiftDown { // lane i takes lane i + s
    template <int V>
    struct Of {
        static constexpr int at(int i) { return i + s < V ? i + s : V + i; }
    };
};

template <int K>
struct RepeatLast { // the last K lanes repeated over the register
    template <int V>
    struct Of {
        static constexpr int at(int i) { return V - K + i % K; }
    };
};

template <int K>
struct RepeatFirst { // the first K lanes repeated over the register
    template <int V>
    struct Of {
        static constexpr int at(int i) { return i % K; }
    };
};

template <int V, typename P>
inline Vec<V> shuffled(Vec<V> v) {
    return pick<V>(v, splat<V>(kLargest), std::make_index_sequence<V>{}, typename P::template Of<V>{});
}

template <int V, int s>
inline Vec<V> shiftUp(Vec<V> v) {
    return shuffled<V, ShiftUp<s>>(v);
}

template <int V, int s>
inline Vec<V> shiftDown(Vec<V> v) {
    return shuffled<V, ShiftDown<s>>(v);
}

template <int V, int K>
inline Vec<V> repeatLast(Vec<V> v) {
    return shuffled<V, RepeatLast<K>>(v);
}

template <int V, int K>
inline Vec<V> repeatFirst(Vec<V> v) {
    return shuffled<V, RepeatFirst<K>>(v);
}

// Running minima of lanes K apart within one register, upwards or downwards.
template <int V, int K, int s = K>
inline Vec<V> scanUp(Vec<V> v) {
    if constexpr (s >= V) {
        return v;
    } else {
        return scanUp<V, K, 2 * s>(least<V>(v, shiftUp<V, s>(v)));
    }
}

template <int V, int K, int s = K>
inline Vec<V> scanDown(Vec<V> v) {
    if constexpr (s >= V) {
        return v;
    } else {
        return scanDown<V, K, 2 * s>(least<V>(v, shiftDown<V, s>(v)));
    }
}

// Lane numbers 0..V-1, as one constant.
template <int V, int... I>
inline Vec<V> laneNumbers(std::integer_sequence<int, I...>) {
    return Vec<V>{I...};
}

template <int V>
inline Vec<V> laneNumbers() {
    return laneNumbers<V>(std::make_integer_sequence<int, V>{});
}

// Running minima over the lanes of one register, each with the tag of the
// lane it came from: upwards, lane i the least of lanes 0..i, or downwards,
// lane i the least of lanes i..V-1; the lower lane wins a tie either way.
// Upwards, a lane holding the largest value may take the tag shifted in from
// outside: callers read tags only of values below it.
template <int V, int s = 1>
inline void scanUpTagged(Vec<V>& v, Vec<V>& tag) {
    if constexpr (s < V) {
        const Vec<V> from = shiftUp<V, s>(v), fromTag = shiftUp<V, s>(tag);
        const Vec<V> take = from <= v;
        v = take ? from : v;
        tag = take ? fromTag : tag;
        scanUpTagged<V, 2 * s>(v, tag);
    }
}

template <int V, int s = 1>
inline void scanDownTagged(Vec<V>& v, Vec<V>& tag) {
    if constexpr (s < V) {
        const Vec<V> from = shiftDown<V, s>(v), fromTag = shiftDown<V, s>(tag);
        // The largest value shifted in is never strictly below a lane.
        const Vec<V> take = from < v;
        v = take ? from : v;
        tag = take ? fromTag : tag;
        scanDownTagged<V, 2 * s>(v, tag);
    }
}

// Block prefix minima of x[0..len) into pre, and suffix minima into suf, for
// entries of K lanes (len a multiple of K). A register's lanes past the
// block (before it, for the suffix) take part but only ever flow away from
// it, so the block's own entries come out right; what they write beyond the
// block lies in a neighbour that is scanned after it, or in the margins.
template <int V, int K>
inline void blockMinima(const std::int32_t* x, std::int64_t len, std::int32_t* pre, const std::int32_t* xs,
                        std::int32_t* suf) {
    const std::int64_t count = (len + V - 1) / V;
    if constexpr (K >= V) {
        // An entry's neighbour is K / V registers away: that many chains.
        constexpr int R = K / V;
        Vec<V> up[R], down[R];
        for (int r = 0; r < R; ++r) up[r] = down[r] = splat<V>(kLargest);
        for (std::int64_t i = 0; i < count; i += R) {
            for (int r = 0; r < R; ++r) {
                const std::int64_t u = (i + r) * V, d = len - V - (i + r) * V;
                up[r] = least<V>(load<V>(x + u), up[r]);
                store<V>(pre + u, up[r]);
                down[r] = least<V>(load<V>(xs + d), down[r]);
                store<V>(suf + d, down[r]);
            }
        }
    } else {
        Vec<V> up = splat<V>(kLargest), down = splat<V>(kLargest);
        for (std::int64_t i = 0; i < count; ++i) {
            const std::int64_t u = i * V, d = len - V - i * V;
            const Vec<V> p = least<V>(scanUp<V, K>(load<V>(x + u)), up);
            store<V>(pre + u, p);
            up = repeatLast<V, K>(p);
            const Vec<V> s = least<V>(scanDown<V, K>(load<V>(xs + d)), down);
            store<V>(suf + d, s);
            down = repeatFirst<V, K>(s);
        }
    }
}

// Where a pulse's ranges read the block minima of the previous row, by
// position from the previous window's first start: the suffix minima at
// first..last and the prefix minima at first + width - 1 .. last + width - 1;
// `scanned` is how many positions the previous row's blocks cover.
struct Reads {
    std::int64_t first, last, scanned;
};

inline Reads readsOf(const PulseWindow& prev, const PulseWindow& w, std::int64_t Tmax, std::int64_t width) {
    const std::int64_t n = prev.empty() ? 0 : prev.hi - prev.lo + 1;
    const std::int64_t lo = prev.empty() ? w.lo : prev.lo;
    return {w.lo - Tmax - lo, w.hi - Tmax - lo, (n + width - 1) / width * width};
}

// Entries a row of n positions needs: the row, then the largest value as
// far as the next pulse's scans read, then the margin.
inline std::int64_t rowLength(std::int64_t n, std::int64_t width) {
    return (n + width - 1) / width * width + 2 * kMargin;
}

// The tables of block minima of one row, sized for every pair of
// consecutive windows; position 0 at `front` elements.
struct Minima {
    std::vector<std::int32_t> prefix, suffix;
    std::size_t front = 0;

    // May throw std::bad_alloc; keeps its storage when it is large enough.
    void reserve(std::span<const PulseWindow> windows, std::size_t K, std::int64_t Tmax, std::int64_t width) {
        std::int64_t below = 0, above = 0;
        for (std::size_t b = 1; b < windows.size(); ++b) {
            if (windows[b].empty()) continue;
            const Reads r = readsOf(windows[b - 1], windows[b], Tmax, width);
            below = std::max(below, -r.first);
            above = std::max({above, r.last + width, r.scanned});
        }
        const auto k = static_cast<std::int64_t>(K);
        front = static_cast<std::size_t>((below + kMargin) * k);
        const auto size = static_cast<std::size_t>((below + above + 3 * kMargin) * k);
        prefix.resize(size);
        suffix.resize(size);
    }
};

// The largest value over positions [from, to] of a table of K-lane entries.
inline void clear(std::int32_t* table, std::int64_t from, std::int64_t to, std::int64_t K) {
    if (from <= to) std::fill(table + from * K, table + (to + 1) * K, kLargest);
}

// The first pulse's row: its fit costs, then the largest value past them.
template <std::size_t K>
inline void firstRow(const std::int32_t* D, std::int64_t n, std::int64_t width, std::int32_t* out) {
    std::copy(D, D + n * static_cast<std::int64_t>(K), out);
    clear(out, n, rowLength(n, width) - kMargin - 1, K);
}

// The row of window w from the row of window p (prev, from p.lo, as this
// leaves it: the largest value past the window and kMargin entries readable
// before it); D and out from w.lo; a range holding nothing below `unlinked`
// counts as `unlinked`. w must not be empty; 0 <= Tmin <= Tmax.
template <int V, std::size_t K>
inline void nextRow(const std::int32_t* prev, const PulseWindow& p, const PulseWindow& w, const std::int32_t* D,
                    std::int64_t Tmax, std::int64_t width, std::int32_t unlinked, Minima& minima, std::int32_t* out) {
    constexpr std::int64_t k = K;
    // Eight candidates scan at eight lanes: a register per entry keeps the
    // running minimum's chain one instruction long.
    constexpr int scanLanes = K == 8 && V > 8 ? 8 : V;
    std::int32_t* pre = minima.prefix.data() + minima.front;
    std::int32_t* suf = minima.suffix.data() + minima.front;
    const Reads r = readsOf(p, w, Tmax, width);
    const std::int64_t blocks = r.scanned / width;
    for (std::int64_t j = 0; j < blocks; ++j) {
        const std::int64_t up = j * width * k, down = (blocks - 1 - j) * width * k;
        blockMinima<scanLanes, static_cast<int>(K)>(prev + up, width * k, pre + up, prev + down, suf + down);
    }
    clear(suf, std::min<std::int64_t>(r.first, -kMargin), -1, k);
    clear(suf, r.scanned, r.last, k);
    clear(pre, r.first + width - 1, -1, k);
    clear(pre, r.scanned, std::max(r.last + width - 1, r.scanned + kMargin), k);
    const std::int32_t* tail = suf + r.first * k;
    const std::int32_t* head = pre + (r.first + width - 1) * k;
    const std::int64_t n = w.hi - w.lo + 1, all = n * k;
    const Vec<V> none = splat<V>(unlinked);
    std::int64_t e = 0;
    for (; e + V <= all; e += V) {
        const Vec<V> range = least<V>(least<V>(load<V>(tail + e), load<V>(head + e)), none);
        store<V>(out + e, add<V>(range, load<V>(D + e)));
    }
    for (; e < all; ++e) out[e] = wrapAdd(std::min({tail[e], head[e], unlinked}), D[e]);
    clear(out, n, rowLength(n, width) - kMargin - 1, k);
}

} // namespace halvern::cost_rows

#pragma GCC diagnostic pop
