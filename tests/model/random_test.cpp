#include "model/random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace halvern {
namespace {

TEST(GetNextRandom, FirstValuesFromStartStates) {
    struct Case {
        uint16_t start;
        std::vector<uint16_t> values;
    };
    const Case cases[] = {
        {12345, {15466, 6047, 1768}},
        {0, {6925, 28558, 26707}},
    };
    for (const Case& c : cases) {
        uint16_t state = c.start;
        for (uint16_t expected : c.values) {
            EXPECT_EQ(getNextRandom(state), expected) << "from " << c.start;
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
    EXPECT_EQ(getNextRandom(seeds.wSeedSubsetMulti), 14878);
    EXPECT_EQ(getNextRandom(seeds.wSeedEtalons), 16948);
    EXPECT_EQ(getNextRandom(seeds.wSeedNoise), 32070);
}

TEST(GetNextRandom, VisitsEveryValueOnceInAPeriod) {
    for (uint16_t start : {uint16_t{0}, uint16_t{12345}, uint16_t{32767}, uint16_t{65535}}) {
        std::vector<bool> seen(32768, false);
        uint16_t state = start;
        for (int i = 0; i < 32768; ++i) {
            uint16_t value = getNextRandom(state);
            ASSERT_LT(value, 32768);
            EXPECT_FALSE(seen[value]) << "repeated " << value << " from " << start;
            seen[value] = true;
        }
    }
}

// Twelve single steps from the same start, for comparing state advances.
uint16_t afterSteps(uint16_t state, int steps) {
    for (int i = 0; i < steps; ++i) getNextRandom(state);
    return state;
}

TEST(GetGaussRandom, DeviatesFromStartStates) {
    struct Case {
        uint16_t start;
        int16_t sigma;
        std::array<int32_t, 3> values;
    };
    const Case cases[] = {{10597, 20, {21, -13, -11}}, {123, 64, {-55, 66, -105}}};
    for (const Case& c : cases) {
        uint16_t state = c.start;
        for (int i = 0; i < 3; ++i) {
            uint16_t expectedState = afterSteps(state, 12);
            EXPECT_EQ(getGaussRandom(state, 0, c.sigma), c.values[i]);
            EXPECT_EQ(state, expectedState);
        }
    }
}

TEST(GetGaussRandom, SigmaZeroGivesTheMeanAndStillAdvances) {
    uint16_t state = 10597;
    EXPECT_EQ(getGaussRandom(state, 0, 0), 0);
    EXPECT_EQ(getGaussRandom(state, 17, 0), 17);
    EXPECT_EQ(getGaussRandom(state, -5, 0), -5);
    EXPECT_EQ(state, afterSteps(10597, 36));
}

// The literal formula, formed in 64 bits: mean + floor(centred * sigma / 32768).
int64_t literalDeviate(uint16_t start, int16_t mean, int16_t sigma) {
    int64_t sum = 0;
    for (int i = 0; i < 12; ++i) sum += getNextRandom(start);
    int64_t product = (sum - 196608) * sigma;
    int64_t floored = product / 32768 - ((product % 32768 != 0 && product < 0) ? 1 : 0);
    return floored + mean;
}

TEST(GetGaussRandom, FloorsTowardMinusInfinityForEverySigma) {
    // sigma 1 from 0: centred sum is negative and not a multiple of 32768.
    uint16_t state = 0;
    int64_t expected = literalDeviate(0, 0, 1);
    EXPECT_EQ(getGaussRandom(state, 0, 1), expected);
    EXPECT_LT(expected, 0);
    // Sigmas past 10922 overflow a 32-bit product; the result is still exact.
    for (int16_t sigma : {int16_t{-32768}, int16_t{-1}, int16_t{3}, int16_t{10922}, int16_t{10923}, int16_t{32767}}) {
        for (uint16_t start = 0; start < 2000; start += 7) {
            uint16_t s = start;
            EXPECT_EQ(getGaussRandom(s, 3, sigma), literalDeviate(start, 3, sigma)) << sigma << " " << start;
        }
    }
}

// The cycle tables give, from every one of the 65536 words, what stepping gives.
TEST(GeneratorCycle, DeviatesAndJumpsMatchStepping) {
    const GeneratorCycle& cycle = GeneratorCycle::shared();
    for (uint32_t word = 0; word < 65536; ++word) {
        const auto start = static_cast<uint16_t>(word);
        for (int16_t sigma : {int16_t{0}, int16_t{20}, int16_t{32767}, int16_t{-32768}}) {
            uint16_t stepped = start, looked = start;
            ASSERT_EQ(cycle.gauss(looked, sigma), getGaussRandom(stepped, 0, sigma)) << word << " " << sigma;
            ASSERT_EQ(looked, stepped) << word;
        }
    }
    for (uint16_t start : {uint16_t{10597}, uint16_t{0}, uint16_t{40000}}) {
        for (uint64_t steps : {0ull, 1ull, 12ull, 14400ull, 32767ull, 32768ull, 32769ull, 100000ull}) {
            uint16_t stepped = start;
            for (uint64_t i = 0; i < steps; ++i) getNextRandom(stepped);
            EXPECT_EQ(cycle.stateAfter(start, steps), stepped) << start << " + " << steps;
        }
    }
}

} // namespace
} // namespace halvern
