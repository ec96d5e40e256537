/*
 * Dispatches the run and repeat menu ids. Most of them set the results kind to processing and send
 * a follow-up command that does the work, so no processing runs in this file. The case and repeat
 * commands overwrite the series type or the task through runWith and then process the next data.
 * The debugging repeat sets its flag before reprocessing the same data.
 */
#include "shell/commands/menu_run_commands.h"

#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/commands/repaint_commands.h"
#include "shell/dialogs/params_editor.h"
#include "state/codes.h"

namespace halvern {
namespace {

// Sets results kind 1 and sends the command that starts the work.
void resultsThen(platform::Window& window, WorkbenchState& state, int command) {
    // Set before sending, because sendCommand runs the command before it returns (callers
    // elsewhere read its result straight after), and that command may read the results kind.
    state.codes.wResultsKind = kResultsProcessing;
    window.sendCommand(command);
}

// " Fixed case", " Unfixed case" and the repeat commands change the type or
// the task without moving the check marks.
bool runWith(platform::Window& window, WorkbenchState& state, std::uint16_t* code, std::uint16_t value) {
    *code = value;
    // Always returns true, so runMenuCommand can return its result directly as handled.
    resultsThen(window, state, CM_PROCESS_NEXT);
    return true;
}

} // namespace

void selectSetOfPulses(platform::Window& window, WorkbenchState& state) {
    // The view state changes first; the whole graph area is then erased and redrawn on the next
    // paint.
    state.codes.dwViewState = kViewSubsetSelection;
    redrawGraph(window, state, true);
}

bool runMenuCommand(platform::Window& window, WorkbenchState& state, int id) {
    Codes& c = state.codes;
    switch (id) {
    case CM_SELECT_SET_OF_PULSES: selectSetOfPulses(window, state); return true;
    case CM_VIEW_SERIES_PARAMS: viewSeriesParams(window, state); return true;
    case CM_PROCESSING_SAME_DATA: resultsThen(window, state, CM_PROCESS_SERIES); return true;
    case CM_PROCESSING_NEXT_DATA: resultsThen(window, state, CM_PROCESS_NEXT); return true;
    // Unlike Processing Same Data, this leaves the results kind as it was.
    case CM_MORE_DETAILS: window.sendCommand(CM_PROCESS_SERIES); return true;
    case CM_TYPE_MORE_DETAILS:
        // redrawResults erases the view area only while this flag is 0, so the next paint draws
        // over the existing picture.
        state.flags.dwTypeMoreDetails = 1;
        window.sendCommand(CM_REDRAW_RESULTS);
        return true;
    case CM_FIXED_CASE: return runWith(window, state, &c.wSeriesType, kSeriesFixedWhole);
    case CM_UNFIXED_CASE: return runWith(window, state, &c.wSeriesType, kSeriesUnfixedWhole);
    case CM_REPEAT_DETECTION: return runWith(window, state, &c.wTaskType, kTaskDetection);
    case CM_REPEAT_RECOGNITION: return runWith(window, state, &c.wTaskType, kTaskRecognition);
    case CM_REPEAT_JOINT_DETECTION: return runWith(window, state, &c.wTaskType, kTaskJointDetection);
    case CM_REPEAT_SERIES_PROCESSING: return runWith(window, state, &c.wTaskType, kTaskSeriesProcessing);
    case CM_DEBUGGING_REPEAT:
        // This flag is also handed to the statistical simulation through its shared settings.
        state.flags.dwDebugRepeat = 1;
        resultsThen(window, state, CM_PROCESS_SERIES);
        return true;
    default: return false;
    }
}

} // namespace halvern
