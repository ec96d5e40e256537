/*
 * Checks placeSubset, which writes copies of a record's subset into a sequence, against a model
 * rebuilt in the test. Each of 3000 seeded trials makes a random sequence, subset, mode and
 * position, runs placeSubset, and then predicts the copy start points and random draws the mode
 * calls for. withCopies turns those start points into the expected sequence. The test also checks
 * that each seed moves on by exactly the draws the model counted.
 */
#include "model/subset_placement.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/model/model_test_support.h"

namespace halvern {
namespace {

using testing::draws;

SeriesHeader recordWithSubset(const std::vector<std::int16_t>& subset, std::uint16_t mode, std::uint16_t position) {
    SeriesHeader r;
    r.lpSubset = subset;
    // The list is padded to 64 entries, while wSubsetSize holds the real count.
    r.lpSubset.resize(64, 0);
    r.wSubsetSize = static_cast<std::uint16_t>(subset.size());
    r.wSubsetMode = mode;
    r.wSubsetPosition = position;
    return r;
}

// Copies of subset[j..] at each start, clipped to the first q entries.
std::vector<std::uint16_t> withCopies(std::vector<std::uint16_t> sequence, const std::vector<std::int16_t>& subset,
                                      const std::vector<int>& starts, std::size_t firstFrom = 0) {
    // Only the first copy begins at subset[firstFrom]; every copy stops at the end of the
    // sequence.
    for (std::size_t c = 0; c < starts.size(); ++c) {
        int p = starts[c];
        for (std::size_t j = c == 0 ? firstFrom : 0; j < subset.size() && p < static_cast<int>(sequence.size()); ++j)
            sequence[p++] = static_cast<std::uint16_t>(subset[j]);
    }
    return sequence;
}

TEST(PlaceSubset, EveryEmploymentModeOverRandomLayouts) {
    std::mt19937 rng(99);
    for (int trial = 0; trial < 3000; ++trial) {
        const int q = std::uniform_int_distribution<int>(1, 30)(rng);
        std::vector<std::int16_t> subset(std::uniform_int_distribution<std::size_t>(1, 8)(rng));
        // Subset values 1..20 and sequence values 21..40 never overlap, so each entry that was
        // overwritten differs from the original.
        for (std::int16_t& n : subset) n = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 20)(rng));
        const auto mode = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, 6)(rng));
        // The range reaches past q, so positions beyond the sequence are also tried; 0 is a case
        // of its own.
        const auto position = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, q + 2)(rng));
        std::vector<std::uint16_t> sequence(static_cast<std::size_t>(q));
        for (std::uint16_t& n : sequence)
            n = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(21, 40)(rng));
        const std::vector<std::uint16_t> original = sequence;

        ModelSeeds seeds;
        seeds.wSeedSubset = static_cast<std::uint16_t>(trial * 31);
        seeds.wSeedSubsetMulti = static_cast<std::uint16_t>(trial * 17);
        const ModelSeeds start = seeds;
        placeSubset(recordWithSubset(subset, mode, position), static_cast<std::uint16_t>(q), sequence, seeds);

        const int s = static_cast<int>(subset.size());
        const int p0 = position - 1;
        // The number of start offsets that keep a whole copy inside the sequence. For example,
        // q=10, position=3, s=4 gives p0=2 and room=5, so shifts are 0..4 and the last start, 6,
        // fills 6..9.
        const int room = q - p0 - s + 1;
        std::vector<int> starts;
        int subsetDraws = 0, multiDraws = 0;
        std::size_t firstFrom = 0;
        if (position == 0 || mode < 1 || mode > 5) {
            // nothing placed
        } else if (mode == 1 || mode == 2) {
            int shift = 0;
            // Mode 1 shifts the start by one wSeedSubset draw; mode 2 takes no draw. When room is
            // 0 or less, the copy starts at p0 and is clipped.
            if (mode == 1 && room > 0) shift = (draws(start.wSeedSubset, ++subsetDraws).back() >> 1) % room;
            starts = {p0 + shift};
        } else if (mode == 3) {
            int p = p0;
            do {
                if (room > 0) p += (draws(start.wSeedSubsetMulti, ++multiDraws).back() >> 1) % room;
                starts.push_back(p);
                // After a shift has carried p past q, min(p+s,q) is q and is smaller than p, so
                // max keeps p where it is and the loop ends.
                p = std::max(p, std::min(p + s, q));
            } while (p < q);
        } else {
            if (mode == 5) firstFrom = (draws(start.wSeedSubset, ++subsetDraws).back() >> 1) % s;
            starts.push_back(p0);
            // Mode 5 starts with a rotated first copy. For example, with s=3, firstFrom=1, p0=0
            // and q=8, the starts are 0 (subset[1..2]), then 2 and 5.
            for (int p = p0 + s - static_cast<int>(firstFrom); p < q; p += s) starts.push_back(p);
        }
        SCOPED_TRACE(::testing::Message()
                     << "trial " << trial << " q " << q << " s " << s << " mode " << mode << " position " << position);
        EXPECT_EQ(sequence, withCopies(original, subset, starts, firstFrom));
        // With no draws, the seed must stay unchanged.
        EXPECT_EQ(seeds.wSeedSubset, subsetDraws ? draws(start.wSeedSubset, subsetDraws).back() : start.wSeedSubset);
        EXPECT_EQ(seeds.wSeedSubsetMulti,
                  multiDraws ? draws(start.wSeedSubsetMulti, multiDraws).back() : start.wSeedSubsetMulti);
    }
}

} // namespace
} // namespace halvern
