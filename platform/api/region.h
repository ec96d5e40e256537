#pragma once

#include <vector>

#include "platform/api/geometry.h"

namespace halvern::platform {

// A union of rectangles: the update region of a window and the clip of a
// canvas. Empty rectangles are not kept.
class Region {
public:
    Region() = default;
    explicit Region(const Rect& r) { add(r); }

    void add(const Rect& r) {
        if (!r.isEmpty()) rects_.push_back(r);
    }
    void clear() { rects_.clear(); }

    bool isEmpty() const { return rects_.empty(); }
    const std::vector<Rect>& rects() const { return rects_; }

    bool contains(int x, int y) const {
        for (const Rect& r : rects_)
            if (r.contains(x, y)) return true;
        return false;
    }

    // The smallest rectangle that holds the whole region.
    Rect bounds() const {
        if (rects_.empty()) return Rect{};
        Rect b = rects_.front();
        for (const Rect& r : rects_) {
            if (r.left < b.left) b.left = r.left;
            if (r.top < b.top) b.top = r.top;
            if (r.right > b.right) b.right = r.right;
            if (r.bottom > b.bottom) b.bottom = r.bottom;
        }
        return b;
    }

    // The region cut down to one rectangle.
    Region intersected(const Rect& limit) const {
        Region out;
        for (const Rect& r : rects_) out.add(intersect(r, limit));
        return out;
    }

    // The part that both regions cover.
    Region intersected(const Region& other) const {
        Region out;
        for (const Rect& r : rects_)
            for (const Rect& o : other.rects_) out.add(intersect(r, o));
        return out;
    }

private:
    std::vector<Rect> rects_;
};

} // namespace halvern::platform
