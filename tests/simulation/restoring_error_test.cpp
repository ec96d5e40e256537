#include <gtest/gtest.h>

#include <vector>

#include "simulation/restoring_error.h"
#include "tests/support/recording_window.h"

namespace halvern {
namespace {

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
    PulseHeader loud{4, 4, 3, {-32768, 0, 0, 0}};
};

SeriesHeader seriesOf(const Alphabet4& alphabet, const Case& c) {
    SeriesHeader s;
    s.dwSeriesSize = static_cast<std::uint32_t>(c.pure.size());
    s.lpPureData = c.pure;
    s.wImpulseSize = 4;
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
        EXPECT_EQ(getRestoringError(w, s), c.expected) << c.name;
        EXPECT_EQ(getChainRestoringErrorStat(w, chainOf(s), s), c.expected) << c.name;
    }
    EXPECT_TRUE(w.boxes.empty());
}

// The 32-bit sum wraps as well as each square.
TEST(RestoringError, SumWrapsAt32Bits) {
    const Alphabet4 alphabet;
    Case c{"", std::vector<std::int16_t>(3, 32767), {}, 0};
    SeriesHeader s = seriesOf(alphabet, c);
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
    s.wFoundQuantity = 40;
    chain.wSeekingPulsesQuantity = 40;
    testing::RecordingWindow w;
    EXPECT_EQ(getRestoringError(w, s), 30);
    EXPECT_EQ(getChainRestoringErrorStat(w, chain, s), 30);
    EXPECT_EQ(getChainRestoringErrorStat(w, ChainsHeader{}, s), 0);
}

} // namespace
} // namespace halvern
