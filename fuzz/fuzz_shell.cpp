// Drives the real main window through the scripted host with hostile
// commands, presses, moves, keys, resizes, typing and saves, painting after
// each, and answers the dialogs with hostile texts and OK, tiny simulations
// among them; a dialog that refuses its OK must store nothing, and the
// sanitizers watch every step.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/testing/test_host.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/window/main_window.h"
#include "state/workbench_state.h"

namespace halvern::fuzz {
namespace {

constexpr int kCommands[] = {
    CM_EXIT,
    CM_PROCESS_NEXT,
    CM_REDRAW_ALL,
    CM_NO_ACTION,
    CM_COMMIT_PARAMS,
    CM_ADD_NOISE,
    CM_PROCESS_SERIES,
    CM_APPLY_CHOICES,
    CM_REDRAW_ETALON,
    CM_REDRAW_ALPHABET,
    CM_BUILD_SERIES,
    CM_REDRAW_RESULTS,
    CM_REDRAW_SUBSET,
    CM_REDRAW_GRAPH,
    CM_REDRAW_GRAPH_NOERASE,
    CM_REDRAW_RESERVE,
    CM_CREATE_SERIES,
    CM_NEW_PULSES,
    CM_TASK_DETECTION,
    CM_TASK_RECOGNITION,
    CM_TASK_JOINT_DETECTION,
    CM_SERIES_FIXED_WHOLE,
    CM_SERIES_UNFIXED_WHOLE,
    CM_SERIES_FIXED_CUTOFFS,
    CM_SERIES_UNFIXED_CUTOFFS,
    CM_ELSE_CREATE_SERIES,
    CM_SHOW_STATISTICAL_SIMULATION,
    CM_SELECT_SET_OF_PULSES,
    CM_PROCESSING_SAME_DATA,
    CM_PROCESSING_NEXT_DATA,
    CM_MORE_DETAILS,
    CM_TYPE_MORE_DETAILS,
    CM_FIXED_CASE,
    CM_UNFIXED_CASE,
    CM_REPEAT_DETECTION,
    CM_REPEAT_RECOGNITION,
    CM_REPEAT_JOINT_DETECTION,
    CM_REPEAT_SERIES_PROCESSING,
    CM_TASK_SERIES_PROCESSING,
    CM_SERIES_FIXED_TUPLES,
    CM_SUBSET_SETTINGS,
    CM_DRAWING_SETTINGS,
    CM_VIEW_SERIES_PARAMS,
    CM_SERIES_UNFIXED_TUPLES,
    CM_DEBUGGING_REPEAT,
    CM_FILE_EXIT,
    CM_STATISTICAL_SIMULATION,
    CM_SIMULATION_PARAMS,
    CM_CREATE_PARAMS,
};

// The commands whose dialog is known, with that dialog's template and the
// one the command opens before it, if any (answered with a plain OK).
struct DialogCommand {
    int command;
    int dialog;
    int before = 0;
};
constexpr DialogCommand kDialogCommands[] = {
    {CM_CREATE_PARAMS, kCreateParamsDialogId},
    {CM_SIMULATION_PARAMS, kLocationParamsDialogId, kCreateParamsDialogId},
    {CM_STATISTICAL_SIMULATION, kLocationParamsDialogId, kCreateParamsDialogId},
    {CM_SUBSET_SETTINGS, kSubsetSettingsDialogId},
    {CM_DRAWING_SETTINGS, kDrawingSettingsDialogId},
    {CM_NEW_PULSES, kRequiredEtalonsDialogId},
};

// What a hostile user types: small numbers in odd spellings, the edges of
// the integer widths, and random bytes. A tiny text keeps a simulation short
// when the dialog accepts it.
std::string hostileText(FuzzedDataProvider& in, bool tiny) {
    static const char* const kSmall[] = {"1", "2", "0", "-1", "", "x", " 2", "2 ", "+1", "0x2", "1e1", "1,5", "1.5"};
    static const char* const kEdges[] = {"65535", "65536", "-32768",   "4294967295",           "4294967296",
                                         "-0",    "\t7",   "\xd9\xa3", "99999999999999999999", "2147483648"};
    switch (in.ConsumeIntegralInRange<int>(0, tiny ? 1 : 3)) {
    case 0:
    case 1: return kSmall[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kSmall) - 1)];
    case 2: return kEdges[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kEdges) - 1)];
    default: return in.ConsumeRandomLengthString(12);
    }
}

