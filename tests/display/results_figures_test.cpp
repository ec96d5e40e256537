/*
 * Tests two figures computed from a series record. The restoring error of a chains record is the
 * energy of the difference between the pure series and the series rebuilt from the first chain's
 * pulses. The original distance sums a fit cost of the true pulses' kept samples against the noisy
 * series. Both sums wrap as 32-bit integers. The fixture's flat alphabet gives etalon e twenty
 * samples of 10 * e, so every expected value can be traced by hand.
 */
#include "display/results/results_figures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/display/results_fixture.h"

namespace halvern {
namespace {

using testing::chainsOf;
using testing::ChainSpec;
using testing::Pulse;
using testing::ResultsSeries;

// The energy of a series, as a plain 64-bit sum.
long long energyOf(const std::vector<std::int16_t>& v) {
    long long e = 0;
    // Widened before multiplying, so this reference sum never wraps, unlike the sums under test.
    for (std::int16_t x : v) e += static_cast<long long>(x) * x;
    return e;
}

// Etalon 3 fills 30..49 with 30, etalon 7's kept samples 4..15 fill 104..115 with 70, and etalon 2
// puts one 20 at 160. A chain with the same pulses leaves no difference.
TEST(ChainRestoringError, ChainHoldingTheTruePulsesRestoresExactly) {
    const std::vector<Pulse> pulses{{30, 3, 0, 19}, {100, 7, 4, 15}, {160, 2, 0, 0}};
    ResultsSeries s(400);
    s.withTrue(pulses);
    EXPECT_EQ(getChainRestoringError(chainsOf({{-10, pulses}}), s.series), 0);
}

// Both a record with no chains and a chain with no pulses rebuild nothing. The error here is 20 *
// 900 + 12 * 4900 = 76800.
TEST(ChainRestoringError, EmptyChainGivesTheEnergyOfThePureSeries) {
    ResultsSeries s(400);
    s.withTrue({{30, 3, 0, 19}, {100, 7, 4, 15}});
    EXPECT_EQ(getChainRestoringError(chainsOf({}), s.series), energyOf(s.series.lpPureData));
    EXPECT_EQ(getChainRestoringError(chainsOf({{5, {}}}), s.series), energyOf(s.series.lpPureData));
}

TEST(ChainRestoringError, ChainPulsesRebuildTheirKeptSamplesAtTheirStarts) {
    // Pure: etalon 3 (value 30) whole at 30. Chain: etalon 2 (value 20) kept 5..9 at 32.
    ResultsSeries s(200);
    s.withTrue({{30, 3, 0, 19}});
    // Samples 30..36 and 42..49 keep 30 (900 each), 37..41 differ by 10 (100 each).
    EXPECT_EQ(getChainRestoringError(chainsOf({{0, {{32, 2, 5, 9}}}}), s.series), 15 * 900 + 5 * 100);
}

// If the second pulse's samples 10..19 were also written, at 30..39, they would meet the zeros
// there and the error would not be 0.
TEST(ChainRestoringError, OverlappingPulseTakesUpItsSamplesAfterThePreviousEnd) {
    // The second pulse starts at 10, inside the first (0..19): it is taken up
    // after sample 19 and rebuilds its samples 0..9 at 20..29, where it ends.
    ResultsSeries s(100);
    std::vector<std::int16_t> pure(100, 0);
    for (int i = 0; i < 30; ++i) pure[i] = i < 20 ? 10 : 20;
    s.series.lpPureData = pure;
    EXPECT_EQ(getChainRestoringError(chainsOf({{0, {{0, 1, 0, 19}, {10, 2, 0, 19}}}}), s.series), 0);
}

// Compared against the low 32 bits of the exact sum, read as signed.
TEST(ChainRestoringError, SumsWrapAsThirtyTwoBitIntegers) {
    ResultsSeries s(2000);
    s.series.lpPureData.assign(2000, 32767); // 2000 * 32767^2 passes 2^32
    const long long exact = 2000LL * 32767 * 32767;
    EXPECT_EQ(getChainRestoringError(chainsOf({}), s.series),
              static_cast<std::int32_t>(static_cast<std::uint32_t>(exact)));
}

TEST(ChainRestoringError, ChainRowsShorterThanItsCountAndEtalonsOutsideTheListAreRead) {
    ResultsSeries s(200);
    s.withTrue({{30, 3, 0, 19}});
    // Rows one entry long while the pulse count claims 12: the result still comes out 0.
    ChainsHeader narrow = chainsOf({{0, {{30, 3, 0, 19}}}}, 1);
    narrow.wSeekingPulsesQuantity = 12; // more than the rows hold
    EXPECT_EQ(getChainRestoringError(narrow, s.series), 0);
    ChainsHeader unknown = chainsOf({{0, {{30, 25, 0, 19}}}}); // etalon 25: none
    EXPECT_EQ(getChainRestoringError(unknown, s.series), energyOf(s.series.lpPureData));
    EXPECT_EQ(getChainRestoringError(ChainsHeader{}, s.series), energyOf(s.series.lpPureData));
}

// Each kept sample costs e * (e - 2n), where e is the etalon value and n the noisy value. For
// etalon 1 that is 10 * 10 = 100 with n = 0 and 10 * -10 = -100 with n = 10. In the last case 4
// samples cost 20 * 10 each and one costs 30 * 20.
TEST(OriginalDistance, SumsTheFitCostOfTheTruePulsesKeptSamples) {
    struct Case {
        std::vector<Pulse> pulses;
        std::int16_t noisy; // the observed series' constant value
        std::int32_t expected;
    };
    const Case cases[] = {
        {{}, 7, 0},
        {{{10, 1, 0, 19}}, 0, 20 * 100},                            // 10 * (10 - 0)
        {{{10, 1, 0, 19}}, 10, 20 * -100},                          // 10 * (10 - 20)
        {{{10, 2, 3, 6}, {50, 3, 0, 0}}, 5, 4 * 20 * 10 + 30 * 20}, // kept ranges only
    };
    for (const Case& c : cases) {
        ResultsSeries s(200);
        s.withTrue(c.pulses);
        // Replaces the copy of the pure series that withTrue made, so n is the same at every
        // sample.
        s.series.lpNoisyData.assign(200, c.noisy);
        EXPECT_EQ(getOriginalDistance(s.series), c.expected);
    }
}

TEST(OriginalDistance, ProductsWrapAndSamplesOutsideTheSeriesAddNothing) {
    std::vector<PulseHeader> big{testing::etalonOf(1, std::vector<std::int16_t>(20, 32767))};
    ResultsSeries s(200, std::move(big));
    s.withTrue({{10, 1, 0, 19}});
    s.series.lpNoisyData.assign(200, -32768);
    const long long exact = 20LL * 32767 * (32767 + 65536);
    EXPECT_EQ(getOriginalDistance(s.series), static_cast<std::int32_t>(static_cast<std::uint32_t>(exact)));
    // Kept samples 0..19 now fall at 190..209. Only 190..199 lie inside the 200-sample series, so
    // the sum counts 10 products.
    s.series.lpPositions[0] = 190; // its last ten samples lie past the series
    s.series.lpNoisyData.resize(200);
    EXPECT_EQ(getOriginalDistance(s.series),
              static_cast<std::int32_t>(static_cast<std::uint32_t>(10LL * 32767 * (32767 + 65536))));
}

} // namespace
} // namespace halvern
