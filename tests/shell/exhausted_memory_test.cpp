#include <gtest/gtest.h>

#include <new>
#include <string_view>

#include "platform/testing/test_host.h"
#include "processing/workspace.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/window/main_window.h"
#include "state/codes.h"
#include "tests/support/failing_allocation.h"

namespace halvern {
namespace {

// The test host with its message boxes and its update region kept as the
// screen keeps them: outside the program's heap, which the test exhausts.
class ScreenHost : public platform::TestHost {
public:
    using TestHost::TestHost;
    int messageBox(std::string_view text, std::string_view caption, unsigned style) override {
        testing::AllocationsAllowed screen;
        return TestHost::messageBox(text, caption, style);
    }
    void invalidateRect(const platform::Rect& rect, bool erase) override {
        testing::AllocationsAllowed screen;
        TestHost::invalidateRect(rect, erase);
    }
};

struct OpenedWindow {
    OpenedWindow() : procedure(resources), host(procedure, resources) { EXPECT_TRUE(host.create()); }
    platform::Resources resources = programResources();
    MainWindow procedure;
    ScreenHost host;
};

// From some allocation of a command on, every allocation fails: the command
// ends in a message box, nothing escapes it, and once memory is back the same
// command does what it does on a fresh window.
TEST(ExhaustedMemory, ACommandEndsInAMessageAndTheWorkbenchGoesOn) {
    struct Case {
        const char* name;
        int setUp; // a command run first with memory to spare, or 0
        int command;
        std::uint32_t view; // after the command runs with memory to spare
    };
    const Case cases[] = {
        {"view series parameters", 0, CM_VIEW_SERIES_PARAMS, kViewSeriesParams},
        {"process next data without a tuple", 0, CM_PROCESSING_NEXT_DATA, kViewSubsetSelection},
        {"process next data of whole pulses", CM_SERIES_FIXED_WHOLE, CM_PROCESSING_NEXT_DATA, kViewResults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t reached = 0;
        testing::failEachAllocation([&](std::size_t n) {
            OpenedWindow w;
            if (c.setUp != 0) w.procedure.onCommand(w.host, c.setUp, 0);
            const std::size_t boxes = w.host.messageBoxes().size();
            bool escaped = false;
            // Work areas kept by an earlier test would let the command run
            // without allocating them: each attempt starts with none.
            threadWorkspace().release();
            testing::failAllocationsFrom(n);
            try {
                w.procedure.onCommand(w.host, c.command, 0);
            } catch (const std::bad_alloc&) {
                escaped = true;
            }
            if (!testing::allocationFailed()) return false;
            ++reached;
            EXPECT_FALSE(escaped) << "allocation " << n;
            EXPECT_GT(w.host.messageBoxes().size(), boxes) << "allocation " << n;
            const std::size_t shown = w.host.messageBoxes().size();
            w.procedure.onCommand(w.host, c.command, 0);
            EXPECT_EQ(w.host.messageBoxes().size(), shown) << "allocation " << n;
            EXPECT_EQ(w.procedure.state().codes.dwViewState, c.view) << "allocation " << n;
            return true;
        });
        EXPECT_GT(reached, 0u); // the command allocates, so some allocation was made to fail
    }
}

} // namespace
} // namespace halvern
