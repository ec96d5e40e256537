// Known-count detection at the start-up settings (N 1200, L 20, Tmin 40,
// Tmax 181, 18 pulses, all 20 etalons as candidates, noise 20) on one
// synthesised series with pulses cut to 75 % of their energy, processed at
// levels 100 and 75 by the literal and the fast version, beside the floor
// that no exact method can beat: correlating every etalon with the series once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/start_up_input.h"
#include "processing/kernels/correlation.h"
#include "processing/kernels/kernel_path.h"
#include "processing/programmes/known_detection.h"
#include "reference/literal_known_detection.h"

namespace halvern {
namespace {

using bench::StartUpInput;
using testing::RecordingWindow;

StartUpInput& input() {
    static StartUpInput in;
    return in;
}

template <auto Detect>
void runDetection(benchmark::State& state) {
    StartUpInput& in = input();
    RecordingWindow sink;
    const auto level = static_cast<std::uint16_t>(state.range(0));
    for (auto _ : state) {
        Detect(sink, in.etalons, in.candidates, 40, 181, level, in.chains.get(), *in.series);
        benchmark::DoNotOptimize(in.series->lpFoundPositions.data());
    }
    state.counters["found"] = in.series->wFoundQuantity;
}

void KnownDetection_literal(benchmark::State& state) { runDetection<reference::detectKnownPulses>(state); }
void KnownDetection_fast(benchmark::State& state) { runDetection<detectKnownPulses>(state); }

// The fast programme held to the plain instruction set, for the gain of the wide path.
void KnownDetection_fast_plain(benchmark::State& state) {
    const KernelPath was = kernelPath();
    setKernelPath(KernelPath::Plain);
    runDetection<detectKnownPulses>(state);
    setKernelPath(was);
}

// K N L multiply-adds: every etalon against the series at every start.
void correlateAll(std::span<const PulseHeader> etalons, const std::int16_t* x, std::size_t L, std::int32_t* out,
                  std::size_t starts) {
    for (const PulseHeader& etalon : etalons) {
        const std::int16_t* s = etalon.lpData.data();
        std::fill_n(out, starts, 0);
        for (std::size_t i = 0; i < L; ++i) {
            const std::int32_t si = s[i];
            for (std::size_t m = 0; m < starts; ++m) out[m] += si * x[m + i];
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}

HALVERN_PLAIN_KERNEL void correlatePlain(std::span<const PulseHeader> etalons, const std::int16_t* x, std::size_t L,
                                         std::int32_t* out, std::size_t starts) {
    correlateAll(etalons, x, L, out, starts);
}

HALVERN_WIDE_KERNEL void correlateWide(std::span<const PulseHeader> etalons, const std::int16_t* x, std::size_t L,
                                       std::int32_t* out, std::size_t starts) {
    correlateAll(etalons, x, L, out, starts);
}

// The floor built for the plain instruction set, and (CorrelationFloor_wide)
// for the wide one where the processor has it: the honest limit of the wide path.
template <bool wide>
void correlationFloor(benchmark::State& state) {
    StartUpInput& in = input();
    const std::size_t N = in.series->dwSeriesSize, L = 20, starts = N - L + 1;
    const std::int16_t* x = in.series->lpNoisyData.data();
    std::vector<std::int32_t> out(starts);
    const bool useWide = wide && wideKernelsSupported();
    for (auto _ : state) {
        if (useWide)
            correlateWide(in.etalons, x, L, out.data(), starts);
        else
            correlatePlain(in.etalons, x, L, out.data(), starts);
    }
}

void CorrelationFloor(benchmark::State& state) { correlationFloor<false>(state); }
void CorrelationFloor_wide(benchmark::State& state) { correlationFloor<true>(state); }

// The same sums by the blocked correlation the fit kernel uses (pairs of taps
// through the 16-bit multiply-add, four etalons by sixteen starts in
// registers), with the pair product in use (the best this processor has,
// unless the run chose another), or (_multiplyAdd) held to the AVX2 form:
// the nearest measure of the limit of the kernels the run measures.
void correlationFloorBlocked(benchmark::State& state, PairProduct product) {
    StartUpInput& in = input();
    const std::size_t N = in.series->dwSeriesSize, L = 20, starts = N - L + 1;
    const std::span<const std::int16_t> x(in.series->lpNoisyData.data(), N);
    std::vector<std::int16_t> taps;
    for (const PulseHeader& etalon : in.etalons)
        taps.insert(taps.end(), etalon.lpData.begin(), etalon.lpData.begin() + L);
    std::vector<std::int32_t> out(in.etalons.size() * starts);
    const PairProduct was = pairProduct();
    setPairProduct(product);
    for (auto _ : state) {
        correlate(taps, L, x, starts, out, starts);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(kernelPath() == KernelPath::Plain          ? "plain"
                   : pairProduct() == PairProduct::DotProduct ? "AVX-VNNI dot product"
                                                              : "AVX2 multiply-add");
    setPairProduct(was);
}

void CorrelationFloor_blocked(benchmark::State& state) { correlationFloorBlocked(state, pairProduct()); }
void CorrelationFloor_blocked_multiplyAdd(benchmark::State& state) {
    correlationFloorBlocked(state, PairProduct::MultiplyAdd);
}

BENCHMARK(KnownDetection_literal)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK(KnownDetection_fast)->Arg(100)->Arg(75)->Unit(benchmark::kMicrosecond);
BENCHMARK(KnownDetection_fast_plain)->Arg(100)->Arg(75)->Unit(benchmark::kMicrosecond);
BENCHMARK(CorrelationFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(CorrelationFloor_wide)->Unit(benchmark::kMicrosecond);
BENCHMARK(CorrelationFloor_blocked)->Unit(benchmark::kMicrosecond);
BENCHMARK(CorrelationFloor_blocked_multiplyAdd)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace halvern
