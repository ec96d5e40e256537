/*
 * Tests the 16-bit generator getNextRandom, the Gaussian deviate getGaussRandom built from twelve
 * of its draws, and the GeneratorCycle tables that look up deviates and jump the state. Known
 * first values pin the sequences. Exhaustive loops check the period, the flooring of deviates for
 * every sigma, and that table lookups match step-by-step results for every start word.
 */
#include "model/random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace halvern {
namespace {

TEST(GetNextRandom, FirstValuesFromStartStates) {
    struct Case {
        std::uint16_t start;
        std::vector<std::uint16_t> values;
    };
    const Case cases[] = {
        {12345, {15466, 6047, 1768}},
        {0, {6925, 28558, 26707}},
    };
    for (const Case& c : cases) {
        std::uint16_t state = c.start;
        for (std::uint16_t expected : c.values) {
            EXPECT_EQ(getNextRandom(state), expected) << "from " << c.start;
            // The returned value is also the new state.
            EXPECT_EQ(state, expected);
        }
    }
}

TEST(GetNextRandom, FirstValuesOfEveryModelSeed) {
    ModelSeeds seeds;
    EXPECT_EQ(getNextRandom(seeds.wSeedCutFrom), 25194);
    EXPECT_EQ(getNextRandom(seeds.wSeedCutTo), 29230);
    EXPECT_EQ(getNextRandom(seeds.wSeedPosition), 15466);
    EXPECT_EQ(getNextRandom(seeds.wSeedCount), 3332);
    EXPECT_EQ(getNextRandom(seeds.wSeedSubset), 14878);
    // The two subset seeds yield the same first value.
    EXPECT_EQ(getNextRandom(seeds.wSeedSubsetMulti), 14878);
    EXPECT_EQ(getNextRandom(seeds.wSeedEtalons), 16948);
    EXPECT_EQ(getNextRandom(seeds.wSeedNoise), 32070);
}

TEST(GetNextRandom, VisitsEveryValueOnceInAPeriod) {
    for (std::uint16_t start : {std::uint16_t{0}, std::uint16_t{12345}, std::uint16_t{32767}, std::uint16_t{65535}}) {
        std::vector<bool> seen(32768, false);
        std::uint16_t state = start;
        // Values lie in 0..32767, so 32768 steps from any of these starts must produce each value
        // exactly once.
        for (int i = 0; i < 32768; ++i) {
            std::uint16_t value = getNextRandom(state);
            ASSERT_LT(value, 32768);
            EXPECT_FALSE(seen[value]) << "repeated " << value << " from " << start;
            seen[value] = true;
        }
    }
}

// Twelve single steps from the same start, for comparing state advances.
std::uint16_t afterSteps(std::uint16_t state, int steps) {
    for (int i = 0; i < steps; ++i) getNextRandom(state);
    return state;
}

TEST(GetGaussRandom, DeviatesFromStartStates) {
    struct Case {
        std::uint16_t start;
        std::int16_t sigma;
        std::array<std::int32_t, 3> values;
    };
    const Case cases[] = {{10597, 20, {21, -13, -11}}, {123, 64, {-55, 66, -105}}};
    for (const Case& c : cases) {
        std::uint16_t state = c.start;
        for (int i = 0; i < 3; ++i) {
            // One deviate consumes exactly twelve generator steps.
            std::uint16_t expectedState = afterSteps(state, 12);
            EXPECT_EQ(getGaussRandom(state, 0, c.sigma), c.values[i]);
            EXPECT_EQ(state, expectedState);
        }
    }
}

TEST(GetGaussRandom, SigmaZeroGivesTheMeanAndStillAdvances) {
    std::uint16_t state = 10597;
    // With sigma 0 the result is the mean for any mean, and three calls still advance 36 steps.
    EXPECT_EQ(getGaussRandom(state, 0, 0), 0);
    EXPECT_EQ(getGaussRandom(state, 17, 0), 17);
    EXPECT_EQ(getGaussRandom(state, -5, 0), -5);
    EXPECT_EQ(state, afterSteps(10597, 36));
}

// The literal formula, formed in 64 bits: mean + floor(centred * sigma / 32768).
std::int64_t literalDeviate(std::uint16_t start, std::int16_t mean, std::int16_t sigma) {
    std::int64_t sum = 0;
    for (int i = 0; i < 12; ++i) sum += getNextRandom(start);
    std::int64_t product = (sum - 196608) * sigma;
    // Integer division truncates toward zero, so a negative product with a remainder needs one
    // subtracted. For example, a product of -1 divides to 0 and floors to -1.
    std::int64_t floored = product / 32768 - ((product % 32768 != 0 && product < 0) ? 1 : 0);
    return floored + mean;
}

TEST(GetGaussRandom, FloorsTowardMinusInfinityForEverySigma) {
    // sigma 1 from 0: centred sum is negative and not a multiple of 32768.
    std::uint16_t state = 0;
    std::int64_t expected = literalDeviate(0, 0, 1);
    EXPECT_EQ(getGaussRandom(state, 0, 1), expected);
    EXPECT_LT(expected, 0);
    // Sigmas past 10922 overflow a 32-bit product; the result is still exact.
    for (std::int16_t sigma : {std::int16_t{-32768}, std::int16_t{-1}, std::int16_t{3}, std::int16_t{10922},
                               std::int16_t{10923}, std::int16_t{32767}}) {
        for (std::uint16_t start = 0; start < 2000; start += 7) {
            std::uint16_t s = start;
            EXPECT_EQ(getGaussRandom(s, 3, sigma), literalDeviate(start, 3, sigma)) << sigma << " " << start;
        }
    }
}

// The cycle tables give, from every one of the 65536 words, what stepping gives.
TEST(GeneratorCycle, DeviatesAndJumpsMatchStepping) {
    const GeneratorCycle& cycle = GeneratorCycle::shared();
    for (std::uint32_t word = 0; word < 65536; ++word) {
        const auto start = static_cast<std::uint16_t>(word);
        // Every one of the 65536 start words is tried with sigma 0, 20 and both 16-bit extremes.
        for (std::int16_t sigma : {std::int16_t{0}, std::int16_t{20}, std::int16_t{32767}, std::int16_t{-32768}}) {
            std::uint16_t stepped = start, looked = start;
            ASSERT_EQ(cycle.gauss(looked, sigma), getGaussRandom(stepped, 0, sigma)) << word << " " << sigma;
            ASSERT_EQ(looked, stepped) << word;
        }
    }
    for (std::uint16_t start : {std::uint16_t{10597}, std::uint16_t{0}, std::uint16_t{40000}}) {
        // Step counts of 0, counts near 32768 (the period checked above) and counts past it check
        // that jumps wrap around correctly.
        for (std::uint64_t steps : {0ull, 1ull, 12ull, 14400ull, 32767ull, 32768ull, 32769ull, 100000ull}) {
            std::uint16_t stepped = start;
            for (std::uint64_t i = 0; i < steps; ++i) getNextRandom(stepped);
            EXPECT_EQ(cycle.stateAfter(start, steps), stepped) << start << " + " << steps;
        }
    }
}

} // namespace
} // namespace halvern
