#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace halvern {

// The least value and its earliest position over a range [m - far, m - near]
// (cut at 0 and at the row's end) of a row of values, for m that only grow,
// without a branch per step that depends on the data. Positions are cut into blocks of
// far - near + 1 from 0; a range is then the head of one block, or the tail
// of the block before it and that head, and its minimum the smaller of a
// suffix minimum and a running prefix minimum, the suffix winning a tie since
// its positions come first. A block's suffix minima are taken when a range
// first reaches into it; a range cut by the row's end within one block is a
// suffix minimum alone. The values a range covers must not change once a
// range has covered them, which holds when the row is complete, or when m
// visits positions ascending, writes only row[m] and near >= 1.
class BlockMinimum {
public:
    // Ranges of far - near + 1 positions (none when near > far) in a row of
    // `size` positions; may throw std::bad_alloc the first time it needs
    // more room (never once it has held a block of that many positions).
    void reset(std::int64_t near, std::int64_t far, std::int64_t size = kUnbounded) {
        near_ = near;
        far_ = far;
        size_ = size;
        width_ = std::max<std::int64_t>(far - near + 1, 0);
        const auto room = static_cast<std::size_t>(std::min(width_, size_));
        if (suffixValue_.size() < room) {
            suffixValue_.resize(room);
            suffixPosition_.resize(room);
        }
        suffixFirst_ = -1;
        prefixFirst_ = -1;
    }

    // The least of the range of m, when it is strictly below `start`: true with
    // its value and earliest position; false when nothing is (or the range is empty).
    bool below(const std::int32_t* row, std::int64_t m, std::int32_t start, std::int32_t& value,
               std::int32_t& position) {
        const std::int64_t hi = std::min(m - near_, size_ - 1);
        const std::int64_t lo = std::max<std::int64_t>(m - far_, 0);
        if (width_ == 0 || hi < 0 || lo > hi) return false;
        advancePrefix(row, hi);
        value = prefixValue_;
        position = prefixPosition_;
        if (lo != prefixFirst_) {
            // lo lies in the block before hi's, or, when the row's end cut
            // the range, in hi's block after its first position.
            const std::int64_t first = lo < prefixFirst_ ? prefixFirst_ - width_ : prefixFirst_;
            if (first != suffixFirst_) takeSuffixes(row, first);
            const std::size_t i = static_cast<std::size_t>(lo - first);
            const bool take = lo > prefixFirst_ || suffixValue_[i] <= value;
            value = take ? suffixValue_[i] : value;
            position = take ? suffixPosition_[i] : position;
        }
        return value < start;
    }

private:
    // Suffix minima of the block from `first` (cut at the row's end), right
    // to left; a tie moves to the earlier position.
    void takeSuffixes(const std::int32_t* row, std::int64_t first) {
        const std::int64_t last = std::min(width_, size_ - first) - 1;
        std::int32_t value = row[first + last];
        auto position = static_cast<std::int32_t>(first + last);
        for (std::int64_t i = last; i >= 0; --i) {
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

    static constexpr std::int64_t kUnbounded = std::int64_t{1} << 40;
    std::int64_t near_ = 1, far_ = 0, width_ = 0, size_ = kUnbounded;
    std::vector<std::int32_t> suffixValue_, suffixPosition_;
    std::int64_t suffixFirst_ = -1;
    std::int64_t prefixFirst_ = -1, prefixEnd_ = -1; // the prefix minimum covers prefixFirst_..prefixEnd_
    std::int32_t prefixValue_ = 0, prefixPosition_ = 0;
};

} // namespace halvern
