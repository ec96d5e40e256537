#include "processing/searches/first_entries.h"

#include <algorithm>

#include "processing/kernels/kernel_path.h"
#include "processing/searches/cost_rows.h"

#if HALVERN_HAS_WIDE_KERNELS
#include <immintrin.h>
#endif

#pragma GCC diagnostic ignored "-Wpsabi" // see cost_rows.h

namespace halvern {

namespace {

std::size_t firstEqual(const std::int32_t* row, std::size_t K, std::size_t c, std::size_t count, std::int32_t value) {
    std::size_t p = 0;
    while (p < count && row[p * K + c] != value) ++p;
    return p;
}

#if HALVERN_HAS_WIDE_KERNELS
// The lanes of candidate c among the `lanes` of a register of entries of K.
unsigned laneBits(std::size_t c, std::size_t K, std::size_t lanes) {
    unsigned bits = 0;
    for (std::size_t i = c; i < lanes; i += K) bits |= 1u << i;
    return bits;
}

// The lanes of one register of entries at `at` that equal v and are c's.
__attribute__((target("avx2"), always_inline)) inline unsigned hitsWide(const std::int32_t* at, __m256i v,
                                                                        unsigned lane) {
    const __m256i e = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(e, v)))) & lane;
}

__attribute__((target("avx512f"), always_inline)) inline unsigned hitsWidest(const std::int32_t* at, __m512i v,
                                                                             unsigned lane) {
    return static_cast<unsigned>(_mm512_mask_cmpeq_epi32_mask(static_cast<__mmask16>(lane), _mm512_loadu_si512(at), v));
}

// firstEqual a register at a time, four registers per test (one mask
// each); K divides the lanes of a register.
#define HALVERN_FIRST_EQUAL(name, isa, lanes, Register, splat, hits)                                                   \
    __attribute__((target(isa))) std::size_t name(const std::int32_t* row, std::size_t K, std::size_t c,               \
                                                  std::size_t count, std::int32_t value) {                             \
        const std::size_t perLoad = (lanes) / K;                                                                       \
        const unsigned lane = laneBits(c, K, lanes);                                                                   \
        const Register v = splat(value);                                                                               \
        std::size_t p = 0;                                                                                             \
        for (; p + 4 * perLoad <= count; p += 4 * perLoad) {                                                           \
            const unsigned h[4] = {hits(row + p * K, v, lane), hits(row + (p + perLoad) * K, v, lane),                 \
                                   hits(row + (p + 2 * perLoad) * K, v, lane),                                         \
                                   hits(row + (p + 3 * perLoad) * K, v, lane)};                                        \
            if ((h[0] | h[1] | h[2] | h[3]) == 0) continue;                                                            \
            std::size_t r = 0;                                                                                         \
            while (h[r] == 0) ++r;                                                                                     \
            return p + r * perLoad + static_cast<std::size_t>(__builtin_ctz(h[r])) / K;                                \
        }                                                                                                              \
        return p + firstEqual(row + p * K, K, c, count - p, value);                                                    \
    }

HALVERN_FIRST_EQUAL(firstEqualWidest, "avx512f", 16, __m512i, _mm512_set1_epi32, hitsWidest)
#undef HALVERN_FIRST_EQUAL

// firstEqual at 256 bits: eight registers per test, their comparisons
// united before the one mask is taken, so that a test costs a load and a
// comparison per register; the register that hits is then found among them.
__attribute__((target("avx2"))) std::size_t firstEqualWide(const std::int32_t* row, std::size_t K, std::size_t c,
                                                           std::size_t count, std::int32_t value) {
    constexpr std::size_t kRegisters = 8;
    const std::size_t perLoad = 8 / K;
    const unsigned lane = laneBits(c, K, 8);
    const __m256i v = _mm256_set1_epi32(value);
    std::size_t p = 0;
    for (; p + kRegisters * perLoad <= count; p += kRegisters * perLoad) {
        __m256i any = _mm256_setzero_si256();
        for (std::size_t r = 0; r < kRegisters; ++r)
            any = _mm256_or_si256(
                any, _mm256_cmpeq_epi32(
                         _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + (p + r * perLoad) * K)), v));
        if ((static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(any))) & lane) == 0) continue;
        for (std::size_t r = 0;; ++r)
            if (const unsigned h = hitsWide(row + (p + r * perLoad) * K, v, lane); h != 0)
                return p + r * perLoad + static_cast<std::size_t>(__builtin_ctz(h)) / K;
    }
    for (; p + perLoad <= count; p += perLoad)
        if (const unsigned h = hitsWide(row + p * K, v, lane); h != 0)
            return p + static_cast<std::size_t>(__builtin_ctz(h)) / K;
    return p + firstEqual(row + p * K, K, c, count - p, value);
}
#endif

