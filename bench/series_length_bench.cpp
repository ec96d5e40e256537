// Cost against the series length, and at the largest series a record holds.
// - KnownDetection_length/<N>: fast known-count detection at level 75 at the
//   start-up settings (L 20, Tmin 40, Tmax 181, noise 20, all 20 etalons)
//   with the start-up density of pulses (18 per 1200 samples), for N from
//   1200 to 32767. Counters: seconds per sample, the peak heap bytes one
//   call held above what was held before it ran, also per sample, and the
//   peak of the known-count search alone (its work tables) per sample.
// - LargestSeries_*: N 32767 with 16,000 pulses (L 1, Tmin 1, Tmax 4, so
//   that the windows are about half the series wide), known-count detection
//   with all 20 etalons and recognition with 4 candidates, at level 75.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "bench/memory_counter.h"
#include "bench/start_up_input.h"
#include "processing/kernels/energy_row.h"
#include "processing/kernels/fit_table.h"
#include "processing/programmes/known_detection.h"
#include "processing/programmes/known_recognition.h"
#include "processing/searches/known_chain.h"

namespace halvern {
namespace {

using bench::SeriesInput;
using testing::RecordingWindow;

SeriesInput& lengthInput(std::uint32_t N) {
    static std::map<std::uint32_t, std::unique_ptr<SeriesInput>> inputs;
    auto& in = inputs[N];
    if (!in) in = std::make_unique<SeriesInput>(N, 20, 40, 181, static_cast<std::uint16_t>((18 * N + 600) / 1200));
    return *in;
}

SeriesInput& largestInput() {
    static SeriesInput in(32767, 1, 1, 4, 16000);
    return in;
}

template <auto Programme>
void runMeasured(benchmark::State& state, SeriesInput& in, std::uint16_t Tmin, std::uint16_t Tmax,
                 std::size_t candidates) {
    RecordingWindow sink;
    const std::span<const std::uint16_t> list(in.candidates.data(), candidates);
    // The peak of one call on a fresh thread, whose work areas start empty
    // (each thread keeps its own from call to call).
    std::size_t peak = 0;
    std::thread([&] {
        RecordingWindow quiet;
        bench::restartPeak();
        Programme(quiet, in.etalons, list, Tmin, Tmax, 75, in.chains.get(), *in.series);
        peak = bench::stopPeak();
    }).join();
    for (auto _ : state) {
        Programme(sink, in.etalons, list, Tmin, Tmax, 75, in.chains.get(), *in.series);
        benchmark::DoNotOptimize(in.series->lpFoundPositions.data());
    }
    const double N = in.series->dwSeriesSize;
    state.counters["found"] = in.series->wFoundQuantity;
    state.counters["pulses"] = in.series->wImpulseQuantity;
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["peak_B_per_sample"] = double(peak) / N;
    state.counters["s_per_sample"] =
        benchmark::Counter(N, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The peak heap of one known-count search on fresh tables, over the best
// fits of every candidate at level 75 as detection finds them.
std::size_t searchPeak(const SeriesInput& in, std::uint16_t Tmin, std::uint16_t Tmax) {
    const SeriesHeader& s = *in.series;
    const std::size_t N = s.dwSeriesSize, L = s.wImpulseSize, M = s.wImpulseQuantity;
    const std::span<const std::int16_t> x(s.lpNoisyData.data(), N);
    const std::vector<PulseWindow> windows = storedWindows(s.lpWindowFrom, s.lpWindowTo, M, N, L);
    std::vector<EnergyRow> rows(in.candidates.size());
    for (std::size_t c = 0; c < rows.size(); ++c)
        getEnergyRow({in.etalons[in.candidates[c] - 1u].lpData.data(), L}, 75, rows[c]);
    FitTable best, scratch;
    best.resize(fitStarts(N, L));
    scratch.resize(fitStarts(N, L));
    computeBestFitCosts(in.etalons, in.candidates, rows, x, best, scratch);
    const std::vector<const FitTable*> pulseFits(M, &best);
    Chain chain;
    chain.resize(M);
    KnownChainTables tables;
    bench::restartPeak();
    tables.reserve(windows);
    benchmark::DoNotOptimize(findKnownChain(windows, Tmin, Tmax, pulseFits, tables, chain));
    return bench::stopPeak();
}

void KnownDetection_length(benchmark::State& state) {
    SeriesInput& in = lengthInput(static_cast<std::uint32_t>(state.range(0)));
    runMeasured<detectKnownPulses>(state, in, 40, 181, in.candidates.size());
    state.counters["search_B_per_sample"] = double(searchPeak(in, 40, 181)) / in.series->dwSeriesSize;
}

void LargestSeries_KnownDetection(benchmark::State& state) {
    runMeasured<detectKnownPulses>(state, largestInput(), 1, 4, kEtalonsNumber);
}

void LargestSeries_KnownRecognition(benchmark::State& state) {
    runMeasured<recognizeKnownPulses>(state, largestInput(), 1, 4, 4);
}

BENCHMARK(KnownDetection_length)->Arg(1200)->Arg(4800)->Arg(19200)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(LargestSeries_KnownDetection)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LargestSeries_KnownRecognition)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace halvern
