/*
 * Checks the state the workbench starts in: the fixed choice tables, the settings in force taken
 * from them, no records or subset arrays yet, and how a choice table reads its chosen entry.
 */
#include "state/workbench_state.h"

#include <gtest/gtest.h>

#include "tests/support/workbench_defaults.h"

namespace halvern {
namespace {

// The sizes every view and programme is built around.
static_assert(WorkbenchState::wEtalonsNumber == 20);
static_assert(WorkbenchState::wEtalonLength == 20);
static_assert(WorkbenchState::wAmplitude == 128);

TEST(WorkbenchState, StartupInitialisersReadTheFixedChoices) {
    WorkbenchState s;
    // expectDefaults compares each field against its value as constructed.
    testing::expectDefaults(s, &testing::DefaultField::constructed);
    // The settings in force are the entries the selectors start on.
    const Settings& v = s.settings;
    // The settings in force read chosenValue() of each selector, so they follow the selector's
    // starting index.
    EXPECT_EQ(v.inForce.dwSeriesSize, s.choices.seriesLengthChoice.chosenValue());
    EXPECT_EQ(v.inForce.wNoiseLevel, s.choices.noiseLevelChoice.chosenValue());
    EXPECT_EQ(v.inForce.wLostLevel, s.choices.lostDataLevelChoice.chosenValue());
}

TEST(WorkbenchState, FixedValues) {
    WorkbenchState s;
    EXPECT_EQ(s.choices.seriesLengthChoice.dwValue, (std::array<std::uint32_t, 3>{200, 600, 1200}));
    EXPECT_EQ(s.choices.noiseLevelChoice.dwValue, (std::array<std::uint32_t, 3>{20, 35, 50}));
    EXPECT_EQ(s.choices.lostDataLevelChoice.dwValue, (std::array<std::uint32_t, 3>{0, 25, 50}));
    EXPECT_FALSE(s.records.lpSeriesHeader);
    EXPECT_FALSE(s.records.lpChainsHeader);
    EXPECT_FALSE(s.records.lpRestErrorHeader);
    EXPECT_FALSE(s.subsets.exist());
}

TEST(WorkbenchState, ChosenValueStaysInsideTheTable) {
    // Index 2 reads 600, the second entry, so the index counts from 1. Index 0 reads the first
    // entry and 9 the last. A count of 99 is held to the array's three entries.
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
