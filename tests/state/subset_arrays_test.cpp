/*
 * Checks how the selected-subset arrays are made, refused, freed and filled.
 * allocSelectedSubsetArrays either makes every array for a reserve size and returns 1, or shows
 * one box, makes nothing and returns 0. addSelectedSubsetToReserve stores one subset in the next
 * reserve row and returns the new count.
 */
#include "state/subset_arrays.h"

#include <gtest/gtest.h>

#include "tests/support/recording_window.h"

namespace halvern {
namespace {

TEST(SubsetArrays, MadeClearedWithTheirCapacities) {
    testing::RecordingWindow w;
    SubsetArrays a;
    EXPECT_FALSE(a.exist());
    ASSERT_EQ(allocSelectedSubsetArrays(w, a, 10), 1);
    EXPECT_TRUE(w.boxes.empty());
    EXPECT_EQ(a.dwSubsetCapacity, 10u);
    EXPECT_EQ(a.dwReserveCapacity, 10u);
    EXPECT_EQ(a.dwSubsetCount, 0);
    EXPECT_EQ(a.dwReserveCount, 0);
    EXPECT_EQ(a.selectedSubset, std::vector<std::int32_t>(10, 0));
    EXPECT_EQ(a.selectedSubsetMarks, std::vector<std::int32_t>(10, 0));
    EXPECT_EQ(a.possibleSubsetRect.size(), 10u);
    EXPECT_EQ(a.selectedSubsetArraySize, std::vector<std::int32_t>(10, 0));
    ASSERT_EQ(a.selectedSubsetArray.size(), 10u);
    ASSERT_EQ(a.possibleSubsetArrayRect.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        // With a reserve size of 10, each row holds 11 cells, all zero until a subset is stored.
        EXPECT_EQ(a.selectedSubsetArray[i], std::vector<std::int32_t>(11, 0));
        EXPECT_EQ(a.possibleSubsetArrayRect[i].size(), 11u); // S cells, then the whole row
    }
    EXPECT_EQ(a.patternTuplesRect.size(), 10u);
}

TEST(SubsetArrays, SecondCallChangesNothing) {
    testing::RecordingWindow w;
    SubsetArrays a;
    ASSERT_EQ(allocSelectedSubsetArrays(w, a, 10), 1);
    a.selectedSubset[0] = 7;
    a.dwSubsetCount = 1;
    a.selectedSubsetArray[2][3] = 5;
    a.dwReserveCount = 3;
    // The arrays already exist, so the size 4 is ignored. Contents, counts and the capacity of 10
    // are kept.
    EXPECT_EQ(allocSelectedSubsetArrays(w, a, 4), 1);
    EXPECT_EQ(a.selectedSubset[0], 7);
    EXPECT_EQ(a.dwSubsetCount, 1);
    EXPECT_EQ(a.selectedSubsetArray[2][3], 5);
    EXPECT_EQ(a.dwReserveCount, 3);
    EXPECT_EQ(a.dwReserveCapacity, 10u);
}

TEST(SubsetArrays, RefusedReserveSizeLeavesNoBlocksAndNoCapacities) {
    // 0, one past kMaxReservedSubsets and the largest 32-bit value are all refused. A refusal
    // leaves no partly made state, so the later call with 10 succeeds.
    for (std::uint32_t R : {0u, kMaxReservedSubsets + 1, 0xFFFFFFFFu}) {
        testing::RecordingWindow w;
        SubsetArrays a;
        EXPECT_EQ(allocSelectedSubsetArrays(w, a, R), 0);
        ASSERT_EQ(w.boxes.size(), 1u);
        EXPECT_EQ(w.boxes[0].caption, "");
        EXPECT_FALSE(a.exist());
        EXPECT_EQ(a.dwSubsetCapacity, 0u);
        EXPECT_EQ(a.dwReserveCapacity, 0u);
        EXPECT_TRUE(a.selectedSubset.empty());
        EXPECT_TRUE(a.selectedSubsetArray.empty());
        EXPECT_TRUE(a.possibleSubsetArrayRect.empty());
        // A later call with a sound size still makes them.
        EXPECT_EQ(allocSelectedSubsetArrays(w, a, 10), 1);
        EXPECT_TRUE(a.exist());
    }
}

TEST(SubsetArrays, FreedBlocksAndCounts) {
    testing::RecordingWindow w;
    SubsetArrays a;
    ASSERT_EQ(allocSelectedSubsetArrays(w, a, 10), 1);
    a.dwSubsetCount = 2;
    a.dwReserveCount = 1;
    freeSelectedSubsetArrays(a);
    EXPECT_FALSE(a.exist());
    // Freeing zeroes the capacity and both counts as well as the blocks, so exist() and the counts
    // agree afterwards.
    EXPECT_EQ(a.dwReserveCapacity, 0u);
    EXPECT_EQ(a.dwSubsetCount, 0);
    EXPECT_EQ(a.dwReserveCount, 0);
    EXPECT_TRUE(a.selectedSubset.empty());
    EXPECT_TRUE(a.selectedSubsetArray.empty());
}

TEST(SubsetArrays, AddToReserve) {
    testing::RecordingWindow w;
    SubsetArrays a;
    ASSERT_EQ(allocSelectedSubsetArrays(w, a, 10), 1);
    const std::vector<std::int32_t> subset{3, 1, 4, 1, 5};

    // The arguments are the subset, how many of its entries to store, the row sizes, the rows, the
    // current count and the capacity. Storing at count 0 writes 3, 1, 4 to row 0 and returns 1.
    // Cell 3 stays zero.
    EXPECT_EQ(addSelectedSubsetToReserve(subset, 3, a.selectedSubsetArraySize, a.selectedSubsetArray, 0, 10), 1);
    EXPECT_EQ(a.selectedSubsetArraySize[0], 3);
    EXPECT_EQ(a.selectedSubsetArray[0][0], 3);
    EXPECT_EQ(a.selectedSubsetArray[0][2], 4);
    EXPECT_EQ(a.selectedSubsetArray[0][3], 0);

    // An empty subset stores a row of length 0.
    EXPECT_EQ(addSelectedSubsetToReserve(subset, 0, a.selectedSubsetArraySize, a.selectedSubsetArray, 1, 10), 2);
    EXPECT_EQ(a.selectedSubsetArraySize[1], 0);

    // A full reserve stores nothing.
    a.selectedSubsetArraySize[9] = 77;
    // A count equal to the capacity is returned unchanged, and row 9 keeps its 77.
    EXPECT_EQ(addSelectedSubsetToReserve(subset, 5, a.selectedSubsetArraySize, a.selectedSubsetArray, 10, 10), 10);
    EXPECT_EQ(a.selectedSubsetArraySize[9], 77);

    // A count past the subset is cut to it; a capacity past the rows is not trusted.
    EXPECT_EQ(addSelectedSubsetToReserve(subset, 50, a.selectedSubsetArraySize, a.selectedSubsetArray, 2, 10), 3);
    EXPECT_EQ(a.selectedSubsetArraySize[2], 5);
    // A capacity of 20 is larger than the 10 rows. Count 10 stores nothing and stays 10.
    EXPECT_EQ(addSelectedSubsetToReserve(subset, 2, a.selectedSubsetArraySize, a.selectedSubsetArray, 10, 20), 10);
}

} // namespace
} // namespace halvern
