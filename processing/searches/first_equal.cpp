/*
 * Finds the first start whose lane c, in a start-major row of K-lane entries, equals a value,
 * choosing at run time between a scalar scan and AVX2 or AVX-512 kernels. The wide kernels mask
 * the lanes that belong to c, compare four registers against the value broadcast to every lane,
 * and turn the first register with a hit into a start: its offset plus the count of trailing zero
 * bits divided by K. Starts left over after the last full group of four registers go to the scalar
 * scan. Every path returns count when no entry matches.
 */
#include "processing/searches/first_equal.h"

#include "processing/searches/cost_rows.h"

#if HALVERN_HAS_WIDE_KERNELS
#include <immintrin.h>
#endif

namespace halvern {

namespace {

// Scalar scan over starts, reading lane c of each; it also finishes the tail for the wide kernels,
// whose result is offset by p.
std::size_t firstEqual(const std::int32_t* row, std::size_t K, std::size_t c, std::size_t count, std::int32_t value) {
    std::size_t p = 0;
    while (p < count && row[p * K + c] != value) ++p;
    return p;
}

#if HALVERN_HAS_WIDE_KERNELS
// The lanes of candidate c among the `lanes` of a register of entries of K.
unsigned laneBits(std::size_t c, std::size_t K, std::size_t lanes) {
    unsigned bits = 0;
    // Sets every K-th bit from c: K = 2, c = 1, lanes = 8 gives bits 1, 3, 5, 7 (0xAA).
    for (std::size_t i = c; i < lanes; i += K) bits |= 1u << i;
    return bits;
}

// The lanes of one register of entries at `at` that equal v and are c's.
__attribute__((target("avx2"), always_inline)) inline unsigned hitsWide(const std::int32_t* at, __m256i v,
                                                                        unsigned lane) {
    const __m256i e = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    // Comparing as floats lets movemask give one bit per 32-bit lane; the mask then drops hits in
    // other candidates' lanes.
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(e, v)))) & lane;
}

__attribute__((target("avx512f"), always_inline)) inline unsigned hitsWidest(const std::int32_t* at, __m512i v,
                                                                             unsigned lane) {
    // The mask restricts the compare itself to c's lanes, so the result needs no further masking.
    return static_cast<unsigned>(_mm512_mask_cmpeq_epi32_mask(static_cast<__mmask16>(lane), _mm512_loadu_si512(at), v));
}

// firstEqual a register at a time, four registers per test; K divides the
// lanes of a register.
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

// With K = 2 here, perLoad = 4 and each step covers 16 starts; a hit at bit 5 of h[1] for c = 1
// gives p + 4 + 5 / 2 = p + 6.
HALVERN_FIRST_EQUAL(firstEqualWide, "avx2", 8, __m256i, _mm256_set1_epi32, hitsWide)
HALVERN_FIRST_EQUAL(firstEqualWidest, "avx512f", 16, __m512i, _mm512_set1_epi32, hitsWidest)
#undef HALVERN_FIRST_EQUAL
#endif

} // namespace

std::size_t firstEqualEntry(const std::int32_t* row, std::size_t K, std::size_t c, std::size_t count,
                            std::int32_t value) {
#if HALVERN_HAS_WIDE_KERNELS
    // Plain falls through to the scalar scan, as does a build without the wide kernels.
    switch (cost_rows::widestWidth()) {
    case cost_rows::Width::Widest: return firstEqualWidest(row, K, c, count, value);
    case cost_rows::Width::Wide: return firstEqualWide(row, K, c, count, value);
    case cost_rows::Width::Plain: break;
    }
#endif
    return firstEqual(row, K, c, count, value);
}

} // namespace halvern
