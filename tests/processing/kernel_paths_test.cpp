#include "processing/kernel_path.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "processing/candidate_chains.h"
#include "processing/known_chain.h"
#include "processing/known_detection.h"
#include "processing/known_recognition.h"
#include "processing/unknown_detection.h"
#include "processing/unknown_recognition.h"
#include "tests/processing/programme_runs.h"

namespace halvern {
namespace {

using testing::Instance;

// A programme run on the given build of the hot loops; it must never have
// been told the other path.
template <typename Result>
testing::Programme<Result> onPath(KernelPath path, testing::Programme<Result> programme) {
    return [path, programme](platform::MessageSink& w, std::span<const PulseHeader> etalons,
                             std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                             std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
        const KernelPath was = kernelPath();
        setKernelPath(path);
        const KernelPath other = path == KernelPath::Wide ? KernelPath::Plain : KernelPath::Wide;
        const unsigned long long askedOther = kernelPathAnswers(other);
        const Result result = programme(w, etalons, candidates, Tmin, Tmax, level, chains, series);
        EXPECT_EQ(kernelPathAnswers(other), askedOther);
        setKernelPath(was);
        return result;
    };
}

// The plain and the wide build leave the same result, messages, found
// fields and chains record, on small random instances and at the start-up size.
template <typename Result>
void expectPathsAgree(testing::Programme<Result> programme, unsigned seed) {
    const auto plain = onPath(KernelPath::Plain, programme), wide = onPath(KernelPath::Wide, programme);
    const unsigned long long askedPlain = kernelPathAnswers(KernelPath::Plain);
    const unsigned long long askedWide = kernelPathAnswers(KernelPath::Wide);
    std::mt19937 rng(seed);
    for (int trial = 0; trial < 120; ++trial) {
        const Instance in = testing::randomSmallInstance(rng, trial);
        ASSERT_TRUE(in.series) << trial;
        ASSERT_EQ(testing::runDifference(wide, plain, in, 10, 30), "") << "trial " << trial;
    }
    for (const std::uint16_t level : {100, 75}) {
        const Instance in = testing::startUpInstance(rng, level, level);
        ASSERT_EQ(testing::runDifference(wide, plain, in, 10, 30), "") << "level " << level;
    }
    // Both builds ran: each path was asked for while it was the one chosen.
    EXPECT_GT(kernelPathAnswers(KernelPath::Plain), askedPlain);
    EXPECT_GT(kernelPathAnswers(KernelPath::Wide), askedWide);
}

TEST(KernelPaths, PlainAndWideBuildsAgreeInEveryProgramme) {
    if (!wideKernelsSupported()) GTEST_SKIP() << "this processor has no wide path";
    expectPathsAgree<int>(detectKnownPulses, 3);
    expectPathsAgree<int>(recognizeKnownPulses, 5);
    expectPathsAgree<std::int32_t>(detectUnknownPulses, 7);
    expectPathsAgree<std::uint16_t>(recognizeUnknownPulses, 11);
}

TEST(KernelPaths, PlainStaysChosenWhereWideIsMissing) {
    const KernelPath was = kernelPath();
    setKernelPath(KernelPath::Plain);
    EXPECT_EQ(kernelPath(), KernelPath::Plain);
    setKernelPath(KernelPath::Wide);
    EXPECT_EQ(kernelPath(), wideKernelsSupported() ? KernelPath::Wide : KernelPath::Plain);
    setKernelPath(was);
}

// Random chain searches: windows of a pulse count between the distance
// rules (sometimes searched with other bounds, so that traces break), and
// fit costs from small to penalty-sized, with ties.
struct ChainCase {
    std::vector<PulseWindow> windows;
    std::uint16_t Tmin = 0, Tmax = 0;
    std::vector<FitTable> fits;
};

ChainCase randomChainCase(std::mt19937& rng, int trial, std::size_t candidates) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    ChainCase c;
    const int L = pick(1, 4), Tmin = pick(L, L + 4), Tmax = pick(Tmin, Tmin + 12), M = pick(1, 60);
    const int N = pick((M - 1) * Tmin + L, std::max((M - 1) * Tmin + L, M * Tmax));
    for (int k = 0; k < M; ++k) c.windows.push_back(pulseWindow(k, M, N, L, Tmin, Tmax));
    c.Tmin = static_cast<std::uint16_t>(trial % 5 == 4 ? Tmin + 2 : Tmin);
    c.Tmax = static_cast<std::uint16_t>(Tmax);
    const int spread = trial % 3 == 0 ? 3 : 2000000;
    c.fits.resize(candidates);
    for (std::size_t k = 0; k < candidates; ++k) {
        c.fits[k].resize(fitStarts(N, L));
        for (std::size_t m = 0; m < c.fits[k].starts(); ++m) {
            c.fits[k].cost[m] = pick(-spread / 4, spread);
            c.fits[k].etalonNumber[m] = static_cast<std::int16_t>(k + 1);
            c.fits[k].cutFrom[m] = static_cast<std::int16_t>(pick(0, L - 1));
            c.fits[k].cutTo[m] = static_cast<std::int16_t>(L - 1);
        }
    }
    return c;
}

void expectSameChain(bool foundA, const Chain& a, bool foundB, const Chain& b, int trial) {
    ASSERT_EQ(foundA, foundB) << trial;
    if (!foundA) return;
    EXPECT_EQ(a.distance, b.distance) << trial;
    EXPECT_EQ(a.positions, b.positions) << trial;
    EXPECT_EQ(a.pulsesList, b.pulsesList) << trial;
    EXPECT_EQ(a.cutFrom, b.cutFrom) << trial;
}

// Kept whole or in segments recomputed while tracing back, the known-count
// search finds the same chain or the same failure.
TEST(ChainSegments, KnownChainSameWholeOrInSegments) {
    std::mt19937 rng(23);
    int found = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const ChainCase c = randomChainCase(rng, trial, 1);
        std::vector<const FitTable*> pulseFits(c.windows.size(), &c.fits[0]);
        KnownChainTables whole, segmented;
        whole.reserve(c.windows);
        segmented.reserve(c.windows, 1);
        ASSERT_EQ(whole.segment, c.windows.size());
        Chain a, b;
        const bool foundA = findKnownChain(c.windows, c.Tmin, c.Tmax, pulseFits, whole, a);
        const bool foundB = findKnownChain(c.windows, c.Tmin, c.Tmax, pulseFits, segmented, b);
        expectSameChain(foundA, a, foundB, b, trial);
        found += foundA;
    }
    EXPECT_GT(found, 150);
}

