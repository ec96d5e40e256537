#pragma once

// The workbench's scalar fields with the value each holds once the state is
// constructed and once the main window has been created, so that the state
// test and the start-up test read their expectations from one table. A
// moment that leaves a field to other code (a seed the first series
// advances, a record size the window sets) has no value for it.

#include <gtest/gtest.h>

#include <optional>

#include "state/workbench_state.h"

namespace halvern::testing {

struct DefaultField {
    const char* name;
    double (*value)(const WorkbenchState&);
    std::optional<double> constructed, started;
};

#define HALVERN_FIELD(path) #path, [](const WorkbenchState& s) -> double { return s.path; }

inline const DefaultField kWorkbenchDefaults[] = {
    {HALVERN_FIELD(codes.wSeriesType), 0, 36},
    {HALVERN_FIELD(codes.wTaskType), 0, 1},
    {HALVERN_FIELD(codes.wProcessingMode), 0, 36},
    {HALVERN_FIELD(codes.dwViewState), 0, 9},
    {HALVERN_FIELD(codes.wResultsKind), 0, 1},

    {HALVERN_FIELD(choices.seriesLengthChoice.dwIndex), 3, 3},
    {HALVERN_FIELD(choices.noiseLevelChoice.dwIndex), 1, 1},
    // The lost-data index is 2 before window creation, 1 after it.
    {HALVERN_FIELD(choices.lostDataLevelChoice.dwIndex), 2, 1},

    {HALVERN_FIELD(settings.chosen.dwSeriesSize), 1200, 1200},
    {HALVERN_FIELD(settings.inForce.dwSeriesSize), 1200, 1200},
    {HALVERN_FIELD(settings.chosen.wNoiseLevel), 20, 20},
    {HALVERN_FIELD(settings.inForce.wNoiseLevel), 20, 20},
    {HALVERN_FIELD(settings.chosen.wLostLevel), 25, 0},
    {HALVERN_FIELD(settings.inForce.wLostLevel), 25, 0},
    {HALVERN_FIELD(settings.chosen.wSavedEnergyCreate), 75, 100},
    {HALVERN_FIELD(settings.inForce.wSavedEnergyCreate), 75, 100},
    {HALVERN_FIELD(settings.chosen.wSavedEnergyProc), 75, 100},
    {HALVERN_FIELD(settings.inForce.wSavedEnergyProc), 75, 100},
    {HALVERN_FIELD(settings.inForce.wTmin), 40, 40},
    {HALVERN_FIELD(settings.inForce.wTmax), 181, 181},
    {HALVERN_FIELD(settings.inForce.wMinPulses), 0, 6},
    {HALVERN_FIELD(settings.inForce.wMaxPulses), 0, 30},
    {HALVERN_FIELD(settings.chosen.wPulsesNumber), 0, 18},
    {HALVERN_FIELD(settings.inForce.wPulsesNumber), 0, 18},

    {HALVERN_FIELD(lists.dwDefaultEtalon), 1, 1},
    {HALVERN_FIELD(lists.dwCurrentEtalon), 1, 1},
    {HALVERN_FIELD(lists.dwPreviousEtalon), 0, 0},
    {HALVERN_FIELD(lists.wRequiredCount), std::nullopt, 20},

    {HALVERN_FIELD(records.wChainsMaxSize), std::nullopt, 10},
    {HALVERN_FIELD(records.wChainsMaxPulses), std::nullopt, 30},

    {HALVERN_FIELD(simulation.wPulsesIncrement), 1, 1},
    {HALVERN_FIELD(simulation.wNoiseInitial), 0, 0},
    {HALVERN_FIELD(simulation.wNoiseSteps), 29, 29},
    {HALVERN_FIELD(simulation.wNoiseIncrement), 5, 5},
    {HALVERN_FIELD(simulation.wRepeats), 100, 100},
    {HALVERN_FIELD(simulation.dwFirstSimulation), 1, 1},

    {HALVERN_FIELD(stat.dwStatHandling), 1, 1},
    {HALVERN_FIELD(stat.dwStatViewCase), 1, 1},
    {HALVERN_FIELD(stat.dwBoundsIncl), 1, 1},
    {HALVERN_FIELD(stat.dwFixedUpperBound), 0, 0},
    {HALVERN_FIELD(stat.dUpperBound), 0.25, 0.25},

    {HALVERN_FIELD(subsetSettings.wSubsetEmployment), 4, 4},
    {HALVERN_FIELD(subsetSettings.wSubsetInitPosition), 1, 1},
    {HALVERN_FIELD(subsetSettings.wSubsetProceeding), 1, 1},
    {HALVERN_FIELD(subsetSettings.dwReservedSubsetsMax), 10, 10},

    {HALVERN_FIELD(drawing.wTuplesHighlight), 2, 2},
    {HALVERN_FIELD(drawing.dwFrameGraphFields), 1, 1},
    {HALVERN_FIELD(drawing.dwShadedOriginal), 1, 1},
    {HALVERN_FIELD(drawing.dwHighlightDetected), 0, 0},
    {HALVERN_FIELD(drawing.dwSpecialGraphSize), 0, 0},

    {HALVERN_FIELD(flags.dwDialogResult), 0, 0},
    {HALVERN_FIELD(flags.dwDebugRepeat), 0, 0},
    {HALVERN_FIELD(flags.dwTypeMoreDetails), 0, 0},
    {HALVERN_FIELD(flags.dwButtonsAreaDirty), 0, 0},
    {HALVERN_FIELD(flags.dwSeriesLengthChanged), 0, 0},
    {HALVERN_FIELD(flags.dwNoiseLevelChanged), 0, 0},
    {HALVERN_FIELD(flags.dwLostDataLevelChanged), 0, 0},

    {HALVERN_FIELD(seeds.wSeedNoise), 10597, std::nullopt},
    {HALVERN_FIELD(randForm.state()), 1, std::nullopt},
};

#undef HALVERN_FIELD

// Checks every field that `moment` gives a value against the state.
inline void expectDefaults(const WorkbenchState& s, std::optional<double> DefaultField::*moment) {
    for (const DefaultField& f : kWorkbenchDefaults) {
        if (f.*moment) {
            EXPECT_EQ(f.value(s), *(f.*moment)) << f.name;
        }
    }
}

} // namespace halvern::testing
