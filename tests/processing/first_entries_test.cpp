#include "processing/searches/first_entries.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/processing/kernel_builds.h"

namespace halvern {
namespace {

// The first equal entry of each lane against a plain scan, on every build:
// rows of every lane count, lengths around the registers' sizes, few
// distinct values so that most lanes hit early and late, and values no lane
// holds.
TEST(FirstEntries, FirstEqualEntryMatchesAPlainScan) {
    for (const testing::KernelBuild& build : testing::kernelBuilds()) {
        const testing::OnKernelBuild on(build);
        std::mt19937 rng(29);
        for (int trial = 0; trial < 600; ++trial) {
            const std::size_t K = std::size_t{1} << (trial % 4);
            const auto count = std::uniform_int_distribution<std::size_t>(0, 150)(rng);
            const int spread = trial % 3 == 0 ? 3 : 40;
            std::vector<std::int32_t> row(count * K);
            for (std::int32_t& v : row) v = std::uniform_int_distribution<int>(0, spread)(rng);
            for (std::size_t c = 0; c < K; ++c) {
                const std::int32_t value = std::uniform_int_distribution<int>(0, spread + 1)(rng);
                std::size_t expected = 0;
                while (expected < count && row[expected * K + c] != value) ++expected;
                ASSERT_EQ(firstEqualEntry(row.data(), K, c, count, value), expected)
                    << build.name << " trial " << trial << " lane " << c;
            }
        }
    }
}

} // namespace
} // namespace halvern
