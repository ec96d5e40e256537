#pragma once

#include <cstdint>
#include <vector>

namespace halvern {

// Minimum of a window of positions that slides to the right: positions are
// pushed in ascending order and dropped from the left. The front is the
// least value and, among equal values, the earliest position, which is what
// an ascending scan that replaces only on a strictly smaller value finds.
// Between two clears at most `capacity` positions may be pushed.
class SlidingMinimum {
public:
    // Room for `capacity` pushes (may throw std::bad_alloc).
    void reserve(std::size_t capacity) {
        positions_.resize(capacity);
        values_.resize(capacity);
    }
    void clear() { head_ = tail_ = 0; }
    bool empty() const { return head_ == tail_; }

    void push(std::int64_t position, std::int32_t value) {
        while (tail_ > head_ && values_[tail_ - 1] > value) --tail_;
        positions_[tail_] = position;
        values_[tail_] = value;
        ++tail_;
    }
    void dropBefore(std::int64_t left) {
        while (head_ < tail_ && positions_[head_] < left) ++head_;
    }
    std::int64_t frontPosition() const { return positions_[head_]; }
    std::int32_t frontValue() const { return values_[head_]; }

private:
    std::vector<std::int64_t> positions_;
    std::vector<std::int32_t> values_;
    std::size_t head_ = 0, tail_ = 0;
};

} // namespace halvern
