/*
 * Handles presses on the choice panels: series length, noise level, and lost-data level for
 * cut-off series only. The option hit becomes the table's 1-based index. With no etalon required
 * the choice is only applied via CM_APPLY_CHOICES. Otherwise the value goes into the settings, the
 * changed flag records whether the index moved, and CM_PROCESS_NEXT is sent once a run may start.
 */
#include <algorithm>
#include <array>

#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/mouse/mouse_handler_targets.h"
#include "shell/pipeline/pulse_capacity.h"
#include "state/codes.h"
#include "state/subset_apply.h"

namespace halvern {
namespace {

enum class Selector { Length, Noise, LostData };

// What choosing value `value` of a panel sets; false when the settings refuse
// it (reported).
bool takeChoice(platform::Window& window, WorkbenchState& state, Selector selector, std::uint32_t value, bool changed) {
    Settings& s = state.settings;
    Flags& f = state.flags;
    switch (selector) {
    case Selector::Length: {
        // A length the settings refuse yields no bounds, so nothing is stored.
        const auto bounds = reservedBoundsFor(window, state, value);
        if (!bounds) return false;
        chooseLength(s, value, *bounds);
        // Pressing the option already chosen clears the flag.
        f.dwSeriesLengthChanged = changed ? 1 : 0;
        return true;
    }
    case Selector::Noise:
        s.chosen.wNoiseLevel = static_cast<std::int16_t>(value);
        f.dwNoiseLevelChanged = changed ? 1 : 0;
        return true;
    case Selector::LostData:
        setLostLevel(s.chosen, static_cast<std::int16_t>(value));
        f.dwLostDataLevelChanged = changed ? 1 : 0;
        return true;
    }
    // Only reached for a value outside the three selectors.
    return false;
}

// After a length or noise choice a tuple series without a subset goes to
// subset selection, and the subset view stores its choice first; true when
// the run may start.
bool readyForRun(platform::Window& window, WorkbenchState& state) {
    if (isTupleType(state.codes.wSeriesType) && state.subsets.dwSubsetCount <= 0) {
        state.codes.dwViewState = kViewSubsetSelection;
        window.sendCommand(CM_SELECT_SET_OF_PULSES);
        return false;
    }
    // If storing the subset fails, the reserve is redrawn and no run starts.
    if (state.codes.dwViewState == kViewSubsetSelection && !applySelectedSubset(window, state)) {
        window.sendCommand(CM_REDRAW_RESERVE);
        return false;
    }
    return true;
}

void choose(platform::Window& window, WorkbenchState& state, Selector selector, ChoiceTable& table, std::size_t i) {
    // previous is used both to restore a refused choice and to tell whether the choice changed.
    const std::uint32_t previous = table.dwIndex;
    // Option i = 0 becomes index 1.
    table.dwIndex = static_cast<std::uint32_t>(i + 1);
    // With no required etalons, the value is not put into the settings here.
    if (state.lists.wRequiredCount == 0) {
        window.sendCommand(CM_APPLY_CHOICES);
        return;
    }
    // For example, with previous 2 a press on the third option sets index 3 and changed is true.
    if (!takeChoice(window, state, selector, table.dwValue[i], previous != table.dwIndex)) {
        table.dwIndex = previous;
        return;
    }
    // A lost-data choice starts the run without the subset checks.
    if (selector != Selector::LostData && !readyForRun(window, state)) return;
    // The buttons area is not marked dirty while the results view is already shown.
    state.flags.dwButtonsAreaDirty = state.codes.dwViewState == kViewResults ? 0 : 1;
    // The run enters the results view once it completes.
    window.sendCommand(CM_PROCESS_NEXT);
}

// The option of one panel under the point, if any.
bool pressPanel(platform::Window& window, WorkbenchState& state, Selector selector, ChoiceTable& table,
                const std::array<platform::Rect, 3>& options, int x, int y) {
    // A table with dwCount 5 but three rectangles offers three options.
    const std::size_t count = std::min<std::size_t>({table.dwCount, options.size(), table.dwValue.size()});
    for (std::size_t i = 0; i < count; ++i) {
        if (!hitsInclusive(options[i], x, y)) continue;
        choose(window, state, selector, table, i);
        return true;
    }
    return false;
}

} // namespace

bool pressSelectorOption(platform::Window& window, WorkbenchState& state, int x, int y) {
    ChoiceTables& c = state.choices;
    const Layout& layout = state.layout;
    if (pressPanel(window, state, Selector::Length, c.seriesLengthChoice, layout.seriesLengthItemRect, x, y))
        return true;
    if (pressPanel(window, state, Selector::Noise, c.noiseLevelChoice, layout.noiseLevelItemRect, x, y)) return true;
    // The lost-data panel is tested only for cut-off series types.
    return isCutOffType(state.codes.wSeriesType) &&
           pressPanel(window, state, Selector::LostData, c.lostDataLevelChoice, layout.lostDataLevelItemRect, x, y);
}

} // namespace halvern
