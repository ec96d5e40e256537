/*
 * onCommand wraps every command in allocateOrReport and hands it to dispatchCommand. That function
 * tries, in turn, the internal commands, exit and image saving, the dialog commands, task choice,
 * series-type choice, and finally runMenuCommand. The first stage that takes the id ends the
 * search.
 */
#include "shell/commands/command_dispatcher.h"

#include "platform/api/allocation.h"
#include "resources/resource_ids.h"
#include "shell/commands/apply_choices.h"
#include "shell/commands/command_ids.h"
#include "shell/commands/creation_commands.h"
#include "shell/commands/menu_choice_commands.h"
#include "shell/commands/menu_run_commands.h"
#include "shell/commands/repaint_commands.h"
#include "shell/commands/save_image_command.h"
#include "shell/commands/simulation_commands.h"
#include "shell/pipeline/pipeline.h"

namespace halvern {
namespace {

// The internal commands; false for any other id.
bool runInternalCommand(platform::Window& window, WorkbenchState& state, int id) {
    // Each case runs its routine and reports the id as taken. CM_NO_ACTION is taken without doing
    // anything.
    switch (id) {
    case CM_EXIT: window.close(); return true;
    case CM_PROCESS_NEXT: processNext(window, state); return true;
    case CM_REDRAW_ALL: redrawAll(window); return true;
    case CM_NO_ACTION: return true;
    case CM_COMMIT_PARAMS: commitParams(window, state); return true;
    case CM_ADD_NOISE: addNoiseStep(window, state); return true;
    case CM_PROCESS_SERIES: processSeries(window, state); return true;
    case CM_APPLY_CHOICES: applyChoices(window, state); return true;
    case CM_REDRAW_ETALON: redrawEtalon(window, state); return true;
    case CM_REDRAW_ALPHABET: redrawAlphabet(window, state); return true;
    case CM_SIMULATION_PARAMS: simulationParams(window, state); return true;
    case CM_CREATE_PARAMS: createParams(window, state); return true;
    case CM_BUILD_SERIES: buildSeriesStep(window, state); return true;
    case CM_REDRAW_RESULTS: redrawResults(window, state); return true;
    case CM_REDRAW_SUBSET: redrawSubset(window, state); return true;
    // Both graph ids use the same routine and differ only in the erase flag.
    case CM_REDRAW_GRAPH: redrawGraph(window, state, true); return true;
    case CM_REDRAW_GRAPH_NOERASE: redrawGraph(window, state, false); return true;
    case CM_REDRAW_RESERVE: redrawReserve(window, state); return true;
    default: return false;
    }
}

// Order matters. An id taken by an earlier stage never reaches a later one, and runMenuCommand
// receives whatever every other stage declined, unknown ids included.
void dispatchCommand(platform::Window& window, WorkbenchState& state, int id) {
    if (runInternalCommand(window, state, id)) return;
    if (id == CM_FILE_EXIT) {
        window.close(); // the handler of CM_EXIT
        return;
    }
    // Image saving needs only the window and leaves the state alone.
    if (id == CM_SAVE_IMAGE_AS) {
        saveImageAs(window);
        return;
    }
    // These three stages report through their return value whether they took the id.
    if (runDialogCommand(window, state, id)) return;
    if (chooseTask(window, state, id)) return;
    if (chooseSeriesType(window, state, id)) return;
    runMenuCommand(window, state, id);
}

} // namespace

// The lambda captures by reference, so dispatch acts on the caller's window and state. A failure
// to allocate is reported under kCommandCaption with an OK button and a warning icon.
void onCommand(platform::Window& window, WorkbenchState& state, int id) {
    // The last line against a lack of memory: every routine below keeps its
    // records when it runs out, so the workbench reports it and carries on.
    platform::allocateOrReport(window, kCommandOutOfMemory, kCommandCaption, platform::MbOk | platform::MbIconWarning,
                               [&] { dispatchCommand(window, state, id); });
}

} // namespace halvern