// The first place of the least of Q[from..to] (from <= to), a register of
// V lanes at a time: each lane keeps its own first least, strictly cheaper
// replacing it, and the lanes' least with the lowest place wins.
template <int V>
std::int64_t firstLeastAt(const std::int32_t* Q, std::int64_t from, std::int64_t to) {
    using namespace cost_rows;
    if (to - from + 1 < V) return std::min_element(Q + from, Q + to + 1) - Q;
    const Vec<V> lanes = laneNumbers<V>();
    Vec<V> least = load<V>(Q + from), at = lanes + static_cast<std::int32_t>(from);
    const auto take = [&](std::int64_t p) {
        const Vec<V> v = load<V>(Q + p), cheaper = v < least;
        least = cheaper ? v : least;
        at = cheaper ? lanes + static_cast<std::int32_t>(p) : at;
    };
    std::int64_t p = from + V;
    for (; p + V - 1 <= to; p += V) take(p);
    // The last register again where it is cut: a place seen twice is seen
    // at its own value, so the least comes out the same.
    if (p <= to) take(to - V + 1);
    std::int32_t bestValue = least[0], bestAt = at[0];
    for (int k = 1; k < V; ++k)
        if (least[k] < bestValue || (least[k] == bestValue && at[k] < bestAt)) bestValue = least[k], bestAt = at[k];
    return bestAt;
}

// The first m in [from, to] with Q[m] below `bar`, or to + 1.
template <int V>
std::int64_t firstBelowAt(const std::int32_t* Q, std::int64_t from, std::int64_t to, std::int32_t bar) {
    using namespace cost_rows;
    const Vec<V> limit = splat<V>(bar);
    std::int64_t m = from;
    for (; m + V - 1 <= to; m += V) {
        const Vec<V> below = load<V>(Q + m) < limit;
        Vec<V> any = below;
        for (int k = 1; k < V; ++k) any[0] |= below[k];
        if (any[0] != 0) break;
    }
    while (m <= to && Q[m] >= bar) ++m;
    return m;
}

HALVERN_WIDE_KERNEL std::int64_t firstLeastWide(const std::int32_t* Q, std::int64_t from, std::int64_t to) {
    return firstLeastAt<8>(Q, from, to);
}

HALVERN_PLAIN_KERNEL std::int64_t firstLeastPlain(const std::int32_t* Q, std::int64_t from, std::int64_t to) {
    return firstLeastAt<4>(Q, from, to);
}

HALVERN_WIDE_KERNEL std::int64_t firstBelowWide(const std::int32_t* Q, std::int64_t from, std::int64_t to,
                                                std::int32_t bar) {
    return firstBelowAt<8>(Q, from, to, bar);
}

HALVERN_PLAIN_KERNEL std::int64_t firstBelowPlain(const std::int32_t* Q, std::int64_t from, std::int64_t to,
                                                  std::int32_t bar) {
    return firstBelowAt<4>(Q, from, to, bar);
}

} // namespace

std::size_t firstEqualEntry(const std::int32_t* row, std::size_t K, std::size_t c, std::size_t count,
                            std::int32_t value) {
#if HALVERN_HAS_WIDE_KERNELS
    switch (cost_rows::widestWidth()) {
    case cost_rows::Width::Widest: return firstEqualWidest(row, K, c, count, value);
    case cost_rows::Width::Wide: return firstEqualWide(row, K, c, count, value);
    case cost_rows::Width::Plain: break;
    }
#endif
    return firstEqual(row, K, c, count, value);
}

std::int64_t firstLeast(const std::int32_t* Q, std::int64_t from, std::int64_t to) {
    return (kernelPath() == KernelPath::Wide ? firstLeastWide : firstLeastPlain)(Q, from, to);
}

std::int64_t firstBelow(const std::int32_t* Q, std::int64_t from, std::int64_t to, std::int32_t bar) {
    return (kernelPath() == KernelPath::Wide ? firstBelowWide : firstBelowPlain)(Q, from, to, bar);
}

} // namespace halvern
