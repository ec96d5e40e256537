#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "processing/fit_table.h"
#include "processing/wrapping.h"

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

// True when every partial sum of fit terms stays below 2^30 in magnitude for
// any observed samples, so that plain 32-bit sums equal the wrapping ones and
// no subtraction of two of them can overflow.
bool sumsStaySmall(std::span<const std::int16_t> s) {
    std::int64_t bound = 0;
    for (std::int16_t v : s) {
        const std::int64_t a = std::abs(static_cast<std::int64_t>(v));
        bound += a * (a + 65536);
    }
    return bound < (std::int64_t{1} << 30);
}

// For each cut-from f, the first cut-to whose fragment keeps more than the
// threshold, or L when none does. Partial energies never decrease here.
std::vector<std::int32_t> firstAdmissibleEnds(const EnergyRow& row, std::size_t L) {
    std::vector<std::int32_t> firstEnd(L);
    for (std::size_t f = 0; f < L; ++f) {
        std::size_t l = f;
        while (l < L && row.PE[l + 1] - row.PE[f] <= row.thr) ++l;
        firstEnd[f] = static_cast<std::int32_t>(l);
    }
    return firstEnd;
}

struct BlockScratch {
    std::vector<std::int32_t> G; // (L + 1) rows of kBlock starts
    std::array<std::int32_t, kBlock> sufVal, sufArg, fragVal, fragFrom, fragTo;
};

void prefixRows(std::span<const std::int16_t> s, const std::int16_t* x, std::size_t nb, std::int32_t* G) {
    std::fill_n(G, nb, 0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::int32_t si = s[i], energy = si * si, twice = 2 * si;
        const std::int16_t* xi = x + i;
        const std::int32_t* prev = G + i * kBlock;
        std::int32_t* next = G + (i + 1) * kBlock;
        for (std::size_t j = 0; j < nb; ++j) next[j] = prev[j] + energy - twice * xi[j];
    }
}

// Extends the suffix minimum of G[l + 1] down to l = idx; equal values keep the smaller l.
void extendSuffix(BlockScratch& w, const std::int32_t* g, std::int32_t idx, std::size_t nb) {
    for (std::size_t j = 0; j < nb; ++j) {
        const bool take = g[j] <= w.sufVal[j];
        w.sufVal[j] = take ? g[j] : w.sufVal[j];
        w.sufArg[j] = take ? idx : w.sufArg[j];
    }
}

// Offers the best fragment starting at f; cut-froms come in descending order,
// so equal costs keep the smaller f.
void offerFragments(BlockScratch& w, const std::int32_t* gf, std::int32_t f, std::size_t nb) {
    for (std::size_t j = 0; j < nb; ++j) {
        const std::int32_t cand = w.sufVal[j] - gf[j];
        const bool take = cand <= w.fragVal[j];
        w.fragVal[j] = take ? cand : w.fragVal[j];
        w.fragFrom[j] = take ? f : w.fragFrom[j];
        w.fragTo[j] = take ? w.sufArg[j] : w.fragTo[j];
    }
}

void storeBlock(const BlockScratch& w, const std::int32_t* whole, bool anyFragment, std::int32_t L, std::size_t m0,
                std::size_t nb, FitTable& table) {
    for (std::size_t j = 0; j < nb; ++j) {
        const bool fragment = anyFragment && w.fragVal[j] < whole[j];
        table.cost[m0 + j] = fragment ? w.fragVal[j] : whole[j];
        table.cutFrom[m0 + j] = static_cast<std::int16_t>(fragment ? w.fragFrom[j] : 0);
        table.cutTo[m0 + j] = static_cast<std::int16_t>(fragment ? w.fragTo[j] : L - 1);
    }
}

void fitBlock(std::span<const std::int16_t> s, std::span<const std::int32_t> firstEnd, bool anyFragment,
              const std::int16_t* x, std::size_t m0, std::size_t nb, BlockScratch& w, FitTable& table) {
    const auto L = static_cast<std::int32_t>(s.size());
    std::int32_t* G = w.G.data();
    prefixRows(s, x + m0, nb, G);
    if (anyFragment) {
        std::fill_n(w.sufVal.begin(), nb, kUnset);
        std::fill_n(w.fragVal.begin(), nb, kUnset);
        std::int32_t idx = L;
        for (std::int32_t f = L - 1; f >= 0; --f) {
            if (firstEnd[f] >= L) continue;
            while (idx > firstEnd[f]) {
                --idx;
                extendSuffix(w, G + (idx + 1) * kBlock, idx, nb);
            }
            offerFragments(w, G + f * kBlock, f, nb);
        }
    }
    storeBlock(w, G + L * kBlock, anyFragment, L, m0, nb, table);
}

// The scan as written, in wrapping arithmetic: for etalons whose sums may leave
// the 32-bit range. Prefix differences equal the wrapped term sums.
void exactFits(std::span<const std::int16_t> s, const EnergyRow& row, std::span<const std::int16_t> x,
               FitTable& table) {
    const std::size_t L = s.size();
    std::vector<std::int32_t> G(L + 1);
    for (std::size_t m = 0; m < table.starts(); ++m) {
        for (std::size_t i = 0; i < L; ++i) G[i + 1] = wrapAdd(G[i], fitTerm(s[i], x[m + i]));
        std::int32_t best = G[L], bestFrom = 0, bestTo = static_cast<std::int32_t>(L) - 1;
        for (std::size_t f = 0; f < L; ++f) {
            if (wrapSub(row.E, row.PE[f]) <= row.thr) continue;
            for (std::size_t l = f; l < L; ++l) {
                if (wrapSub(row.PE[l + 1], row.PE[f]) <= row.thr) continue;
                const std::int32_t cost = wrapSub(G[l + 1], G[f]);
                if (cost < best) {
                    best = cost;
                    bestFrom = static_cast<std::int32_t>(f);
                    bestTo = static_cast<std::int32_t>(l);
                }
            }
        }
        table.cost[m] = best;
        table.cutFrom[m] = static_cast<std::int16_t>(bestFrom);
        table.cutTo[m] = static_cast<std::int16_t>(bestTo);
    }
}

} // namespace

void computeFitTable(std::span<const std::int16_t> samples, std::int16_t etalonNumber, const EnergyRow& row,
                     std::span<const std::int16_t> x, FitTable& table) {
    std::fill(table.etalonNumber.begin(), table.etalonNumber.end(), etalonNumber);
    if (!sumsStaySmall(samples)) {
        exactFits(samples, row, x, table);
        return;
    }
    const std::vector<std::int32_t> firstEnd = firstAdmissibleEnds(row, samples.size());
    const bool anyFragment = std::any_of(firstEnd.begin(), firstEnd.end(),
                                         [&](std::int32_t l) { return l < static_cast<std::int32_t>(samples.size()); });
    BlockScratch w;
    w.G.resize((samples.size() + 1) * kBlock);
    for (std::size_t m0 = 0; m0 < table.starts(); m0 += kBlock)
        fitBlock(samples, firstEnd, anyFragment, x.data(), m0, std::min(kBlock, table.starts() - m0), w, table);
}

} // namespace halvern
