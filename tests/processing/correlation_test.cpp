#include "processing/kernels/correlation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "processing/kernels/kernel_path.h"
#include "tests/processing/kernel_builds.h"

namespace halvern {
namespace {

using testing::KernelBuild;
using testing::kernelBuilds;
using testing::OnKernelBuild;

// Rows of n sums at a stride of n + 3; the entries past n keep a marker.
constexpr std::int32_t kMarker = 0x5a5a5a5a;

std::vector<std::int32_t> correlateOn(const KernelBuild& build, const std::vector<std::int16_t>& taps, std::size_t L,
                                      const std::vector<std::int16_t>& x, std::size_t n) {
    const OnKernelBuild on(build);
    const std::size_t stride = n + 3;
    std::vector<std::int32_t> out(taps.size() / L * stride, kMarker);
    correlate(taps, L, x, n, out, stride);
    return out;
}

struct Least {
    std::vector<std::int32_t> cost;
    std::vector<std::int16_t> label;
    bool operator==(const Least&) const = default;
};

// Etalon k labelled 3k + 1.
std::vector<std::int16_t> labelsOf(std::size_t K) {
    std::vector<std::int16_t> labels(K);
    for (std::size_t k = 0; k < K; ++k) labels[k] = static_cast<std::int16_t>(3 * k + 1);
    return labels;
}

Least leastOn(const KernelBuild& build, const std::vector<std::int16_t>& taps, std::size_t L,
              const std::vector<std::int32_t>& energies, const std::vector<std::int16_t>& x, std::size_t n) {
    const OnKernelBuild on(build);
    Least least{std::vector<std::int32_t>(n + 3, kMarker), std::vector<std::int16_t>(n + 3, 0x5a5a)};
    leastWholeCosts(taps, L, energies, labelsOf(energies.size()), x, n, least.cost, least.label);
    return least;
}

// The scan the least costs stand for: E_k - 2 c_k in turn, a later etalon
// only when strictly cheaper, everything wrapped to 32 bits.
Least literalLeast(const std::vector<std::int32_t>& sums, std::size_t K, const std::vector<std::int32_t>& energies,
                   std::size_t n) {
    Least least{std::vector<std::int32_t>(n + 3, kMarker), std::vector<std::int16_t>(n + 3, 0x5a5a)};
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t k = 0; k < K; ++k) {
            const auto c = static_cast<std::int32_t>(static_cast<std::uint32_t>(energies[k]) -
                                                     2u * static_cast<std::uint32_t>(sums[k * (n + 3) + j]));
            if (k == 0 || c < least.cost[j]) least.cost[j] = c, least.label[j] = labelsOf(K)[k];
        }
    }
    return least;
}

// Each sum taken exactly and reduced modulo 2^32 at the end; `wraps` tells
// whether any left the 32-bit range.
std::vector<std::int32_t> literalCorrelation(const std::vector<std::int16_t>& taps, std::size_t L,
                                             const std::vector<std::int16_t>& x, std::size_t n, bool& wraps) {
    const std::size_t stride = n + 3;
    std::vector<std::int32_t> out(taps.size() / L * stride, kMarker);
    for (std::size_t k = 0; k * L < taps.size(); ++k) {
        for (std::size_t j = 0; j < n; ++j) {
            std::int64_t sum = 0;
            for (std::size_t t = 0; t < L; ++t) sum += std::int64_t{taps[k * L + t]} * x[j + t];
            out[k * stride + j] = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
            wraps = wraps || sum != out[k * stride + j];
        }
    }
    return out;
}

