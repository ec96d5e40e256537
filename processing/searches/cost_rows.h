#pragma once

// The known-count recurrence one pulse at a time, values only, for the
// widths of register the callers build it at:
//   cost[t] = fit[t] + min(kNoPredecessor, least prev[t'] over
//             t' in [t - Tmax, t - Tmin] within the previous window),
// for K candidates side by side (entries of K lanes, start-major). A range's
// minimum is the smaller of a block suffix and a block prefix minimum of the
// previous row, in blocks of Tmax - Tmin + 1 positions from its first start:
// the range of t starts at f = t - Tmax - prev.lo and reads the suffix
// minimum at f and the prefix minimum at f + width - 1. Entries narrower
// than a register take the minima of the whole row into tables, so that the
// row is one flat loop (positions of the tables outside the scanned blocks
// hold the largest value, which no range takes); entries of a register or
// more go block by block, the prefix minimum running along in registers, so
// that only a block's suffix minima are stored.
//
// The helpers are meant to be inlined into an entry point compiled for the
// width in use (HALVERN_WIDE_KERNEL, HALVERN_WIDEST_KERNEL and their kin).

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "model/pulse_window.h"
#include "processing/kernels/cache_lines.h"
#include "processing/kernels/kernel_path.h"
#include "processing/kernels/wrapping.h"

// The entry point of a loop built for the 512-bit registers.
#if HALVERN_HAS_WIDE_KERNELS
#define HALVERN_WIDEST_KERNEL __attribute__((target("avx512f"), flatten))
#else
#define HALVERN_WIDEST_KERNEL
#endif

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

// The register widths the rows are built at: 128 bits (the plain path), 256
// (AVX2) and 512 (AVX-512), of 4, 8 and 16 lanes.
enum class Width { Plain, Wide, Widest };

// The widest width in use: held to Plain when the kernel path is, and to
// Wide when the register width in use is 256 bits.
inline Width widestWidth() {
    if (kernelPath() == KernelPath::Plain) return Width::Plain;
    return registerWidth() == RegisterWidth::Bits512 ? Width::Widest : Width::Wide;
}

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

template <int s>
struct RotateUp { // lane i takes lane i - s, the lanes below s from the top
    template <int V>
    struct Of {
        static constexpr int at(int i) { return (i - s + V) % V; }
    };
};

