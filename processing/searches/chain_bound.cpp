#include "processing/searches/chain_bound.h"

#include <algorithm>
#include <cstdlib>

#include "processing/kernels/branch_free.h"
#include "processing/kernels/kernel_path.h"
#include "processing/kernels/wrapping.h"
#include "processing/searches/known_chain.h"

namespace halvern {

namespace {

std::int64_t blockOf(std::int64_t m) { return m / ChainBound::kBlock; }

std::size_t blockCount(const PulseWindow& w) { return static_cast<std::size_t>(blockOf(w.hi) - blockOf(w.lo) + 1); }

std::int32_t leastOf(const FitTable& fits, std::int64_t from, std::int64_t to) {
    return *std::min_element(fits.cost.begin() + from, fits.cost.begin() + to + 1);
}

// The block minima of one table over all its starts, appended to `least`;
// the largest cost magnitude of the table.
std::int64_t appendBlockMinima(const FitTable& fits, std::vector<std::int32_t>& least) {
    const auto starts = static_cast<std::int64_t>(fits.starts());
    std::int64_t largest = 0;
    for (std::int32_t v : fits.cost) largest = std::max(largest, std::abs(std::int64_t{v}));
    for (std::int64_t first = 0; first < starts; first += ChainBound::kBlock)
        least.push_back(leastOf(fits, first, std::min(first + ChainBound::kBlock, starts) - 1));
    return largest;
}

// own[i] = the smaller of own[i] and reach[i], for i < n.
void takeLeastAll(std::int32_t* __restrict own, const std::int32_t* __restrict reach, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) own[i] = std::min(own[i], reach[i]);
}

HALVERN_WIDE_KERNEL void takeLeastWide(std::int32_t* own, const std::int32_t* reach, std::size_t n) {
    takeLeastAll(own, reach, n);
}

HALVERN_PLAIN_KERNEL void takeLeastPlain(std::int32_t* own, const std::int32_t* reach, std::size_t n) {
    takeLeastAll(own, reach, n);
}

// reach[j] = what a chain from block j of the next pulse costs at the
// least: its own bound plus its block's least fit, or none.
void reachAll(const std::int32_t* __restrict next, const std::int32_t* __restrict nextLeast, std::size_t n,
              std::int32_t* __restrict reach) {
    for (std::size_t j = 0; j < n; ++j)
        reach[j] =
            select(maskOf(next[j] == ChainBound::kNoFollower), ChainBound::kNoFollower, wrapAdd(next[j], nextLeast[j]));
}

// The least of own[i] + least[i] over the blocks that have a follower,
// INT32_MAX when none has: sums that the build keeps below it.
std::int32_t lowestAll(const std::int32_t* __restrict own, const std::int32_t* __restrict least, std::size_t n) {
    std::int32_t lowest = INT32_MAX;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t sum =
            select(maskOf(own[i] == ChainBound::kNoFollower), INT32_MAX, wrapAdd(own[i], least[i]));
        lowest = lowest < sum ? lowest : sum;
    }
    return lowest;
}

HALVERN_WIDE_KERNEL void reachWide(const std::int32_t* next, const std::int32_t* nextLeast, std::size_t n,
                                   std::int32_t* reach) {
    reachAll(next, nextLeast, n, reach);
}

HALVERN_PLAIN_KERNEL void reachPlain(const std::int32_t* next, const std::int32_t* nextLeast, std::size_t n,
                                     std::int32_t* reach) {
    reachAll(next, nextLeast, n, reach);
}

HALVERN_WIDE_KERNEL std::int32_t lowestWide(const std::int32_t* own, const std::int32_t* least, std::size_t n) {
    return lowestAll(own, least, n);
}

HALVERN_PLAIN_KERNEL std::int32_t lowestPlain(const std::int32_t* own, const std::int32_t* least, std::size_t n) {
    return lowestAll(own, least, n);
}

} // namespace

