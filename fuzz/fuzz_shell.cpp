// Drives the real main window through the scripted host with hostile
// commands, presses, moves, keys, resizes, typing and saves, painting after
// each; the sanitizers watch every step.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/testing/test_host.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "shell/command_ids.h"
#include "shell/main_window.h"

namespace halvern::fuzz {
namespace {

constexpr int kCommands[] = {
    CM_EXIT,           CM_PROCESS_NEXT,        CM_REDRAW_ALL,           CM_NO_ACTION,
    CM_COMMIT_PARAMS,  CM_ADD_NOISE,           CM_PROCESS_SERIES,       CM_APPLY_CHOICES,
    CM_REDRAW_ETALON,  CM_REDRAW_ALPHABET,     CM_BUILD_SERIES,         CM_REDRAW_RESULTS,
    CM_REDRAW_SUBSET,  CM_REDRAW_GRAPH,        CM_REDRAW_GRAPH_NOERASE, CM_REDRAW_RESERVE,
    CM_CREATE_SERIES,  CM_NEW_PULSES,          CM_TASK_DETECTION,       CM_TASK_RECOGNITION,
    CM_TASK_JOINT_DETECTION, CM_SERIES_FIXED_WHOLE, CM_SERIES_UNFIXED_WHOLE, CM_SERIES_FIXED_CUTOFFS,
    CM_SERIES_UNFIXED_CUTOFFS, CM_ELSE_CREATE_SERIES, CM_SHOW_STATISTICAL_SIMULATION, CM_SELECT_SET_OF_PULSES,
    CM_PROCESSING_SAME_DATA, CM_PROCESSING_NEXT_DATA, CM_MORE_DETAILS, CM_TYPE_MORE_DETAILS,
    CM_FIXED_CASE,     CM_UNFIXED_CASE,        CM_REPEAT_DETECTION,     CM_REPEAT_RECOGNITION,
    CM_REPEAT_JOINT_DETECTION, CM_REPEAT_SERIES_PROCESSING, CM_TASK_SERIES_PROCESSING, CM_SERIES_FIXED_TUPLES,
    CM_SUBSET_SETTINGS, CM_DRAWING_SETTINGS,   CM_VIEW_SERIES_PARAMS,   CM_SERIES_UNFIXED_TUPLES,
    CM_DEBUGGING_REPEAT, CM_FILE_EXIT,
};

// One folder for the saves of the whole run.
const std::string& saveFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "halvern-fuzz-XXXXXX").string();
        return ::mkdtemp(pattern.data()) ? pattern : std::string(".");
    }();
    return folder;
}

void act(FuzzedDataProvider& in, platform::TestHost& host) {
    const int width = host.clientRect().right, height = host.clientRect().bottom;
    const auto x = [&] { return in.ConsumeIntegralInRange<int>(-5, std::max(width, 0) + 5); };
    const auto y = [&] { return in.ConsumeIntegralInRange<int>(-5, std::max(height, 0) + 5); };
    switch (in.ConsumeIntegralInRange<int>(0, 9)) {
    case 0:
    case 1: host.sendCommand(kCommands[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kCommands) - 1)]); break;
    case 2: host.sendCommand(in.ConsumeIntegral<std::uint16_t>()); break;
    case 3:
    case 4: {
        const int px = x(), py = y();
        host.lButtonDown(px, py);
        host.lButtonUp(px, py);
        break;
    }
    case 5: host.mouseMove(x(), y()); break;
    case 6: host.keyDown(in.ConsumeIntegral<std::uint8_t>()); break;
    case 7: host.resize(in.ConsumeIntegralInRange<int>(0, 1600), in.ConsumeIntegralInRange<int>(0, 1200)); break;
    case 8: host.typeInEditControl(in.ConsumeRandomLengthString(12)); break;
    default: {
        const char* names[] = {"picture.bmp", "picture.pcx", "picture", ""};
        host.saveFileAnswers.push_back(saveFolder() + "/" + names[in.ConsumeIntegralInRange<int>(0, 3)]);
        host.sendCommand(CM_SAVE_IMAGE_AS);
        break;
    }
    }
    host.paint();
}

} // namespace
} // namespace halvern::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvern;
    FuzzedDataProvider in(data, size);
    MainWindow procedure(programResources());
    platform::TestHost host(procedure, programResources(), in.ConsumeIntegralInRange<int>(200, 1400),
                            in.ConsumeIntegralInRange<int>(200, 1100));
    if (!host.create()) return 0;
    for (int step = 0; step < 24 && host.isOpen() && in.remaining_bytes() > 0; ++step) {
        fuzz::act(in, host);
    }
    return 0;
}