template <int s>
struct RotateDown { // lane i takes lane i + s, the lanes from V - s from the bottom
    template <int V>
    struct Of {
        static constexpr int at(int i) { return (i + s) % V; }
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

// Transposes eight registers of eight lanes in place: lane j of register i
// goes to lane i of register j (rows of eight candidates become entries of
// eight lanes, and back).
inline void transpose8(Vec<8> (&r)[8]) {
    Vec<8> s[8], u[8];
    for (std::size_t c = 0; c < 8; c += 2) { // pairs of rows, lane by lane
        s[c] = __builtin_shufflevector(r[c], r[c + 1], 0, 8, 1, 9, 4, 12, 5, 13);
        s[c + 1] = __builtin_shufflevector(r[c], r[c + 1], 2, 10, 3, 11, 6, 14, 7, 15);
    }
    for (std::size_t c = 0; c < 8; c += 4) { // fours
        u[c] = __builtin_shufflevector(s[c], s[c + 2], 0, 1, 8, 9, 4, 5, 12, 13);
        u[c + 1] = __builtin_shufflevector(s[c], s[c + 2], 2, 3, 10, 11, 6, 7, 14, 15);
        u[c + 2] = __builtin_shufflevector(s[c + 1], s[c + 3], 0, 1, 8, 9, 4, 5, 12, 13);
        u[c + 3] = __builtin_shufflevector(s[c + 1], s[c + 3], 2, 3, 10, 11, 6, 7, 14, 15);
    }
    for (std::size_t i = 0; i < 4; ++i) { // u[i] holds lanes i and i + 4 of rows 0-3, u[i + 4] of rows 4-7
        r[i] = __builtin_shufflevector(u[i], u[i + 4], 0, 1, 2, 3, 8, 9, 10, 11);
        r[i + 4] = __builtin_shufflevector(u[i], u[i + 4], 4, 5, 6, 7, 12, 13, 14, 15);
    }
}

// Entries of eight lanes, start-major, from eight rows of `starts` values:
// lane c of entry m is from[c][m], eight starts at a time transposed in
// registers.
inline void interleave8(const std::int32_t* const (&from)[8], std::size_t starts, std::int32_t* entries) {
    std::size_t m = 0;
    for (; m + 8 <= starts; m += 8) {
        Vec<8> r[8];
        for (std::size_t c = 0; c < 8; ++c) r[c] = load<8>(from[c] + m);
        transpose8(r);
        for (std::size_t i = 0; i < 8; ++i) store<8>(entries + (m + i) * 8, r[i]);
    }
    for (; m < starts; ++m)
        for (std::size_t c = 0; c < 8; ++c) entries[m * 8 + c] = from[c][m];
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
// The tags shifted in come round from the other end, one shuffle instead of
// a shuffle and a blend: upwards, a lane holding the largest value may take
// such a tag (callers read tags only of values below it), and downwards the
// largest value shifted in is never taken.
template <int V, int s = 1>
inline void scanUpTagged(Vec<V>& v, Vec<V>& tag) {
    if constexpr (s < V) {
        const Vec<V> from = shiftUp<V, s>(v), fromTag = shuffled<V, RotateUp<s>>(tag);
        const Vec<V> take = from <= v;
        v = take ? from : v;
        tag = take ? fromTag : tag;
        scanUpTagged<V, 2 * s>(v, tag);
    }
}

template <int V, int s = 1>
inline void scanDownTagged(Vec<V>& v, Vec<V>& tag) {
    if constexpr (s < V) {
        const Vec<V> from = shiftDown<V, s>(v), fromTag = shuffled<V, RotateDown<s>>(tag);
        // The largest value shifted in is never strictly below a lane.
        const Vec<V> take = from < v;
        v = take ? from : v;
        tag = take ? fromTag : tag;
        scanDownTagged<V, 2 * s>(v, tag);
    }
}

// Block prefix minima of x[0..len) into pre, and suffix minima into suf, for
// entries of K lanes narrower than a register (len a multiple of K). A
// register's lanes past the block (before it, for the suffix) take part but
// only ever flow away from it, so the block's own entries come out right;
// what they write beyond the block lies in a neighbour that is scanned after
// it, or in the margins.
template <int V, int K>
inline void blockMinima(const std::int32_t* x, std::int64_t len, std::int32_t* pre, const std::int32_t* xs,
                        std::int32_t* suf) {
    static_assert(K < V, "entries of a register or more take their minima block by block");
    const std::int64_t count = (len + V - 1) / V;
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

// Where a pulse's ranges read the block minima of the previous row, by
// position from the previous window's first start: the suffix minima at
// first..last and the prefix minima at first + width - 1 .. last + width - 1;
// `scanned` is how many positions the previous row's blocks cover.
struct Reads {
    std::int64_t first, last, scanned;
};

inline Reads readsOf(const PulseWindow& prev, const PulseWindow& w, std::int64_t Tmax, std::int64_t width) {
    const std::int64_t n = prev.length();
    const std::int64_t lo = prev.empty() ? w.lo : prev.lo;
    return {w.lo - Tmax - lo, w.hi - Tmax - lo, (n + width - 1) / width * width};
}

// Entries a row of n positions needs: the row, then the largest value as
// far as the next pulse's scans read, then the margin.
inline std::int64_t rowLength(std::int64_t n, std::int64_t width) {
    return (n + width - 1) / width * width + 2 * kMargin;
}

// How far back a range can reach between consecutive windows: the longest
// distance from a start of the window before to a start of a window, or -1
// when no two consecutive windows hold starts. A larger Tmax takes the same
// ranges as this one, so the searches may cut Tmax to it; when Tmin is above
// it, no range holds anything.
inline std::int64_t farthestReach(std::span<const PulseWindow> windows) {
    std::int64_t far = -1;
    for (std::size_t b = 1; b < windows.size(); ++b)
        if (!windows[b].empty() && !windows[b - 1].empty()) far = std::max(far, windows[b].hi - windows[b - 1].lo);
    return far;
}

// The tables of block minima of one row, sized for every pair of
// consecutive windows; position 0 at `front` entries (front K elements for
// entries of K lanes) from the table's lineStart, so that tables sized for
// K lanes serve fewer. Entries of a register or more use only one block's
// suffix minima, from entry kMargin.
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
        size(below, above, K);
    }

    // Likewise for any bounds 0 <= Tmin <= Tmax <= far.
    void reserveUpTo(std::span<const PulseWindow> windows, std::size_t K, std::int64_t far) {
        far = std::max<std::int64_t>(far, 0);
        std::int64_t below = 0, above = 0;
        for (std::size_t b = 1; b < windows.size(); ++b) {
            const PulseWindow &p = windows[b - 1], &w = windows[b];
            if (w.empty()) continue;
            const std::int64_t n = p.length(), lo = p.empty() ? w.lo : p.lo;
            // Ranges run from w.lo - Tmax - lo to w.hi - Tmin - lo; the blocks
            // cover at most n + width - 1 positions.
            below = std::max(below, far + lo - w.lo);
            above = std::max({above, w.hi - lo + 1, n + far});
        }
        size(below, above, K);
    }

private:
    void size(std::int64_t below, std::int64_t above, std::size_t K) {
        front = static_cast<std::size_t>(below + kMargin);
        const auto entries = static_cast<std::size_t>(below + above + 3 * kMargin);
        prefix.resize(entries * K + kLineSlack);
        suffix.resize(entries * K + kLineSlack);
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

// Suffix minima of a block of `len` entries of K lanes (K a multiple of W)
// from its end down to entry `from`.
template <int W, std::size_t K>
inline void suffixMinima(const std::int32_t* x, std::int64_t from, std::int64_t len, std::int32_t* suf) {
    constexpr int R = static_cast<int>(K) / W;
    Vec<W> down[R];
    for (int r = 0; r < R; ++r) down[r] = splat<W>(kLargest);
    for (std::int64_t q = len - 1; q >= from; --q) {
        for (int r = 0; r < R; ++r) {
            const std::int64_t at = q * static_cast<std::int64_t>(K) + r * W;
            down[r] = least<W>(load<W>(x + at), down[r]);
            store<W>(suf + at, down[r]);
        }
    }
}

// The ranges starting at offsets i0..i1 of a block (out and D from i0): each
// the least of unlinked, with S the block's suffix minimum at its offset i,
// and with P the prefix minimum of the next block up to offset i - 1, which
// runs along in registers.
template <int W, std::size_t K, bool S, bool P>
inline void linkBlock(const std::int32_t* suf, const std::int32_t* next, std::int64_t i0, std::int64_t i1,
                      const std::int32_t* D, std::int32_t unlinked, std::int32_t* out) {
    constexpr int R = static_cast<int>(K) / W;
    constexpr std::int64_t k = K;
    const Vec<W> none = splat<W>(unlinked);
    Vec<W> run[R];
    for (int r = 0; r < R; ++r) run[r] = splat<W>(kLargest);
    if constexpr (P)
        for (std::int64_t q = 0; q + 1 < i0; ++q)
            for (int r = 0; r < R; ++r) run[r] = least<W>(run[r], load<W>(next + q * k + r * W));
    for (std::int64_t i = i0; i <= i1; ++i) {
        const std::int64_t e = (i - i0) * k;
        for (int r = 0; r < R; ++r) {
            if constexpr (P)
                if (i > 0) run[r] = least<W>(run[r], load<W>(next + (i - 1) * k + r * W));
            Vec<W> range = none;
            if constexpr (S) range = least<W>(range, load<W>(suf + i * k + r * W));
            if constexpr (P) range = least<W>(range, run[r]);
            store<W>(out + e + r * W, add<W>(range, load<W>(D + e + r * W)));
        }
    }
}

// out[e] = D[e] + unlinked over `count` entries.
template <int V>
inline void unlinkedEntries(const std::int32_t* D, std::int64_t count, std::int32_t unlinked, std::int32_t* out) {
    const Vec<V> none = splat<V>(unlinked);
    std::int64_t e = 0;
    for (; e + V <= count; e += V) store<V>(out + e, add<V>(none, load<V>(D + e)));
    for (; e < count; ++e) out[e] = wrapAdd(unlinked, D[e]);
}

// The row of window w from the row of window p (prev, from p.lo, as this
// leaves it: the largest value past the window and kMargin entries readable
// before it); D and out from w.lo; a range holding nothing below `unlinked`
// counts as `unlinked`. w must not be empty; 0 <= Tmin <= Tmax; out must
// not overlap prev's row up to rowLength.
template <int V, std::size_t K>
inline void nextRow(const std::int32_t* prev, const PulseWindow& p, const PulseWindow& w, const std::int32_t* D,
                    std::int64_t Tmax, std::int64_t width, std::int32_t unlinked, Minima& minima, std::int32_t* out) {
    constexpr std::int64_t k = K;
    // Eight candidates scan at eight lanes: a register per entry keeps the
    // running minimum's chain one instruction long.
    constexpr int scanLanes = K == 8 && V > 8 ? 8 : V;
    const Reads r = readsOf(p, w, Tmax, width);
    const std::int64_t blocks = r.scanned / width, n = w.length();
    if constexpr (K >= scanLanes) {
        // Block by block, while the block is in the first level of cache: the
        // ranges starting in block j take the suffix minimum of j at their
        // offset and the prefix minimum of block j + 1 one position before it
        // (none at offset 0, where the range is block j). Block -1 holds
        // nothing; its ranges reach into block 0.
        std::int32_t* suf = lineStart(minima.suffix) + kMargin * k;
        const auto entry = [&](std::int64_t f) { return (f - r.first) * k; };
        std::int64_t f = r.first;
        const std::int64_t before = std::min(r.last, -width - 1);
        if (f <= before) {
            unlinkedEntries<scanLanes>(D, entry(before + 1), unlinked, out);
            f = before + 1;
        }
        const std::int64_t within = blocks == 0 ? f - 1 : std::min(r.last, r.scanned - 1);
        for (; f <= within;) {
            const std::int64_t j = f < 0 ? -1 : f / width, to = std::min(within, (j + 1) * width - 1);
            const std::int64_t i0 = f - j * width, i1 = to - j * width;
            const std::int32_t* next = j + 1 < blocks ? prev + (j + 1) * width * k : nullptr;
            const std::int32_t* d = D + entry(f);
            std::int32_t* o = out + entry(f);
            if (j >= 0) suffixMinima<scanLanes, K>(prev + j * width * k, i0, width, suf);
            if (j < 0)
                linkBlock<scanLanes, K, false, true>(nullptr, next, i0, i1, d, unlinked, o);
            else if (next)
                linkBlock<scanLanes, K, true, true>(suf, next, i0, i1, d, unlinked, o);
            else
                linkBlock<scanLanes, K, true, false>(suf, nullptr, i0, i1, d, unlinked, o);
            f = to + 1;
        }
        if (f <= r.last)
            unlinkedEntries<scanLanes>(D + entry(f), entry(r.last + 1) - entry(f), unlinked, out + entry(f));
    } else {
        std::int32_t* pre = lineStart(minima.prefix) + minima.front * K;
        std::int32_t* suf = lineStart(minima.suffix) + minima.front * K;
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
        const std::int64_t all = n * k;
        const Vec<V> none = splat<V>(unlinked);
        std::int64_t e = 0;
        for (; e + V <= all; e += V) {
            const Vec<V> range = least<V>(least<V>(load<V>(tail + e), load<V>(head + e)), none);
            store<V>(out + e, add<V>(range, load<V>(D + e)));
        }
        for (; e < all; ++e) out[e] = wrapAdd(std::min({tail[e], head[e], unlinked}), D[e]);
    }
    clear(out, n, rowLength(n, width) - kMargin - 1, k);
}

} // namespace halvern::cost_rows

#pragma GCC diagnostic pop
