/*
 * Tests addNoise, which writes pure samples plus Gaussian deviates into the noisy series of a
 * SeriesHeader, records the noise level and advances the noise seed. It also tests the split form
 * (skipNoise followed by applyNoise), the level bound kLargestExactNoiseLevel, and
 * getRequiredList. Expected samples come from replaying getGaussRandom from the same start state
 * and adding in unsigned 16-bit arithmetic, so overflow wraps.
 */
#include "model/noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "model/required_list.h"
#include "tests/model/model_test_support.h"

namespace halvern {
namespace {

using testing::RecordingWindow;

// The noisy samples start as 555, so any sample addNoise failed to write would show; the reserved
// size equals the series size.
SeriesHeader seriesOf(std::vector<std::int16_t> pure) {
    SeriesHeader r;
    r.dwSeriesSize = static_cast<std::uint32_t>(pure.size());
    r.dwReservedSize = r.dwSeriesSize;
    r.lpNoisyData.assign(pure.size(), 555);
    r.lpPureData = std::move(pure);
    return r;
}

// Advances a copy of the state by single generator steps. Twelve steps make one deviate, so 48
// steps is four deviates.
std::uint16_t afterSteps(std::uint16_t state, int steps) {
    for (int i = 0; i < steps; ++i) getNextRandom(state);
    return state;
}

TEST(AddNoise, AddsDeviatesToThePureSeries) {
    RecordingWindow w;
    ModelSeeds seeds;
    SeriesHeader r = seriesOf({0, 0, 0, 100});
    addNoise(w, 20, 128, r, seeds.wSeedNoise);
    EXPECT_EQ(std::vector<std::int16_t>(r.lpNoisyData.begin(), r.lpNoisyData.begin() + 3),
              (std::vector<std::int16_t>{21, -13, -11}));
    EXPECT_EQ(r.wNoiseLevel, 20);
    // Four samples take four deviates of twelve steps each, 48 in all, starting from 10597. The
    // first three deviates, 21, -13 and -11, land unchanged on the zero samples.
    EXPECT_EQ(seeds.wSeedNoise, afterSteps(10597, 48));
    EXPECT_EQ(r.lpPureData, (std::vector<std::int16_t>{0, 0, 0, 100}));
}

TEST(AddNoise, SigmaZeroCopiesAndStillDraws) {
    RecordingWindow w;
    std::uint16_t state = 10597;
    SeriesHeader r = seriesOf({5, -7, 32767});
    r.wNoiseLevel = 35;
    // Sigma 0 makes each deviate zero, so noisy equals pure. The three samples still consume 36
    // steps, and the stale level 35 is overwritten with 0.
    addNoise(w, 0, 128, r, state);
    EXPECT_EQ(r.lpNoisyData, r.lpPureData);
    EXPECT_EQ(r.wNoiseLevel, 0);
    EXPECT_EQ(state, afterSteps(10597, 36));
}

TEST(AddNoise, SumsWrapAtSixteenBitsForAnySigma) {
    RecordingWindow w;
    for (std::int16_t sigma : {std::int16_t{20}, std::int16_t{10922}, std::int16_t{20000}, std::int16_t{32767}}) {
        std::uint16_t state = 10597, replay = 10597;
        SeriesHeader r = seriesOf({32767, -32768, 0, 1000, -1000, 32767});
        addNoise(w, sigma, 128, r, state);
        for (std::size_t i = 0; i < r.lpPureData.size(); ++i) {
            const auto d = static_cast<std::uint16_t>(getGaussRandom(replay, 0, sigma));
            // The sum is formed as unsigned 16-bit and cast back, so it wraps instead of
            // saturating, even at sigmas past the exact bound.
            EXPECT_EQ(r.lpNoisyData[i], static_cast<std::int16_t>(static_cast<std::uint16_t>(r.lpPureData[i]) + d));
        }
    }
    std::uint16_t state = 10597;
    SeriesHeader top = seriesOf({32767});
    addNoise(w, 20, 128, top, state); // first deviate is +21
    // 32767 + 21 wraps to -32768 + 20.
    EXPECT_EQ(top.lpNoisyData[0], -32768 + 20);
}

TEST(AddNoise, SecondCallGivesFreshNoiseNotDoubledNoise) {
    RecordingWindow w;
    std::uint16_t state = 10597;
    SeriesHeader r = seriesOf(std::vector<std::int16_t>(3, 0));
    addNoise(w, 20, 128, r, state);
    // The second call starts again from pure, so the noisy data hold only the second call's draws
    // (deviates four to six from 10597), not the sum of both calls.
    addNoise(w, 20, 128, r, state);
    std::uint16_t replay = afterSteps(10597, 36);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.lpNoisyData[i], getGaussRandom(replay, 0, 20));
}

// Skipping the deviates on one side and drawing them from the returned start
// on the other leaves the record and the generator as one addNoise call does.
TEST(AddNoise, SkipThenApplyEqualsOneCall) {
    RecordingWindow w;
    for (std::int16_t sigma : {std::int16_t{0}, std::int16_t{35}, std::int16_t{32767}}) {
        std::vector<std::int16_t> pure(1200);
        for (std::size_t i = 0; i < pure.size(); ++i) pure[i] = static_cast<std::int16_t>(i * 977);
        SeriesHeader whole = seriesOf(pure), split = seriesOf(pure);
        std::uint16_t wholeState = 10597, splitState = 10597;
        addNoise(w, sigma, 128, whole, wholeState);
        // skipNoise returns the state it started from and advances by one deviate per sample.
        // applyNoise then redraws those deviates from that start.
        const std::uint16_t start = skipNoise(sigma, split, splitState);
        EXPECT_EQ(start, 10597);
        EXPECT_EQ(splitState, wholeState);
        std::uint16_t skipped = 10597;
        // skipDeviates alone moves 1200 deviates ahead and reaches the same state.
        skipDeviates(pure.size(), skipped);
        EXPECT_EQ(skipped, wholeState);
        EXPECT_EQ(split.wNoiseLevel, whole.wNoiseLevel);
        applyNoise(sigma, split, start);
        EXPECT_EQ(split.lpNoisyData, whole.lpNoisyData) << sigma;
    }
}

// The bound follows from the generator: every centred sum it gives lies in
// the range the bound is derived from, the extreme products at the bound fit
// in 32 bits and one level above they do not.
// Long series from random states and levels, across the generator's whole
// cycle: each sample takes the next deviate drawn step by step, and the
// state ends where the steps end.
TEST(AddNoise, EqualsDeviatesDrawnStepByStep) {
    RecordingWindow w;
    std::mt19937 rng(9);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int trial = 0; trial < 40; ++trial) {
        // Some series longer than the 8192 deviates of one walk of places.
        std::vector<std::int16_t> pure(static_cast<std::size_t>(pick(0, trial % 8 == 0 ? 20000 : 6000)));
        for (auto& v : pure) v = static_cast<std::int16_t>(pick(-32768, 32767));
        SeriesHeader r = seriesOf(pure);
        // Sigma stays within 0..10922, the value the bound test below pins kLargestExactNoiseLevel
        // to.
        const auto sigma = static_cast<std::int16_t>(pick(0, 10922));
        std::uint16_t state = static_cast<std::uint16_t>(pick(0, 65535)), replay = state;
        addNoise(w, sigma, 128, r, state);
        for (std::size_t i = 0; i < pure.size(); ++i) {
            const auto d = static_cast<std::uint16_t>(getGaussRandom(replay, 0, sigma));
            ASSERT_EQ(r.lpNoisyData[i], static_cast<std::int16_t>(static_cast<std::uint16_t>(pure[i]) + d))
                << "trial " << trial << " sample " << i;
        }
        // The final state must equal the replay's, so addNoise advances exactly as far as the
        // per-sample replay does, even past 8192 samples.
        EXPECT_EQ(state, replay) << "trial " << trial;
    }
}

