/*
 * Checks the helpers that copy, set and derive the members of a SeriesChoice and of the three
 * choices a Settings holds. The tests go through the helpers only, so the member each field group
 * moves is read from the expected values in the tables.
 */
#include "state/settings.h"

#include <gtest/gtest.h>

namespace halvern {
namespace {

// kFrom and kTo differ in every member, so each member a group moves shows up in the expected
// value.
constexpr SeriesChoice kFrom{1200, 35, 25, 75, 70, 40, 181, 6, 30, 18};
constexpr SeriesChoice kTo{600, -3, 50, 50, 40, 30, 150, 3, 15, 9};

// Each group moves its own members and no other.
TEST(SeriesSettings, CopyFieldsMovesExactlyTheGroupsNamed) {
    // From this table, kFieldSavedEnergy, kFieldDistances and kFieldPulseBounds each move two
    // adjacent members. Fields 0 moves nothing, and ~0u moves everything.
    const struct {
        SeriesFields fields;
        SeriesChoice expected;
    } cases[] = {
        {0, kTo},
        {kFieldLength, {1200, -3, 50, 50, 40, 30, 150, 3, 15, 9}},
        {kFieldNoise, {600, 35, 50, 50, 40, 30, 150, 3, 15, 9}},
        {kFieldLostLevel, {600, -3, 25, 50, 40, 30, 150, 3, 15, 9}},
        {kFieldSavedEnergy, {600, -3, 50, 75, 70, 30, 150, 3, 15, 9}},
        {kFieldDistances, {600, -3, 50, 50, 40, 40, 181, 3, 15, 9}},
        {kFieldPulseBounds, {600, -3, 50, 50, 40, 30, 150, 6, 30, 9}},
        {kFieldPulsesNumber, {600, -3, 50, 50, 40, 30, 150, 3, 15, 18}},
        {kFieldLength | kFieldDistances | kFieldSavedEnergy, {1200, -3, 50, 75, 70, 40, 181, 3, 15, 9}},
        {~0u, kFrom},
    };
    for (const auto& c : cases) {
        SeriesChoice to = kTo;
        copyFields(to, kFrom, c.fields);
        EXPECT_EQ(to, c.expected) << c.fields;

        // Settings is built as chosen, typed, in force. putInForce copies the named groups from
        // chosen into inForce and leaves the other two as they were.
        Settings s{kFrom, kTo, kTo};
        putInForce(s, c.fields);
        EXPECT_EQ(s.inForce, c.expected) << c.fields;
        EXPECT_EQ(s.chosen, kFrom);
        EXPECT_EQ(s.typed, kTo);
    }
}

TEST(SeriesSettings, ALostLevelLeavesBothSavedEnergiesAtAHundredMinusIt) {
    // The saved energy is 100 minus the lost level even for a negative level: -5 gives 105.
    for (const auto& [lost, saved] : {std::pair<std::int16_t, std::uint16_t>{0, 100}, {25, 75}, {50, 50}, {-5, 105}}) {
        EXPECT_EQ(savedEnergyOf(lost), saved);
        SeriesChoice c = kTo;
        setLostLevel(c, lost);
        SeriesChoice expected = kTo;
        expected.wLostLevel = lost;
        expected.wSavedEnergyCreate = expected.wSavedEnergyProc = saved;
        EXPECT_EQ(c, expected) << lost;
    }
}

// The length is chosen, its bounds go in force and their midpoint is the
// count asked for; nothing else moves.
TEST(SeriesSettings, ChoosingALengthPutsItsBoundsInForceAndAsksTheirMidpoint) {
    Settings s{kTo, kTo, kFrom};
    // With bounds 1 and 5, the pulse count asked for is their midpoint, (1 + 5) / 2 = 3.
    chooseLength(s, 200, {1, 5});
    SeriesChoice chosen = kTo;
    chosen.dwSeriesSize = 200;
    chosen.wPulsesNumber = 3;
    SeriesChoice inForce = kFrom;
    inForce.wMinPulses = 1;
    inForce.wMaxPulses = 5;
    EXPECT_EQ(s, (Settings{chosen, kTo, inForce}));
}

// The bounds of a length read the distances of the choice given.
TEST(SeriesSettings, TheBoundsOfALengthUseTheChoicesDistances) {
    const struct {
        std::uint32_t N;
        std::uint16_t Tmin, Tmax;
        bool raise;
        std::uint16_t smallest, largest;
    } cases[] = {
        {1200, 40, 181, false, 6, 30}, {600, 40, 181, false, 3, 15}, {200, 40, 181, false, 1, 5},
        {100, 40, 181, false, 0, 3},   {100, 40, 181, true, 1, 3},   {1200, 20, 181, false, 6, 60},
    };
    for (const auto& c : cases) {
        SeriesChoice distances = kTo;
        distances.wTmin = c.Tmin;
        distances.wTmax = c.Tmax;
        const PulseCountBounds b = boundsOfLength(c.N, distances, 20, c.raise);
        EXPECT_EQ(b.wMinPulses, c.smallest) << c.N << " " << c.Tmin;
        EXPECT_EQ(b.wMaxPulses, c.largest) << c.N << " " << c.Tmin;
    }
}

} // namespace
} // namespace halvern
