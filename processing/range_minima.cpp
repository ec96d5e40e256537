#include "processing/range_minima.h"

#include <algorithm>

#include "processing/branch_free.h"

namespace halvern {

void RangeMinima::reserve(std::size_t starts, std::int64_t Tmin, std::int64_t Tmax) {
    Tmin_ = Tmin;
    Tmax_ = Tmax;
    width_ = Tmax - Tmin + 1;
    for (auto* column : {&prefixValue_, &prefixPosition_, &suffixValue_, &suffixPosition_}) column->resize(starts);
    final_ = -1;
}

// The first range of m starts in the block of max(m - Tmax, 0); blocks
// before it are never read.
void RangeMinima::restart(std::int64_t m) {
    const std::int64_t lo = std::max<std::int64_t>(m - Tmax_, 0);
    final_ = lo - lo % width_ - 1;
}

// Running minima from `from` to `to` within one block, the earlier of equal
// values kept; `fresh` when `from` opens the block.
void RangeMinima::prefix(const std::int32_t* row, std::int64_t from, std::int64_t to, bool fresh) {
    std::int32_t value = fresh ? row[from] : prefixValue_[from - 1];
    auto position = static_cast<std::int32_t>(fresh ? from : prefixPosition_[from - 1]);
    for (std::int64_t p = from; p <= to; ++p) {
        const bool take = row[p] < value;
        value = take ? row[p] : value;
        position = take ? static_cast<std::int32_t>(p) : position;
        prefixValue_[p] = value;
        prefixPosition_[p] = position;
    }
}

// Suffix minima of the block from `first`, right to left, the earlier of
// equal values kept.
void RangeMinima::suffix(const std::int32_t* row, std::int64_t first) {
    const std::int64_t last = first + width_ - 1;
    std::int32_t value = row[last];
    auto position = static_cast<std::int32_t>(last);
    for (std::int64_t p = last; p >= first; --p) {
        const bool take = row[p] <= value;
        value = take ? row[p] : value;
        position = take ? static_cast<std::int32_t>(p) : position;
        suffixValue_[p] = value;
        suffixPosition_[p] = position;
    }
}

void RangeMinima::extend(const std::int32_t* row, std::int64_t last) {
    while (final_ < last) {
        const std::int64_t from = final_ + 1, first = from - from % width_, blockLast = first + width_ - 1;
        const std::int64_t to = std::min(last, blockLast);
        prefix(row, from, to, from == first);
        if (to == blockLast) suffix(row, first);
        final_ = to;
    }
}

void RangeMinima::ranges(std::int64_t m0, std::int64_t m1, std::int32_t* __restrict value,
                         std::int32_t* __restrict position) const {
    // Ranges cut at 0 lie in block 0 and end there: a prefix minimum.
    const std::int64_t cut = std::min(m1, Tmax_ - 1);
    for (std::int64_t m = m0; m <= cut; ++m) {
        value[m - m0] = prefixValue_[m - Tmin_];
        position[m - m0] = prefixPosition_[m - Tmin_];
    }
    const std::int64_t whole = std::max(m0, Tmax_);
    if (whole > m1) return;
    const std::int32_t* __restrict sv = suffixValue_.data() + (whole - Tmax_);
    const std::int32_t* __restrict sp = suffixPosition_.data() + (whole - Tmax_);
    const std::int32_t* __restrict pv = prefixValue_.data() + (whole - Tmin_);
    const std::int32_t* __restrict pp = prefixPosition_.data() + (whole - Tmin_);
    std::int32_t* __restrict v = value + (whole - m0);
    std::int32_t* __restrict at = position + (whole - m0);
    const auto n = static_cast<std::size_t>(m1 - whole + 1);
    for (std::size_t j = 0; j < n; ++j) {
        const std::int32_t takeSuffix = maskOf(sv[j] <= pv[j]);
        v[j] = select(takeSuffix, sv[j], pv[j]);
        at[j] = select(takeSuffix, sp[j], pp[j]);
    }
}

} // namespace halvern
