/*
 * Table-driven tests for the code-classification functions and the pulse-count rule. Each case
 * lists an input and the expected result, and a failure prints the input through SCOPED_TRACE or a
 * streamed message. The series-type predicates, processingModeFor and statViewFor are pure lookups
 * over small numbers, while pulseCountMidpoint and clampPulseCount check arithmetic at the edges
 * of their ranges.
 */
#include "state/codes.h"
#include "state/pulse_count_rule.h"

#include <gtest/gtest.h>

namespace halvern {
namespace {

TEST(Codes, SeriesTypeClasses) {
    struct Case {
        std::uint16_t type;
        bool randomCount, unknownSingle, unknownTuple, cutOff, tuple;
    };
    // Each type appears once. Type 40 is the only case that is both a tuple type and a
    // random-count type, and it counts as an unknown-count tuple but not as an unknown-count
    // single.
    const Case cases[] = {
        {1, false, false, false, false, false},  {2, false, false, false, true, false},
        {4, true, true, true, false, false},     {8, true, true, true, true, false},
        {16, false, false, false, false, false}, {32, false, false, false, false, false},
        {36, false, false, false, false, true},  {40, true, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(isRandomCountType(c.type), c.randomCount);
        EXPECT_EQ(isUnknownCountSingleType(c.type), c.unknownSingle);
        EXPECT_EQ(isUnknownCountTupleType(c.type), c.unknownTuple);
        EXPECT_EQ(isCutOffType(c.type), c.cutOff);
        EXPECT_EQ(isTupleType(c.type), c.tuple);
    }
}

TEST(Codes, ProcessingModeRule) {
    struct Case {
        std::uint16_t task, type, mode;
    };
    // In this table, tasks 1 and 2 depend on the type only for types 36 and 40: task 1 gives 36
    // for either, and task 2 gives 40. Tasks 4 and 64 map to themselves whatever the type.
    const Case cases[] = {
        {1, 1, 1},  {1, 36, 36}, {1, 40, 36},  {2, 4, 2},   {2, 36, 40}, {2, 40, 40},
        {4, 36, 4}, {4, 2, 4},   {64, 40, 64}, {64, 1, 64}, {1, 16, 1},  {2, 32, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(processingModeFor(c.task, c.type), c.mode) << c.task << " " << c.type;
}

TEST(Codes, StatisticsPicture) {
    struct Case {
        std::uint32_t handling, viewCase, bounds, view;
    };
    // For handling 3, bounds 1 adds 8 to the view: 4 becomes 12 and 5 becomes 13. Handling 9 gives
    // 0.
    const Case cases[] = {
        {1, 1, 0, 0}, {1, 2, 1, 1},  {2, 1, 1, 2},  {2, 2, 0, 3}, {3, 1, 0, 4},
        {3, 2, 0, 5}, {3, 1, 1, 12}, {3, 2, 1, 13}, {1, 7, 0, 1}, {9, 1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statViewFor(c.handling, c.viewCase, c.bounds), c.view) << c.handling << " " << c.viewCase;
}

TEST(PulseCountRule, MidpointAndClamp) {
    EXPECT_EQ(pulseCountMidpoint(6, 30), 18);
    EXPECT_EQ(pulseCountMidpoint(1, 5), 3);
    EXPECT_EQ(pulseCountMidpoint(3, 15), 9);
    // (65535 + 65535) / 2 must stay 65535. It would come out wrong if the sum were kept in 16
    // bits.
    EXPECT_EQ(pulseCountMidpoint(65535, 65535), 65535); // no 16-bit overflow
    struct Case {
        std::int32_t asked;
        std::uint16_t lo, hi, used;
    };
    // 65542 and -65530 have the low 16 bits 6, which lie inside 6..30.
    const Case cases[] = {{18, 6, 30, 18}, {6, 6, 30, 6}, {30, 6, 30, 30},    {40, 6, 30, 18},
                          {5, 6, 30, 18},  {0, 1, 5, 3},  {65542, 6, 30, 18}, {-65530, 6, 30, 18}};
    // A count inside lo..hi is used as it is, and one outside falls back to the midpoint. For
    // example, 40 in 6..30 gives (6 + 30) / 2 = 18, and 0 in 1..5 gives 3.
    for (const Case& c : cases) EXPECT_EQ(clampPulseCount(c.asked, c.lo, c.hi), c.used) << c.asked;
}

} // namespace
} // namespace halvern
