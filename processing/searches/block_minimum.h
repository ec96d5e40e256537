#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace halvern {

// The least value and its earliest position over a range [m - far, m - near]
// (cut at 0) of a row of values, for m that only grow, without a branch per
// step that depends on the data. Positions are cut into blocks of
// far - near + 1 from 0; a range is then the head of one block, or the tail
// of the block before it and that head, and its minimum the smaller of a
// suffix minimum and a running prefix minimum, the suffix winning a tie since
// its positions come first. A block's suffix minima are taken when a range
// first reaches into it. The values a range covers must not change once a
// range has covered them, which holds when m visits positions ascending,
// writes only row[m] and near >= 1.
class BlockMinimum {
public:
    // Ranges of far - near + 1 positions (none when near > far); may throw
    // std::bad_alloc the first time it needs more room.
    void reset(std::int64_t near, std::int64_t far) {
        near_ = near;
        far_ = far;
        width_ = std::max<std::int64_t>(far - near + 1, 0);
        suffixValue_.resize(static_cast<std::size_t>(width_));
        suffixPosition_.resize(static_cast<std::size_t>(width_));
        suffixFirst_ = -1;
        prefixFirst_ = -1;
    }

    // The least of the range of m, when it is strictly below `start`: true with
    // its value and earliest position; false when nothing is (or the range is empty).
    bool below(const std::int32_t* row, std::int64_t m, std::int32_t start, std::int32_t& value,
               std::int32_t& position) {
        const std::int64_t hi = m - near_;
        if (width_ == 0 || hi < 0) return false;
        advancePrefix(row, hi);
        value = prefixValue_;
        position = prefixPosition_;
        const std::int64_t lo = std::max<std::int64_t>(m - far_, 0);
        if (lo < prefixFirst_) {
            const std::int64_t first = prefixFirst_ - width_;
            if (first != suffixFirst_) takeSuffixes(row, first);
            const std::size_t i = static_cast<std::size_t>(lo - first);
            const bool take = suffixValue_[i] <= value;
            value = take ? suffixValue_[i] : value;
            position = take ? suffixPosition_[i] : position;
        }
        return value < start;
    }

private:
    // Suffix minima of the block from `first`, right to left; a tie moves to the earlier position.
    void takeSuffixes(const std::int32_t* row, std::int64_t first) {
        std::int32_t value = row[first + width_ - 1];
        auto position = static_cast<std::int32_t>(first + width_ - 1);
        for (std::int64_t i = width_ - 1; i >= 0; --i) {
            const std::int32_t v = row[first + i];
            const bool take = v <= value;
            value = take ? v : value;
            position = take ? static_cast<std::int32_t>(first + i) : position;
            suffixValue_[static_cast<std::size_t>(i)] = value;
            suffixPosition_[static_cast<std::size_t>(i)] = position;
        }
        suffixFirst_ = first;
    }

    // Extends the prefix minimum of hi's block to hi, restarting in a new block.
    void advancePrefix(const std::int32_t* row, std::int64_t hi) {
        if (prefixFirst_ < 0 || hi >= prefixFirst_ + width_) {
            prefixFirst_ = hi - hi % width_;
            prefixEnd_ = prefixFirst_;
            prefixValue_ = row[prefixFirst_];
            prefixPosition_ = static_cast<std::int32_t>(prefixFirst_);
        }
        for (std::int64_t p = prefixEnd_ + 1; p <= hi; ++p) {
            const bool take = row[p] < prefixValue_;
            prefixValue_ = take ? row[p] : prefixValue_;
            prefixPosition_ = take ? static_cast<std::int32_t>(p) : prefixPosition_;
        }
        prefixEnd_ = std::max(prefixEnd_, hi);
    }

    std::int64_t near_ = 1, far_ = 0, width_ = 0;
    std::vector<std::int32_t> suffixValue_, suffixPosition_;
    std::int64_t suffixFirst_ = -1;
    std::int64_t prefixFirst_ = -1, prefixEnd_ = -1; // the prefix minimum covers prefixFirst_..prefixEnd_
    std::int32_t prefixValue_ = 0, prefixPosition_ = 0;
};

} // namespace halvern
