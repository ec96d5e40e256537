/*
 * Checks that getRestoringError and getChainRestoringErrorStat both return the wrapping 32-bit sum
 * of squared differences between the pure series and a model made from the found pulses. seriesOf
 * builds a SeriesHeader over a four-sample alphabet. chainOf copies its found lists into a one-row
 * ChainsHeader, so both functions see the same placement. Fixed cases pin worked sums.
 * literalResidual then serves as the reference for 500 random placements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "simulation/restoring_error.h"
#include "tests/support/recording_window.h"

namespace halvern {
namespace {

// One found pulse: start position, 1-based etalon number and the kept offset range, from and to
// inclusive.
struct Pulse {
    std::int16_t start, etalon, from, to;
};

struct Case {
    const char* name;
    std::vector<std::int16_t> pure;
    std::vector<Pulse> found;
    std::int32_t expected;
};

// Two etalons of 4 samples; the second list entry is absent.
struct Alphabet4 {
    PulseHeader a{4, 4, 1, {1, 2, 3, 4}};
    PulseHeader b{4, 4, 2, {-5, 6, -7, 8}};
    // The first sample is -32768, so a pure 32767 under it differs by 65535. 65535 squared is
    // 4294836225, which wraps to -131071 in 32 bits.
    PulseHeader loud{4, 4, 3, {-32768, 0, 0, 0}};
};

SeriesHeader seriesOf(const Alphabet4& alphabet, const Case& c) {
    SeriesHeader s;
    s.dwSeriesSize = static_cast<std::uint32_t>(c.pure.size());
    s.lpPureData = c.pure;
    s.wImpulseSize = 4;
    // The null fourth entry gives etalon 4 no pulse. Numbers 0 and 5 fall outside the list.
    s.lpPulsesList = {&alphabet.a, &alphabet.b, &alphabet.loud, nullptr};
    s.wFoundQuantity = static_cast<std::uint16_t>(c.found.size());
    for (const Pulse& p : c.found) {
        s.lpFoundPositions.push_back(p.start);
        s.lpFoundEtalons.push_back(p.etalon);
        s.lpFoundCutFrom.push_back(p.from);
        s.lpFoundCutTo.push_back(p.to);
    }
    return s;
}

ChainsHeader chainOf(const SeriesHeader& s) {
    ChainsHeader c;
    // One candidate row whose count and lists are the series' found ones.
    c.wPretenders = 1;
    c.wSeekingPulsesQuantity = s.wFoundQuantity;
    c.positions = {s.lpFoundPositions};
    c.pulsesList = {s.lpFoundEtalons};
    c.cutFrom = {s.lpFoundCutFrom};
    c.cutTo = {s.lpFoundCutTo};
    return c;
}

std::vector<std::int16_t> zeros(std::size_t n) { return std::vector<std::int16_t>(n, 0); }

TEST(RestoringError, ModelOfTheFoundPulsesAgainstThePureSeries) {
    // Overlap case: pulse a at 2 covers samples 2..5 with 1,2,3,4. Pulse b at 4 only takes over at
    // samples 6 and 7, at its offsets 2 and 3 (-7, 8). This gives 1+4+9+16+49+64.
    const Case cases[] = {
        {"no found pulse: the pure energy", {0, 3, -4, 0, 0, 2}, {}, 9 + 16 + 4},
        {"found equals true", {0, 1, 2, 3, 4, 0, -5, 6, -7, 8, 0, 0}, {{1, 1, 0, 3}, {6, 2, 0, 3}}, 0},
        {"whole found over a true fragment", {0, 0, 2, 3, 0, 0, 0, 0}, {{1, 1, 0, 3}}, 1 + 16},
        {"found kept range only", zeros(8), {{1, 1, 1, 2}}, 4 + 9},
        {"pulse running past the end", zeros(12), {{10, 1, 0, 3}}, 1 + 4},
        {"overlap: the earlier pulse supplies, the later one at its true offsets",
         zeros(10),
         {{2, 1, 0, 3}, {4, 2, 0, 3}},
         1 + 4 + 9 + 16 + 49 + 64},
        {"a gap between pulses is 0", {0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0}, {{0, 1, 0, 3}, {8, 1, 0, 3}}, 30 + 49 + 30},
        {"the square wraps at 32 bits", {32767, 0, 0, 0}, {{0, 3, 0, 3}}, -131071},
        {"an etalon number without an entry adds nothing", {0, 5, 0, 0}, {{0, 4, 0, 3}, {0, 0, 0, 3}}, 25},
    };
    const Alphabet4 alphabet;
    testing::RecordingWindow w;
    for (const Case& c : cases) {
        const SeriesHeader s = seriesOf(alphabet, c);
        // The series and the chain form must give the same sum.
        EXPECT_EQ(getRestoringError(w, s), c.expected) << c.name;
        EXPECT_EQ(getChainRestoringErrorStat(w, chainOf(s), s), c.expected) << c.name;
    }
    // No case may show a message box.
    EXPECT_TRUE(w.boxes.empty());
}

// The 32-bit sum wraps as well as each square.
TEST(RestoringError, SumWrapsAt32Bits) {
    const Alphabet4 alphabet;
    Case c{"", std::vector<std::int16_t>(3, 32767), {}, 0};
    SeriesHeader s = seriesOf(alphabet, c);
    // 32767 squared is 1073676289. Three of them make 3221028867, past the int32 maximum, so the
    // expected value is negative.
    const std::uint32_t square = 32767u * 32767u;
    testing::RecordingWindow w;
    EXPECT_EQ(getRestoringError(w, s), static_cast<std::int32_t>(3 * square));
}

// A found count past the record's arrays, or a chain count past its row,
// reads only what is there.
TEST(RestoringError, CountsPastTheArraysReadOnlyWhatIsThere) {
    const Alphabet4 alphabet;
    Case c{"", zeros(6), {{0, 1, 0, 3}}, 0};
    SeriesHeader s = seriesOf(alphabet, c);
    ChainsHeader chain = chainOf(s);
    // Counts of 40 against one-entry arrays: only the real pulse counts, giving 1+4+9+16 = 30.
    s.wFoundQuantity = 40;
    chain.wSeekingPulsesQuantity = 40;
    testing::RecordingWindow w;
    EXPECT_EQ(getRestoringError(w, s), 30);
    EXPECT_EQ(getChainRestoringErrorStat(w, chain, s), 30);
    // An empty ChainsHeader yields no model, and zero pure data then gives 0.
    EXPECT_EQ(getChainRestoringErrorStat(w, ChainsHeader{}, s), 0);
}

// The model walked sample by sample: the current pulse is the first whose
// last sample (start + L - 1) is not behind, its etalon's sample at the true
// offset inside the kept range, else 0.
std::int32_t literalResidual(const SeriesHeader& s) {
    // Both limits take the shorter of count and array, as CountsPastTheArraysReadOnlyWhatIsThere
    // expects.
    const std::size_t N = std::min<std::size_t>(s.dwSeriesSize, s.lpPureData.size());
    const std::size_t pulses = std::min<std::size_t>(s.wFoundQuantity, s.lpFoundPositions.size());
    const std::int64_t L = s.wImpulseSize;
    std::uint32_t sum = 0;
    std::size_t i = 0;
    // i never moves back, so an earlier overlapping pulse keeps supplying samples until its last
    // one.
    for (std::size_t k = 0; k < N; ++k) {
        const auto at = static_cast<std::int64_t>(k);
        while (i < pulses && at > s.lpFoundPositions[i] + L - 1) ++i;
        std::int32_t model = 0;
        if (i < pulses) {
            const std::int64_t offset = at - s.lpFoundPositions[i];
            const std::int16_t number = s.lpFoundEtalons[i];
            // Numbers outside 1..list size, or a null entry, leave no etalon, so the model is 0.
            const PulseHeader* e = number >= 1 && static_cast<std::size_t>(number) <= s.lpPulsesList.size()
                                       ? s.lpPulsesList[number - 1]
                                       : nullptr;
            // Etalon samples beyond the impulse size L are never used.
            const std::int64_t size = e ? std::min<std::int64_t>(e->lpData.size(), L) : 0;
            // A negative offset, a sample in a gap before the current pulse, gives 0.
            if (offset >= 0 && offset >= s.lpFoundCutFrom[i] && offset <= s.lpFoundCutTo[i] && offset < size)
                model = e->lpData[static_cast<std::size_t>(offset)];
        }
        // Unsigned multiply wraps modulo 2^32 with defined behaviour, matching the wrap the
        // product keeps.
        const auto d = static_cast<std::uint32_t>(s.lpPureData[k] - model);
        sum += d * d;
    }
    return static_cast<std::int32_t>(sum);
}

// Random placements, in order or not, overlapping, with gaps, odd kept
// ranges, missing etalons, loud samples and pulses past the end.
TEST(RestoringError, EqualsTheSampleBySampleWalk) {
    // A fixed seed makes a failing trial number reproducible.
    std::mt19937 rng(41);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const Alphabet4 alphabet;
    testing::RecordingWindow w;
    for (int trial = 0; trial < 500; ++trial) {
        Case c{"", std::vector<std::int16_t>(static_cast<std::size_t>(pick(0, 40))), {}, 0};
        // Every fourth trial spans the whole int16 range so squares and sums wrap.
        const int loud = trial % 4 == 0 ? 32767 : 50;
        for (auto& v : c.pure) v = static_cast<std::int16_t>(pick(-loud - 1, loud));
        // Starts from -6 let pulses begin before the series.
        int start = pick(-6, 3);
        for (int k = pick(0, 8); k > 0; --k) {
            // Etalons -1..5 include 0, the null entry and one past the list. The from and to picks
            // give empty and out-of-range kept ranges.
            c.found.push_back({static_cast<std::int16_t>(start), static_cast<std::int16_t>(pick(-1, 5)),
                               static_cast<std::int16_t>(pick(-2, 4)), static_cast<std::int16_t>(pick(-1, 5))});
            // Every third trial can step back, putting positions out of order.
            start += trial % 3 == 0 ? pick(-6, 6) : pick(0, 7);
        }
        const SeriesHeader s = seriesOf(alphabet, c);
        ASSERT_EQ(getRestoringError(w, s), literalResidual(s)) << "trial " << trial;
        ASSERT_EQ(getChainRestoringErrorStat(w, chainOf(s), s), literalResidual(s)) << "trial " << trial;
    }
}

} // namespace
} // namespace halvern