// Hostile texts in some of the template's edits, then OK.
platform::DialogScript okScript(FuzzedDataProvider& in, const platform::DialogTemplate& dialog) {
    const bool simulation = dialog.id == kLocationParamsDialogId;
    platform::DialogScript script;
    for (const platform::DialogControl& control : dialog.controls) {
        if (control.kind != platform::ControlKind::Edit || !in.ConsumeBool()) continue;
        script.type(control.id, hostileText(in, simulation));
    }
    return script.ok();
}

// What a dialog may store, compared whole.
struct Stored {
    Settings settings;
    SimulationParams simulation;
    StatDisplay stat;
    SubsetSettings subset;
    DrawingSettings drawing;
    EtalonLists lists;

    explicit Stored(const WorkbenchState& s)
        : settings(s.settings), simulation(s.simulation), stat(s.stat), subset(s.subsetSettings), drawing(s.drawing),
          lists(s.lists) {}
    bool operator==(const Stored&) const = default;
};

// The command answered first with Cancel, then with hostile texts and OK:
// when the OK is refused, the state is what Cancel left.
void dialogCommand(FuzzedDataProvider& in, platform::TestHost& host, const MainWindow& procedure) {
    const DialogCommand& c = kDialogCommands[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kDialogCommands) - 1)];
    static const platform::Resources resources = programResources();
    const platform::DialogTemplate* dialog = resources.dialog(c.dialog);
    if (dialog == nullptr) found("a dialog command has no template");
    if (c.before != 0) host.dialogScripts.push_back(platform::DialogScript().ok());
    host.dialogScripts.push_back(platform::DialogScript().cancel());
    host.sendCommand(c.command);
    host.dialogScripts.clear();
    const Stored cancelled(procedure.state());
    const std::size_t opened = host.dialogs().size() + (c.before != 0 ? 1 : 0);
    if (c.before != 0) host.dialogScripts.push_back(platform::DialogScript().ok());
    host.dialogScripts.push_back(okScript(in, *dialog));
    host.dialogScripts.push_back(platform::DialogScript().ok()); // the statistics dialog after a simulation
    host.sendCommand(c.command);
    host.dialogScripts.clear();
    if (host.dialogs().size() <= opened || host.dialogs()[opened].templateId != c.dialog) return;
    if (host.dialogs()[opened].result != platform::IdOk)
        require(Stored(procedure.state()) == cancelled, "a dialog that refused its OK stored something");
}

// One folder for the saves of the whole run.
const std::string& saveFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "halvern-fuzz-XXXXXX").string();
        return ::mkdtemp(pattern.data()) ? pattern : std::string(".");
    }();
    return folder;
}

void act(FuzzedDataProvider& in, platform::TestHost& host, const MainWindow& procedure) {
    const int width = host.clientRect().right, height = host.clientRect().bottom;
    const auto x = [&] { return in.ConsumeIntegralInRange<int>(-5, std::max(width, 0) + 5); };
    const auto y = [&] { return in.ConsumeIntegralInRange<int>(-5, std::max(height, 0) + 5); };
    switch (in.ConsumeIntegralInRange<int>(0, 10)) {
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
    case 9: dialogCommand(in, host, procedure); break;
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
    fuzz::startWithoutWorkAreas();
    FuzzedDataProvider in(data, size);
    MainWindow procedure(programResources());
    platform::TestHost host(procedure, programResources(), in.ConsumeIntegralInRange<int>(200, 1400),
                            in.ConsumeIntegralInRange<int>(200, 1100));
    if (!host.create()) return 0;
    for (int step = 0; step < 24 && host.isOpen() && in.remaining_bytes() > 0; ++step) {
        fuzz::act(in, host, procedure);
    }
    return 0;
}
