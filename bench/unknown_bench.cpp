// Unknown-count detection, known-count recognition and unknown-count
// recognition on the start-up input (every etalon a candidate), processed at
// levels 100 and 75 by the literal and the fast version in the same run, with
// the blocks a call allocates once its work areas are warm.

#include <benchmark/benchmark.h>

#include "bench/memory_counter.h"
#include "bench/start_up_input.h"
#include "processing/programmes/known_recognition.h"
#include "processing/programmes/unknown_detection.h"
#include "processing/programmes/unknown_recognition.h"
#include "reference/literal_known_recognition.h"
#include "reference/literal_unknown_detection.h"
#include "reference/literal_unknown_recognition.h"

namespace halvern {
namespace {

bench::StartUpInput& input() {
    static bench::StartUpInput in;
    return in;
}

template <auto Programme>
void runProgramme(benchmark::State& state) {
    bench::StartUpInput& in = input();
    testing::RecordingWindow sink;
    const auto level = static_cast<std::uint16_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Programme(sink, in.etalons, in.candidates, 40, 181, level, in.chains.get(), *in.series));
        benchmark::DoNotOptimize(in.series->lpFoundPositions.data());
    }
    state.counters["found"] = in.series->wFoundQuantity;
    // The blocks one more call allocates, its work areas warm.
    bench::restartPeak();
    Programme(sink, in.etalons, in.candidates, 40, 181, level, in.chains.get(), *in.series);
    state.counters["allocations"] = double(bench::allocationsSinceRestart());
    bench::stopPeak();
}

void UnknownDetection_literal(benchmark::State& state) { runProgramme<reference::detectUnknownPulses>(state); }
void UnknownDetection_fast(benchmark::State& state) { runProgramme<detectUnknownPulses>(state); }
void KnownRecognition_literal(benchmark::State& state) { runProgramme<reference::recognizeKnownPulses>(state); }
void KnownRecognition_fast(benchmark::State& state) { runProgramme<recognizeKnownPulses>(state); }
void UnknownRecognition_literal(benchmark::State& state) { runProgramme<reference::recognizeUnknownPulses>(state); }
void UnknownRecognition_fast(benchmark::State& state) { runProgramme<recognizeUnknownPulses>(state); }

BENCHMARK(UnknownDetection_literal)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK(UnknownDetection_fast)->Arg(100)->Arg(75)->Unit(benchmark::kMicrosecond);
BENCHMARK(KnownRecognition_literal)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK(KnownRecognition_fast)->Arg(100)->Arg(75)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnknownRecognition_literal)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK(UnknownRecognition_fast)->Arg(100)->Arg(75)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace halvern