// Likewise the search of many candidates at once, for every candidate's end
// and trace, traced in any order.
TEST(ChainSegments, CandidateChainsSameWholeOrInSegments) {
    std::mt19937 rng(29);
    int traced = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const std::size_t K = 1 + trial % 8;
        const ChainCase c = randomChainCase(rng, trial, K);
        CandidateChains whole, segmented;
        whole.reserve(c.windows, K, c.fits[0].starts());
        segmented.reserve(c.windows, K, c.fits[0].starts(), 1);
        whole.search(c.Tmin, c.Tmax, c.fits);
        segmented.search(c.Tmin, c.Tmax, c.fits);
        for (std::size_t i = 0; i < K; ++i) {
            const std::size_t k = trial % 2 ? i : K - 1 - i;
            std::int32_t costA = 0, costB = 0;
            ASSERT_EQ(whole.endCost(k, costA), segmented.endCost(k, costB)) << trial;
            EXPECT_EQ(costA, costB) << trial;
            Chain a, b;
            const bool foundA = whole.trace(k, c.fits[k], a);
            expectSameChain(foundA, a, segmented.trace(k, c.fits[k], b), b, trial);
            traced += foundA;
        }
    }
    EXPECT_GT(traced, 200);
}

} // namespace
} // namespace halvern
