#include "processing/kernels/fit_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "processing/kernels/wrapping.h"
#include "reference/literal_fit.h"
#include "tests/processing/kernel_builds.h"

namespace halvern {
namespace {

PulseHeader etalon(std::uint16_t number, std::vector<std::int16_t> samples) {
    PulseHeader e;
    e.wNumber = number;
    e.wReservedSize = e.wSize = static_cast<std::uint16_t>(samples.size());
    e.lpData = std::move(samples);
    return e;
}

struct Fit {
    std::int32_t cost;
    std::int16_t etalonNumber, from, to;
    bool operator==(const Fit&) const = default;
};

// The list's best fit, or (costsOnly) its cost and etalon-number columns
// alone, the fragments then read as 0..0.
std::vector<Fit> fastFits(const std::vector<PulseHeader>& etalons, const std::vector<std::uint16_t>& list,
                          std::uint16_t level, const std::vector<std::int16_t>& x, std::size_t L,
                          bool costsOnly = false) {
    std::vector<EnergyRow> rows;
    for (std::uint16_t n : list) rows.push_back(getEnergyRow({etalons[n - 1].lpData.data(), L}, level));
    FitTable best, scratch;
    best.resize(fitStarts(x.size(), L));
    scratch.resize(fitStarts(x.size(), L));
    if (costsOnly)
        computeBestFitCosts(etalons, list, rows, x, best, scratch);
    else
        computeBestFitTable(etalons, list, rows, x, best, scratch);
    std::vector<Fit> fits;
    for (std::size_t m = 0; m < best.starts(); ++m) {
        if (costsOnly)
            fits.push_back({best.cost[m], best.etalonNumber[m], 0, 0});
        else
            fits.push_back({best.cost[m], best.etalonNumber[m], best.cutFrom[m], best.cutTo[m]});
    }
    return fits;
}

// One etalon's fit at each start, one start at a time.
std::vector<Fit> singleStartFits(const std::vector<PulseHeader>& etalons, std::uint16_t number, std::uint16_t level,
                                 const std::vector<std::int16_t>& x, std::size_t L) {
    const std::span<const std::int16_t> samples(etalons[number - 1].lpData.data(), L);
    const EnergyRow row = getEnergyRow(samples, level);
    std::vector<Fit> fits;
    for (std::size_t m = 0; m < fitStarts(x.size(), L); ++m) {
        const StartFit fit = computeFitAt(samples, row, x, m);
        fits.push_back({fit.cost, static_cast<std::int16_t>(number), fit.cutFrom, fit.cutTo});
    }
    return fits;
}

// One etalon's cost column.
std::vector<std::int32_t> fitCosts(const std::vector<PulseHeader>& etalons, std::uint16_t number, std::uint16_t level,
                                   const std::vector<std::int16_t>& x, std::size_t L) {
    const std::span<const std::int16_t> samples(etalons[number - 1].lpData.data(), L);
    std::vector<std::int32_t> costs(fitStarts(x.size(), L));
    computeFitCosts(samples, getEnergyRow(samples, level), x, costs);
    return costs;
}

std::vector<Fit> literalFits(const std::vector<PulseHeader>& etalons, const std::vector<std::uint16_t>& list,
                             std::uint16_t level, const std::vector<std::int16_t>& x, std::size_t L) {
    std::vector<EnergyRow> rows;
    for (std::uint16_t n : list) rows.push_back(reference::energyRow({etalons[n - 1].lpData.data(), L}, level));
    std::vector<Fit> fits;
    for (std::size_t m = 0; m + L <= x.size(); ++m) {
        reference::LocalFit f = reference::localBestFit(etalons, list, rows, x, m, L);
        fits.push_back({f.cost, static_cast<std::int16_t>(list[f.etalon]), f.from, f.to});
    }
    return fits;
}

TEST(FitCost, TermsAndSumsWrapAt32Bits) {
    const std::int64_t exact = 32767LL * (32767 + 65536);
    EXPECT_EQ(fitTerm(32767, -32768), static_cast<std::int32_t>(static_cast<std::uint32_t>(exact)));
    EXPECT_EQ(wrapAdd(2147483647, 1), -2147483647 - 1);
    EXPECT_EQ(wrapSub(-2147483647 - 1, 1), 2147483647);
    const std::vector<std::int16_t> s = {32767, 32767}, x = {-32768, -32768};
    EXPECT_EQ(reference::fitCost(s, 0, 1, x, 0), static_cast<std::int32_t>(static_cast<std::uint32_t>(2 * exact)));
    // The threshold's product wraps too: E * 65535 leaves the 32-bit range.
    const EnergyRow row = getEnergyRow(s, 65535);
    EXPECT_EQ(row.E, wrapMul(32767, 32767) * 2);
    EXPECT_EQ(row.thr, wrapMul(row.E, 65535) / 100);
}

struct ChoiceCase {
    const char* what;
    std::vector<std::vector<std::int16_t>> samples;
    std::vector<std::uint16_t> list;
    std::uint16_t level;
    std::vector<std::int16_t> x;
    Fit expected; // at start 0
};

TEST(FitCost, TieRulesOfTheLocalBestFit) {
    const std::vector<ChoiceCase> cases = {
        {"level 100 keeps the whole pulse", {{5, 9, 1}}, {1}, 100, {0, 9, 0}, {5 * 5 + 9 * (9 - 18) + 1, 1, 0, 2}},
        {"level 0 admits one sample", {{1, 1, 5, 0}}, {1}, 0, {-5, -5, 7, 0}, {5 * (5 - 14), 1, 2, 2}},
        {"a fragment equal to the whole pulse is not taken", {{3, 0}}, {1}, 0, {1, 4}, {3 * (3 - 2), 1, 0, 1}},
        {"equal fragments: smaller cut-from, then smaller cut-to", {{2, 0, 2}}, {1}, 0, {0, 0, 0}, {4, 1, 0, 0}},
        {"identical candidates: the earlier one", {{4, 4}, {4, 4}}, {2, 1}, 100, {1, 1}, {2 * 4 * (4 - 2), 2, 0, 1}},
        {"a later etalon wins only when strictly cheaper",
         {{1, 1}, {2, 0}},
         {1, 2},
         100,
         {1, 0},
         {1 * (1 - 2) + 1, 1, 0, 1}},
        {"zero energy is placed whole", {{0, 0}}, {1}, 0, {3, 3}, {0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        std::vector<PulseHeader> etalons;
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            etalons.push_back(etalon(static_cast<std::uint16_t>(i + 1), c.samples[i]));
        const std::size_t L = c.samples[0].size();
        EXPECT_EQ(fastFits(etalons, c.list, c.level, c.x, L)[0], c.expected) << c.what;
        EXPECT_EQ(literalFits(etalons, c.list, c.level, c.x, L)[0], c.expected) << c.what;
    }
}

// Every start of random series, etalons both ordinary (the vectorised path)
// and loud enough for the sums to wrap (the exact path), over levels that
// include ones above 100 and one whose threshold product wraps: the tables
// of a list, and one etalon's cost column and single-start fits.
// A row filled in place over one left from a longer, different etalon holds
// exactly what a fresh row holds.
TEST(EnergyRow, ReusedRowEqualsTheLiteralRow) {
    std::mt19937 gen(27);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    EnergyRow row;
    for (std::size_t L : {40u, 7u, 1u, 23u}) {
        std::vector<std::int16_t> s(L);
        for (std::int16_t& v : s) v = static_cast<std::int16_t>(sample(gen));
        for (std::uint16_t level : {std::uint16_t{0}, std::uint16_t{75}, std::uint16_t{100}}) {
            getEnergyRow(s, level, row);
            const EnergyRow literal = reference::energyRow(s, level);
            EXPECT_EQ(row.PE, literal.PE);
            EXPECT_EQ(row.E, literal.E);
            EXPECT_EQ(row.thr, literal.thr);
        }
    }
}

TEST(FitTable, MatchesTheLiteralScanAtEveryStart) {
    std::mt19937 rng(2024);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::uint16_t levels[] = {0, 1, 30, 50, 75, 99, 100, 150, 65535};
    for (int trial = 0; trial < 300; ++trial) {
        const std::size_t L = static_cast<std::size_t>(pick(1, 24));
        // Loud etalons wrap; middling ones over quiet series sit near the bound of the plain sums.
        const int amplitude = trial % 3 == 0 ? 32767 : trial % 3 == 1 ? pick(1, 8000) : pick(1, 200);
        const int sampleRange = trial % 5 == 0 ? 32767 : pick(0, 300);
        std::vector<PulseHeader> etalons;
        for (std::uint16_t n = 1; n <= 4; ++n) {
            std::vector<std::int16_t> s(L);
            for (auto& v : s) v = static_cast<std::int16_t>(pick(-amplitude, std::min(amplitude, 32767)));
            if (pick(0, 4) == 0) s[pick(0, static_cast<int>(L) - 1)] = 0;
            etalons.push_back(etalon(n, s));
        }
        std::vector<std::int16_t> x(L + static_cast<std::size_t>(pick(0, 600)));
        for (auto& v : x) v = static_cast<std::int16_t>(pick(-sampleRange - 1, sampleRange));
        std::vector<std::uint16_t> list(static_cast<std::size_t>(pick(1, 5)));
        for (auto& n : list) n = static_cast<std::uint16_t>(pick(1, 4));
        const std::uint16_t level = levels[pick(0, 8)];
        std::vector<Fit> fits = literalFits(etalons, list, level, x, L);
        ASSERT_EQ(fastFits(etalons, list, level, x, L), fits) << "trial " << trial << " L " << L << " level " << level;
        for (Fit& fit : fits) fit.from = fit.to = 0;
        ASSERT_EQ(fastFits(etalons, list, level, x, L, true), fits) << "trial " << trial;
        const std::vector<Fit> literal = literalFits(etalons, {list[0]}, level, x, L);
        ASSERT_EQ(singleStartFits(etalons, list[0], level, x, L), literal) << "trial " << trial;
        // Chosen starts side by side: in any order, repeated, and on either
        // side of whole groups of lanes, on every build.
        const std::span<const std::int16_t> samples(etalons[list[0] - 1].lpData.data(), L);
        const EnergyRow row = getEnergyRow(samples, level);
        std::vector<std::int16_t> starts(static_cast<std::size_t>(pick(1, 40)));
        for (auto& m : starts) m = static_cast<std::int16_t>(pick(0, static_cast<int>(literal.size()) - 1));
        for (const testing::KernelBuild& build : testing::kernelBuilds()) {
            const testing::OnKernelBuild on(build);
            std::vector<StartFit> at(starts.size());
            computeFitsAt(samples, row, x, starts, largestMagnitude(x), at);
            for (std::size_t k = 0; k < starts.size(); ++k)
                ASSERT_EQ((Fit{at[k].cost, static_cast<std::int16_t>(list[0]), at[k].cutFrom, at[k].cutTo}),
                          literal[static_cast<std::size_t>(starts[k])])
                    << "trial " << trial << " on " << build.name << " start " << starts[k];
        }
        std::vector<std::int32_t> literalCosts;
        for (const Fit& fit : literal) literalCosts.push_back(fit.cost);
        ASSERT_EQ(fitCosts(etalons, list[0], level, x, L), literalCosts) << "trial " << trial;
    }
}

// The cost columns on every build equal the literal scan's, for one etalon
// and for a list's best fit (in some lists an etalon and its negation side
// by side): etalons at and just past the largest tap the one-pass fragment
// costs take, levels that leave no, few or overlapping head and tail rows,
// lengths and start counts on either side of whole blocks, and series loud
// enough to bring the sums near the bound of the plain 32-bit sums.
TEST(FitCost, EveryBuildGivesTheLiteralCosts) {
    std::mt19937 rng(77);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::uint16_t levels[] = {0, 20, 40, 50, 60, 75, 90, 99, 100};
    const int starts[] = {1, 2, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129, 300};
    for (int trial = 0; trial < 200; ++trial) {
        const std::size_t L = static_cast<std::size_t>(trial % 7 == 0 ? pick(1, 3) : pick(4, 40));
        std::vector<PulseHeader> etalons;
        for (std::uint16_t n = 1; n <= 3; ++n) {
            const int largestTap = (trial + n) % 4 == 0 ? 182 : (trial + n) % 4 == 1 ? 181 : pick(1, 181);
            std::vector<std::int16_t> s(L);
            for (auto& v : s) v = static_cast<std::int16_t>(pick(-largestTap, largestTap));
            s[static_cast<std::size_t>(pick(0, static_cast<int>(L) - 1))] =
                static_cast<std::int16_t>(pick(0, 1) ? largestTap : -largestTap);
            // Every other trial, etalon 3 is etalon 2 negated.
            if (n == 3 && trial % 2 == 0)
                for (std::size_t t = 0; t < L; ++t) s[t] = static_cast<std::int16_t>(-etalons[1].lpData[t]);
            etalons.push_back(etalon(n, s));
        }
        const int sampleRange = trial % 3 == 0 ? 32767 : trial % 3 == 1 ? pick(1000, 20000) : pick(0, 300);
        std::vector<std::int16_t> x(L - 1 + static_cast<std::size_t>(starts[pick(0, 14)]));
        for (auto& v : x) v = static_cast<std::int16_t>(pick(-sampleRange - 1, sampleRange));
        std::vector<std::uint16_t> list(static_cast<std::size_t>(pick(1, 4)));
        for (auto& n : list) n = static_cast<std::uint16_t>(pick(1, 3));
        if (trial % 4 == 0 && list.size() > 1) { // the pair side by side, as the start-up alphabet has its pairs
            const auto at = static_cast<std::size_t>(pick(0, static_cast<int>(list.size()) - 2));
            list[at] = 2;
            list[at + 1] = 3;
        }
        const std::uint16_t level = levels[pick(0, 8)];
        std::vector<std::int32_t> single;
        for (const Fit& fit : literalFits(etalons, {1}, level, x, L)) single.push_back(fit.cost);
        std::vector<Fit> best = literalFits(etalons, list, level, x, L);
        for (Fit& fit : best) fit.from = fit.to = 0;
        for (const testing::KernelBuild& build : testing::kernelBuilds()) {
            const testing::OnKernelBuild on(build);
            ASSERT_EQ(fitCosts(etalons, 1, level, x, L), single)
                << "trial " << trial << " L " << L << " level " << level << " build " << build.name;
            ASSERT_EQ(fastFits(etalons, list, level, x, L, true), best)
                << "trial " << trial << " L " << L << " level " << level << " build " << build.name;
        }
    }
}

// The fit bound of an etalon over a series of samples at most A in magnitude:
// the sum of |s| (|s| + 2A), below 2^30 for the fast sums.
std::int64_t fitBound(const std::vector<std::int16_t>& s, std::int64_t A) {
    std::int64_t bound = 0;
    for (std::int16_t v : s) bound += std::abs(std::int64_t{v}) * (std::abs(std::int64_t{v}) + 2 * A);
    return bound;
}

// Batches of etalons each with its own level: ordinary ones that fit whole
// (level 100 and above), ones with fragments, loud ones whose sums wrap,
// ones whose fit bound over the series lies just below or just at 2^30, and
// the negation of another one, at its level or at another. On every build
// the batch gives each etalon the column that etalon's own computeFitCosts
// gives, written over columns that held a marker.
TEST(FitCostColumns, EachEqualsItsEtalonsOwnColumnOnEveryBuild) {
    std::mt19937 rng(58);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    constexpr std::int64_t kLimit = std::int64_t{1} << 30;
    constexpr std::int32_t kMarker = 0x5a5a5a5a;
    int whole = 0, mixed = 0, nearBelowWhole = 0, nearAt = 0, negatedPairs = 0, negatedWhole = 0;
    for (int trial = 0; trial < 240; ++trial) {
        const auto L = static_cast<std::size_t>(pick(1, 24));
        const auto A = static_cast<std::int64_t>(trial % 2 ? pick(30000, 32768) : pick(1, 300));
        std::vector<std::int16_t> x(L + static_cast<std::size_t>(pick(0, 400)));
        for (auto& v : x)
            v = static_cast<std::int16_t>(
                pick(static_cast<int>(-A), static_cast<int>(std::min<std::int64_t>(A, 32767))));
        x[static_cast<std::size_t>(pick(0, static_cast<int>(x.size()) - 1))] = static_cast<std::int16_t>(-A);
        const std::int32_t largest = largestMagnitude(x);
        ASSERT_EQ(largest, A);
        std::vector<PulseHeader> etalons;
        std::vector<std::uint16_t> levels;
        const bool negatedSecond = trial % 3 != 2;
        for (std::uint16_t number = 1; number <= 6; ++number) {
            std::vector<std::int16_t> s(L);
            const int kind = pick(0, 3);
            if (kind == 3 && A > 300) {
                // Each sample near its share of the bound, the last one set to
                // reach just below the limit, or one more to reach it.
                const auto share = static_cast<double>(kLimit) / static_cast<double>(L);
                const auto a = static_cast<int>(std::sqrt(double(A) * double(A) + share) - double(A)) - 25;
                for (auto& v : s) v = static_cast<std::int16_t>((pick(0, 1) ? 1 : -1) * (a + pick(-20, 20)));
                s.back() = 0;
                const std::int64_t room = kLimit - fitBound(s, A);
                std::int64_t b = 0;
                while ((b + 1) * (b + 1 + 2 * A) < room) ++b;
                b += pick(0, 1);
                s.back() = static_cast<std::int16_t>(pick(0, 1) ? b : -b);
                const bool below = fitBound(s, A) < kLimit;
                nearAt += !below;
                levels.push_back(100);
                const EnergyRow row = getEnergyRow(s, 100);
                nearBelowWhole += below && fitsWholeOnly(s, row, largest);
            } else {
                const int amplitude = kind == 2 ? 32767 : pick(1, 300);
                for (auto& v : s) v = static_cast<std::int16_t>(pick(-amplitude, amplitude));
                const std::uint16_t fragmentLevels[] = {0, 30, 75, 99};
                levels.push_back(kind == 1 ? fragmentLevels[pick(0, 3)] : static_cast<std::uint16_t>(pick(100, 180)));
            }
            if (number == 2 && negatedSecond) { // etalon 1 negated
                s.assign(etalons[0].lpData.begin(), etalons[0].lpData.begin() + static_cast<std::ptrdiff_t>(L));
                for (auto& v : s) v = static_cast<std::int16_t>(v == -32768 ? 0 : -v);
                if (trial % 2 == 0) levels.back() = levels[0];
            }
            etalons.push_back(etalon(number, s));
        }
        std::vector<std::uint16_t> list(static_cast<std::size_t>(pick(1, 9)));
        for (auto& n : list) n = static_cast<std::uint16_t>(pick(1, 6));
        std::vector<EnergyRow> rows;
        int wholeHere = 0;
        for (std::uint16_t n : list) {
            const std::span<const std::int16_t> samples(etalons[n - 1].lpData.data(), L);
            rows.push_back(getEnergyRow(samples, levels[n - 1]));
            wholeHere += fitsWholeOnly(samples, rows.back(), largest);
        }
        whole += wholeHere;
        for (std::size_t c = 0; c < list.size(); ++c)
            for (std::size_t d = c + 1; d < list.size(); ++d) {
                if (list[c] + list[d] != 3 || list[c] == list[d] || !negatedSecond) continue;
                const bool wholeBoth = fitsWholeOnly({etalons[0].lpData.data(), L}, rows[c], largest) &&
                                       fitsWholeOnly({etalons[0].lpData.data(), L}, rows[d], largest);
                negatedWhole += wholeBoth;
                negatedPairs += !wholeBoth && levels[0] == levels[1];
            }
        mixed += wholeHere > 0 && wholeHere < static_cast<int>(list.size());
        // Every start, or the first few.
        const std::size_t n = trial % 4 ? fitStarts(x.size(), L)
                                        : static_cast<std::size_t>(pick(1, static_cast<int>(fitStarts(x.size(), L))));
        for (const testing::KernelBuild& build : testing::kernelBuilds()) {
            const testing::OnKernelBuild on(build);
            // Twice over the same buffer, the second time holding other
            // samples of the same magnitudes: nothing from the first is reused.
            std::vector<FitTable> batch[2];
            for (int pass = 0; pass < 2; ++pass, std::reverse(x.begin(), x.end())) {
                batch[pass].resize(list.size());
                for (FitTable& table : batch[pass]) table.cost.assign(n, kMarker);
                computeFitCostColumns(etalons, list, rows, x, batch[pass], largest);
            }
            for (int pass = 0; pass < 2; ++pass, std::reverse(x.begin(), x.end())) {
                for (std::size_t c = 0; c < list.size(); ++c) {
                    std::vector<std::int32_t> own(n, kMarker);
                    computeFitCosts({etalons[list[c] - 1].lpData.data(), L}, rows[c], x, own, largest);
                    ASSERT_EQ(batch[pass][c].cost, own)
                        << build.name << ", trial " << trial << " pass " << pass << " etalon " << c << " L " << L;
                }
            }
        }
    }
    EXPECT_GT(whole, 300);
    EXPECT_GT(mixed, 60);
    EXPECT_GT(nearBelowWhole, 20);
    EXPECT_GT(nearAt, 20);
    EXPECT_GT(negatedPairs, 25);
    EXPECT_GT(negatedWhole, 15);
}

// A series laid out once serves every etalon of one list, never a later
// call: the same buffer rewritten in place between two calls gives each
// call its own series' costs.
TEST(FitCost, ASeriesRewrittenInPlaceIsLaidOutAgain) {
    std::mt19937 rng(5);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::size_t L = 20;
    std::vector<PulseHeader> etalons;
    for (std::uint16_t n = 1; n <= 3; ++n) {
        std::vector<std::int16_t> s(L);
        for (auto& v : s) v = static_cast<std::int16_t>(pick(-120, 120));
        etalons.push_back(etalon(n, s));
    }
    const std::vector<std::uint16_t> list = {1, 2, 3};
    std::vector<std::int16_t> x(300);
    for (const testing::KernelBuild& build : testing::kernelBuilds()) {
        const testing::OnKernelBuild on(build);
        for (int round = 0; round < 3; ++round) {
            for (auto& v : x) v = static_cast<std::int16_t>(pick(-400, 400));
            std::vector<Fit> literal = literalFits(etalons, list, 75, x, L);
            for (Fit& fit : literal) fit.from = fit.to = 0;
            ASSERT_EQ(fastFits(etalons, list, 75, x, L, true), literal) << "round " << round << " " << build.name;
        }
    }
}

} // namespace
} // namespace halvern
