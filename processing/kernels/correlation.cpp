#include "processing/kernels/correlation.h"

#include <algorithm>
#include <vector>

#include "processing/kernels/branch_free.h"
#include "processing/kernels/kernel_path.h"
#include "processing/kernels/wrapping.h"
#include "processing/workspace.h"

#if HALVERN_HAS_WIDE_KERNELS
#include <immintrin.h>
#endif

namespace halvern {

namespace {

HALVERN_PLAIN_KERNEL void correlatePlain(std::span<const std::int16_t> taps, std::size_t L, const std::int16_t* x,
                                         std::size_t n, std::int32_t* out, std::size_t stride) {
    for (std::size_t k = 0; k * L < taps.size(); ++k) {
        std::int32_t* __restrict row = out + k * stride;
        std::fill_n(row, n, 0);
        for (std::size_t t = 0; t < L; ++t) {
            const std::int32_t s = taps[k * L + t];
            const std::int16_t* __restrict xt = x + t;
            for (std::size_t j = 0; j < n; ++j) row[j] = wrapAdd(row[j], wrapMul(s, xt[j]));
        }
    }
}

HALVERN_PLAIN_KERNEL void prefixRowsPlain(std::span<const std::int16_t> s, const std::int32_t* PE,
                                          const std::int16_t* x, std::size_t n, std::int32_t* G, std::size_t stride) {
    std::fill_n(G, n, PE[0]);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::int32_t twice = wrapMul(2, s[i]);
        const std::int32_t* __restrict prev = G + i * stride;
        std::int32_t* __restrict next = G + (i + 1) * stride;
        const std::int16_t* __restrict xi = x + i;
        for (std::size_t j = 0; j < n; ++j)
            next[j] = wrapSub(wrapAdd(prev[j], wrapSub(PE[i + 1], PE[i])), wrapMul(twice, xi[j]));
    }
}

// Starts rounded up to whole blocks of the wide path.
constexpr std::size_t kBlockStarts = 16;
std::size_t paddedStarts(std::size_t n) { return (n + kBlockStarts - 1) / kBlockStarts * kBlockStarts; }

} // namespace

// Per thread, kept from call to call: the least costs and their labels
// (padded to whole blocks), or on the plain path every etalon's sums.
struct LeastScratch {
    std::vector<std::int32_t> cost, label;
};

namespace {

LeastScratch& leastScratch() { return threadWorkspace().leastCosts.get(); }

HALVERN_PLAIN_KERNEL void narrowLabels(std::size_t n, const std::int32_t* __restrict wide,
                                       std::int16_t* __restrict narrow) {
    for (std::size_t j = 0; j < n; ++j) narrow[j] = static_cast<std::int16_t>(wide[j]);
}

// The least of E_k - 2 c_k over the rows of sums in order, a later row only
// when strictly cheaper.
HALVERN_PLAIN_KERNEL void leastOfRowsPlain(std::size_t K, std::size_t n, const std::int32_t* energies,
                                           const std::int16_t* labels, const std::int32_t* sums,
                                           std::int32_t* __restrict cost, std::int16_t* __restrict label) {
    for (std::size_t j = 0; j < n; ++j) {
        cost[j] = wrapSub(energies[0], wrapMul(2, sums[j]));
        label[j] = labels[0];
    }
    for (std::size_t k = 1; k < K; ++k) {
        const std::int32_t* __restrict row = sums + k * n;
        for (std::size_t j = 0; j < n; ++j) {
            const std::int32_t c = wrapSub(energies[k], wrapMul(2, row[j]));
            const std::int32_t take = maskOf(c < cost[j]);
            cost[j] = select(take, c, cost[j]);
            label[j] = select(take, labels[k], label[j]);
        }
    }
}

#if HALVERN_HAS_WIDE_KERNELS

// Two 16-bit values in one 32-bit lane, the first in the low half: the
// operand layout of the pair multiply-add.
std::int32_t pairOf(std::int16_t first, std::int16_t second) {
    return static_cast<std::int32_t>(static_cast<std::uint16_t>(first) |
                                     static_cast<std::uint32_t>(static_cast<std::uint16_t>(second)) << 16);
}

// Etalons and vectors of eight starts held in registers at a time.
constexpr std::size_t kEtalons = 4, kVectors = 2, kStarts = 8 * kVectors;
static_assert(kStarts == kBlockStarts);

} // namespace

