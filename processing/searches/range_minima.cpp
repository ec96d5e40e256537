#include "processing/searches/range_minima.h"

#include <algorithm>

#include "processing/kernels/branch_free.h"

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

namespace {

// A value and its position as one number that orders by value, then by
// position: the least of such keys is the least value at its earliest
// position, and taking it is one compare and move, without a branch.
std::int64_t key(std::int32_t value, std::int64_t position) {
    return std::int64_t{value} * (std::int64_t{1} << 32) + position;
}
std::int32_t keyValue(std::int64_t k) { return static_cast<std::int32_t>(k >> 32); }
std::int32_t keyPosition(std::int64_t k) { return static_cast<std::int32_t>(k & 0xFFFFFFFF); }

} // namespace

// Running minima from `from` to `to` within one block; `fresh` when `from`
// opens the block.
void RangeMinima::prefix(const std::int32_t* row, std::int64_t from, std::int64_t to, bool fresh) {
    std::int64_t least = fresh ? key(row[from], from) : key(prefixValue_[from - 1], prefixPosition_[from - 1]);
    for (std::int64_t p = from; p <= to; ++p) {
        least = std::min(least, key(row[p], p));
        prefixValue_[p] = keyValue(least);
        prefixPosition_[p] = keyPosition(least);
    }
}

// Suffix minima of the block from `first`, right to left.
void RangeMinima::suffix(const std::int32_t* row, std::int64_t first) {
    const std::int64_t last = first + width_ - 1;
    std::int64_t least = key(row[last], last);
    for (std::int64_t p = last; p >= first; --p) {
        least = std::min(least, key(row[p], p));
        suffixValue_[p] = keyValue(least);
        suffixPosition_[p] = keyPosition(least);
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
