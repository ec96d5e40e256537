#pragma once

#include <optional>
#include <vector>

#include "platform/api/surface.h"
#include "tests/shell/workbench_fixture.h"

namespace halvern::testing {

// The real window after start-up with its first paint done (view 9).
struct PaintedWorkbench : Workbench {
    PaintedWorkbench() { EXPECT_TRUE(host.create()); }

    // Repaints the whole window and forgets what happened so far.
    void repaint() {
        host.invalidateAll(true);
        host.paint();
        host.clearEvents();
    }

    // A press, after which only its own events are kept.
    void press(int x, int y) {
        host.clearEvents();
        host.lButtonDown(x, y);
    }

    // The commands the last press sent itself (not those they sent in turn).
    std::vector<int> sentCommands() const {
        std::vector<int> out;
        for (const auto& [id, depth] : commands())
            if (depth == 0) out.push_back(id);
        return out;
    }

    platform::Color at(int x, int y) const { return host.surface().pixel(x, y); }
};

inline platform::Point centreOf(const platform::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Whether the 144 by 32 pixels at the slot's corner are the bitmap.
inline bool showsBitmap(const platform::Surface& s, const std::optional<platform::Surface>& bitmap,
                        const platform::Rect& slot) {
    if (!bitmap) return false;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 144; ++x)
            if (s.pixel(slot.left + x, slot.top + y) != bitmap->pixel(x, y)) return false;
    return true;
}

// Whether every pixel of the rectangle, right and bottom edges included, is white.
inline bool isBlank(const platform::Surface& s, const platform::Rect& r) {
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            if (s.contains(x, y) && s.pixel(x, y) != platform::kWhite) return false;
    return true;
}

} // namespace halvern::testing
