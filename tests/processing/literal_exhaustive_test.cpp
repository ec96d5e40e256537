// The literal known-count programmes against a brute-force search over every
// admissible placement of tiny synthesised series.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "reference/literal_known_detection.h"
#include "reference/literal_known_recognition.h"
#include "tests/processing/exhaustive_search.h"
#include "tests/processing/programme_runs.h"

namespace halvern {
namespace {

using testing::Instance;
using testing::kNoPlacement;
using testing::Settings;

// What the search expects of a run: its result and the least cost of the
// first chain (kNoPlacement: no placement, so no pulse is found).
struct Expected {
    int result;
    std::int64_t least;
};

std::int64_t leastOf(const Instance& in, const std::vector<std::uint16_t>& list) {
    const auto single = testing::leastSingleCosts(in.etalons, list, in.level, *in.series);
    return testing::leastKnownCount(single, *in.series, in.Tmin, in.Tmax);
}

// Detection places copies of any candidate: the least cost over all of them,
// and the run succeeds whether or not anything fits.
Expected detectionExpected(const Instance& in) { return {1, leastOf(in, in.candidates)}; }

// Recognition places copies of one candidate: the first of least cost wins.
Expected recognitionExpected(const Instance& in) {
    Expected e{-1, kNoPlacement};
    for (std::uint16_t c : in.candidates) {
        const std::int64_t cost = leastOf(in, {c});
        if (cost < e.least) e = {c, cost};
    }
    return e;
}

TEST(LiteralKnownProgrammes, FindTheLeastCostOfEveryPlacement) {
    struct Case {
        const char* name;
        testing::Programme<int> literal;
        unsigned seed;
        bool alwaysThreeCandidates; // otherwise two, and a third every third trial
        Expected (*expected)(const Instance&);
    };
    const Case cases[] = {
        {"detection", reference::detectKnownPulses, 77, false, detectionExpected},
        {"recognition", reference::recognizeKnownPulses, 79, true, recognitionExpected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(c.seed);
        int placed = 0;
        for (int trial = 0; trial < 300; ++trial) {
            const std::optional<Settings> tiny = testing::tinySettings(rng, trial);
            if (!tiny) continue;
            const Settings& s = *tiny;
            Instance in;
            ASSERT_TRUE(testing::synthesise(s, rng, in));
            in.candidates = {static_cast<std::uint16_t>(1 + trial % 20),
                             static_cast<std::uint16_t>(1 + (trial * 7) % 20)};
            if (c.alwaysThreeCandidates || trial % 3 == 0)
                in.candidates.push_back(static_cast<std::uint16_t>(1 + (trial * 13) % 20));
            in.level = testing::randomLevel(rng);
            const testing::ProgrammeRun<int> literal = testing::runProgramme(c.literal, in, 3, s.M);
            const Expected e = c.expected(in);
            EXPECT_EQ(literal.result, e.result) << trial;
            if (e.least == kNoPlacement) {
                EXPECT_EQ(literal.series.wFoundQuantity, 0) << trial;
                continue;
            }
            ASSERT_EQ(literal.series.wFoundQuantity, s.M) << trial;
            EXPECT_EQ(literal.chains->distance[0], e.least) << trial;
            ++placed;
        }
        EXPECT_GT(placed, 150);
    }
}

} // namespace
} // namespace halvern