// Per thread, kept from call to call: the series as overlapping pairs
// (x[j], x[j + 1]), and each etalon's taps as pairs (s[2p], s[2p + 1]),
// an odd last tap paired with zero.
struct PairScratch {
    std::vector<std::int32_t> samples, taps;
};

namespace {

PairScratch& pairScratch() { return threadWorkspace().pairedTaps.get(); }

// pairs[j] = (x[j], x[j + 1]) for j < reach, the samples past `samples` zero.
__attribute__((target("avx2"), always_inline)) inline void
packPairs(const std::int16_t* x, std::size_t samples, std::size_t reach, std::vector<std::int32_t>& pairs) {
    pairs.resize(reach);
    std::int32_t* __restrict to = pairs.data();
    const std::size_t inside = std::min(samples - 1, reach);
    for (std::size_t j = 0; j < inside; ++j) to[j] = pairOf(x[j], x[j + 1]);
    for (std::size_t j = inside; j < reach; ++j) to[j] = pairOf(j < samples ? x[j] : 0, 0);
}

// acc + x[0] t[0] + x[1] t[1] in each 32-bit lane, modulo 2^32 either way.
// The fused form is written as an instruction so that the compiler never
// emits it in the multiply-add build, which runs on processors without it.
template <bool fused>
__attribute__((target("avx2"), always_inline)) inline __m256i pairStep(__m256i acc, __m256i x, __m256i t) {
    if constexpr (fused) {
        asm("%{vex%} vpdpwssd %2, %1, %0" : "+x"(acc) : "x"(x), "x"(t));
        return acc;
    } else {
        return _mm256_add_epi32(acc, _mm256_madd_epi16(x, t));
    }
}

// Writes each etalon's sums into its row of the output.
struct SumRows {
    std::int32_t* out;
    std::size_t stride;

    __attribute__((target("avx2"), always_inline)) void put(std::size_t k0, std::size_t etalons,
                                                            const __m256i (&acc)[kEtalons][kVectors], std::size_t j0,
                                                            std::size_t count) const {
        for (std::size_t e = 0; e < etalons; ++e) {
            std::int32_t* row = out + (k0 + e) * stride + j0;
            if (count == kStarts) {
                for (std::size_t h = 0; h < kVectors; ++h)
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + 8 * h), acc[e][h]);
            } else {
                alignas(32) std::int32_t lanes[kStarts];
                for (std::size_t h = 0; h < kVectors; ++h)
                    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes + 8 * h), acc[e][h]);
                std::copy_n(lanes, count, row);
            }
        }
    }
};

// Keeps, at every start, the least whole-pulse cost E_k - 2 c_k over the
// etalons met so far and the label of the etalon that reaches it; groups come in order,
// and a later etalon wins only when strictly cheaper. The columns are padded
// to whole blocks of starts.
struct LeastCosts {
    const std::int32_t* energies;
    const std::int16_t* labels;
    std::int32_t* cost;
    std::int32_t* label;

    __attribute__((target("avx2"), always_inline)) void put(std::size_t k0, std::size_t etalons,
                                                            const __m256i (&acc)[kEtalons][kVectors], std::size_t j0,
                                                            std::size_t) const {
        for (std::size_t h = 0; h < kVectors; ++h) {
            __m256i least = _mm256_setzero_si256(), which = _mm256_setzero_si256();
            for (std::size_t e = 0; e < etalons; ++e) {
                const __m256i c =
                    _mm256_sub_epi32(_mm256_set1_epi32(energies[k0 + e]), _mm256_slli_epi32(acc[e][h], 1));
                const __m256i k = _mm256_set1_epi32(labels[k0 + e]);
                if (e == 0) {
                    least = c;
                    which = k;
                } else {
                    const __m256i take = _mm256_cmpgt_epi32(least, c);
                    least = _mm256_blendv_epi8(least, c, take);
                    which = _mm256_blendv_epi8(which, k, take);
                }
            }
            auto* bestCost = reinterpret_cast<__m256i*>(cost + j0 + 8 * h);
            auto* bestIndex = reinterpret_cast<__m256i*>(label + j0 + 8 * h);
            if (k0 > 0) {
                const __m256i earlier = _mm256_loadu_si256(bestCost);
                const __m256i take = _mm256_cmpgt_epi32(earlier, least);
                least = _mm256_blendv_epi8(earlier, least, take);
                which = _mm256_blendv_epi8(_mm256_loadu_si256(bestIndex), which, take);
            }
            _mm256_storeu_si256(bestCost, least);
            _mm256_storeu_si256(bestIndex, which);
        }
    }
};

