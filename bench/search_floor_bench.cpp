// The search floor beside the programmes' own searches, on the same rows:
// the fit costs of the start-up input at level 75 (the best over all 20
// etalons for detection; etalons 1 to 8 side by side for recognition) and
// the series' stored windows.
// - SearchFloor/1 and /8: the least work of the known-count recurrence for
//   one candidate and for eight, at the widest register width there is
//   (SearchFloor_plain and _wide: held to 128 and 256 bits);
// - KnownChainSearch: the known-count search of detection alone;
// - CandidateChainsSearch: the candidate-chains search of recognition alone,
//   for one batch of eight.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "bench/floor/search_floor.h"
#include "bench/start_up_input.h"
#include "processing/kernels/cache_lines.h"
#include "processing/kernels/energy_row.h"
#include "processing/kernels/fit_table.h"
#include "processing/searches/candidate_chains.h"
#include "processing/searches/known_chain.h"

namespace halvern {
namespace {

constexpr std::uint16_t kTmin = 40, kTmax = 181, kLevel = 75;
constexpr std::size_t kBatch = 8;

struct SearchRows {
    std::vector<PulseWindow> windows;
    FitTable best;                    // detection: the best fit over every etalon
    std::vector<FitTable> candidates; // recognition: one batch, each its own
    // best.cost, and the batch's costs start-major, each from a cache line
    // as the searches' own fit rows are.
    std::vector<std::int32_t> singleRoom, batchRoom;
    std::span<std::int32_t> single, batch;

    SearchRows() {
        bench::StartUpInput in;
        const SeriesHeader& s = *in.series;
        const std::size_t N = s.dwSeriesSize, L = s.wImpulseSize, starts = fitStarts(N, L);
        const std::span<const std::int16_t> x(s.lpNoisyData.data(), N);
        windows = storedWindows(s.lpWindowFrom, s.lpWindowTo, s.wImpulseQuantity, N, L);
        std::vector<EnergyRow> rows(in.candidates.size());
        for (std::size_t c = 0; c < rows.size(); ++c)
            getEnergyRow({in.etalons[in.candidates[c] - 1u].lpData.data(), L}, kLevel, rows[c]);
        FitTable scratch;
        best.resize(starts);
        scratch.resize(starts);
        computeBestFitTable(in.etalons, in.candidates, rows, x, best, scratch);
        singleRoom.resize(starts + kLineSlack);
        single = std::span(lineStart(singleRoom), starts);
        std::copy(best.cost.begin(), best.cost.end(), single.begin());
        candidates.resize(kBatch);
        batchRoom.resize(starts * kBatch + kLineSlack);
        batch = std::span(lineStart(batchRoom), starts * kBatch);
        for (std::size_t c = 0; c < kBatch; ++c) {
            candidates[c].resize(starts);
            computeFitTable({in.etalons[c].lpData.data(), L}, static_cast<std::int16_t>(c + 1), rows[c], x,
                            candidates[c]);
            for (std::size_t m = 0; m < starts; ++m) batch[m * kBatch + c] = candidates[c].cost[m];
        }
    }
};

const SearchRows& rows() {
    static const SearchRows r;
    return r;
}

void runFloor(benchmark::State& state, bench::FloorWidth width) {
    const SearchRows& r = rows();
    const auto K = static_cast<std::size_t>(state.range(0));
    bench::SearchFloor floor;
    floor.reserve(r.windows, K, r.best.starts(), kTmin, kTmax);
    std::vector<std::int32_t> ends(K);
    const std::span<const std::int32_t> fit = K == 1 ? r.single : r.batch;
    for (auto _ : state) {
        floor.run(width, fit, ends);
        benchmark::DoNotOptimize(ends.data());
        benchmark::ClobberMemory();
    }
    state.counters["end"] = ends[0];
    state.SetLabel(bench::floorWidthName(std::min(width, bench::floorWidth())));
}

void SearchFloor(benchmark::State& state) { runFloor(state, bench::floorWidth()); }
void SearchFloor_wide(benchmark::State& state) { runFloor(state, bench::FloorWidth::Wide); }
void SearchFloor_plain(benchmark::State& state) { runFloor(state, bench::FloorWidth::Plain); }

void KnownChainSearch(benchmark::State& state) {
    const SearchRows& r = rows();
    KnownChainTables tables;
    tables.reserve(r.windows);
    const std::vector<const FitTable*> pulseFits(r.windows.size(), &r.best);
    Chain chain;
    for (auto _ : state) {
        benchmark::DoNotOptimize(findKnownChain(r.windows, kTmin, kTmax, pulseFits, tables, chain));
        benchmark::ClobberMemory();
    }
    state.counters["end"] = chain.distance;
}

void CandidateChainsSearch(benchmark::State& state) {
    const SearchRows& r = rows();
    CandidateChains chains;
    chains.reserve(r.windows, kBatch, r.best.starts());
    std::int32_t end = 0;
    for (auto _ : state) {
        chains.search(kTmin, kTmax, r.candidates);
        benchmark::DoNotOptimize(chains.endCost(0, end));
        benchmark::ClobberMemory();
    }
    state.counters["end"] = end;
}

BENCHMARK(SearchFloor)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchFloor_wide)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchFloor_plain)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(KnownChainSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(CandidateChainsSearch)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace halvern
