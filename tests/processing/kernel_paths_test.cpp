#include "processing/kernels/kernel_path.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "processing/kernels/wrapping.h"
#include "processing/programmes/known_detection.h"
#include "processing/programmes/known_recognition.h"
#include "processing/programmes/unknown_detection.h"
#include "processing/programmes/unknown_recognition.h"
#include "processing/searches/candidate_chains.h"
#include "processing/searches/known_chain.h"
#include "tests/processing/chain_cases.h"
#include "tests/processing/kernel_builds.h"
#include "tests/processing/programme_runs.h"

namespace halvern {
namespace {

using testing::ChainCase;
using testing::expectSameChain;
using testing::Instance;
using testing::randomChainCase;

using testing::KernelBuild;
using testing::kernelBuilds;
using testing::OnKernelBuild;

// A programme run on the given build; it must never have been told the other
// path.
template <typename Result>
testing::Programme<Result> onBuild(KernelBuild build, testing::Programme<Result> programme) {
    return [build, programme](platform::MessageSink& w, std::span<const PulseHeader> etalons,
                              std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                              std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
        const OnKernelBuild on(build);
        const KernelPath other = build.path == KernelPath::Wide ? KernelPath::Plain : KernelPath::Wide;
        const unsigned long long askedOther = kernelPathAnswers(other);
        const Result result = programme(w, etalons, candidates, Tmin, Tmax, level, chains, series);
        EXPECT_EQ(kernelPathAnswers(other), askedOther);
        return result;
    };
}

// The plain build and each wide one (by pair product and register width,
// as far as the processor has them) leave the same result, messages, found
// fields and chains record, on small random instances and at the start-up
// size.
template <typename Result>
void expectPathsAgree(testing::Programme<Result> programme, unsigned seed) {
    const std::vector<KernelBuild> builds = kernelBuilds();
    const auto plain = onBuild(builds[0], programme);
    std::vector<testing::Programme<Result>> wide;
    for (std::size_t b = 1; b < builds.size(); ++b) wide.push_back(onBuild(builds[b], programme));
    const unsigned long long askedPlain = kernelPathAnswers(KernelPath::Plain);
    const unsigned long long askedWide = kernelPathAnswers(KernelPath::Wide);
    std::mt19937 rng(seed);
    for (int trial = 0; trial < 120; ++trial) {
        const Instance in = testing::randomSmallInstance(rng, trial);
        ASSERT_TRUE(in.series) << trial;
        for (std::size_t b = 0; b < wide.size(); ++b)
            ASSERT_EQ(testing::runDifference(wide[b], plain, in, 10, 30), "")
                << "trial " << trial << " build " << builds[b + 1].name;
    }
    for (const std::uint16_t level : {100, 75}) {
        const Instance in = testing::startUpInstance(rng, level, level);
        for (std::size_t b = 0; b < wide.size(); ++b)
            ASSERT_EQ(testing::runDifference(wide[b], plain, in, 10, 30), "")
                << "level " << level << " build " << builds[b + 1].name;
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
    const PairProduct wasProduct = pairProduct();
    setPairProduct(PairProduct::MultiplyAdd);
    EXPECT_EQ(pairProduct(), PairProduct::MultiplyAdd);
    setPairProduct(PairProduct::DotProduct);
    EXPECT_EQ(pairProduct(), dotProductSupported() ? PairProduct::DotProduct : PairProduct::MultiplyAdd);
    setPairProduct(wasProduct);
    const RegisterWidth wasWidth = registerWidth();
    setRegisterWidth(RegisterWidth::Bits256);
    EXPECT_EQ(registerWidth(), RegisterWidth::Bits256);
    setRegisterWidth(RegisterWidth::Bits512);
    EXPECT_EQ(registerWidth(), widestRegistersSupported() ? RegisterWidth::Bits512 : RegisterWidth::Bits256);
    setRegisterWidth(wasWidth);
}

// The processor's features as read from cpuid agree with the compiler's own
// check, where the compiler has one for both features.
TEST(KernelPaths, FeaturesAgreeWithTheCompilersCheck) {
    EXPECT_TRUE(!dotProductSupported() || wideKernelsSupported());
#if HALVERN_HAS_WIDE_KERNELS && defined(__GNUC__) && !defined(__clang__)
    EXPECT_EQ(wideKernelsSupported(), __builtin_cpu_supports("avx2") != 0);
    EXPECT_EQ(dotProductSupported(), __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avxvnni"));
    EXPECT_EQ(widestRegistersSupported(), __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
                                              __builtin_cpu_supports("avx512bw"));
    EXPECT_EQ(widestDotProductSupported(), widestRegistersSupported() && __builtin_cpu_supports("avx512vnni"));
#else
    GTEST_SKIP() << "this compiler has no check for both features";
#endif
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
// and trace, traced in any order: kept whole against kept in segments, at
// each register width this processor has. Batches of 1 to 8, so
// that spare lanes repeat the last candidate; costs
// with ties, near the no-predecessor and end limits, and near the ends of
// the 32-bit range, where sums wrap.
TEST(ChainSegments, CandidateChainsSameWholeOrInSegments) {
    std::vector<cost_rows::Width> widths{cost_rows::Width::Plain};
    if (cost_rows::widestWidth() != cost_rows::Width::Plain) widths.push_back(cost_rows::Width::Wide);
    if (cost_rows::widestWidth() == cost_rows::Width::Widest) widths.push_back(cost_rows::Width::Widest);
    std::mt19937 rng(29);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::int32_t limits[] = {kNoPredecessor, kEndLimit, std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()};
    int traced = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const std::size_t K = 1 + trial % CandidateChains::kLanes;
        ChainCase c = randomChainCase(rng, trial, K);
        if (trial % 4 == 1)
            for (FitTable& fits : c.fits)
                for (std::int32_t& cost : fits.cost)
                    if (pick(0, 3) == 0) cost = wrapAdd(limits[pick(0, 3)], pick(-2, 2));
        CandidateChains whole, segmented;
        whole.reserve(c.windows, K, c.fits[0].starts());
        segmented.reserve(c.windows, K, c.fits[0].starts(), 1);
        for (const cost_rows::Width width : widths) {
            whole.search(c.Tmin, c.Tmax, c.fits, width);
            segmented.search(c.Tmin, c.Tmax, c.fits, width);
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
    }
    EXPECT_GT(traced, 300);
}

} // namespace
} // namespace halvern
