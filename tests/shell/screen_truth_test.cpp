#include <gtest/gtest.h>

#include <string>

#include "resources/resource_ids.h"
#include "shell/command_ids.h"
#include "state/codes.h"
#include "tests/shell/views_fixture.h"

namespace halvern {
namespace {

using platform::Rect;
using testing::PaintedWorkbench;

// Paints what is pending, then compares the window with a repaint of the
// whole client area from the same state; returns a description of the
// differing pixels, empty when the window shows the state.
std::string staleness(PaintedWorkbench& w) {
    w.host.paint();
    const platform::Surface shown = w.host.surface();
    w.host.invalidateAll(true);
    w.host.paint();
    const platform::Surface& fresh = w.host.surface();
    int count = 0;
    Rect box{fresh.width(), fresh.height(), -1, -1};
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x) {
            if (shown.pixel(x, y) == fresh.pixel(x, y)) continue;
            ++count;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
    if (count == 0) return {};
    return std::to_string(count) + " pixels in (" + std::to_string(box.left) + ", " + std::to_string(box.top) +
           ", " + std::to_string(box.right) + ", " + std::to_string(box.bottom) + ")";
}

TEST(ScreenTruth, Probe) {
    PaintedWorkbench w;
    for (int id : {CM_TASK_JOINT_DETECTION, CM_SERIES_FIXED_WHOLE, CM_PROCESSING_NEXT_DATA}) {
        w.host.sendCommand(id);
        EXPECT_EQ(staleness(w), "") << id;
    }
}

} // namespace
} // namespace halvern