TEST(AddNoise, LargestExactLevelIsTheLastWhoseProductsFit32Bits) {
    std::int32_t lowest = 0, highest = 0;
    // Twelve draws minus 196608 (twelve times 16384) form the centred sum. Its extremes over these
    // starts must fall inside the range the constants declare.
    for (std::uint32_t start = 0; start < 32768; ++start) {
        auto state = static_cast<std::uint16_t>(start);
        std::int32_t sum = 0;
        for (int i = 0; i < 12; ++i) sum += getNextRandom(state);
        lowest = std::min(lowest, sum - 196608);
        highest = std::max(highest, sum - 196608);
    }
    EXPECT_GE(lowest, kLowestCentredSum);
    EXPECT_LE(highest, kHighestCentredSum);
    const auto fits = [](std::int64_t product) { return product >= INT32_MIN && product <= INT32_MAX; };
    const std::int64_t bound = kLargestExactNoiseLevel;
    EXPECT_EQ(bound, 10922);
    EXPECT_TRUE(fits(kLowestCentredSum * bound) && fits(kHighestCentredSum * bound));
    // One level above the bound, the product with the lowest centred sum no longer fits in 32
    // bits.
    EXPECT_FALSE(fits(kLowestCentredSum * (bound + 1)));
}

TEST(GetRequiredList, NumbersOneToCount) {
    RecordingWindow w;
    std::vector<std::uint16_t> list = {9, 9};
    // The list is replaced rather than appended to, so the old {9, 9} is gone; count 0 then gives
    // an empty list.
    ASSERT_TRUE(getRequiredList(w, 20, list));
    std::vector<std::uint16_t> expected(20);
    for (int i = 0; i < 20; ++i) expected[i] = static_cast<std::uint16_t>(i + 1);
    EXPECT_EQ(list, expected);
    ASSERT_TRUE(getRequiredList(w, 0, list));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(w.boxes.empty());
}

TEST(GetRequiredList, RefusesNumbersPastTheAlphabetAndKeepsTheList) {
    RecordingWindow w;
    std::vector<std::uint16_t> list = {3, 4};
    // 21 exceeds the twenty etalons, so the call fails with one box and leaves the list as it was.
    EXPECT_FALSE(getRequiredList(w, 21, list));
    EXPECT_EQ(list, (std::vector<std::uint16_t>{3, 4}));
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_EQ(w.boxes[0].caption, " getRequiredList ");
}

} // namespace
} // namespace halvern