bool ChainBound::build(std::span<const PulseWindow> windows, std::uint16_t Tmin, std::uint16_t Tmax,
                       std::span<const FitTable* const> pulseFits, std::size_t limit) {
    const std::size_t M = windows.size();
    if (M == 0 || Tmin > Tmax || pulseFits.size() != M) return false;
    std::size_t blocks = 0;
    for (const PulseWindow& w : windows) {
        if (w.empty()) return false;
        blocks += blockCount(w);
    }
    if (blocks > limit) return false;
    // Every chain cost is a sum of at most M fit costs plus one kNoPredecessor:
    // when that cannot wrap, the 32-bit search sums are the true sums.
    tables.clear();
    tableStart.clear();
    tableLeast.clear();
    std::int64_t largest = 0;
    for (const FitTable* fits : pulseFits) {
        if (std::find(tables.begin(), tables.end(), fits) != tables.end()) continue;
        tables.push_back(fits);
        tableStart.push_back(tableLeast.size());
        largest = std::max(largest, appendBlockMinima(*fits, tableLeast));
    }
    if (static_cast<std::int64_t>(M + 1) * largest + kNoPredecessor >= std::int64_t{INT32_MAX}) return false;
    offset.resize(M);
    after.resize(blocks);
    blockLeast.resize(blocks);
    floor.resize(M);
    std::size_t widest = 0;
    for (const PulseWindow& w : windows) widest = std::max(widest, blockCount(w));
    reachRow.resize(widest);
    for (std::size_t b = 0, at = 0; b < M; ++b) {
        const PulseWindow& w = windows[b];
        const FitTable& fits = *pulseFits[b];
        const std::size_t table =
            static_cast<std::size_t>(std::find(tables.begin(), tables.end(), &fits) - tables.begin());
        offset[b] = at;
        // Only a window's first and last blocks can be cut by it; the
        // blocks between take the table's own block minima.
        const std::int64_t firstBlock = blockOf(w.lo), lastBlock = blockOf(w.hi);
        const auto blockAt = [&](std::int64_t block) {
            const std::int64_t first = std::max(block * kBlock, w.lo),
                               last = std::min(block * kBlock + kBlock - 1, w.hi);
            const bool inside = first == block * kBlock && last == block * kBlock + kBlock - 1;
            return inside ? tableLeast[tableStart[table] + static_cast<std::size_t>(block)]
                          : leastOf(fits, first, last);
        };
        blockLeast[at++] = blockAt(firstBlock);
        if (lastBlock > firstBlock) {
            const auto between = static_cast<std::size_t>(lastBlock - firstBlock - 1);
            std::copy_n(tableLeast.begin() + static_cast<std::ptrdiff_t>(tableStart[table]) + firstBlock + 1, between,
                        blockLeast.begin() + static_cast<std::ptrdiff_t>(at));
            at += between;
            blockLeast[at++] = blockAt(lastBlock);
        }
    }
    // From the last pulse back: a block of pulse b reaches the blocks of pulse
    // b + 1 that lie dlo..dhi blocks later.
    const std::int64_t dlo = Tmin / kBlock, dhi = (std::int64_t{Tmax} + kBlock - 1) / kBlock;
    std::fill_n(after.begin() + static_cast<std::ptrdiff_t>(offset[M - 1]), blockCount(windows[M - 1]), 0);
    // The build is chosen once for the whole pass, not once per distance.
    const bool wide = kernelPath() == KernelPath::Wide;
    void (*const takeLeast)(std::int32_t*, const std::int32_t*, std::size_t) = wide ? takeLeastWide : takeLeastPlain;
    const auto reachOf = wide ? reachWide : reachPlain;
    const auto lowestOf = wide ? lowestWide : lowestPlain;
    for (std::size_t b = M; b-- > 0;) {
        const std::size_t n = blockCount(windows[b]);
        std::int32_t* own = after.data() + offset[b];
        const std::int32_t* least = blockLeast.data() + offset[b];
        if (b + 1 < M) {
            // Over the next pulse's blocks, after + least is what a chain from there costs at the least.
            const std::size_t nextCount = blockCount(windows[b + 1]);
            std::int32_t* next = after.data() + offset[b + 1];
            const std::int32_t* nextLeast = blockLeast.data() + offset[b + 1];
            std::int32_t* reach = reachRow.data();
            reachOf(next, nextLeast, nextCount, reach);
            std::fill_n(own, n, kNoFollower);
            const std::int64_t shift = blockOf(windows[b].lo) - blockOf(windows[b + 1].lo);
            for (std::int64_t d = dlo; d <= dhi; ++d) {
                // own[i] reads reach[i + shift + d] where that lies in the next window's blocks.
                const std::int64_t from = std::max<std::int64_t>(0, -(shift + d));
                const std::int64_t to = std::min<std::int64_t>(static_cast<std::int64_t>(n),
                                                               static_cast<std::int64_t>(nextCount) - (shift + d));
                if (from < to) takeLeast(own + from, reach + from + shift + d, static_cast<std::size_t>(to - from));
            }
        }
        const std::int32_t lowest = lowestOf(own, least, n);
        floor[b] = lowest == INT32_MAX ? INT64_MAX : lowest;
    }
    return true;
}

} // namespace halvern
