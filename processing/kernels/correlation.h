#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "processing/kernels/wrapping.h"

namespace halvern {

// The correlations of several etalons with a series at n consecutive starts:
// out[k * stride + j] = the sum over t < L of taps[k * L + t] * x[j + t], in
// wrapping 32-bit arithmetic, for every etalon k (taps holds their first L
// samples one after another, L >= 1) and j = 0..n-1. x holds at least n + L - 1
// samples, and every row of `out` at least n entries.
//
// The plain path takes one etalon and one tap at a time across the starts;
// the wide path multiplies pairs of taps with pairs of samples into 32-bit
// sums, four etalons by sixteen starts at a time held in registers. Both give
// the same sums, wrapped alike.
void correlate(std::span<const std::int16_t> taps, std::size_t L, std::span<const std::int16_t> x, std::size_t n,
               std::span<std::int32_t> out, std::size_t stride);

// The whole-pulse fit cost of an etalon of energy E at a start where its
// correlation with the series is `sum`: E - 2 sum, in wrapping 32-bit
// arithmetic.
inline std::int32_t wholePulseCost(std::int32_t E, std::int32_t sum) { return wrapSub(E, wrapMul(2, sum)); }

// cost[j] = wholePulseCost(E, sums[j]) for every j of cost (sums at least as
// long); with `negatedSums`, of -sums[j]: the costs of the etalon whose
// samples are those of the sums negated, since its correlations are theirs
// negated, modulo 2^32 too.
void wholePulseCosts(std::int32_t E, std::span<const std::int32_t> sums, std::span<std::int32_t> cost,
                     bool negatedSums = false);

// At every start j = 0..n-1, the least whole-pulse fit cost E_k - 2 c_k(j)
// over the etalons k in order (a later one taken only when strictly
// cheaper), with c_k the correlation above and E_k = energies[k], and the
// label (labels[k]) of the etalon that reaches it, all in wrapping 32-bit
// arithmetic. cost and label hold at least n entries.
void leastWholeCosts(std::span<const std::int16_t> taps, std::size_t L, std::span<const std::int32_t> energies,
                     std::span<const std::int16_t> labels, std::span<const std::int16_t> x, std::size_t n,
                     std::span<std::int32_t> cost, std::span<std::int16_t> label);

// The prefix sums of one etalon's fit terms at n starts, row i = 0..L at
// G + i * stride: G[i * stride + j] = PE[i] - 2 (the sum over t < i of
// s[t] x[j + t]), which is the sum over t < i of s[t] (s[t] - 2 x[j + t]),
// in wrapping 32-bit arithmetic. PE holds the partial energies of the L
// taps s (PE[0] = 0), x at least n + L - 1 samples; each row has room for n.
// Only the rows a caller reads need be filled: those below headRows and
// those from tailFrom on; the others may hold anything.
void fitPrefixRows(std::span<const std::int16_t> s, std::span<const std::int32_t> PE, std::span<const std::int16_t> x,
                   std::size_t n, std::int32_t* G, std::size_t stride, std::size_t headRows, std::size_t tailFrom);

// The largest tap magnitude whose fit-term pair (-2 s, s^2) fits 16 bits.
constexpr std::int32_t kLargestTermTap = 181;

// Where a column of fit costs goes: written over `cost`, or, with `number`,
// taken into cost and number (as `label`) only where strictly cheaper than
// what cost holds, the way a later etalon competes with the earlier ones.
struct FitCostColumn {
    std::span<std::int32_t> cost;
    std::int16_t* number = nullptr;
    std::int16_t label = 0;
};

// At every start j = 0..n-1 the least fit cost of one etalon, put into `out`:
// the least of G[L] and of G[l + 1] - G[f] over every admissible fragment,
// l >= firstEnd[f] (firstEnd never decreasing, L where f has none), with G
// the prefix rows of fitPrefixRows at j. For sums that stay far inside 32
// bits; x holds at least n + L - 1 samples and out's columns n entries.
// Runs on the wide path for taps of at most kLargestTermTap in magnitude and
// returns false, with out untouched, otherwise. With `negated`, the same
// pass also puts the costs of the etalon -s there (it has the energies and
// so the admissible fragments of s, and prefix rows 2 PE[i] - G[i]); that
// pair runs at 256 bits only, and returns false at 512.
bool leastFragmentCosts(std::span<const std::int16_t> s, std::span<const std::int32_t> firstEnd,
                        std::span<const std::int16_t> x, std::size_t n, const FitCostColumn& out,
                        const FitCostColumn* negated = nullptr);

// While one lives on a thread, leastFragmentCosts lays out a series once for
// every etalon fitted over it (the same samples, starts and length) instead
// of once per etalon: for a caller fitting a list over a series it does not
// change meanwhile.
class FragmentSeriesReuse {
public:
    FragmentSeriesReuse();
    ~FragmentSeriesReuse();
    FragmentSeriesReuse(const FragmentSeriesReuse&) = delete;
    FragmentSeriesReuse& operator=(const FragmentSeriesReuse&) = delete;
};

} // namespace halvern
