// Statistical simulations at the start-up series settings (N 1200, L 20,
// Tmin 40, Tmax 181, all 20 etalons required, pulses cut to 75 % of their
// energy and processed at 75 %):
// - Simulation_serial_literal and Simulation_fast: the reduced run of known-
//   count recognition (pulse values 6 to 8, noise levels 0, 20 and 40, 10
//   repeats), the literal programmes in the plain serial loop against the
//   product's fast programmes on one worker thread per core;
// - Simulation_fast_default: the shell's default run (pulse values 6 to 30,
//   noise levels 0 to 140 by 5, 100 repeats: 72,500 syntheses and programme
//   runs) for known-count detection (mode 1) and recognition (mode 2).
// Each iteration runs from fresh generators and records.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

#include "bench/start_up_input.h"
#include "model/etalons.h"
#include "model/random.h"
#include "model/series_header.h"
#include "simulation/restore_error_header.h"
#include "simulation/simulation_driver.h"
#include "reference/literal_programmes.h"

namespace halvern {
namespace {

using bench::SilentSink;

struct Run {
    std::uint16_t mode;
    std::uint16_t V, Lv, levelStep, repeats;
};

const Run kReduced{2, 3, 3, 20, 10};

// One simulation from the workbench's start state; the sum of its table 0,
// so that the runs of one setting can be seen to agree.
double simulate(const Run& run, const SimulationOptions& options) {
    SilentSink sink;
    ModelSeeds seeds;
    static const Alphabet etalons = [] {
        SilentSink s;
        ModelSeeds fresh;
        Alphabet a;
        makeEtalons(s, fresh, 128, kEtalonsNumber, 20, a);
        return a;
    }();
    std::unique_ptr<SeriesHeader> series;
    getCutOffSeriesHeader(sink, kEtalonsNumber, 20, 40, 181, 1200, series);
    std::unique_ptr<RestoreErrorHeader> record;
    getRestErrHeader(sink, run.V, run.Lv, run.repeats, record);
    initRestErrHeader(sink, run.V, 6, 1, run.Lv, 0, run.levelStep, run.repeats, record.get());
    std::vector<std::uint16_t> required(kEtalonsNumber);
    std::iota(required.begin(), required.end(), std::uint16_t{1});
    std::uint32_t dwDebugRepeat = 0;
    SimulationTimes times;
    const SimulationShared shared{seeds, 128, 1, dwDebugRepeat, times};
    statCutoffMorvath(sink, record.get(), kEtalonsNumber, etalons, kEtalonsNumber, required, 2, run.mode, 75, 75,
                      series, shared, options);
    double sum = 0;
    for (const auto& row : record->lpErrors) sum = std::accumulate(row.begin(), row.end(), sum);
    return sum;
}

// Wall time of one serial literal run of the reduced simulation, taken by
// Simulation_serial_literal for Simulation_fast's ratio.
double literalSeconds = 0;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void setCounters(benchmark::State& state, const Run& run, double table0) {
    state.counters["repeats"] = double(run.V) * run.Lv * run.repeats;
    state.counters["cores"] = std::thread::hardware_concurrency();
    state.counters["table0_sum"] = table0;
}

void Simulation_serial_literal(benchmark::State& state) {
    double table0 = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) table0 = simulate(kReduced, {&reference::literalProgrammes(), 1});
    literalSeconds = secondsSince(start) / double(state.iterations());
    setCounters(state, kReduced, table0);
}

// Its counter "x_literal" is how many times faster it runs than the serial
// literal run measured just before it (0 when that did not run).
void Simulation_fast(benchmark::State& state) {
    double table0 = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) table0 = simulate(kReduced, {nullptr, 0});
    const double seconds = secondsSince(start) / double(state.iterations());
    setCounters(state, kReduced, table0);
    state.counters["x_literal"] = literalSeconds / seconds;
}

void Simulation_fast_default(benchmark::State& state) {
    const Run run{static_cast<std::uint16_t>(state.range(0)), 25, 29, 5, 100};
    double table0 = 0;
    for (auto _ : state) table0 = simulate(run, {nullptr, 0});
    setCounters(state, run, table0);
}

// The default detection study on 1, 2, 4 and 8 worker threads (1: the
// serial loop); "x_one_thread" is how many times faster it runs than on one
// thread, when that ran before it in this process.
double oneThreadSeconds = 0;

void Simulation_scaling(benchmark::State& state) {
    const Run run{1, 25, 29, 5, 100};
    const auto threads = static_cast<unsigned>(state.range(0));
    double table0 = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) table0 = simulate(run, {nullptr, threads});
    const double seconds = secondsSince(start) / double(state.iterations());
    if (threads == 1) oneThreadSeconds = seconds;
    setCounters(state, run, table0);
    state.counters["x_one_thread"] = oneThreadSeconds / seconds;
}

BENCHMARK(Simulation_serial_literal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Simulation_fast)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Simulation_fast_default)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Simulation_scaling)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
} // namespace halvern
