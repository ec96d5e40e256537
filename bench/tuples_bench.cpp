// Tuple detection and recognition at the start-up settings (N 1200, L 20,
// Tmin 40, Tmax 181, 18 pulses, noise 20) on one synthesised series in which
// a 3-member tuple recurs back to back, its pulses cut to 75 % of their
// energy, processed at level 75 with every rotation tried (proceeding 2) by
// the literal and the fast version: known-count detection, unknown-count
// detection, and unknown-count recognition among 3 stored tuples.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/etalons.h"
#include "model/noise.h"
#include "model/random.h"
#include "model/series_synthesis.h"
#include "model/subset_placement.h"
#include "processing/programmes/known_tuple_detection.h"
#include "processing/programmes/unknown_tuple_detection.h"
#include "processing/programmes/unknown_tuple_recognition.h"
#include "processing/records/chains_header.h"
#include "reference/literal_known_tuples.h"
#include "reference/literal_unknown_tuples.h"
#include "tests/support/recording_window.h"
#include "tests/support/start_up_alphabet.h"

namespace halvern {
namespace {

using testing::RecordingWindow;

// Every programme below gets these same two values, so the literal and the fast version of a pair
// differ only in their code.
constexpr std::uint16_t kProceeding = 2, kLevel = 75;

// Built once and shared by all six benchmarks: the three-member tuple is placed in the series
// header, whole, from position 1, before the pulses are synthesised, and a chains record of 10
// chains of 30 pulses is made for the programmes to fill.
struct TupleSeries {
    Alphabet etalons;
    std::unique_ptr<SeriesHeader> series;
    std::vector<std::int32_t> tuple{3, 7, 12};
    // The three stored tuples the recognition chooses among: the tuple itself, the same members
    // reversed, and a tuple with none of its members; sizes gives each one's member count.
    std::vector<std::vector<std::int32_t>> reserve{{3, 7, 12}, {12, 7, 3}, {5, 9, 14}};
    std::vector<std::int32_t> sizes{3, 3, 3};
    std::unique_ptr<ChainsHeader> chains;

    // The order matters: the header, then the tuple placed in it, then the synthesis into that
    // header, then the noise on the finished series.
    TupleSeries() {
        RecordingWindow sink;
        ModelSeeds seeds;
        etalons = testing::defaultAlphabet(seeds);
        getCutOffSeriesHeader(sink, kEtalonsNumber, 20, 40, 181, 1200, series);
        addSelectedSubsetToSeriesHeader(sink, tuple, 3, SubsetComplete, 1, series.get());
        // A sequence of 18 entries, each 1, for the 18 pulses the synthesis is asked for.
        std::vector<std::uint16_t> sequence(18, 1);
        getCutOffSeries(sink, seeds,
                        {.settings = {.count = kEtalonsNumber, .L = 20, .Tmin = 40, .Tmax = 181, .N = 1200},
                         .alphabet = etalons,
                         .q = 18,
                         .sequence = sequence,
                         .amplitude = 128,
                         .e = 75},
                        series);
        // Noise level 20 at amplitude 128, drawn from the seeds' noise generator.
        addNoise(sink, 20, 128, *series, seeds.wSeedNoise);
        getChainsHeader(sink, 10, 30, chains);
    }
};

TupleSeries& input() {
    // A function-local static: built on the first call, then reused, so every benchmark gets the
    // series the previous one left behind.
    static TupleSeries in;
    return in;
}

// Times one call of `process` on the series, which it rewrites each time.
template <typename Process>
void runTimed(benchmark::State& state, Process process) {
    TupleSeries& in = input();
    RecordingWindow sink;
    std::uint32_t trace = 0;
    int result = 0;
    for (auto _ : state) {
        result = process(sink, in, trace);
        // Both the result and the found positions are kept observable, so the call cannot be
        // optimised away.
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(in.series->lpFoundPositions.data());
    }
    // Read after the loop, these counters show what the last call left in the series.
    state.counters["found"] = in.series->wFoundQuantity;
    state.counters["result"] = result;
}

// Known-count detection takes no trace, so this wrapper drops it; all three wrappers then share
// the signature runTimed calls.
template <auto Detect>
int known(RecordingWindow& sink, TupleSeries& in, std::uint32_t&) {
    // 40 and 181 are the series' Tmin and Tmax.
    return Detect(sink, in.etalons, in.tuple, kProceeding, 40, 181, kLevel, in.chains.get(), *in.series);
}

template <auto Detect>
int unknown(RecordingWindow& sink, TupleSeries& in, std::uint32_t& trace) {
    return Detect(sink, in.etalons, in.tuple, kProceeding, 40, 181, kLevel, in.chains.get(), *in.series, trace);
}

template <auto Recognize>
int recognition(RecordingWindow& sink, TupleSeries& in, std::uint32_t& trace) {
    // 3 is the number of stored tuples in reserve and in sizes.
    return Recognize(sink, in.etalons, in.sizes, in.reserve, 3, kProceeding, 40, 181, kLevel, in.chains.get(),
                     *in.series, trace);
}

// Each pair passes its two programmes through the same wrapper, so both get the same arguments.
void KnownTuples_literal(benchmark::State& state) { runTimed(state, known<reference::detectKnownTuples>); }
void KnownTuples_fast(benchmark::State& state) { runTimed(state, known<detectKnownTuples>); }
void UnknownTuples_literal(benchmark::State& state) { runTimed(state, unknown<reference::detectUnknownTuples>); }
void UnknownTuples_fast(benchmark::State& state) { runTimed(state, unknown<detectUnknownTuples>); }
void UnknownTupleRecognition_literal(benchmark::State& state) {
    runTimed(state, recognition<reference::recognizeUnknownTuples>);
}
void UnknownTupleRecognition_fast(benchmark::State& state) { runTimed(state, recognition<recognizeUnknownTuples>); }

// The literal versions report in milliseconds and the fast ones in microseconds.
BENCHMARK(KnownTuples_literal)->Unit(benchmark::kMillisecond);
BENCHMARK(KnownTuples_fast)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnknownTuples_literal)->Unit(benchmark::kMillisecond);
BENCHMARK(UnknownTuples_fast)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnknownTupleRecognition_literal)->Unit(benchmark::kMillisecond);
BENCHMARK(UnknownTupleRecognition_fast)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace halvern