// Four etalons (the missing ones of a short group have zero taps and are
// not put) by every block of sixteen starts: eight independent sums in
// flight hide the latency of the multiply-add.
template <bool fused, class Out>
__attribute__((target("avx2"), always_inline)) inline void
correlateGroup(const std::int32_t* tapPairs, std::size_t pairs, std::size_t k0, std::size_t etalons,
               const std::int32_t* xPairs, std::size_t n, const Out& out) {
    for (std::size_t j0 = 0; j0 < n; j0 += kStarts) {
        __m256i acc[kEtalons][kVectors];
        for (auto& row : acc)
            for (auto& a : row) a = _mm256_setzero_si256();
        for (std::size_t p = 0; p < pairs; ++p) {
            __m256i v[kVectors];
            for (std::size_t h = 0; h < kVectors; ++h)
                v[h] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(xPairs + j0 + 8 * h + 2 * p));
            for (std::size_t e = 0; e < kEtalons; ++e) {
                const __m256i t = _mm256_set1_epi32(tapPairs[e * pairs + p]);
                for (std::size_t h = 0; h < kVectors; ++h) acc[e][h] = pairStep<fused>(acc[e][h], v[h], t);
            }
        }
        out.put(k0, etalons, acc, j0, std::min(kStarts, n - j0));
    }
}

template <bool fused, class Out>
__attribute__((target("avx2"), always_inline)) inline void correlateBlocked(std::span<const std::int16_t> taps,
                                                                            std::size_t L, const std::int16_t* x,
                                                                            std::size_t n, const Out& out) {
    PairScratch& w = pairScratch();
    const std::size_t pairs = (L + 1) / 2, K = taps.size() / L;
    // Pairs read up to the last block's end plus the taps' reach; beyond the
    // series they are zero, as are the taps they meet.
    packPairs(x, n + L - 1, paddedStarts(n) + 2 * pairs, w.samples);
    w.taps.assign(kEtalons * pairs, 0);
    for (std::size_t k0 = 0; k0 < K; k0 += kEtalons) {
        const std::size_t etalons = std::min(kEtalons, K - k0);
        for (std::size_t e = 0; e < kEtalons; ++e) {
            for (std::size_t p = 0; p < pairs; ++p) {
                const std::int16_t* s = taps.data() + (k0 + e) * L;
                const bool real = e < etalons;
                w.taps[e * pairs + p] = pairOf(real ? s[2 * p] : 0, real && 2 * p + 1 < L ? s[2 * p + 1] : 0);
            }
        }
        correlateGroup<fused>(w.taps.data(), pairs, k0, etalons, w.samples.data(), n, out);
    }
}

template <class Out>
HALVERN_WIDE_KERNEL void correlateMultiplyAdd(std::span<const std::int16_t> taps, std::size_t L, const std::int16_t* x,
                                              std::size_t n, const Out& out) {
    correlateBlocked<false>(taps, L, x, n, out);
}

template <class Out>
HALVERN_WIDE_KERNEL void correlateDotProduct(std::span<const std::int16_t> taps, std::size_t L, const std::int16_t* x,
                                             std::size_t n, const Out& out) {
    correlateBlocked<true>(taps, L, x, n, out);
}

template <class Out>
void correlateWide(std::span<const std::int16_t> taps, std::size_t L, const std::int16_t* x, std::size_t n,
                   const Out& out) {
    if (pairProduct() == PairProduct::DotProduct)
        correlateDotProduct(taps, L, x, n, out);
    else
        correlateMultiplyAdd(taps, L, x, n, out);
}

