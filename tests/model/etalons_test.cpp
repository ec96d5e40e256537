/*
 * Tests the etalon alphabet that makeEtalons builds. The alphabet holds ten analytic shapes, each
 * followed by its negation, and ten random shapes drawn from the etalon seed. The tests cover the
 * header fields, block reuse and regrowth, refused arguments and extreme amplitudes. Small helpers
 * copy, negate or sum squares over the used samples so whole etalons can be compared. Further
 * tests cover linear interpolation in resamplePulse, the negated resample, the half-sine
 * generator, and getPulseHeader with freePulseHeader.
 */
#include "model/etalons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/pulse_shapes.h"
#include "tests/model/model_test_support.h"

namespace halvern {
namespace {

using testing::defaultAlphabet;
using testing::RecordingWindow;

// Copies only the first wSize samples, so a block reserved larger than its used size compares by
// its used part alone.
std::vector<std::int16_t> samplesOf(const PulseHeader& etalon) {
    return {etalon.lpData.begin(), etalon.lpData.begin() + etalon.wSize};
}

// Negation is narrowed to 16 bits, so -32768 would stay -32768; none of the analytic shapes listed
// here holds that value.
std::vector<std::int16_t> negated(std::vector<std::int16_t> samples) {
    for (std::int16_t& s : samples) s = static_cast<std::int16_t>(-s);
    return samples;
}

// Sums squares in 64 bits over the used samples. For example, the rectangle of twenty 60s gives 20
// × 3600 = 72000, the first expected energy below.
std::int64_t energy(const PulseHeader& etalon) {
    std::int64_t sum = 0;
    for (int i = 0; i < etalon.wSize; ++i) sum += std::int64_t{etalon.lpData[i]} * etalon.lpData[i];
    return sum;
}

TEST(MakeEtalons, AnalyticShapesAndTheirNegations) {
    const Alphabet etalons = defaultAlphabet();
    const std::vector<std::int16_t> rectangle(20, 60);
    const std::vector<std::int16_t> halfSine = {12, 24, 36, 47, 57, 65, 72, 78, 81, 83,
                                                83, 81, 78, 72, 65, 57, 47, 36, 24, 12};
    const std::vector<std::int16_t> sinePeriod = {24,  47,  65,  78,  83,  81,  72,  57,  36,  12,
                                                  -12, -36, -57, -72, -81, -83, -78, -65, -47, -24};
    const std::vector<std::int16_t> damped = {0, 117, 87, -90, -147, 0, 112, 53, -40, -50,
                                              0, 29,  14, -10, -13,  0, 7,   3,  -2,  -3};
    const std::vector<std::int16_t> expPulse = {0,  102, 115, 117, 118, 91, 71, 55, 43, 33,
                                                26, 20,  15,  12,  9,   7,  5,  4,  3,  2};
    const std::vector<std::int16_t>* shapes[] = {&rectangle, &halfSine, &sinePeriod, &damped, &expPulse};
    for (int i = 0; i < 5; ++i) {
        // Shape i sits at index 2i and its negation at 2i+1, so the one-based etalon 2i+1 is the
        // shape and etalon 2i+2 is its negative.
        EXPECT_EQ(samplesOf(etalons[2 * i]), *shapes[i]) << "etalon " << 2 * i + 1;
        EXPECT_EQ(samplesOf(etalons[2 * i + 1]), negated(*shapes[i])) << "etalon " << 2 * i + 2;
    }
}

TEST(MakeEtalons, EnergiesOfTheAnalyticEtalons) {
    const Alphabet etalons = defaultAlphabet();
    // Each value appears twice in a row because negating a shape leaves its sum of squares
    // unchanged.
    const std::int64_t expected[] = {72000, 72000, 72834, 72834, 72834, 72834, 71797, 71797, 72156, 72156};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(energy(etalons[i]), expected[i]) << "etalon " << i + 1;
}

TEST(MakeEtalons, RandomShapesAreClippedDeviatesInDrawOrder) {
    ModelSeeds seeds;
    const Alphabet etalons = defaultAlphabet(seeds);
    // These are the first deviates getGaussRandom gives from state 123 with sigma 64 (-55, 66 and
    // -105 match random_test). The etalon seed ends at 12827 once the whole alphabet is drawn.
    const std::vector<std::int16_t> start = {-55, 66, -105, -15, -9, -47, 41, -92};
    EXPECT_TRUE(std::equal(start.begin(), start.end(), etalons[10].lpData.begin()));
    EXPECT_EQ(seeds.wSeedEtalons, 12827);

    // Replaying the deviates reproduces all ten random etalons.
    std::uint16_t replay = 123;
    int clipped = 0;
    for (int j = 10; j < 20; ++j) {
        for (std::int16_t sample : etalons[j].lpData) {
            // One deviate per sample, in etalon-then-sample order. The deviate is narrowed to 16
            // bits before it is clamped to -128..127, the signed 8-bit range.
            std::int32_t d = static_cast<std::int16_t>(getGaussRandom(replay, 0, 64));
            std::int32_t expected = std::clamp(d, -128, 127);
            clipped += expected != d;
            EXPECT_EQ(sample, expected);
        }
    }
    // At least one deviate must fall outside -128..127; otherwise the clamping would go untested.
    EXPECT_GT(clipped, 0);
}

TEST(MakeEtalons, RecordsSizesAndNumbers) {
    const Alphabet etalons = defaultAlphabet();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(etalons[i].wNumber, i + 1);
        EXPECT_EQ(etalons[i].wSize, 20);
        EXPECT_EQ(etalons[i].wReservedSize, 20);
        EXPECT_EQ(etalons[i].lpData.size(), 20u);
    }
}

TEST(MakeEtalons, ReusesLargeEnoughBlocksAndRegrowsSmallOnesWithOneWarning) {
    ModelSeeds seeds;
    Alphabet etalons = defaultAlphabet(seeds);
    const Alphabet first = etalons;
    RecordingWindow w;

    // Length 16 fits the existing 20-sample blocks, so they are kept (reserved stays 20) and no
    // box appears. The seeds advanced by the first build make the random etalons differ from the
    // first set.
    ASSERT_TRUE(makeEtalons(w, seeds, 128, 20, 16, etalons));
    EXPECT_TRUE(w.boxes.empty());
    EXPECT_EQ(etalons[0].wReservedSize, 20);
    EXPECT_EQ(etalons[0].wSize, 16);
    EXPECT_NE(etalons[10].lpData, first[10].lpData); // drawn from the advanced state

    // Back at length 20, the analytic etalons match the first build again, so they do not depend
    // on the advanced seeds.
    ASSERT_TRUE(makeEtalons(w, seeds, 128, 20, 20, etalons));
    EXPECT_TRUE(w.boxes.empty());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(etalons[i].lpData, first[i].lpData) << "etalon " << i + 1;

    // Length 24 exceeds the reserved 20, so every block regrows to 24. Exactly one warning box is
    // shown for the whole alphabet, not one per etalon.
    ASSERT_TRUE(makeEtalons(w, seeds, 128, 20, 24, etalons));
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_EQ(w.boxes[0].text, "Предварительное освобождение памяти!");
    EXPECT_EQ(w.boxes[0].caption, "Отладка");
    EXPECT_EQ(w.boxes[0].style, platform::MbIconWarning);
    for (const PulseHeader& e : etalons) EXPECT_EQ(e.wReservedSize, 24);
}

TEST(MakeEtalons, RefusesCountsPastTheAlphabetAndUnusableLengths) {
    struct Case {
        std::uint16_t count;
        std::uint16_t n;
    };
    // Count 21 is past the twenty-etalon alphabet, and lengths 0 and 40000 are refused. Each
    // refusal shows one box, leaves the seed unadvanced and keeps every etalon's samples.
    for (Case c : {Case{21, 20}, Case{20, 0}, Case{20, 40000}}) {
        ModelSeeds seeds;
        Alphabet etalons = defaultAlphabet(seeds);
        const Alphabet before = etalons;
        RecordingWindow w;
        EXPECT_FALSE(makeEtalons(w, seeds, 128, c.count, c.n, etalons));
        ASSERT_EQ(w.boxes.size(), 1u);
        EXPECT_EQ(w.boxes[0].caption, " makeEtalons ");
        EXPECT_EQ(seeds.wSeedEtalons, 12827);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(etalons[i].lpData, before[i].lpData);
    }
}

TEST(MakeEtalons, ExtremeAmplitudesStayDefined) {
    // Amplitudes whose shape parameters or deviate scale leave the 16-bit
    // range wrap as 16-bit values; the random shapes stay within -a..a-1.
    for (std::int16_t a : {std::int16_t{32767}, std::int16_t{30000}, std::int16_t{1}}) {
        ModelSeeds seeds;
        Alphabet etalons;
        RecordingWindow w;
        ASSERT_TRUE(makeEtalons(w, seeds, a, 20, 20, etalons));
        // Only the random half is bounded here; at amplitude 1 those shapes are confined to -1..0.
        for (int j = 10; j < 20; ++j)
            for (std::int16_t s : etalons[j].lpData) {
                EXPECT_GE(s, -a);
                EXPECT_LE(s, a - 1);
            }
    }
}

TEST(ResamplePulse, InterpolatesLinearly) {
    struct Case {
        std::vector<std::int16_t> src;
        std::size_t nOut;
        std::vector<std::int16_t> expected;
    };
    // The offset from the left sample is truncated toward zero. For {0, -10} to four outputs,
    // -10/3 and -20/3 give -3 and -6; for {-32768, 32767} to three, -32768 + 65535/2 = -32768 +
    // 32767 = -1. With one output, the last source sample is taken.
    const Case cases[] = {
        {{0, 10, 20}, 5, {0, 5, 10, 15, 20}},
        {{0, 5, 10, 15, 20}, 3, {0, 10, 20}},
        {{3, -7, 12, 5}, 4, {3, -7, 12, 5}},
        {{0, -10}, 4, {0, -3, -6, -10}}, // truncation toward zero
        {{9}, 4, {9, 9, 9, 9}},          // one sample: nothing past it is read
        {{1, 2, 3}, 1, {3}},
        {{-32768, 32767}, 3, {-32768, -1, 32767}},
    };
    for (const Case& c : cases) {
        // Filled with 111 so that any output left unwritten shows up; the return value is nOut - 1
        // in every case.
        std::vector<std::int16_t> dst(c.nOut, 111);
        EXPECT_EQ(resamplePulse(c.src, dst), static_cast<int>(c.nOut) - 1);
        EXPECT_EQ(dst, c.expected);
    }
}

TEST(ResamplePulse, NegatedCopyKeepsTheSmallestSample) {
    // -32768 has no 16-bit negative and stays as it is, while 32767 becomes -32767.
    const std::vector<std::int16_t> src = {-32768, 5, 0, 32767};
    std::vector<std::int16_t> dst(4);
    resampleNegated(src, dst);
    EXPECT_EQ(dst, (std::vector<std::int16_t>{-32768, -5, 0, -32767}));
}

TEST(PulseShapes, HalfSineFromZeroStartsAtZeroAndLeavesTheHalfPeriodOpen) {
    std::vector<std::int16_t> out(4);
    // Four samples over a half period at amplitude 100 are the sine at 0, 45, 90 and 135 degrees:
    // 0, 70.7, 100, 70.7, truncated to 70. The 180-degree point is never reached.
    makeHalfSineFromZero(100, out);
    EXPECT_EQ(out, (std::vector<std::int16_t>{0, 70, 100, 70}));
}

TEST(GetPulseHeader, CopiesValuesOrZerosAndReleases) {
    RecordingWindow w;
    const std::vector<std::int16_t> values = {4, -5, 6};
    struct Case {
        std::vector<std::int16_t> values;
        std::vector<std::int16_t> expected;
    };
    // Given values fill the first samples and the rest are zero, whether none, one or all three
    // values are supplied.
    const Case cases[] = {{values, {4, -5, 6}}, {{}, {0, 0, 0}}, {{4}, {4, 0, 0}}};
    for (const Case& c : cases) {
        std::unique_ptr<PulseHeader> header = getPulseHeader(w, 3, 7, c.values);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->wReservedSize, 3);
        EXPECT_EQ(header->wSize, 3);
        EXPECT_EQ(header->wNumber, 7);
        EXPECT_EQ(header->lpData, c.expected);
        // freePulseHeader resets the pointer to null, and a second call on the null pointer is
        // accepted without error.
        freePulseHeader(header);
        EXPECT_EQ(header, nullptr);
        freePulseHeader(header);
    }
    EXPECT_TRUE(w.boxes.empty());
}

} // namespace
} // namespace halvern
