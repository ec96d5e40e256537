// Cost against the series length, and at the largest series a record holds.
// - KnownDetection_length/<N>: fast known-count detection at level 75 at the
//   start-up settings (L 20, Tmin 40, Tmax 181, noise 20, all 20 etalons)
//   with the start-up density of pulses (18 per 1200 samples), for N from
//   1200 to 32767. Counters: seconds per sample and the peak heap bytes one
//   call held above what was held before it ran, also per sample.
// - LargestSeries_*: N 32767 with 16,000 pulses (L 1, Tmin 1, Tmax 4, so
//   that the windows are about half the series wide), known-count detection
//   with all 20 etalons and recognition with 4 candidates, at level 75.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <thread>

#include "bench/memory_counter.h"
#include "bench/start_up_input.h"
#include "processing/programmes/known_detection.h"
#include "processing/programmes/known_recognition.h"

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

void KnownDetection_length(benchmark::State& state) {
    SeriesInput& in = lengthInput(static_cast<std::uint32_t>(state.range(0)));
    runMeasured<detectKnownPulses>(state, in, 40, 181, in.candidates.size());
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