// The fit's prefix rows over every block of 64 starts: eight sums in
// flight, each row one pair product (the tap paired with zero) per eight
// starts and the row PE[i] - 2 C_i stored.
template <bool fused>
__attribute__((target("avx2"), always_inline)) inline void
prefixRowsBlocked(std::span<const std::int16_t> s, const std::int32_t* PE, const std::int16_t* x, std::size_t n,
                  std::int32_t* G, std::size_t stride, std::size_t headRows, std::size_t tailFrom) {
    constexpr std::size_t kLanes = 8, kRowStarts = 8 * kLanes;
    PairScratch& w = pairScratch();
    const std::size_t L = s.size();
    packPairs(x, n + L - 1, (n + kRowStarts - 1) / kRowStarts * kRowStarts + L, w.samples);
    const std::int32_t* xPairs = w.samples.data();
    for (std::size_t j0 = 0; j0 < n; j0 += kRowStarts) {
        const std::size_t count = std::min(kRowStarts, n - j0);
        __m256i acc[kLanes];
        for (auto& a : acc) a = _mm256_setzero_si256();
        for (std::size_t i = 0; i <= L; ++i) {
            if (i > 0) {
                const __m256i t = _mm256_set1_epi32(pairOf(s[i - 1], 0));
                for (std::size_t h = 0; h < kLanes; ++h)
                    acc[h] = pairStep<fused>(
                        acc[h], _mm256_loadu_si256(reinterpret_cast<const __m256i*>(xPairs + j0 + 8 * h + i - 1)), t);
            }
            if (i >= headRows && i < tailFrom) continue;
            const __m256i energy = _mm256_set1_epi32(PE[i]);
            std::int32_t* row = G + i * stride + j0;
            alignas(32) std::int32_t lanes[kRowStarts];
            std::int32_t* to = count == kRowStarts ? row : lanes;
            for (std::size_t h = 0; h < kLanes; ++h)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 8 * h),
                                    _mm256_sub_epi32(energy, _mm256_slli_epi32(acc[h], 1)));
            if (count < kRowStarts) std::copy_n(lanes, count, row);
        }
    }
}

HALVERN_WIDE_KERNEL void prefixRowsMultiplyAdd(std::span<const std::int16_t> s, const std::int32_t* PE,
                                               const std::int16_t* x, std::size_t n, std::int32_t* G,
                                               std::size_t stride, std::size_t headRows, std::size_t tailFrom) {
    prefixRowsBlocked<false>(s, PE, x, n, G, stride, headRows, tailFrom);
}

HALVERN_WIDE_KERNEL void prefixRowsDotProduct(std::span<const std::int16_t> s, const std::int32_t* PE,
                                              const std::int16_t* x, std::size_t n, std::int32_t* G, std::size_t stride,
                                              std::size_t headRows, std::size_t tailFrom) {
    prefixRowsBlocked<true>(s, PE, x, n, G, stride, headRows, tailFrom);
}

#endif

} // namespace

void correlate(std::span<const std::int16_t> taps, std::size_t L, std::span<const std::int16_t> x, std::size_t n,
               std::span<std::int32_t> out, std::size_t stride) {
    if (L == 0 || n == 0) return;
#if HALVERN_HAS_WIDE_KERNELS
    if (kernelPath() == KernelPath::Wide) {
        correlateWide(taps, L, x.data(), n, SumRows{out.data(), stride});
        return;
    }
#endif
    correlatePlain(taps, L, x.data(), n, out.data(), stride);
}

void leastWholeCosts(std::span<const std::int16_t> taps, std::size_t L, std::span<const std::int32_t> energies,
                     std::span<const std::int16_t> labels, std::span<const std::int16_t> x, std::size_t n,
                     std::span<std::int32_t> cost, std::span<std::int16_t> label) {
    if (L == 0 || n == 0 || taps.empty()) return;
    LeastScratch& w = leastScratch();
#if HALVERN_HAS_WIDE_KERNELS
    if (kernelPath() == KernelPath::Wide) {
        w.cost.resize(paddedStarts(n));
        w.label.resize(paddedStarts(n));
        correlateWide(taps, L, x.data(), n, LeastCosts{energies.data(), labels.data(), w.cost.data(), w.label.data()});
        std::copy_n(w.cost.begin(), n, cost.begin());
        narrowLabels(n, w.label.data(), label.data());
        return;
    }
#endif
    const std::size_t K = taps.size() / L;
    w.cost.resize(K * n);
    correlatePlain(taps, L, x.data(), n, w.cost.data(), n);
    leastOfRowsPlain(K, n, energies.data(), labels.data(), w.cost.data(), cost.data(), label.data());
}

void fitPrefixRows(std::span<const std::int16_t> s, std::span<const std::int32_t> PE, std::span<const std::int16_t> x,
                   std::size_t n, std::int32_t* G, std::size_t stride, std::size_t headRows, std::size_t tailFrom) {
    if (n == 0) return;
#if HALVERN_HAS_WIDE_KERNELS
    if (kernelPath() == KernelPath::Wide && !s.empty()) {
        const auto rows = pairProduct() == PairProduct::DotProduct ? prefixRowsDotProduct : prefixRowsMultiplyAdd;
        rows(s, PE.data(), x.data(), n, G, stride, headRows, tailFrom);
        return;
    }
#endif
    prefixRowsPlain(s, PE.data(), x.data(), n, G, stride);
}

} // namespace halvern
