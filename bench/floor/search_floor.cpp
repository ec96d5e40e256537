#include "bench/floor/search_floor.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "processing/kernels/kernel_path.h"
#include "processing/kernels/wrapping.h"
#include "processing/searches/known_chain.h"

// Every vector helper is inlined into the entry point of its width, so the
// note that passing wide vectors by value would change the calling
// convention does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace halvern::bench {

namespace {

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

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
inline Vec<V> wrapAdd(Vec<V> a, Vec<V> b) {
    using U = typename Lanes<V>::Unsigned;
    return reinterpret_cast<Vec<V>>(reinterpret_cast<U>(a) + reinterpret_cast<U>(b));
}

// A shuffle pattern from a function of the lane, as a constant vector.
template <int V, typename F, std::size_t... I>
inline Vec<V> pattern(F f, std::index_sequence<I...>) {
    return Vec<V>{f(static_cast<int>(I))...};
}

// Lanes moved up by s (lane i takes lane i - s), the largest value coming in.
template <int V, int s>
inline Vec<V> shiftUp(Vec<V> v) {
    const Vec<V> mask = pattern<V>([](int i) { return i >= s ? i - s : V + i; }, std::make_index_sequence<V>{});
    return __builtin_shuffle(v, splat<V>(kLargest), mask);
}

// Lanes moved down by s (lane i takes lane i + s).
template <int V, int s>
inline Vec<V> shiftDown(Vec<V> v) {
    const Vec<V> mask = pattern<V>([](int i) { return i + s < V ? i + s : V + i; }, std::make_index_sequence<V>{});
    return __builtin_shuffle(v, splat<V>(kLargest), mask);
}

// The last K lanes repeated over the register, or the first K.
template <int V, int K>
inline Vec<V> repeatLast(Vec<V> v) {
    const Vec<V> mask = pattern<V>([](int i) { return V - K + i % K; }, std::make_index_sequence<V>{});
    return __builtin_shuffle(v, mask);
}

template <int V, int K>
inline Vec<V> repeatFirst(Vec<V> v) {
    const Vec<V> mask = pattern<V>([](int i) { return i % K; }, std::make_index_sequence<V>{});
    return __builtin_shuffle(v, mask);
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

// Where pulse b's ranges read the block minima of pulse b - 1's row, by
// position from the previous window's first start: the suffix minima at
// f = first .. last and the prefix minima at f + width - 1.
struct RangeReads {
    std::int64_t first, last, scanned; // scanned: the positions the previous row's blocks cover
};

RangeReads readsOf(const PulseWindow& prev, const PulseWindow& w, std::int64_t Tmax, std::int64_t width) {
    const std::int64_t n = prev.empty() ? 0 : prev.hi - prev.lo + 1;
    const std::int64_t lo = prev.empty() ? w.lo : prev.lo;
    return {w.lo - Tmax - lo, w.hi - Tmax - lo, (n + width - 1) / width * width};
}

// Entries of margin on each side of a row or a table of minima: the widest
// register's lanes.
constexpr std::int64_t kMargin = 16;

} // namespace

FloorWidth floorWidth() {
    if (kernelPath() == KernelPath::Plain) return FloorWidth::Plain;
#if HALVERN_HAS_WIDE_KERNELS
    static const bool widest = __builtin_cpu_supports("avx512f");
    return widest ? FloorWidth::Widest : FloorWidth::Wide;
#else
    return FloorWidth::Plain;
#endif
}

const char* floorWidthName(FloorWidth width) {
    switch (width) {
    case FloorWidth::Plain: return "128-bit";
    case FloorWidth::Wide: return "AVX2 256-bit";
    case FloorWidth::Widest: return "AVX-512 512-bit";
    }
    return "";
}

void SearchFloor::reserve(std::span<const PulseWindow> windows, std::size_t K, std::size_t starts, std::int64_t Tmin,
                          std::int64_t Tmax) {
    if ((K != 1 && K != 8) || Tmin < 1 || Tmax < Tmin) throw std::invalid_argument("search floor settings");
    windows_.assign(windows.begin(), windows.end());
    K_ = K;
    starts_ = starts;
    Tmin_ = Tmin;
    Tmax_ = Tmax;
    width_ = Tmax - Tmin + 1;
    std::int64_t below = 0, above = 0;
    for (std::size_t b = 1; b < windows.size(); ++b) {
        if (windows[b].empty()) continue;
        const RangeReads r = readsOf(windows[b - 1], windows[b], Tmax, width_);
        below = std::max(below, -r.first);
        above = std::max({above, r.last + width_, r.scanned});
    }
    const auto k = static_cast<std::int64_t>(K);
    minimaFront_ = static_cast<std::size_t>((below + kMargin) * k);
    prefix_.assign(static_cast<std::size_t>((below + above + 3 * kMargin) * k), kLargest);
    suffix_.assign(prefix_.size(), kLargest);
    front_ = static_cast<std::size_t>(kMargin);
    rowA_.assign((front_ + starts + static_cast<std::size_t>(width_ + 2 * kMargin)) * K, kLargest);
    rowB_.assign(rowA_.size(), kLargest);
}

namespace {

// The largest value over positions [from, to] of a table of K-lane entries.
inline void clear(std::int32_t* table, std::int64_t from, std::int64_t to, std::int64_t K) {
    if (from <= to) std::fill(table + from * K, table + (to + 1) * K, kLargest);
}

} // namespace

template <int V, std::size_t K>
void SearchFloor::runAt(const std::int32_t* fit, std::int32_t* ends) {
    constexpr std::int64_t k = K;
    // Eight candidates scan at eight lanes: a register per entry keeps the
    // running minimum's chain one instruction long.
    constexpr int scanLanes = K == 8 && V > 8 ? 8 : V;
    std::int32_t* prev = rowA_.data() + front_ * K;
    std::int32_t* cur = rowB_.data() + front_ * K;
    std::int32_t* pre = prefix_.data() + minimaFront_;
    std::int32_t* suf = suffix_.data() + minimaFront_;
    const std::int64_t wd = width_, M = static_cast<std::int64_t>(windows_.size());
    const Vec<V> none = splat<V>(kNoPredecessor);
    // Row b at its window, and past its end the largest value as far as the
    // next pulse's scans read.
    const auto finishRow = [&](const PulseWindow& w) {
        clear(cur, w.hi + 1, w.lo + (w.hi - w.lo + wd) / wd * wd + kMargin, k);
    };
    if (M > 0 && !windows_[0].empty()) {
        std::copy(fit + windows_[0].lo * k, fit + (windows_[0].hi + 1) * k, cur + windows_[0].lo * k);
        finishRow(windows_[0]);
    }
    for (std::int64_t b = 1; b < M; ++b) {
        std::swap(prev, cur);
        const PulseWindow &p = windows_[b - 1], &w = windows_[b];
        if (w.empty()) continue;
        const RangeReads r = readsOf(p, w, Tmax_, wd);
        // Block minima of the previous row over the blocks it covers, then the
        // largest value wherever a range reads outside them.
        if (!p.empty()) {
            const std::int32_t* x = prev + p.lo * k;
            const std::int64_t blocks = r.scanned / wd;
            for (std::int64_t j = 0; j < blocks; ++j) {
                const std::int64_t up = j * wd * k, down = (blocks - 1 - j) * wd * k;
                blockMinima<scanLanes, static_cast<int>(K)>(x + up, wd * k, pre + up, x + down, suf + down);
            }
        }
        clear(suf, std::min<std::int64_t>(r.first, -kMargin), -1, k);
        clear(suf, r.scanned, r.last, k);
        clear(pre, r.first + wd - 1, -1, k);
        clear(pre, r.scanned, std::max(r.last + wd - 1, r.scanned + kMargin), k);
        const std::int32_t* D = fit + w.lo * k;
        std::int32_t* out = cur + w.lo * k;
        const std::int32_t* tail = suf + r.first * k;
        const std::int32_t* head = pre + (r.first + wd - 1) * k;
        const std::int64_t all = (w.hi - w.lo + 1) * k;
        std::int64_t e = 0;
        for (; e + V <= all; e += V) {
            const Vec<V> range = least<V>(least<V>(load<V>(tail + e), load<V>(head + e)), none);
            store<V>(out + e, wrapAdd<V>(range, load<V>(D + e)));
        }
        for (; e < all; ++e) out[e] = halvern::wrapAdd(std::min({tail[e], head[e], kNoPredecessor}), D[e]);
        finishRow(w);
    }
    std::fill(ends, ends + K, kLargest);
    if (M > 0 && !windows_[M - 1].empty()) {
        const PulseWindow& w = windows_[M - 1];
        const std::int32_t* row = cur + w.lo * k;
        const std::int64_t all = (w.hi - w.lo + 1) * k;
        // R registers cover whole entries when an entry is wider than one.
        constexpr int R = V < static_cast<int>(K) ? static_cast<int>(K) / V : 1;
        Vec<V> acc[R];
        for (int r = 0; r < R; ++r) acc[r] = splat<V>(kLargest);
        std::int64_t e = 0;
        for (; e + R * V <= all; e += R * V)
            for (int r = 0; r < R; ++r) acc[r] = least<V>(acc[r], load<V>(row + e + r * V));
        for (int i = 0; i < R * V; ++i) ends[i % K] = std::min(ends[i % K], acc[i / V][i % V]);
        for (; e < all; ++e) ends[e % k] = std::min(ends[e % k], row[e]);
    }
}

HALVERN_PLAIN_KERNEL void SearchFloor::runPlain(const std::int32_t* fit, std::int32_t* ends) {
    K_ == 1 ? runAt<4, 1>(fit, ends) : runAt<4, 8>(fit, ends);
}

HALVERN_WIDE_KERNEL void SearchFloor::runWide(const std::int32_t* fit, std::int32_t* ends) {
    K_ == 1 ? runAt<8, 1>(fit, ends) : runAt<8, 8>(fit, ends);
}

#if HALVERN_HAS_WIDE_KERNELS
__attribute__((target("avx512f"), flatten))
#endif
void SearchFloor::runWidest(const std::int32_t* fit, std::int32_t* ends) {
    K_ == 1 ? runAt<16, 1>(fit, ends) : runAt<16, 8>(fit, ends);
}

void SearchFloor::run(std::span<const std::int32_t> fit, std::span<std::int32_t> ends) { run(floorWidth(), fit, ends); }

void SearchFloor::run(FloorWidth width, std::span<const std::int32_t> fit, std::span<std::int32_t> ends) {
    if (fit.size() < starts_ * K_ || ends.size() < K_) throw std::invalid_argument("search floor rows");
    if (width == FloorWidth::Widest && floorWidth() != FloorWidth::Widest) width = floorWidth();
    if (width == FloorWidth::Wide && floorWidth() == FloorWidth::Plain) width = FloorWidth::Plain;
    switch (width) {
    case FloorWidth::Plain: runPlain(fit.data(), ends.data()); break;
    case FloorWidth::Wide: runWide(fit.data(), ends.data()); break;
    case FloorWidth::Widest: runWidest(fit.data(), ends.data()); break;
    }
}

} // namespace halvern::bench
