/*
 * Checks the integer arithmetic behind the error tables: the rounded mean of a restoring cell, the
 * position term and its scaling into a detection cell, and the sum of squared position
 * differences.
 */
#include <gtest/gtest.h>

#include <vector>

#include "simulation/error_cells.h"

namespace halvern {
namespace {

TEST(ErrorCells, RestoringCellIsTheMeanRoundedHalfUp) {
    struct Case {
        std::int64_t S;
        std::uint16_t u;
        std::int32_t cell;
    };
    // Halves round toward plus infinity, so -1.5 gives -1. Only the low 32 bits of the quotient
    // are kept, so 2^33 gives 0.
    const Case cases[] = {{10, 4, 3},
                          {9, 4, 2},
                          {0, 1, 0},
                          {7, 1, 7},
                          {5, 2, 3},
                          {-3, 2, -1},
                          {std::int64_t{1} << 33, 1, 0},
                          {(std::int64_t{1} << 32) + 5, 1, 5}};
    for (const Case& c : cases) EXPECT_EQ(restoringCell(c.S, c.u), c.cell) << c.S << " / " << c.u;
}

TEST(ErrorCells, PositionTermAndDetectionCell) {
    struct Case {
        std::uint16_t M;
        std::int64_t H;
        std::int64_t term;
    };
    // The term is 128 H / M, rounded and worked in 64 bits: 3 and 10 give 426.7, which becomes
    // 427.
    const Case cases[] = {
        {4, 3, 96},
        {4, 0, 0},
        {1, 1, 128},
        {3, 10, 427},
        {1, 8388607, 1073741696}, // the last H whose 256 H fits in 32 bits
        {1, 8388608, 1073741824}, // 256 H is 2^31 here
        {2, 4294967296, 274877906944},
    };
    for (const Case& c : cases) EXPECT_EQ(positionErrorTerm(c.M, c.H), c.term) << c.M << ", " << c.H;
    // detectionCell divides by 128 and drops the remainder, so 127 gives 0. It keeps the low 32
    // bits, so 2^39 gives 0.
    EXPECT_EQ(detectionCell(96), 0);
    EXPECT_EQ(detectionCell(128 * 96), 96);
    EXPECT_EQ(detectionCell(127), 0);
    EXPECT_EQ(detectionCell(std::int64_t{128} << 32), 0);
}

// Only the first min(M, Q) pulses are compared; the squares sum in 64 bits.
TEST(ErrorCells, PositionErrorSumComparesTheFirstMinMQPulses) {
    const std::vector<std::int16_t> truth{10, 50, 90, 130};
    const std::vector<std::int16_t> found{11, 48, -1, 0};
    EXPECT_EQ(positionErrorSum(truth, found, 4, 4), 1 + 4 + 91 * 91 + 130 * 130);
    EXPECT_EQ(positionErrorSum(truth, found, 4, 2), 5);
    EXPECT_EQ(positionErrorSum(truth, found, 1, 4), 1);
    EXPECT_EQ(positionErrorSum(truth, found, 4, 0), 0);
    // Counts past the lists' four entries still compare only those four.
    EXPECT_EQ(positionErrorSum(truth, found, 9, 9), 1 + 4 + 91 * 91 + 130 * 130);
    const std::vector<std::int16_t> far(3, 32767), none(3, -32768);
    EXPECT_EQ(positionErrorSum(far, none, 3, 3), 3 * 65535LL * 65535LL);
}

} // namespace
} // namespace halvern
