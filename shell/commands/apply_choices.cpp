/*
 * Turns the three selector choices into the chosen settings. Bounds for the length come from
 * reservedBoundsFor, and an empty result leaves everything as it was.
 */
#include "shell/commands/apply_choices.h"

#include "shell/pipeline/pulse_capacity.h"

namespace halvern {

void applyChoices(platform::Window& window, WorkbenchState& state) {
    const ChoiceTables& c = state.choices;
    const std::uint32_t length = c.seriesLengthChoice.chosenValue();
    const auto bounds = reservedBoundsFor(window, state, length);
    if (!bounds) return;
    Settings& s = state.settings;
    // The length, its bounds and the derived pulse count are set by chooseLength. setLostLevel is
    // then given the lost level.
    chooseLength(s, length, *bounds);
    s.chosen.wNoiseLevel = static_cast<std::int16_t>(c.noiseLevelChoice.chosenValue());
    setLostLevel(s.chosen, static_cast<std::int16_t>(c.lostDataLevelChoice.chosenValue()));
    window.invalidateAll(true);
}

} // namespace halvern
