#include "processing/searches/known_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <new>
#include <random>
#include <vector>

#include "processing/kernels/kernel_path.h"
#include "tests/processing/chain_cases.h"
#include "tests/support/failing_allocation.h"

namespace halvern {
namespace {

using testing::ChainCase;
using testing::expectSameChain;
using testing::randomChainCase;

// The case's windows with some cut short or emptied, so that the pulses of
// one segment keep rows of very different lengths; the first longest window
// stays whole.
std::vector<PulseWindow> unevenWindows(const ChainCase& c, std::mt19937& rng) {
    std::vector<PulseWindow> windows = c.windows;
    const auto longest = std::max_element(windows.begin(), windows.end(),
                                          [](const auto& a, const auto& b) { return a.length() < b.length(); });
    for (auto w = windows.begin(); w != windows.end(); ++w) {
        if (w == longest || rng() % 2 || w->empty()) continue;
        w->hi = w->lo + std::uniform_int_distribution<std::int64_t>(-1, w->length() / 3)(rng);
    }
    return windows;
}

bool search(std::span<const PulseWindow> windows, const ChainCase& c, KnownChainTables& tables, Chain& chain) {
    const std::vector<const FitTable*> pulseFits(windows.size(), &c.fits[0]);
    return findKnownChain(windows, c.Tmin, c.Tmax, pulseFits, tables, chain);
}

bool freshSearch(std::span<const PulseWindow> windows, const ChainCase& c, Chain& chain) {
    KnownChainTables tables;
    tables.reserve(windows);
    return search(windows, c, tables, chain);
}

// One set of segmented tables searches uneven windows, then the whole ones
// (more links than were reserved), then fewer pulses, as one work area does
// from call to call, and finds each time what fresh tables kept whole find,
// on either kernel path.
TEST(KnownChain, PackedSegmentsOnReusedTablesFindWhatTheWholeSearchFinds) {
    const KernelPath was = kernelPath();
    for (const KernelPath path : {KernelPath::Plain, KernelPath::Wide}) {
        setKernelPath(path);
        std::mt19937 rng(41);
        int found = 0;
        for (int trial = 0; trial < 300; ++trial) {
            const ChainCase c = randomChainCase(rng, trial, 1);
            const std::vector<PulseWindow> uneven = unevenWindows(c, rng);
            KnownChainTables reused;
            reused.reserve(uneven, 1);
            reused.boundFrom = std::numeric_limits<std::size_t>::max();
            const std::size_t fewer = 1 + rng() % uneven.size();
            for (const std::span<const PulseWindow> windows :
                 {std::span(uneven), std::span(c.windows), std::span(uneven).first(fewer)}) {
                Chain a, b;
                const bool foundA = freshSearch(windows, c, a);
                expectSameChain(foundA, a, search(windows, c, reused, b), b, trial);
                found += foundA;
            }
        }
        EXPECT_GT(found, 200);
    }
    setKernelPath(was);
}

// A reserve that fails at any of its allocations leaves the tables serving
// what they were reserved for.
TEST(KnownChain, AFailedReserveLeavesTheTablesAsTheyWere) {
    std::mt19937 rng(43);
    ChainCase small, large;
    Chain expected;
    do {
        small = randomChainCase(rng, 1, 1);
        large = randomChainCase(rng, 1, 1);
    } while (small.windows.size() < 8 || large.windows.size() < 2 * small.windows.size() ||
             large.fits[0].starts() < 2 * small.fits[0].starts() || !freshSearch(small.windows, small, expected));
    std::size_t failed = 0;
    testing::failEachAllocation([&](std::size_t n) {
        KnownChainTables tables;
        tables.reserve(small.windows, 1);
        tables.boundFrom = std::numeric_limits<std::size_t>::max();
        const std::size_t before[] = {tables.widest, tables.segment, tables.linkRoom, tables.entryRoom};
        testing::failAllocation(n);
        try {
            tables.reserve(large.windows, 1);
        } catch (const std::bad_alloc&) {}
        if (!testing::allocationFailed()) return false;
        ++failed;
        const std::size_t after[] = {tables.widest, tables.segment, tables.linkRoom, tables.entryRoom};
        EXPECT_TRUE(std::equal(before, before + 4, after)) << n;
        Chain chain;
        expectSameChain(true, expected, search(small.windows, small, tables, chain), chain, static_cast<int>(n));
        return true;
    });
    EXPECT_GT(failed, 2u);
}

} // namespace
} // namespace halvern
