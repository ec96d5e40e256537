#include "state/workbench_state.h"

#include <gtest/gtest.h>

namespace halvern {
namespace {

// The sizes every view and programme is built around.
static_assert(WorkbenchState::wEtalonsNumber == 20);
static_assert(WorkbenchState::wEtalonLength == 20);
static_assert(WorkbenchState::wAmplitude == 128);

TEST(WorkbenchState, StartupInitialisersReadTheFixedChoices) {
    WorkbenchState s;
    const Settings& v = s.settings;
    EXPECT_EQ(v.dwSeriesSizeNew, 1200u);
    EXPECT_EQ(v.dwSeriesSize, 1200u);
    EXPECT_EQ(v.wNoiseLevelNew, 20);
    EXPECT_EQ(v.wNoiseLevel, 20);
    EXPECT_EQ(v.wLostLevelNew, 25); // the lost-data index is 2 before window creation
    EXPECT_EQ(v.wLostLevel, 25);
    EXPECT_EQ(v.wSavedEnergyCreateNew, 75);
    EXPECT_EQ(v.wSavedEnergyCreate, 75);
    EXPECT_EQ(v.wSavedEnergyProcNew, 75);
    EXPECT_EQ(v.wSavedEnergyProc, 75);
    EXPECT_EQ(s.lists.dwCurrentEtalon, 1u);
    // The settings in force are the entries the selectors start on.
    EXPECT_EQ(v.dwSeriesSize, s.choices.seriesLengthChoice.chosenValue());
    EXPECT_EQ(v.wNoiseLevel, s.choices.noiseLevelChoice.chosenValue());
    EXPECT_EQ(v.wLostLevel, s.choices.lostDataLevelChoice.chosenValue());
}

TEST(WorkbenchState, FixedValues) {
    WorkbenchState s;
    EXPECT_EQ(s.choices.seriesLengthChoice.dwIndex, 3u);
    EXPECT_EQ(s.choices.noiseLevelChoice.dwIndex, 1u);
    EXPECT_EQ(s.choices.lostDataLevelChoice.dwIndex, 2u);
    EXPECT_EQ(s.choices.seriesLengthChoice.dwValue, (std::array<std::uint32_t, 3>{200, 600, 1200}));
    EXPECT_EQ(s.choices.noiseLevelChoice.dwValue, (std::array<std::uint32_t, 3>{20, 35, 50}));
    EXPECT_EQ(s.choices.lostDataLevelChoice.dwValue, (std::array<std::uint32_t, 3>{0, 25, 50}));
    EXPECT_EQ(s.settings.wTmin, 40);
    EXPECT_EQ(s.settings.wTmax, 181);
    EXPECT_EQ(s.lists.dwDefaultEtalon, 1u);
    EXPECT_EQ(s.lists.dwPreviousEtalon, 0u);

    EXPECT_EQ(s.simulation.wPulsesIncrement, 1);
    EXPECT_EQ(s.simulation.wNoiseInitial, 0);
    EXPECT_EQ(s.simulation.wNoiseSteps, 29);
    EXPECT_EQ(s.simulation.wNoiseIncrement, 5);
    EXPECT_EQ(s.simulation.wRepeats, 100);
    EXPECT_EQ(s.simulation.dwFirstSimulation, 1u);

    EXPECT_EQ(s.stat.dwStatHandling, 1u);
    EXPECT_EQ(s.stat.dwStatViewCase, 1u);
    EXPECT_EQ(s.stat.dwBoundsIncl, 1u);
    EXPECT_EQ(s.stat.dwFixedUpperBound, 0u);
    EXPECT_DOUBLE_EQ(s.stat.dUpperBound, 0.25);

    EXPECT_EQ(s.subsetSettings.wSubsetEmployment, 4);
    EXPECT_EQ(s.subsetSettings.wSubsetInitPosition, 1);
    EXPECT_EQ(s.subsetSettings.wSubsetProceeding, 1);
    EXPECT_EQ(s.subsetSettings.dwReservedSubsetsMax, 10u);

    EXPECT_EQ(s.drawing.wTuplesHighlight, 2);
    EXPECT_EQ(s.drawing.dwFrameGraphFields, 1u);
    EXPECT_EQ(s.drawing.dwShadedOriginal, 1u);
    EXPECT_EQ(s.drawing.dwHighlightDetected, 0u);
    EXPECT_EQ(s.drawing.dwSpecialGraphSize, 0u);

    EXPECT_EQ(s.flags.dwDialogResult, 0u);
    EXPECT_EQ(s.flags.dwDebugRepeat, 0u);
    EXPECT_EQ(s.flags.dwTypeMoreDetails, 0u);
    EXPECT_EQ(s.flags.dwButtonsAreaDirty, 0u);
    EXPECT_EQ(s.flags.dwSeriesLengthChanged + s.flags.dwNoiseLevelChanged + s.flags.dwLostDataLevelChanged, 0u);

    EXPECT_FALSE(s.records.lpSeriesHeader);
    EXPECT_FALSE(s.records.lpChainsHeader);
    EXPECT_FALSE(s.records.lpRestErrorHeader);
    EXPECT_FALSE(s.subsets.exist());
    EXPECT_EQ(s.seeds.wSeedNoise, 10597);
    EXPECT_EQ(s.randForm.state(), 1u);
}

TEST(WorkbenchState, ChosenValueStaysInsideTheTable) {
    ChoiceTable t{3, {200, 600, 1200}, 2};
    EXPECT_EQ(t.chosenValue(), 600u);
    t.dwIndex = 0;
    EXPECT_EQ(t.chosenValue(), 200u);
    t.dwIndex = 9;
    EXPECT_EQ(t.chosenValue(), 1200u);
    t.dwCount = 99;
    EXPECT_EQ(t.chosenValue(), 1200u);
}

} // namespace
} // namespace halvern
