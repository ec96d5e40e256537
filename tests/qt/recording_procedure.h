/*
 * A window procedure for tests: each callback appends a short text line to trace, so a test can
 * compare the exact order of calls, and each paint also keeps the region it was handed. Tests
 * steer it through createResult, which onCreate returns, and through the optional paint and
 * command functions. These run after the trace entry is written, so the calls they cause are
 * traced after the one that ran them.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/api/window.h"
#include "platform/api/window_procedure.h"

namespace halvern::testing {

// A window procedure that writes every call into a trace and lets a test
// put in what the paint and command handlers do.
class RecordingProcedure : public platform::WindowProcedure {
public:
    bool onCreate(platform::Window&) override {
        trace.push_back("create");
        return createResult;
    }
    void onDestroy(platform::Window&) override { trace.push_back("destroy"); }
    void onPaint(platform::Window& window, platform::Canvas& canvas, const platform::Region& region) override {
        trace.push_back("paint");
        regions.push_back(region);
        // With no paint function nothing is drawn, but the call and its region are still recorded.
        if (paint) paint(window, canvas);
    }
    void onCommand(platform::Window& window, int id, int code) override {
        trace.push_back("command " + std::to_string(id) + " " + std::to_string(code));
        if (command) command(window, id);
    }
    void onMouseMove(platform::Window&, int x, int y, unsigned flags) override {
        trace.push_back(point("move", x, y, flags));
    }
    void onLButtonDown(platform::Window&, int x, int y, unsigned flags) override {
        trace.push_back(point("down", x, y, flags));
    }
    void onLButtonUp(platform::Window&, int x, int y, unsigned flags) override {
        trace.push_back(point("up", x, y, flags));
    }
    void onKeyDown(platform::Window&, unsigned key, int repeat, unsigned) override {
        trace.push_back("key " + std::to_string(key) + " " + std::to_string(repeat));
    }

    bool createResult = true;
    std::function<void(platform::Window&, platform::Canvas&)> paint;
    std::function<void(platform::Window&, int)> command;
    std::vector<std::string> trace;
    std::vector<platform::Region> regions;

private:
    // Formats the kind, x,y and flags, e.g. "down 30,40 5".
    static std::string point(const char* what, int x, int y, unsigned flags) {
        return std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(flags);
    }
};

} // namespace halvern::testing
