/*
 * Checks how RepeatSchedule rewrites the etalon sequence before each repeat of a cell. It is built
 * from a mode, the required etalons and a tuple count. startCell(u, M) sets the repeat count and
 * sequence length, and the first M entries start as the first required etalon. beforeRepeat(l)
 * then runs for l = 0 to u - 1. Mode 2 moves all entries to one etalon at a time, mode 4 counts
 * through combinations, mode 40 cycles stored tuples, and other modes leave the sequence
 * untouched.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "simulation/repeat_schedule.h"

namespace halvern {
namespace {

// Builds the list 1, 2, ..., n.
std::vector<std::uint16_t> requiredList(std::uint16_t n) {
    std::vector<std::uint16_t> list(n);
    std::iota(list.begin(), list.end(), std::uint16_t{1});
    return list;
}

// The first sequence entry of every repeat of a mode 2 cell.
std::vector<std::uint16_t> mode2Etalons(std::span<const std::uint16_t> required, std::uint16_t u, std::uint16_t M) {
    // A mode 2 cell writes one etalon into all M entries, which the inner loop checks, so only
    // entry 0 is collected.
    RepeatSchedule schedule(2, required, 0, 30);
    schedule.startCell(u, M);
    std::vector<std::uint16_t> etalons;
    for (std::uint16_t l = 0; l < u; ++l) {
        schedule.beforeRepeat(l);
        for (std::uint16_t m = 1; m < M; ++m) EXPECT_EQ(schedule.sequence()[m], schedule.sequence()[0]);
        etalons.push_back(schedule.sequence()[0]);
    }
    return etalons;
}

TEST(RepeatSchedule, Mode2StepsThroughTheRequiredListEveryBRepeats) {
    const std::vector<std::uint16_t> required = requiredList(20);
    std::vector<std::uint16_t> expected;
    // Here B = (20 + 200) / 40 = 5, so etalon l / 5 + 1 runs from 1 to 20 over the 100 repeats.
    for (std::uint16_t l = 0; l < 100; ++l) expected.push_back(static_cast<std::uint16_t>(l / 5 + 1));
    EXPECT_EQ(mode2Etalons(required, 100, 6), expected);

    // u = 5: B = 0, so the etalon changes before every repeat.
    EXPECT_EQ(mode2Etalons(required, 5, 6), (std::vector<std::uint16_t>{2, 3, 4, 5, 6}));

    // Three etalons 7, 9, 11 and u = 7: B = (3 + 14) / 6 = 2; the digits wrap from 3 to 1.
    const std::vector<std::uint16_t> three{7, 9, 11};
    EXPECT_EQ(mode2Etalons(three, 7, 4), (std::vector<std::uint16_t>{7, 7, 9, 9, 11, 11, 7}));
}

TEST(RepeatSchedule, Mode4CountsUpLikeAnOdometer) {
    const std::vector<std::uint16_t> required{4, 5, 6};
    RepeatSchedule schedule(4, required, 0, 30);
    schedule.startCell(100, 3);
    // In mode 4 the step is u M shifted right by M mod 32: 300 >> 3 = 37.
    EXPECT_EQ(schedule.step(), 37);
    std::vector<std::uint16_t> changes;
    std::vector<std::vector<std::uint16_t>> sequences;
    for (std::uint16_t l = 0; l < 100; ++l) {
        const std::vector<std::uint16_t> before(schedule.sequence().begin(), schedule.sequence().begin() + 3);
        schedule.beforeRepeat(l);
        const std::vector<std::uint16_t> after(schedule.sequence().begin(), schedule.sequence().begin() + 3);
        if (after != before) {
            changes.push_back(l);
            sequences.push_back(after);
        }
    }
    // A change falls where 3 l / 37, rounded down, grows: 12 gives 0.97 and 13 gives 1.05. That
    // count, read in base 3 with the lowest digit first, indexes the required list for each entry,
    // so the eighth change reads 2, 2, 0 as 6, 6, 4.
    EXPECT_EQ(changes, (std::vector<std::uint16_t>{13, 25, 37, 50, 62, 74, 87, 99}));
    EXPECT_EQ(sequences[0], (std::vector<std::uint16_t>{5, 4, 4}));
    EXPECT_EQ(sequences[1], (std::vector<std::uint16_t>{6, 4, 4}));
    EXPECT_EQ(sequences[2], (std::vector<std::uint16_t>{4, 5, 4}));
    EXPECT_EQ(sequences[7], (std::vector<std::uint16_t>{6, 6, 4}));
}

TEST(RepeatSchedule, Mode4OdometerDropsTheCarryOutOfTheLastDigit) {
    const std::vector<std::uint16_t> required{1, 2};
    RepeatSchedule schedule(4, required, 0, 30);
    schedule.startCell(4, 2); // B = 8 >> 2 = 2: a step at l = 1, 2, 3
    std::vector<std::vector<std::uint16_t>> seen;
    for (std::uint16_t l = 0; l < 4; ++l) {
        schedule.beforeRepeat(l);
        seen.push_back({schedule.sequence()[0], schedule.sequence()[1]});
    }
    EXPECT_EQ(seen, (std::vector<std::vector<std::uint16_t>>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
    // At l = 4 the count reaches 4, which needs a third base-2 digit; that carry is dropped, and
    // the sequence returns to 1, 1.
    schedule.beforeRepeat(4);
    EXPECT_EQ(schedule.sequence()[0], 1);
    EXPECT_EQ(schedule.sequence()[1], 1);
}

// M = 32: the shift is by 0, so B = u M and the odometer never moves.
TEST(RepeatSchedule, Mode4ShiftIsByMMod32) {
    const std::vector<std::uint16_t> required = requiredList(20);
    RepeatSchedule schedule(4, required, 0, 32767);
    schedule.startCell(100, 32);
    // 33 mod 32 is 1, so 3300 >> 1 = 1650; for 32767, the shift is 31.
    EXPECT_EQ(schedule.step(), 3200);
    schedule.startCell(100, 33);
    EXPECT_EQ(schedule.step(), 1650);
    schedule.startCell(65535, 32767);
    EXPECT_EQ(schedule.step(), (65535LL * 32767) >> 31);
}

TEST(RepeatSchedule, Mode40CyclesThroughTheStoredTuples) {
    const std::vector<std::uint16_t> required{1};
    RepeatSchedule schedule(40, required, 3, 30);
    schedule.startCell(10, 5);
    EXPECT_EQ(schedule.tuple(), 1);
    std::vector<std::int32_t> tuples;
    std::vector<std::uint16_t> switches;
    for (std::uint16_t l = 0; l < 10; ++l) {
        // beforeRepeat returns true only where the tuple switches. Here 10 repeats over 3 tuples
        // switch every three, wrap to 1 at l = 9, and startCell resets to tuple 1.
        if (schedule.beforeRepeat(l)) switches.push_back(l);
        tuples.push_back(schedule.tuple());
    }
    EXPECT_EQ(tuples, (std::vector<std::int32_t>{1, 1, 1, 2, 2, 2, 3, 3, 3, 1}));
    EXPECT_EQ(switches, (std::vector<std::uint16_t>{3, 6, 9}));
    schedule.startCell(10, 5);
    EXPECT_EQ(schedule.tuple(), 1);
}

// Modes without a schedule keep whatever synthesis wrote into the sequence.
TEST(RepeatSchedule, OtherModesLeaveTheSequence) {
    const std::vector<std::uint16_t> required{3, 4};
    for (std::uint16_t mode : {1, 36, 64, 8}) {
        RepeatSchedule schedule(mode, required, 0, 10);
        schedule.startCell(6, 4);
        schedule.sequence()[2] = 9;
        // No switch is reported, and the entry set by hand at index 2 survives all six repeats.
        for (std::uint16_t l = 0; l < 6; ++l) EXPECT_FALSE(schedule.beforeRepeat(l));
        EXPECT_EQ(std::vector<std::uint16_t>(schedule.sequence().begin(), schedule.sequence().begin() + 4),
                  (std::vector<std::uint16_t>{3, 3, 9, 3}))
            << mode;
    }
}

} // namespace
} // namespace halvern
