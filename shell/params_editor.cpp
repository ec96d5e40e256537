#include "shell/params_editor.h"

#include <string>

#include "model/pulse_count_bounds.h"
#include "shell/command_ids.h"
#include "shell/mouse_handler_targets.h"
#include "shell/number_text.h"
#include "shell/pulse_capacity.h"
#include "shell/repaint_commands.h"
#include "shell/settings_checks.h"
#include "state/codes.h"

namespace halvern {
namespace {

// The edit control's text is read with at most 99 characters.
constexpr std::size_t kEditTextLimit = 99;

void hideEditTmin(platform::Window& window, WorkbenchState& state) {
    window.moveEditControl(platform::Rect{}, true);
    state.handles.editTminShown = false;
}

// Both buttons end in a run, or in subset selection for a tuple series
// without a current subset.
void leaveForRun(platform::Window& window, WorkbenchState& state) {
    if (isTupleType(state.codes.wSeriesType) && currentSubsetIsEmpty(state)) {
        showSubsetSelection(window, state);
        return;
    }
    window.sendCommand(CM_PROCESS_NEXT);
}

void pressCancel(platform::Window& window, WorkbenchState& state) {
    hideEditTmin(window, state);
    state.codes.dwViewState = kViewResults;
    state.flags.dwSeriesLengthChanged = 0;
    state.flags.dwNoiseLevelChanged = 0;
    state.flags.dwLostDataLevelChanged = 0;
    leaveForRun(window, state);
}

// The typed Tmin, when it is a whole number from 1 to the Tmax in force and
// the sequences and the chains record can hold the most pulses it allows.
// Anything else is reported, and nothing is changed.
bool acceptTypedTmin(platform::Window& window, WorkbenchState& state) {
    Settings& s = state.settings;
    const std::string text = window.editControlText().substr(0, kEditTextLimit);
    const std::optional<std::int64_t> typed = leadingWholeNumber(text);
    if (!typed || *typed < 1 || *typed > s.wTmax) {
        window.messageBox("Tmin должно быть целым числом от 1 до Tmax = " + std::to_string(s.wTmax) + " (введено \"" +
                              text + "\")!",
                          "CM_INFO", platform::MbOk | platform::MbIconWarning);
        return false;
    }
    const auto Tmin = static_cast<std::uint16_t>(*typed);
    if (!checkPulseCountSettings(window, s.dwSeriesSizeNew, WorkbenchState::wEtalonLength, Tmin, s.wTmax)) return false;
    const PulseCountBounds bounds =
        getPulseCountBounds(s.dwSeriesSizeNew, WorkbenchState::wEtalonLength, Tmin, s.wTmax, false);
    if (!reservePulseCapacity(window, state, bounds.wMaxPulses)) return false;
    s.wTmin = Tmin;
    return true;
}

void pressOk(platform::Window& window, WorkbenchState& state) {
    if (!acceptTypedTmin(window, state)) return;
    hideEditTmin(window, state);
    state.flags.dwButtonsAreaDirty = 1;
    state.codes.dwViewState = kViewResults;
    state.flags.dwLostDataLevelChanged = 0;
    leaveForRun(window, state);
}

} // namespace

void viewSeriesParams(platform::Window& window, WorkbenchState& state) {
    Records& r = state.records;
    if (!getParamsHeader(window, r.lpSeriesHeader.get(), r.lpParamsHeader)) return;
    state.codes.dwViewState = kViewSeriesParams;
    redrawGraph(window, state, true);
}

bool pressParamsEditor(platform::Window& window, WorkbenchState& state, int x, int y) {
    const Layout& layout = state.layout;
    if (hitsInclusive(layout.cancelButtonRect, x, y)) {
        pressCancel(window, state);
        return true;
    }
    if (hitsInclusive(layout.okButtonRect, x, y)) {
        pressOk(window, state);
        return true;
    }
    return false;
}

void letParamsEditorGo(platform::Window& window, WorkbenchState& state) {
    if (state.codes.dwViewState != kViewSeriesParams && state.handles.editTminShown) hideEditTmin(window, state);
}

} // namespace halvern
