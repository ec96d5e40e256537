#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <memory>

#include "processing/kernels/branch_free.h"
#include "processing/kernels/correlation.h"
#include "processing/kernels/fit_table.h"
#include "processing/kernels/kernel_path.h"
#include "processing/kernels/wrapping.h"
#include "processing/workspace.h"

// The local best fit of one etalon at every start. With prefix sums
// G[i] = sum over t < i of s[t] (s[t] - 2 x[m + t]), a fragment [f, l] costs
// G[l + 1] - G[f]; for each f the admissible l form a tail l >= firstEnd[f],
// so the cheapest of them is a suffix minimum of G. That makes one start O(L)
// instead of O(L^3), over blocks of starts laid out so that every inner loop
// runs across contiguous starts and vectorises.

namespace halvern {

namespace {

constexpr std::size_t kBlock = 256;
constexpr std::int32_t kUnset = std::numeric_limits<std::int32_t>::max();

// True when every partial sum of fit terms over observed samples of at most
// `largest` in magnitude stays below 2^30 in magnitude, so that plain 32-bit
// sums equal the wrapping ones and no difference of two of them can overflow.
bool sumsStaySmall(std::span<const std::int16_t> s, std::int32_t largest) {
    std::int64_t bound = 0;
    for (std::int16_t v : s) {
        const std::int64_t a = std::abs(static_cast<std::int64_t>(v));
        bound += a * (a + 2 * std::int64_t{largest});
    }
    return bound < (std::int64_t{1} << 30);
}

// For each cut-from f, the first cut-to whose fragment keeps more than the
// threshold, or L when none does. Partial energies never decrease here, so a
// later cut-from never has an earlier first cut-to: one pass finds them all.
void firstAdmissibleEnds(const EnergyRow& row, std::size_t L, std::vector<std::int32_t>& firstEnd) {
    std::size_t l = 0;
    for (std::size_t f = 0; f < L; ++f) {
        l = std::max(l, f);
        while (l < L && row.PE[l + 1] - row.PE[f] <= row.thr) ++l;
        firstEnd[f] = static_cast<std::int32_t>(l);
    }
}

} // namespace

// Work of one block of up to `stride` starts: the prefix sums G, row i of
// them at G[i * stride], left uninitialised since every row is written
// before it is read; and the first admissible ends of the etalon in use.
// Each thread keeps one that only grows, so that a programme run allocates
// nothing here once its thread has met its sizes.
struct BlockScratch {
    // Room for an etalon of L samples in blocks of `stride_` starts (may throw std::bad_alloc).
    void ensure(std::size_t L, std::size_t stride_) {
        stride = stride_;
        if ((L + 1) * stride_ > capacity) {
            G = std::make_unique_for_overwrite<std::int32_t[]>((L + 1) * stride_);
            capacity = (L + 1) * stride_;
        }
        firstEnd.resize(L);
    }
    std::size_t stride = kBlock;
    std::size_t capacity = 0;
    std::unique_ptr<std::int32_t[]> G;
    std::vector<std::int32_t> firstEnd;
    // The etalon's partial energies, and whether its prefix rows come from
    // the blocked pair products (on the wide path) rather than the loop here.
    std::span<const std::int32_t> PE;
    bool blockedRows = false;
    // The rows the fragment search reads: below headRows (the admissible
    // cut-froms) and from tailFrom on (the cut-tos past the first one
    // admissible, and the whole pulse).
    std::size_t headRows = 0, tailFrom = 0;
    std::array<std::int32_t, kBlock> sufVal, sufArg, fragVal, fragFrom, fragTo;
};

namespace {

BlockScratch& threadScratch(std::size_t L, std::size_t stride) {
    BlockScratch& scratch = threadWorkspace().fitKernel.get();
    scratch.ensure(L, stride);
    scratch.blockedRows = false;
    return scratch;
}

// Rows 0..L of the prefix sums for the starts m0..m0+nb-1.
void fillRows(std::span<const std::int16_t> s, const std::int16_t* x, std::size_t m0, std::size_t nb,
              std::size_t stride, const BlockScratch& w, std::int32_t* G);

void prefixRows(std::span<const std::int16_t> s, const std::int16_t* x, std::size_t nb, std::size_t stride,
                std::int32_t* G) {
    std::fill_n(G, nb, 0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::int32_t si = s[i], energy = si * si, twice = 2 * si;
        const std::int16_t* xi = x + i;
        const std::int32_t* prev = G + i * stride;
        std::int32_t* next = G + (i + 1) * stride;
        for (std::size_t j = 0; j < nb; ++j) next[j] = prev[j] + energy - twice * xi[j];
    }
}

void fillRows(std::span<const std::int16_t> s, const std::int16_t* x, std::size_t m0, std::size_t nb,
              std::size_t stride, const BlockScratch& w, std::int32_t* G) {
    if (w.blockedRows)
        fitPrefixRows(s, w.PE, {x + m0, nb + s.size() - 1}, nb, G, stride, w.headRows, w.tailFrom);
    else
        prefixRows(s, x + m0, nb, stride, G);
}

// Extends the suffix minimum of G[l + 1] down to l = idx; equal values keep the
// smaller l.
void extendSuffix(const std::int32_t* __restrict g, std::int32_t idx, std::size_t nb, std::int32_t* __restrict val,
                  std::int32_t* __restrict arg) {
    for (std::size_t j = 0; j < nb; ++j) {
        const std::int32_t take = maskOf(g[j] <= val[j]);
        val[j] = select(take, g[j], val[j]);
        arg[j] = select(take, idx, arg[j]);
    }
}

// Offers the best fragment starting at f; cut-froms come in descending order,
// so equal costs keep the smaller f.
void offerFragments(const std::int32_t* __restrict gf, std::int32_t f, std::size_t nb,
                    const std::int32_t* __restrict sufVal, const std::int32_t* __restrict sufArg,
                    std::int32_t* __restrict val, std::int32_t* __restrict from, std::int32_t* __restrict to) {
    for (std::size_t j = 0; j < nb; ++j) {
        const std::int32_t cand = sufVal[j] - gf[j];
        const std::int32_t take = maskOf(cand <= val[j]);
        val[j] = select(take, cand, val[j]);
        from[j] = select(take, f, from[j]);
        to[j] = select(take, sufArg[j], to[j]);
    }
}

void storeWhole(const std::int32_t* __restrict whole, std::int32_t L, std::size_t nb, std::int32_t* __restrict cost,
                std::int16_t* __restrict from, std::int16_t* __restrict to) {
    for (std::size_t j = 0; j < nb; ++j) {
        cost[j] = whole[j];
        from[j] = 0;
        to[j] = static_cast<std::int16_t>(L - 1);
    }
}

// The whole pulse unless a fragment is strictly cheaper.
void storeBest(const BlockScratch& w, const std::int32_t* __restrict whole, std::int32_t L, std::size_t nb,
               std::int32_t* __restrict cost, std::int16_t* __restrict from, std::int16_t* __restrict to) {
    const std::int32_t* __restrict val = w.fragVal.data();
    const std::int32_t* __restrict fragFrom = w.fragFrom.data();
    const std::int32_t* __restrict fragTo = w.fragTo.data();
    for (std::size_t j = 0; j < nb; ++j) {
        const std::int32_t fragment = maskOf(val[j] < whole[j]);
        cost[j] = select(fragment, val[j], whole[j]);
        from[j] = static_cast<std::int16_t>(select(fragment, fragFrom[j], 0));
        to[j] = static_cast<std::int16_t>(select(fragment, fragTo[j], L - 1));
    }
}

// The fits of starts m0..m0+nb-1 (nb <= the scratch's stride) into the
// columns cost, from and to, each pointing at start m0.
void fitBlock(std::span<const std::int16_t> s, std::span<const std::int32_t> firstEnd, bool anyFragment,
              const std::int16_t* x, std::size_t m0, std::size_t nb, BlockScratch& w, std::int32_t* cost,
              std::int16_t* from, std::int16_t* to) {
    const auto L = static_cast<std::int32_t>(s.size());
    const std::size_t stride = w.stride;
    std::int32_t* G = w.G.get();
    fillRows(s, x, m0, nb, stride, w, G);
    if (anyFragment) {
        // The first suffix step and the first offer always take, so the
        // choices start as zero only to be defined.
        std::fill_n(w.sufVal.begin(), nb, kUnset);
        std::fill_n(w.fragVal.begin(), nb, kUnset);
        for (auto* choice : {&w.sufArg, &w.fragFrom, &w.fragTo}) std::fill_n(choice->begin(), nb, 0);
        std::int32_t idx = L;
        for (std::int32_t f = L - 1; f >= 0; --f) {
            if (firstEnd[f] >= L) continue;
            while (idx > firstEnd[f]) {
                --idx;
                extendSuffix(G + (idx + 1) * stride, idx, nb, w.sufVal.data(), w.sufArg.data());
            }
            offerFragments(G + f * stride, f, nb, w.sufVal.data(), w.sufArg.data(), w.fragVal.data(), w.fragFrom.data(),
                           w.fragTo.data());
        }
    }
    if (anyFragment)
        storeBest(w, G + L * stride, L, nb, cost, from, to);
    else
        storeWhole(G + L * stride, L, nb, cost, from, to);
}

// The cost alone: the least of the whole pulse and every admissible
// fragment, without the choice that reaches it, so that each step is one
// minimum per start.
void fitCostBlock(std::span<const std::int16_t> s, std::span<const std::int32_t> firstEnd, const std::int16_t* x,
                  std::size_t m0, std::size_t nb, BlockScratch& w, std::int32_t* __restrict cost) {
    const auto L = static_cast<std::int32_t>(s.size());
    std::int32_t* G = w.G.get();
    fillRows(s, x, m0, nb, kBlock, w, G);
    std::copy_n(G + L * kBlock, nb, cost);
    std::int32_t* __restrict suf = w.sufVal.data();
    std::fill_n(suf, nb, kUnset);
    std::int32_t idx = L;
    for (std::int32_t f = L - 1; f >= 0; --f) {
        if (firstEnd[f] >= L) continue;
        while (idx > firstEnd[f]) {
            --idx;
            const std::int32_t* __restrict g = G + (idx + 1) * kBlock;
            for (std::size_t j = 0; j < nb; ++j) suf[j] = std::min(suf[j], g[j]);
        }
        const std::int32_t* __restrict gf = G + f * kBlock;
        for (std::size_t j = 0; j < nb; ++j) cost[j] = std::min(cost[j], suf[j] - gf[j]);
    }
}

// The local best fit at start m in wrapping arithmetic, every admissible
// fragment tried in turn: G (L + 1 entries) holds the prefix sums of the fit terms at m.
StartFit exactFitAt(std::span<const std::int16_t> s, const EnergyRow& row, std::span<const std::int16_t> x,
                    std::size_t m, std::vector<std::int32_t>& G) {
    const std::size_t L = s.size();
    for (std::size_t i = 0; i < L; ++i) G[i + 1] = wrapAdd(G[i], fitTerm(s[i], x[m + i]));
    StartFit best{G[L], 0, static_cast<std::int16_t>(L - 1)};
    for (std::size_t f = 0; f < L; ++f) {
        if (wrapSub(row.E, row.PE[f]) <= row.thr) continue;
        for (std::size_t l = f; l < L; ++l) {
            if (wrapSub(row.PE[l + 1], row.PE[f]) <= row.thr) continue;
            const std::int32_t cost = wrapSub(G[l + 1], G[f]);
            if (cost < best.cost) best = {cost, static_cast<std::int16_t>(f), static_cast<std::int16_t>(l)};
        }
    }
    return best;
}

// Every admissible fragment of every start tried in turn, in wrapping arithmetic: for etalons whose sums may leave
// the 32-bit range. Prefix differences equal the wrapped term sums.
void exactFits(std::span<const std::int16_t> s, const EnergyRow& row, std::span<const std::int16_t> x,
               FitTable& table) {
    std::vector<std::int32_t> G(s.size() + 1);
    for (std::size_t m = 0; m < table.starts(); ++m) {
        const StartFit fit = exactFitAt(s, row, x, m, G);
        table.cost[m] = fit.cost;
        table.cutFrom[m] = fit.cutFrom;
        table.cutTo[m] = fit.cutTo;
    }
}

// On the wide path, the prefix rows come from the blocked pair products, and
// only those the search reads: firstEnd never decreases, so the admissible
// cut-froms are 0..fmax and every cut-to read is at least firstEnd[0].
void useBlockedRows(const EnergyRow& row, BlockScratch& w) {
    const std::size_t L = w.firstEnd.size();
    w.PE = row.PE;
    w.blockedRows = kernelPath() == KernelPath::Wide;
    w.headRows = 0;
    while (w.headRows < L && w.firstEnd[w.headRows] < static_cast<std::int32_t>(L)) ++w.headRows;
    w.tailFrom = w.headRows > 0 ? static_cast<std::size_t>(w.firstEnd[0]) + 1 : L;
}

bool anyAdmissible(std::span<const std::int32_t> firstEnd) {
    return std::any_of(firstEnd.begin(), firstEnd.end(),
                       [&](std::int32_t l) { return l < static_cast<std::int32_t>(firstEnd.size()); });
}

// Every block of starts of one etalon's table, and of its cost column alone:
// the entry points built twice, plain and wide.
void fitTableBlocks(std::span<const std::int16_t> samples, std::span<const std::int32_t> firstEnd, bool anyFragment,
                    const std::int16_t* x, BlockScratch& w, FitTable& table) {
    for (std::size_t m0 = 0; m0 < table.starts(); m0 += kBlock)
        fitBlock(samples, firstEnd, anyFragment, x, m0, std::min(kBlock, table.starts() - m0), w,
                 table.cost.data() + m0, table.cutFrom.data() + m0, table.cutTo.data() + m0);
}

void fitCostBlocks(std::span<const std::int16_t> samples, std::span<const std::int32_t> firstEnd, const std::int16_t* x,
                   BlockScratch& w, std::span<std::int32_t> cost) {
    for (std::size_t m0 = 0; m0 < cost.size(); m0 += kBlock)
        fitCostBlock(samples, firstEnd, x, m0, std::min(kBlock, cost.size() - m0), w, cost.data() + m0);
}

HALVERN_WIDE_KERNEL void fitTableBlocksWide(std::span<const std::int16_t> samples,
                                            std::span<const std::int32_t> firstEnd, bool anyFragment,
                                            const std::int16_t* x, BlockScratch& w, FitTable& table) {
    fitTableBlocks(samples, firstEnd, anyFragment, x, w, table);
}

HALVERN_PLAIN_KERNEL void fitTableBlocksPlain(std::span<const std::int16_t> samples,
                                              std::span<const std::int32_t> firstEnd, bool anyFragment,
                                              const std::int16_t* x, BlockScratch& w, FitTable& table) {
    fitTableBlocks(samples, firstEnd, anyFragment, x, w, table);
}

HALVERN_WIDE_KERNEL void fitCostBlocksWide(std::span<const std::int16_t> samples,
                                           std::span<const std::int32_t> firstEnd, const std::int16_t* x,
                                           BlockScratch& w, std::span<std::int32_t> cost) {
    fitCostBlocks(samples, firstEnd, x, w, cost);
}

HALVERN_PLAIN_KERNEL void fitCostBlocksPlain(std::span<const std::int16_t> samples,
                                             std::span<const std::int32_t> firstEnd, const std::int16_t* x,
                                             BlockScratch& w, std::span<std::int32_t> cost) {
    fitCostBlocks(samples, firstEnd, x, w, cost);
}

// computeFitAt's steps for kFitLanes starts at once, each lane one start
// (the spare lanes repeat the last), with the suffix minimum carried as a
// value and its place instead of a place alone, so that every index is the
// same in all lanes. Only for sums that stay small.
constexpr std::size_t kFitLanes = 16;

void fitsAtLanes(std::span<const std::int16_t> s, const EnergyRow& row, const std::int16_t* x,
                 const std::int16_t* starts, std::size_t count, StartFit* out, std::int32_t* __restrict G,
                 std::int32_t* __restrict leastValue, std::int32_t* __restrict leastAt) {
    constexpr std::size_t K = kFitLanes;
    const std::size_t L = s.size();
    std::size_t m[K];
    for (std::size_t k = 0; k < K; ++k) m[k] = static_cast<std::size_t>(starts[std::min(k, count - 1)]);
    for (std::size_t k = 0; k < K; ++k) G[k] = 0;
    for (std::size_t i = 0; i < L; ++i) {
        const std::int32_t* __restrict from = G + i * K;
        std::int32_t* __restrict to = G + (i + 1) * K;
        for (std::size_t k = 0; k < K; ++k) to[k] = from[k] + fitTerm(s[i], x[m[k] + i]);
    }
    // leastValue and leastAt at i: the earliest least of G[i..L].
    for (std::size_t k = 0; k < K; ++k) {
        leastValue[L * K + k] = G[L * K + k];
        leastAt[L * K + k] = static_cast<std::int32_t>(L);
    }
    for (std::size_t i = L - 1; i > 0; --i) {
        const std::int32_t* __restrict g = G + i * K;
        for (std::size_t k = 0; k < K; ++k) {
            const std::int32_t take = maskOf(g[k] <= leastValue[(i + 1) * K + k]);
            leastValue[i * K + k] = select(take, g[k], leastValue[(i + 1) * K + k]);
            leastAt[i * K + k] = select(take, static_cast<std::int32_t>(i), leastAt[(i + 1) * K + k]);
        }
    }
    std::int32_t cost[K], cutFrom[K], cutTo[K];
    for (std::size_t k = 0; k < K; ++k) {
        cost[k] = G[L * K + k];
        cutFrom[k] = 0;
        cutTo[k] = static_cast<std::int32_t>(L - 1);
    }
    std::size_t l = 0;
    for (std::size_t f = 0; f < L && row.E - row.PE[f] > row.thr; ++f) {
        l = std::max(l, f);
        while (row.PE[l + 1] - row.PE[f] <= row.thr) ++l;
        const std::int32_t* __restrict g = G + f * K;
        for (std::size_t k = 0; k < K; ++k) {
            const std::int32_t c = leastValue[(l + 1) * K + k] - g[k];
            const std::int32_t take = maskOf(c < cost[k]);
            cost[k] = select(take, c, cost[k]);
            cutFrom[k] = select(take, static_cast<std::int32_t>(f), cutFrom[k]);
            cutTo[k] = select(take, leastAt[(l + 1) * K + k] - 1, cutTo[k]);
        }
    }
    for (std::size_t k = 0; k < count; ++k)
        out[k] = {cost[k], static_cast<std::int16_t>(cutFrom[k]), static_cast<std::int16_t>(cutTo[k])};
}

void fitsAtEveryLane(std::span<const std::int16_t> s, const EnergyRow& row, const std::int16_t* x,
                     std::span<const std::int16_t> starts, StartFit* out, std::int32_t* G, std::int32_t* leastValue,
                     std::int32_t* leastAt) {
    for (std::size_t k0 = 0; k0 < starts.size(); k0 += kFitLanes)
        fitsAtLanes(s, row, x, starts.data() + k0, std::min(kFitLanes, starts.size() - k0), out + k0, G, leastValue,
                    leastAt);
}

HALVERN_WIDE_KERNEL void fitsAtWide(std::span<const std::int16_t> s, const EnergyRow& row, const std::int16_t* x,
                                    std::span<const std::int16_t> starts, StartFit* out, std::int32_t* G,
                                    std::int32_t* leastValue, std::int32_t* leastAt) {
    fitsAtEveryLane(s, row, x, starts, out, G, leastValue, leastAt);
}

HALVERN_PLAIN_KERNEL void fitsAtPlain(std::span<const std::int16_t> s, const EnergyRow& row, const std::int16_t* x,
                                      std::span<const std::int16_t> starts, StartFit* out, std::int32_t* G,
                                      std::int32_t* leastValue, std::int32_t* leastAt) {
    fitsAtEveryLane(s, row, x, starts, out, G, leastValue, leastAt);
}

// The one-pass fragment costs of one etalon into `out`, where the wide
// path takes them; the scratch holds the etalon's first admissible ends
// either way. For sums that stay small.
bool onePassCosts(std::span<const std::int16_t> samples, const EnergyRow& row, std::span<const std::int16_t> x,
                  const FitCostColumn& out, BlockScratch& w, const FitCostColumn* negated = nullptr) {
    firstAdmissibleEnds(row, samples.size(), w.firstEnd);
    return leastFragmentCosts(samples, w.firstEnd, x, out.cost.size(), out, negated);
}

} // namespace

std::int32_t largestMagnitude(std::span<const std::int16_t> x) {
    std::int32_t largest = 0;
    for (std::int16_t v : x) largest = std::max(largest, std::abs(static_cast<std::int32_t>(v)));
    return largest;
}

bool fitsWholeOnly(std::span<const std::int16_t> samples, const EnergyRow& row, std::int32_t largest) {
    // Within the small sums the partial energies never decrease, so the
    // whole pulse keeps the most energy of any fragment.
    return sumsStaySmall(samples, largest) && row.E <= row.thr;
}

void computeFitTable(std::span<const std::int16_t> samples, std::int16_t etalonNumber, const EnergyRow& row,
                     std::span<const std::int16_t> x, FitTable& table) {
    computeFitTable(samples, etalonNumber, row, x, table, largestMagnitude(x));
}

void computeFitTable(std::span<const std::int16_t> samples, std::int16_t etalonNumber, const EnergyRow& row,
                     std::span<const std::int16_t> x, FitTable& table, std::int32_t largest) {
    std::fill(table.etalonNumber.begin(), table.etalonNumber.end(), etalonNumber);
    if (!sumsStaySmall(samples, largest)) {
        exactFits(samples, row, x, table);
        return;
    }
    BlockScratch& w = threadScratch(samples.size(), kBlock);
    firstAdmissibleEnds(row, samples.size(), w.firstEnd);
    const bool anyFragment = anyAdmissible(w.firstEnd);
    useBlockedRows(row, w);
    if (kernelPath() == KernelPath::Wide)
        fitTableBlocksWide(samples, w.firstEnd, anyFragment, x.data(), w, table);
    else
        fitTableBlocksPlain(samples, w.firstEnd, anyFragment, x.data(), w, table);
}

void computeFitCosts(std::span<const std::int16_t> samples, const EnergyRow& row, std::span<const std::int16_t> x,
                     std::span<std::int32_t> cost) {
    computeFitCosts(samples, row, x, cost, largestMagnitude(x));
}

void computeFitCosts(std::span<const std::int16_t> samples, const EnergyRow& row, std::span<const std::int16_t> x,
                     std::span<std::int32_t> cost, std::int32_t largest) {
    if (!sumsStaySmall(samples, largest)) {
        std::vector<std::int32_t> G(samples.size() + 1);
        for (std::size_t m = 0; m < cost.size(); ++m) cost[m] = exactFitAt(samples, row, x, m, G).cost;
        return;
    }
    BlockScratch& w = threadScratch(samples.size(), kBlock);
    if (onePassCosts(samples, row, x, {cost}, w)) return;
    useBlockedRows(row, w);
    if (kernelPath() == KernelPath::Wide)
        fitCostBlocksWide(samples, w.firstEnd, x.data(), w, cost);
    else
        fitCostBlocksPlain(samples, w.firstEnd, x.data(), w, cost);
}

bool keepCheaperFitCosts(std::span<const std::int16_t> samples, const EnergyRow& row, std::span<const std::int16_t> x,
                         std::span<std::int32_t> cost, std::span<std::int16_t> number, std::int16_t label,
                         std::int32_t largest) {
    if (!sumsStaySmall(samples, largest)) return false;
    return onePassCosts(samples, row, x, {cost, number.data(), label}, threadScratch(samples.size(), kBlock));
}

bool computeFitCostPair(std::span<const std::int16_t> samples, const EnergyRow& row, std::span<const std::int16_t> x,
                        std::span<std::int32_t> cost, std::span<std::int32_t> negatedCost, std::int32_t largest) {
    if (!sumsStaySmall(samples, largest)) return false;
    const FitCostColumn negated{negatedCost};
    return onePassCosts(samples, row, x, {cost}, threadScratch(samples.size(), kBlock), &negated);
}

bool keepCheaperFitCostPair(std::span<const std::int16_t> samples, const EnergyRow& row,
                            std::span<const std::int16_t> x, std::span<std::int32_t> cost,
                            std::span<std::int16_t> number, std::int16_t label, std::span<std::int32_t> negatedCost,
                            std::int32_t largest) {
    if (!sumsStaySmall(samples, largest)) return false;
    const FitCostColumn negated{negatedCost};
    return onePassCosts(samples, row, x, {cost, number.data(), label}, threadScratch(samples.size(), kBlock), &negated);
}

StartFit computeFitAt(std::span<const std::int16_t> samples, const EnergyRow& row, std::span<const std::int16_t> x,
                      std::size_t m) {
    const std::size_t L = samples.size();
    if (!sumsStaySmall(samples, largestMagnitude(x.subspan(m, L)))) {
        std::vector<std::int32_t> G(L + 1);
        return exactFitAt(samples, row, x, m, G);
    }
    if (row.E <= row.thr) {
        // Within the small sums no fragment keeps more than the whole pulse's
        // energy, so none is admissible and the fit is the whole pulse.
        StartFit whole{0, 0, static_cast<std::int16_t>(L - 1)};
        for (std::size_t i = 0; i < L; ++i) whole.cost = wrapAdd(whole.cost, fitTerm(samples[i], x[m + i]));
        return whole;
    }
    // One start alone: its prefix sums, then every admissible fragment in
    // the order of the tie rules (cut-from, then cut-to, ascending), a later
    // one taken only when strictly cheaper. Within the small sums the
    // admissible cut-froms are a prefix and each one's cut-tos a tail, so a
    // cut-from's cheapest cut-to is the earliest least prefix sum of its tail.
    BlockScratch& w = threadScratch(L, 2);
    std::int32_t* G = w.G.get();
    std::int32_t* least = G + L + 1; // least[i]: where the earliest least of G[i..L] is
    G[0] = 0;
    for (std::size_t i = 0; i < L; ++i) G[i + 1] = G[i] + fitTerm(samples[i], x[m + i]);
    least[L] = static_cast<std::int32_t>(L);
    for (std::size_t i = L - 1; i > 0; --i)
        least[i] = G[i] <= G[least[i + 1]] ? static_cast<std::int32_t>(i) : least[i + 1];
    StartFit fit{G[L], 0, static_cast<std::int16_t>(L - 1)};
    std::size_t l = 0;
    for (std::size_t f = 0; f < L && row.E - row.PE[f] > row.thr; ++f) {
        l = std::max(l, f);
        while (row.PE[l + 1] - row.PE[f] <= row.thr) ++l;
        const std::int32_t end = least[l + 1], cost = G[end] - G[f];
        if (cost < fit.cost) fit = {cost, static_cast<std::int16_t>(f), static_cast<std::int16_t>(end - 1)};
    }
    return fit;
}

void computeFitsAt(std::span<const std::int16_t> samples, const EnergyRow& row, std::span<const std::int16_t> x,
                   std::span<const std::int16_t> starts, std::int32_t largest, std::span<StartFit> fits) {
    if (starts.empty()) return;
    if (!sumsStaySmall(samples, largest)) {
        for (std::size_t k = 0; k < starts.size(); ++k)
            fits[k] = computeFitAt(samples, row, x, static_cast<std::size_t>(starts[k]));
        return;
    }
    // Three rows of lanes per sum: the prefix sums, the least values and their places.
    const std::size_t rows = (samples.size() + 1) * kFitLanes;
    BlockScratch& w = threadScratch(samples.size(), 3 * kFitLanes);
    std::int32_t* G = w.G.get();
    const auto lanes = kernelPath() == KernelPath::Wide ? fitsAtWide : fitsAtPlain;
    lanes(samples, row, x.data(), starts, fits.data(), G, G + rows, G + 2 * rows);
}

} // namespace halvern
