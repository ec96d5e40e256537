/*
 * Turns the three selector choices into the new settings, but only after bounds for the chosen
 * length are found and room for their largest pulse count is reserved.
 */
#include "shell/apply_choices.h"

#include "shell/pulse_capacity.h"
#include "state/pulse_count_rule.h"

namespace halvern {

void applyChoices(platform::Window& window, WorkbenchState& state) {
    const ChoiceTables& c = state.choices;
    const std::uint32_t length = c.seriesLengthChoice.chosenValue();
    auto bounds = pulseCountBoundsFor(window, state, length);
    // If the bounds cannot be found or the reservation fails, the function returns before any
    // setting or the window is touched.
    if (!bounds || !reservePulseCapacity(window, state, bounds->wMaxPulses)) return;

    Settings& s = state.settings;
    s.dwSeriesSizeNew = length;
    s.wMinPulses = bounds->wMinPulses;
    s.wMaxPulses = bounds->wMaxPulses;
    // The pulse count starts at the midpoint of the new bounds.
    s.wPulsesNumber = pulseCountMidpoint(s.wMinPulses, s.wMaxPulses);
    s.wNoiseLevelNew = static_cast<std::int16_t>(c.noiseLevelChoice.chosenValue());
    s.wLostLevelNew = static_cast<std::int16_t>(c.lostDataLevelChoice.chosenValue());
    // Both saved-energy levels are what remains of 100 after the lost level: a lost level of 15
    // gives 85 for each.
    s.wSavedEnergyCreateNew = static_cast<std::uint16_t>(100 - s.wLostLevelNew);
    s.wSavedEnergyProcNew = static_cast<std::uint16_t>(100 - s.wLostLevelNew);
    window.invalidateAll(true);
}

} // namespace halvern
