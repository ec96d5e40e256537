#include "processing/kernels/correlation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "processing/kernels/branch_free.h"
#include "processing/kernels/cache_lines.h"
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

template <bool negated>
void wholeCostRow(std::size_t n, std::int32_t E, const std::int32_t* __restrict sums, std::int32_t* __restrict cost) {
    for (std::size_t j = 0; j < n; ++j) cost[j] = wholePulseCost(E, negated ? wrapSub(0, sums[j]) : sums[j]);
}

template <bool negated>
HALVERN_WIDE_KERNEL void wholeCostRowWide(std::size_t n, std::int32_t E, const std::int32_t* sums, std::int32_t* cost) {
    wholeCostRow<negated>(n, E, sums, cost);
}

template <bool negated>
HALVERN_PLAIN_KERNEL void wholeCostRowPlain(std::size_t n, std::int32_t E, const std::int32_t* sums,
                                            std::int32_t* cost) {
    wholeCostRow<negated>(n, E, sums, cost);
}

// The least of E_k - 2 c_k over the rows of sums in order, a later row only
// when strictly cheaper.
HALVERN_PLAIN_KERNEL void leastOfRowsPlain(std::size_t K, std::size_t n, const std::int32_t* energies,
                                           const std::int16_t* labels, const std::int32_t* sums,
                                           std::int32_t* __restrict cost, std::int16_t* __restrict label) {
    wholeCostRow<false>(n, energies[0], sums, cost);
    std::fill_n(label, n, labels[0]);
    for (std::size_t k = 1; k < K; ++k) {
        const std::int32_t* __restrict row = sums + k * n;
        for (std::size_t j = 0; j < n; ++j) {
            const std::int32_t c = wholePulseCost(energies[k], row[j]);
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
    // For the fragment costs: the series as (x[j], 1) and (x[j], x[j + 1]),
    // the taps as (-2 s[i], s[i]^2) and (-2 s[i], -2 s[i + 1]), and the
    // head rows of one block of starts.
    std::vector<std::int32_t> unitPairs, samplePairs, termTaps, pairTaps, heads;
    std::vector<std::int32_t> twicePE; // with a negated etalon, twice the partial energies
    // What the pairs above hold, while a FragmentSeriesReuse lives.
    int reuses = 0;
    const std::int16_t* packedSeries = nullptr;
    std::size_t packedSamples = 0, packedReach = 0;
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

// Each start's least fit cost by one forward pass over the rows of its
// prefix sums G, held in registers. G[l + 1] - G[f] is least for a cut-to l
// when G[f] is greatest over the cut-froms admissible with l, which are
// 0..F(l) since the first admissible ends never decrease: a running maximum
// of the head rows G[f], each taken in when l reaches firstEnd[f], paired
// with every later row. Each row is one pair product of (x, 1) with
// (-2 s, s^2), the fit term itself. Written once over the compiler's vector
// types, so that the same loop builds for 256- and 512-bit registers.
typedef std::int32_t Lanes256 __attribute__((vector_size(32)));
typedef std::int32_t Lanes512 __attribute__((vector_size(64)));

// acc + x[0] t[0] + x[1] t[1] in each lane: pairStep at 256 bits, and at
// 512 written as an instruction in the same way, so that the fused form
// appears only in its own build; one overload per width with that width's
// instruction set, so that every compiler takes the registers. These helpers are always inlined into a
// kernel built for their width, so the calling convention of vector
// arguments never applies to them (nor to the loop below). The compiler
// warns where the templates are instantiated, at the end of this file, so
// the warning stays off to its end.
#pragma GCC diagnostic ignored "-Wpsabi"
template <bool fused>
__attribute__((target("avx2,avx512f,avx512bw"), always_inline)) inline Lanes512 termStep(Lanes512 acc, Lanes512 x,
                                                                                         Lanes512 t) {
    if constexpr (fused) {
        asm("vpdpwssd %2, %1, %0" : "+v"(acc) : "v"(x), "v"(t));
    } else {
        Lanes512 product;
        asm("vpmaddwd %2, %1, %0" : "=v"(product) : "v"(x), "v"(t));
        acc += product;
    }
    return acc;
}

template <bool fused>
__attribute__((target("avx2"), always_inline)) inline Lanes256 termStep(Lanes256 acc, Lanes256 x, Lanes256 t) {
    return reinterpret_cast<Lanes256>(
        pairStep<fused>(reinterpret_cast<__m256i>(acc), reinterpret_cast<__m256i>(x), reinterpret_cast<__m256i>(t)));
}

// The rows of one etalon's pass: head rows below headRows are kept,
// fragments end from row firstTail on. The rows between, which no fragment
// reads, are stepped over two taps at a time, their energies added once.
struct FragmentRows {
    const std::int32_t* taps;     // (-2 s[i], s[i]^2)
    const std::int32_t* xo;       // (x[j], 1)
    const std::int32_t* pairTaps; // (-2 s[i], -2 s[i + 1]) from the first row between
    const std::int32_t* xp;       // (x[j], x[j + 1])
    const std::int32_t* firstEnd;
    std::size_t L, headRows, firstTail, pairs;
    std::int32_t pairedEnergy; // the sum of s[i]^2 over the paired taps
    FitCostColumn out;
    // With the negated etalon: twice the partial energies, and where its costs go.
    const std::int32_t* twicePE = nullptr;
    FitCostColumn negated = {};
};

// Puts one block's costs: written over the column, or taken with their
// label where strictly cheaper than what it holds.
inline void putCosts(const FitCostColumn& out, std::size_t j0, std::size_t count,
                     const std::int32_t* __restrict lanes) {
    std::int32_t* __restrict cost = out.cost.data() + j0;
    if (!out.number) {
        std::copy_n(lanes, count, cost);
        return;
    }
    std::int16_t* __restrict number = out.number + j0;
    for (std::size_t j = 0; j < count; ++j) {
        const std::int32_t take = maskOf(lanes[j] < cost[j]);
        cost[j] = select(take, lanes[j], cost[j]);
        number[j] = select(take, out.label, number[j]);
    }
}

// Puts the costs of one block of starts (from j0, of n) into a column,
// register by register: a whole block straight from the registers (a copy
// out of a buffer went through a string move that cost as much as the
// block's last rows), with its labels where strictly cheaper than what the
// column holds; the last, partial block through a buffer and putCosts.
class BlockCosts {
public:
    static constexpr std::size_t kMostStarts = 64; // a block of the widest registers

    BlockCosts(const FitCostColumn& out, std::size_t j0, std::size_t n, std::size_t rowStarts)
        : out_(out), j0_(j0), count_(std::min(rowStarts, n - j0)), whole_(count_ == rowStarts) {}

    // The register of lanes from `at` within the block.
    template <typename V>
    __attribute__((always_inline)) void put(std::size_t at, const V& c) {
        if (!whole_) {
            std::memcpy(lanes_ + at, &c, sizeof c);
            return;
        }
        std::int32_t* cost = out_.cost.data() + j0_ + at;
        if (!out_.number) {
            std::memcpy(cost, &c, sizeof c);
            return;
        }
        typedef std::int16_t Labels __attribute__((vector_size(sizeof(V) / 2)));
        V held;
        std::memcpy(&held, cost, sizeof held);
        const V take = c < held;
        held = take ? c : held;
        std::memcpy(cost, &held, sizeof held);
        Labels labels;
        std::memcpy(&labels, out_.number + j0_ + at, sizeof labels);
        labels = __builtin_convertvector(take, Labels) ? Labels{} + out_.label : labels;
        std::memcpy(out_.number + j0_ + at, &labels, sizeof labels);
    }

    // Puts a partial block from the buffer.
    void finish() const {
        if (!whole_) putCosts(out_, j0_, count_, lanes_);
    }

private:
    const FitCostColumn& out_;
    std::size_t j0_, count_;
    bool whole_;
    alignas(64) std::int32_t lanes_[kMostStarts];
};

// The loop of the one-pass fragment costs, written once and built for each
// register width with that width's instruction set.
#define HALVERN_FRAGMENT_LOOP fragmentCostLoop256
#define HALVERN_FRAGMENT_LANES Lanes256
#define HALVERN_FRAGMENT_TARGET __attribute__((target("avx2"), always_inline))
#include "processing/kernels/fragment_cost_loop.h"
#undef HALVERN_FRAGMENT_LOOP
#undef HALVERN_FRAGMENT_LANES
#undef HALVERN_FRAGMENT_TARGET
#define HALVERN_FRAGMENT_LOOP fragmentCostLoop512
#define HALVERN_FRAGMENT_LANES Lanes512
#define HALVERN_FRAGMENT_TARGET __attribute__((target("avx2,avx512f,avx512bw"), always_inline))
#include "processing/kernels/fragment_cost_loop.h"
#undef HALVERN_FRAGMENT_LOOP
#undef HALVERN_FRAGMENT_LANES
#undef HALVERN_FRAGMENT_TARGET

// unit[j] = (x[j], 1) and pairs[j] = (x[j], x[j + 1]) for j < reach, the
// samples from `samples` on taken as zero and unit zero there.
HALVERN_WIDE_KERNEL void packFragmentSeries(const std::int16_t* x, std::size_t samples, std::size_t reach,
                                            std::int32_t* __restrict unit, std::int32_t* __restrict pairs) {
    const auto low = [&](std::size_t j) {
        return j < samples ? static_cast<std::uint32_t>(static_cast<std::uint16_t>(x[j])) : 0u;
    };
    const std::size_t inside = samples > 0 ? std::min(samples - 1, reach) : 0;
    for (std::size_t j = 0; j < inside; ++j) {
        const std::uint32_t first = static_cast<std::uint16_t>(x[j]), second = static_cast<std::uint16_t>(x[j + 1]);
        unit[j] = static_cast<std::int32_t>(first | 0x10000u);
        pairs[j] = static_cast<std::int32_t>(first | second << 16);
    }
    for (std::size_t j = inside; j < reach; ++j) {
        unit[j] = j < samples ? static_cast<std::int32_t>(low(j) | 0x10000u) : 0;
        pairs[j] = static_cast<std::int32_t>(low(j) | low(j + 1) << 16);
    }
}

// Four vectors: more leave more lanes idle past the last start than they
// gain. An etalon with its negation takes four too: fewer, which would keep
// both etalons' minima in the sixteen 256-bit registers, cost more in the
// blocks' own work than the registers spilled.
constexpr std::size_t kFragmentVectors256 = 4, kFragmentVectors512 = 4;

template <bool fused>
HALVERN_WIDE_KERNEL void fragmentCosts256(const FragmentRows& r, std::int32_t* heads, std::size_t n) {
    fragmentCostLoop256<fused, kFragmentVectors256>(r, reinterpret_cast<Lanes256*>(heads), nullptr, n);
}

template <bool fused>
HALVERN_WIDE_KERNEL void negatedFragmentCosts256(const FragmentRows& r, std::int32_t* heads, std::int32_t* negatedHeads,
                                                 std::size_t n) {
    fragmentCostLoop256<fused, kFragmentVectors256, true>(r, reinterpret_cast<Lanes256*>(heads),
                                                          reinterpret_cast<Lanes256*>(negatedHeads), n);
}

template <bool fused>
__attribute__((target("avx2,avx512f,avx512bw"), flatten)) void fragmentCosts512(const FragmentRows& r,
                                                                                std::int32_t* heads, std::size_t n) {
    fragmentCostLoop512<fused, kFragmentVectors512>(r, reinterpret_cast<Lanes512*>(heads), nullptr, n);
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

void wholePulseCosts(std::int32_t E, std::span<const std::int32_t> sums, std::span<std::int32_t> cost,
                     bool negatedSums) {
    const bool wide = kernelPath() == KernelPath::Wide;
    const auto row = negatedSums ? (wide ? wholeCostRowWide<true> : wholeCostRowPlain<true>)
                                 : (wide ? wholeCostRowWide<false> : wholeCostRowPlain<false>);
    row(cost.size(), E, sums.data(), cost.data());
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

bool leastFragmentCosts(std::span<const std::int16_t> s, std::span<const std::int32_t> firstEnd,
                        std::span<const std::int16_t> x, std::size_t n, const FitCostColumn& out,
                        const FitCostColumn* negated) {
#if HALVERN_HAS_WIDE_KERNELS
    if (kernelPath() != KernelPath::Wide || n == 0 || s.empty()) return false;
    for (std::int16_t v : s)
        if (std::abs(static_cast<std::int32_t>(v)) > kLargestTermTap) return false;
    const std::size_t L = s.size();
    const bool widest = registerWidth() == RegisterWidth::Bits512;
    if (negated && widest) return false;
    const bool fused = widest ? widestDotProductSupported() && pairProduct() == PairProduct::DotProduct
                              : pairProduct() == PairProduct::DotProduct;
    const std::size_t blockStarts = widest ? 16 * kFragmentVectors512 : 8 * kFragmentVectors256;
    PairScratch& w = pairScratch();
    w.termTaps.resize(L);
    for (std::size_t i = 0; i < L; ++i)
        w.termTaps[i] = pairOf(static_cast<std::int16_t>(-2 * s[i]), static_cast<std::int16_t>(s[i] * s[i]));
    // Every block reads L - 1 pairs past its last start; past the series
    // they are zero and the lanes they feed are not stored.
    const std::size_t reach = (n + blockStarts - 1) / blockStarts * blockStarts + L;
    const std::size_t samples = std::min(x.size(), n + L - 1);
    const bool reuse =
        w.reuses > 0 && w.packedSeries == x.data() && w.packedSamples == samples && w.packedReach == reach;
    if (!reuse) {
        w.packedSeries = nullptr;
        w.unitPairs.resize(reach);
        w.samplePairs.resize(reach);
        packFragmentSeries(x.data(), samples, reach, w.unitPairs.data(), w.samplePairs.data());
        w.packedSeries = w.reuses > 0 ? x.data() : nullptr;
        w.packedSamples = samples;
        w.packedReach = reach;
    }
    FragmentRows rows{
        w.termTaps.data(), w.unitPairs.data(), nullptr, w.samplePairs.data(), firstEnd.data(), L, 0, L + 1, 0, 0, out};
    while (rows.headRows < L && firstEnd[rows.headRows] < static_cast<std::int32_t>(L)) ++rows.headRows;
    if (rows.headRows > 0) rows.firstTail = static_cast<std::size_t>(firstEnd[0]) + 1;
    // The rows between run from the first that is not kept to the last
    // before the first that ends a fragment (row i adds tap i - 1).
    const std::size_t between = std::max<std::size_t>(1, std::min(rows.headRows, rows.firstTail));
    rows.pairs = rows.firstTail > between ? (rows.firstTail - between) / 2 : 0;
    w.pairTaps.resize(std::max<std::size_t>(rows.pairs, 1));
    for (std::size_t k = 0; k < rows.pairs; ++k) {
        const std::int16_t first = s[between - 1 + 2 * k], second = s[between + 2 * k];
        w.pairTaps[k] = pairOf(static_cast<std::int16_t>(-2 * first), static_cast<std::int16_t>(-2 * second));
        rows.pairedEnergy += first * first + second * second;
    }
    rows.pairTaps = w.pairTaps.data();
    // Head rows of one block (and of the negated etalon's), 64-byte aligned
    // for the widest vectors.
    const std::size_t headRoom = std::max<std::size_t>(rows.headRows, 1) * blockStarts;
    w.heads.resize(2 * headRoom + kLineSlack);
    std::int32_t* heads = lineStart(w.heads);
    if (negated) {
        // The negated etalon's rows are 2 PE[i] - G[i]; its admissible
        // fragments are those of s, whose energies it shares.
        w.twicePE.resize(L + 1);
        w.twicePE[0] = 0;
        for (std::size_t i = 0; i < L; ++i) w.twicePE[i + 1] = wrapAdd(w.twicePE[i], 2 * s[i] * s[i]);
        rows.twicePE = w.twicePE.data();
        rows.negated = *negated;
        (fused ? negatedFragmentCosts256<true> : negatedFragmentCosts256<false>)(rows, heads, heads + headRoom, n);
        return true;
    }
    if (widest)
        (fused ? fragmentCosts512<true> : fragmentCosts512<false>)(rows, heads, n);
    else
        (fused ? fragmentCosts256<true> : fragmentCosts256<false>)(rows, heads, n);
    return true;
#else
    (void)s, (void)firstEnd, (void)x, (void)n, (void)out, (void)negated;
    return false;
#endif
}

FragmentSeriesReuse::FragmentSeriesReuse() {
#if HALVERN_HAS_WIDE_KERNELS
    PairScratch& w = pairScratch();
    ++w.reuses;
    w.packedSeries = nullptr;
#endif
}

FragmentSeriesReuse::~FragmentSeriesReuse() {
#if HALVERN_HAS_WIDE_KERNELS
    PairScratch& w = pairScratch();
    --w.reuses;
    w.packedSeries = nullptr;
#endif
}

} // namespace halvern
