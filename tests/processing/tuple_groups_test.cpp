/*
 * Checks how formTupleGroups splits the 1-based pulses 1..pulses into runs of tupleSize, with the
 * first run shortened by the rotation, and how writeTupleGroups stores such a split in a
 * SeriesHeader.
 */
#include "processing/records/tuple_groups.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvern {
namespace {

struct GroupsCase {
    std::size_t pulses, tupleSize, rotation;
    std::vector<std::int16_t> first, last;
};

TEST(TupleGroups, SplitPlacementsIntoOccurrences) {
    // With 10 pulses, size 3 and rotation 2, the first run holds 3 - 2 = 1 pulse, and then come
    // 2-4, 5-7 and 8-10; zero pulses still gives the single run 1..0, while size 0 gives no run.
    const GroupsCase cases[] = {
        {10, 3, 2, {1, 2, 5, 8}, {1, 4, 7, 10}},
        {10, 3, 0, {1, 4, 7, 10}, {3, 6, 9, 10}},
        {10, 12, 0, {1}, {10}},
        {7, 3, 0, {1, 4, 7}, {3, 6, 7}},
        {4, 1, 0, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {8, 3, 1, {1, 3, 6}, {2, 5, 8}},
        {0, 3, 0, {1}, {0}},
        {5, 0, 0, {}, {}},
    };
    for (const GroupsCase& c : cases) {
        const TupleGroups groups = formTupleGroups(c.pulses, c.tupleSize, c.rotation);
        EXPECT_EQ(groups.first, c.first) << c.pulses << " " << c.tupleSize << " " << c.rotation;
        EXPECT_EQ(groups.last, c.last) << c.pulses << " " << c.tupleSize << " " << c.rotation;
    }
}

TEST(TupleGroups, WritesCountAndBoundsIntoTheRecord) {
    SeriesHeader series;
    // The 9s past the four groups must survive, so the write sets the count and overwrites only
    // the leading entries.
    series.lpGroupFirst.assign(6, 9);
    series.lpGroupLast.assign(6, 9);
    writeTupleGroups(series, formTupleGroups(10, 3, 2));
    EXPECT_EQ(series.wTupleGroups, 4);
    EXPECT_EQ(series.lpGroupFirst, (std::vector<std::int16_t>{1, 2, 5, 8, 9, 9}));
    EXPECT_EQ(series.lpGroupLast, (std::vector<std::int16_t>{1, 4, 7, 10, 9, 9}));
}

} // namespace
} // namespace halvern
