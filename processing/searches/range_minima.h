#pragma once

#include <cstdint>
#include <vector>

namespace halvern {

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
class RangeMinima {
public:
    // Room for rows of `starts` positions and ranges of Tmax - Tmin + 1 >= 1
    // positions (may throw std::bad_alloc).
    void reserve(std::size_t starts, std::int64_t Tmin, std::int64_t Tmax);

    // Starts over for a pass whose first m is `m`: no position is final yet.
    void restart(std::int64_t m);

    // Positions up to `last` of the row are final from now on.
    void extend(const std::int32_t* row, std::int64_t last);

    // The range minima of m = m0..m1, into value[m - m0] and position[m - m0];
    // each m must have m - Tmin >= 0 extended.
    void ranges(std::int64_t m0, std::int64_t m1, std::int32_t* value, std::int32_t* position) const;

private:
    void prefix(const std::int32_t* row, std::int64_t from, std::int64_t to, bool fresh);
    void suffix(const std::int32_t* row, std::int64_t first);

    std::int64_t Tmin_ = 1, Tmax_ = 0, width_ = 1;
    std::int64_t final_ = -1; // positions up to final_ are covered
    std::vector<std::int32_t> prefixValue_, prefixPosition_, suffixValue_, suffixPosition_;
};

} // namespace halvern
