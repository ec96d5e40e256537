/*
 * Gives a new workbench its start state: each selector table's chosen value becomes the chosen
 * series length, noise or lost-data level, those and the saved energy are put in force, and the
 * default etalon becomes current.
 */
#include "state/workbench_state.h"

namespace halvern {

WorkbenchState::WorkbenchState() { runStartupInitialisers(*this); }

WorkbenchState::~WorkbenchState() = default;

void runStartupInitialisers(WorkbenchState& state) {
    Settings& s = state.settings;
    const ChoiceTables& c = state.choices;
    s.chosen.dwSeriesSize = c.seriesLengthChoice.chosenValue();
    s.chosen.wNoiseLevel = static_cast<std::int16_t>(c.noiseLevelChoice.chosenValue());
    setLostLevel(s.chosen, static_cast<std::int16_t>(c.lostDataLevelChoice.chosenValue()));
    putInForce(s, kFieldLength | kFieldNoise | kFieldLostLevel | kFieldSavedEnergy);
    state.lists.dwCurrentEtalon = state.lists.dwDefaultEtalon;
}

} // namespace halvern
