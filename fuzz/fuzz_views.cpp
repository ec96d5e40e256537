// Brings the real main window to one of its views with random settings
// (series type, task, selector levels, stored tuples, pressed entries, a
// statistics picture and bound, editor drags), paints it at a random client
// size and stops on the first layout fault the sweep's checks find: a text
// over a text, across a frame, outside the graph area or below the readable
// font cell, an icon lower than a line, a trace outside its panel, or an
// editor window that a fresh paint would draw otherwise.

#include <cstdio>
#include <string>

#include "fuzz/fuzz_input.h"
#include "tests/support/view_sweep.h"

namespace halvern::fuzz {
namespace {

using testing::SweepView;
using testing::UpperBoundCase;
using testing::ViewCase;

constexpr int kSeries[] = {CM_SERIES_FIXED_WHOLE,     CM_SERIES_UNFIXED_WHOLE, CM_SERIES_FIXED_CUTOFFS,
                           CM_SERIES_UNFIXED_CUTOFFS, CM_SERIES_FIXED_TUPLES,  CM_SERIES_UNFIXED_TUPLES};
constexpr int kTasks[] = {CM_TASK_DETECTION, CM_TASK_RECOGNITION, CM_TASK_JOINT_DETECTION, CM_TASK_SERIES_PROCESSING};

template <class T, std::size_t N>
T pick(FuzzedDataProvider& in, const T (&values)[N]) {
    return values[in.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

ViewCase viewCase(FuzzedDataProvider& in) {
    ViewCase c;
    c.view = static_cast<SweepView>(in.ConsumeIntegralInRange<int>(0, 4));
    c.seriesItem = pick(in, kSeries);
    c.taskItem = pick(in, kTasks);
    c.lengthIndex = in.ConsumeIntegralInRange<int>(0, 2);
    c.noiseIndex = in.ConsumeIntegralInRange<int>(0, 2);
    c.lostIndex = in.ConsumeIntegralInRange<int>(0, 2);
    c.storedTuples = in.ConsumeIntegralInRange<int>(0, 10);
    c.tupleLength = in.ConsumeIntegralInRange<int>(1, 20);
    c.rowEntries = in.ConsumeIntegralInRange<int>(0, 10);
    c.toggles = in.ConsumeIntegralInRange<int>(0, 20);
    c.picture = in.ConsumeIntegralInRange<std::uint32_t>(0, 13);
    c.bound = static_cast<UpperBoundCase>(in.ConsumeIntegralInRange<int>(0, 2));
    c.drags = in.ConsumeIntegralInRange<int>(0, 6);
    return c;
}

} // namespace
} // namespace halvern::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvern;
    fuzz::startWithoutWorkAreas();
    FuzzedDataProvider in(data, size);
    const testing::ViewCase c = fuzz::viewCase(in);
    const int width = in.ConsumeIntegralInRange<int>(640, 1920);
    const int height = in.ConsumeIntegralInRange<int>(480, 1200);
    testing::ViewDriver window;
    std::string why;
    if (!window.show(c, why)) return 0; // settings the window refuses reach no view
    const std::vector<std::string> faults = window.layoutFaults(c, width, height, false);
    if (faults.empty()) return 0;
    std::fprintf(stderr, "%dx%d, %s:\n", width, height, testing::describe(c).c_str());
    for (const std::string& f : faults) std::fprintf(stderr, "  %s\n", f.c_str());
    fuzz::found("a view breaks its layout");
}
