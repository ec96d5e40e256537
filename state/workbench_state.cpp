#include "state/workbench_state.h"

namespace halvern {

WorkbenchState::WorkbenchState() { runStartupInitialisers(*this); }

WorkbenchState::~WorkbenchState() = default;

void runStartupInitialisers(WorkbenchState& state) {
    Settings& s = state.settings;
    const ChoiceTables& c = state.choices;
    s.dwSeriesSizeNew = c.seriesLengthChoice.chosenValue();
    s.dwSeriesSize = s.dwSeriesSizeNew;
    s.wNoiseLevelNew = static_cast<std::int16_t>(c.noiseLevelChoice.chosenValue());
    s.wNoiseLevel = s.wNoiseLevelNew;
    s.wLostLevelNew = static_cast<std::int16_t>(c.lostDataLevelChoice.chosenValue());
    s.wLostLevel = s.wLostLevelNew;
    s.wSavedEnergyCreateNew = static_cast<std::uint16_t>(100 - s.wLostLevel);
    s.wSavedEnergyCreate = s.wSavedEnergyCreateNew;
    s.wSavedEnergyProcNew = static_cast<std::uint16_t>(100 - s.wLostLevel);
    s.wSavedEnergyProc = s.wSavedEnergyProcNew;
    state.lists.dwCurrentEtalon = state.lists.dwDefaultEtalon;
}

} // namespace halvern