// Random etalon counts (short groups of four included), odd and even
// lengths, start counts off the block of eight, and samples that are
// ordinary, at the 16-bit extremes (where a pair's two products reach 2^31
// and the sums wrap) or mixed; every build gives the exact wrapped sums and
// writes nothing past its n starts. The least whole-pulse costs over the
// etalons likewise, with energies that tie them often.
TEST(Correlation, EveryBuildGivesTheWrappedSumsAndLeastCosts) {
    std::mt19937 rng(31);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::int16_t extremes[] = {-32768, 32767, -32767, 0, 1, -1};
    int wrapped = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const auto L = static_cast<std::size_t>(pick(1, 33));
        const auto K = static_cast<std::size_t>(pick(1, 9));
        const auto n = static_cast<std::size_t>(pick(1, 70));
        const int kind = trial % 3;
        auto sample = [&] {
            if (kind == 0 || (kind == 2 && pick(0, 1) == 0)) return extremes[pick(0, 5)];
            return static_cast<std::int16_t>(kind == 1 ? pick(-32768, 32767) : pick(-300, 300));
        };
        std::vector<std::int16_t> taps(K * L), x(n + L - 1);
        for (auto& v : taps) v = sample();
        for (auto& v : x) v = sample();
        bool wraps = false;
        std::vector<std::int32_t> literal = literalCorrelation(taps, L, x, n, wraps);
        std::vector<std::int32_t> energies(K);
        for (auto& E : energies) E = trial % 4 == 0 ? pick(-2, 2) : pick(-2147483647, 2147483647);
        if (trial % 5 == 0) { // identical etalons tie at every start: the first must stay
            for (std::size_t k = 1; k < K; ++k) std::copy_n(taps.begin(), L, taps.begin() + k * L);
            std::fill(energies.begin(), energies.end(), energies[0]);
            literal = literalCorrelation(taps, L, x, n, wraps);
        }
        const Least least = literalLeast(literal, K, energies, n);
        for (const KernelBuild& build : kernelBuilds()) {
            ASSERT_EQ(correlateOn(build, taps, L, x, n), literal)
                << build.name << ", trial " << trial << " K " << K << " L " << L << " n " << n;
            ASSERT_EQ(leastOn(build, taps, L, energies, x, n), least) << build.name << ", trial " << trial;
        }
        wrapped += wraps;
    }
    EXPECT_GT(wrapped, 100);
}

// The prefix rows of a fit at n starts on every build: row i is the wrapped
// sum of the first i fit terms s (s - 2 x), on random and extreme samples,
// for every row asked for, and nothing is written past n starts.
TEST(Correlation, EveryBuildGivesTheFitPrefixRows) {
    std::mt19937 rng(37);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int trial = 0; trial < 200; ++trial) {
        const auto L = static_cast<std::size_t>(pick(1, 25));
        const auto n = static_cast<std::size_t>(pick(1, 150));
        const int range = trial % 2 ? 32767 : 300;
        std::vector<std::int16_t> s(L), x(n + L - 1);
        for (auto& v : s) v = static_cast<std::int16_t>(pick(-range - 1, range));
        for (auto& v : x) v = static_cast<std::int16_t>(pick(-range - 1, range));
        std::vector<std::int32_t> PE(L + 1, 0);
        for (std::size_t t = 0; t < L; ++t)
            PE[t + 1] =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(PE[t]) + static_cast<std::uint32_t>(s[t] * s[t]));
        // Every row, or only a head and a tail of them.
        const auto headRows = static_cast<std::size_t>(trial % 3 ? pick(0, static_cast<int>(L) + 1) : L + 1);
        const auto tailFrom = static_cast<std::size_t>(pick(static_cast<int>(headRows), static_cast<int>(L) + 1));
        const std::size_t stride = n + 2;
        std::vector<std::int32_t> literal((L + 1) * stride, kMarker);
        for (std::size_t j = 0; j < n; ++j) {
            std::int64_t sum = 0;
            for (std::size_t i = 0; i <= L; ++i) {
                literal[i * stride + j] = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
                if (i < L) sum += std::int64_t{s[i]} * (s[i] - 2 * std::int64_t{x[j + i]});
            }
        }
        for (const KernelBuild& build : kernelBuilds()) {
            std::vector<std::int32_t> rows((L + 1) * stride, kMarker);
            {
                const OnKernelBuild on(build);
                fitPrefixRows(s, PE, x, n, rows.data(), stride, headRows, tailFrom);
            }
            for (std::size_t i = 0; i <= L; ++i) {
                if (i >= headRows && i < tailFrom) continue; // not asked for
                for (std::size_t j = 0; j < stride; ++j)
                    ASSERT_EQ(rows[i * stride + j], literal[i * stride + j])
                        << build.name << ", trial " << trial << " L " << L << " n " << n << " row " << i;
            }
        }
    }
}

// Two extreme pairs sum to 2^31, which the pair multiply-add wraps to -2^31.
TEST(Correlation, APairOfExtremeProductsWraps) {
    const std::vector<std::int16_t> taps = {-32768, -32768}, x = {-32768, -32768};
    for (const KernelBuild& build : kernelBuilds()) {
        EXPECT_EQ(correlateOn(build, taps, 2, x, 1)[0], std::int32_t{-2147483647 - 1}) << build.name;
    }
}

} // namespace
} // namespace halvern
