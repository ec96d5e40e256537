#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace halvern {

// The blocks of a row that becomes final in runs of ascending m: blocks of
// far - near + 1 positions from 0, whose prefix minima follow the final part
// of the row and whose suffix minima are taken once the whole block is
// final. The minima themselves are the derived class's prefix(from, to,
// fresh) and suffix(first, last).
template <typename Minima>
class FinalBlocks {
public:
    // Starts over for a pass whose first m is `m`: no position is final yet.
    void restart(std::int64_t m) {
        const std::int64_t lo = std::max<std::int64_t>(m - far_, 0);
        final_ = lo - lo % width_ - 1;
    }

    // Positions up to `last` of the row are final from now on.
    void extend(std::int64_t last) {
        while (final_ < last) {
            const std::int64_t from = final_ + 1, first = from - from % width_, blockLast = first + width_ - 1;
            const std::int64_t to = std::min(last, blockLast);
            static_cast<Minima*>(this)->prefix(from, to, from == first);
            if (to == blockLast) static_cast<Minima*>(this)->suffix(first, blockLast);
            final_ = to;
        }
    }

protected:
    FinalBlocks(std::int64_t near, std::int64_t far) { setRanges(near, far); }
    void setRanges(std::int64_t near, std::int64_t far) {
        near_ = near;
        far_ = far;
        width_ = far - near + 1;
        final_ = -1;
    }

    std::int64_t near_ = 1, far_ = 0, width_ = 1;
    std::int64_t final_ = -1; // positions up to final_ are covered
};

// A value and its position (or any tag that grows with it, below 2^31) as
// one number that orders by value, then by position: the least of such keys
// is the least value at its earliest position, one minimum without a branch.
inline std::int64_t valueKey(std::int32_t value, std::int32_t position) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)) << 32 |
                                     static_cast<std::uint32_t>(position));
}
inline std::int32_t keyValue(std::int64_t k) { return static_cast<std::int32_t>(k >> 32); }
inline std::int32_t keyPosition(std::int64_t k) { return static_cast<std::int32_t>(k & 0xFFFFFFFF); }

// The least value and its earliest position over the ranges [m - Tmax,
// m - Tmin] (cut at 0) of a row of chain costs, for runs of m that only grow,
// a whole run at a time. The row is cut into blocks of w = Tmax - Tmin + 1
// positions from 0; a range is the tail of one block and the head of the
// next (or one whole block), so its minimum is the smaller of a suffix
// minimum and a prefix minimum, the suffix winning a tie since its positions
// come first. Prefix minima follow the part of the row that is final, and a
// block's suffix minima are taken once the block is: a range reads only
// final positions, which holds when the row is complete, or when m visits
// positions ascending, the row is written only at visited positions and
// Tmin >= 1.
class RangeMinima : public FinalBlocks<RangeMinima> {
    friend FinalBlocks<RangeMinima>;

public:
    RangeMinima() : FinalBlocks(1, 0) {}

    // Room for rows of `starts` positions and ranges of Tmax - Tmin + 1 >= 1
    // positions (may throw std::bad_alloc).
    void reserve(std::size_t starts, std::int64_t Tmin, std::int64_t Tmax);

    // Positions up to `last` of `row` are final from now on.
    void extend(const std::int32_t* row, std::int64_t last) {
        row_ = row;
        FinalBlocks::extend(last);
    }

    // The range minima of m = m0..m1, into value[m - m0] and position[m - m0];
    // each m must have m - Tmin >= 0 extended.
    void ranges(std::int64_t m0, std::int64_t m1, std::int32_t* value, std::int32_t* position) const;

private:
    void prefix(std::int64_t from, std::int64_t to, bool fresh);
    void suffix(std::int64_t first, std::int64_t last);

    const std::int32_t* row_ = nullptr; // the row being extended
    std::vector<std::int32_t> prefixValue_, prefixPosition_, suffixValue_, suffixPosition_;
};

} // namespace halvern
