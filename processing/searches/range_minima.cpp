/*
 * Fills block range minima over a row of chain costs. The four columns hold, at each position, the
 * least value with its position, as a running prefix within its block and as a suffix to the
 * block's end. FinalBlocks::extend calls prefix and suffix as more of the row becomes final.
 * ranges then answers [m - Tmax, m - Tmin] by combining one suffix and one prefix. Values are
 * packed with their positions by valueKey, so each minimum keeps the earliest of equal values.
 */
#include "processing/searches/range_minima.h"

#include <algorithm>

#include "processing/kernels/branch_free.h"

namespace halvern {

void RangeMinima::reserve(std::size_t starts, std::int64_t Tmin, std::int64_t Tmax) {
    // Sets near_ to Tmin and far_ to Tmax, with blocks of Tmax - Tmin + 1 positions; this also
    // resets final_ to -1.
    setRanges(Tmin, Tmax);
    for (auto* column : {&prefixValue_, &prefixPosition_, &suffixValue_, &suffixPosition_}) column->resize(starts);
}

// Running minima from `from` to `to` within one block; `fresh` when `from`
// opens the block.
void RangeMinima::prefix(std::int64_t from, std::int64_t to, bool fresh) {
    const std::int32_t* row = row_;
    // A block's first position starts from its own entry; a later one continues the stored prefix
    // at from - 1, which lies in the same block.
    std::int64_t least = fresh ? valueKey(row[from], static_cast<std::int32_t>(from))
                               : valueKey(prefixValue_[from - 1], prefixPosition_[from - 1]);
    for (std::int64_t p = from; p <= to; ++p) {
        least = std::min(least, valueKey(row[p], static_cast<std::int32_t>(p)));
        prefixValue_[p] = keyValue(least);
        prefixPosition_[p] = keyPosition(least);
    }
}

// Suffix minima of the block first..last, right to left.
void RangeMinima::suffix(std::int64_t first, std::int64_t last) {
    const std::int32_t* row = row_;
    std::int64_t least = valueKey(row[last], static_cast<std::int32_t>(last));
    // The scan runs right to left, so each suffix entry covers p..last.
    for (std::int64_t p = last; p >= first; --p) {
        least = std::min(least, valueKey(row[p], static_cast<std::int32_t>(p)));
        suffixValue_[p] = keyValue(least);
        suffixPosition_[p] = keyPosition(least);
    }
}

void RangeMinima::ranges(std::int64_t m0, std::int64_t m1, std::int32_t* __restrict value,
                         std::int32_t* __restrict position) const {
    // Ranges cut at 0 lie in block 0 and end there: a prefix minimum.
    const std::int64_t cut = std::min(m1, far_ - 1);
    for (std::int64_t m = m0; m <= cut; ++m) {
        value[m - m0] = prefixValue_[m - near_];
        position[m - m0] = prefixPosition_[m - near_];
    }
    // For m >= far_ the range spans one block width. With Tmin 2 and Tmax 5, m = 10 reads
    // suffix[5] (5..7) and prefix[8] (8..8).
    const std::int64_t whole = std::max(m0, far_);
    if (whole > m1) return;
    const std::int32_t* __restrict sv = suffixValue_.data() + (whole - far_);
    const std::int32_t* __restrict sp = suffixPosition_.data() + (whole - far_);
    const std::int32_t* __restrict pv = prefixValue_.data() + (whole - near_);
    const std::int32_t* __restrict pp = prefixPosition_.data() + (whole - near_);
    std::int32_t* __restrict v = value + (whole - m0);
    std::int32_t* __restrict at = position + (whole - m0);
    const auto n = static_cast<std::size_t>(m1 - whole + 1);
    for (std::size_t j = 0; j < n; ++j) {
        // Using <= lets the suffix win a tie, since its positions come first.
        const std::int32_t takeSuffix = maskOf(sv[j] <= pv[j]);
        v[j] = select(takeSuffix, sv[j], pv[j]);
        at[j] = select(takeSuffix, sp[j], pp[j]);
    }
}

} // namespace halvern
