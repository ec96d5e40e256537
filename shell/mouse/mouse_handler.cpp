/*
 * Routes a left press first through the targets of the current view and then through the selector
 * panels, stopping at the first handler that returns true. Each handler acts and sends its own
 * command. If nothing claims the press, CM_NO_ACTION is sent. Key handling only repaints.
 */
#include "shell/mouse/mouse_handler.h"

#include "shell/commands/command_ids.h"
#include "shell/dialogs/params_editor.h"
#include "shell/mouse/mouse_handler_targets.h"
#include "shell/mouse/subset_selection.h"
#include "state/codes.h"

namespace halvern {
namespace {

// Restart, Next, Exit and the third button of the results, subset and
// parameter views.
bool pressViewButtons(platform::Window& window, WorkbenchState& state, int x, int y) {
    // || stops at the first hit, so this order decides which button wins where rectangles overlap.
    return pressRestartButton(window, state, x, y) || pressNextButton(window, state, x, y) ||
           pressExitButton(window, state, x, y) || pressThirdButton(window, state, x, y);
}

// The targets of the current view before the selector panels.
bool pressViewTargets(platform::Window& window, WorkbenchState& state, int x, int y) {
    switch (state.codes.dwViewState) {
    // The grid has no Restart; its cells are tried first.
    case kViewEtalonGrid:
        return pressEtalonCell(window, state, x, y) || pressNextButton(window, state, x, y) ||
               pressExitButton(window, state, x, y) || pressThirdButton(window, state, x, y);
    // View-specific targets come before the shared buttons.
    case kViewResults: return pressPatternTupleRow(window, state, x, y) || pressViewButtons(window, state, x, y);
    case kViewSubsetSelection:
        return pressSubsetSelection(window, state, x, y) || pressViewButtons(window, state, x, y);
    case kViewSeriesParams: return pressParamsEditor(window, state, x, y) || pressViewButtons(window, state, x, y);
    // Other views have no view targets; the panels are still tried by onLButtonDown.
    default: return false;
    }
}

} // namespace

void onLButtonDown(platform::Window& window, WorkbenchState& state, int x, int y) {
    // The panels are tried only after every view target has missed.
    if (pressViewTargets(window, state, x, y) || pressSelectorOption(window, state, x, y)) return;
    window.sendCommand(CM_NO_ACTION);
}

void onKeyDown(platform::Window& window, unsigned virtualKey) {
    // All other key codes are ignored.
    if (virtualKey <= 1) window.invalidateAll(true);
}

} // namespace halvern
