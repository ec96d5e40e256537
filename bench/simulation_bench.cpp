// Statistical simulations at the start-up series settings (N 1200, L 20,
// Tmin 40, Tmax 181, all 20 etalons required):
// - Simulation_serial_literal and Simulation_fast: the reduced run of known-
//   count recognition (pulse values 6 to 8, noise levels 0, 20 and 40, 10
//   repeats), the literal programmes in the plain serial loop against the
//   product's fast programmes on one worker thread per core;
// - Simulation_fast_default: the shell's default run (pulse values 6 to 30,
//   noise levels 0 to 140 by 5, 100 repeats: 72,500 syntheses and programme
//   runs) of a cut-off series (75 % kept, processed at 75 %) for known-count
//   detection (mode 1) and recognition (mode 2);
// - Simulation_window_default: the run " Statistical Simulation" makes with
//   its default settings from the start-up state with the tuple 1, 3, 5
//   selected: tuple detection (mode 36) of a fixed-count tuple series of
//   whole pulses, the tuple placed back to back from the first pulse;
// - Simulation_scaling: the default detection study on 1 to 8 threads;
// - Simulation_allocations: the blocks the default studies allocate per
//   repeat once the threads and their work areas are warm.
// Each iteration runs from fresh generators and records. Compare the times
// with 72,500 x CorrelationFloor / cores from the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

#include "bench/memory_counter.h"
#include "bench/start_up_input.h"
#include "model/etalons.h"
#include "model/random.h"
#include "model/series_codes.h"
#include "model/series_header.h"
#include "model/subset_placement.h"
#include "reference/literal_programmes.h"
#include "simulation/restore_error_header.h"
#include "simulation/simulation_driver.h"
#include "tests/support/recording_window.h"
#include "tests/support/start_up_alphabet.h"

namespace halvern {
namespace {

using testing::RecordingWindow;

struct Study {
    std::uint16_t mode;
    std::uint16_t V, Lv, levelStep, repeats;
    std::uint16_t seriesType = kSeriesFixedCutOff;
    std::uint16_t making = 75, processing = 75;
    std::vector<std::int32_t> tuple{}; // the current tuple, placed back to back from pulse 1
};

const Study kReduced{2, 3, 3, 20, 10};

Study defaultStudy(std::uint16_t mode, std::uint16_t repeats = 100) { return {mode, 25, 29, 5, repeats}; }

// The window's start-up state: a fixed-count tuple series of whole pulses
// and detection, so tuple detection; the dialogs' defaults; the subset
// settings' complete employment from position 1.
Study windowStudy() {
    Study s{kModeTupleDetection, 25, 29, 5, 100, kSeriesFixedTuples, 100, 100, {1, 3, 5}};
    return s;
}

// One simulation from the workbench's start state; the sum of its table 0,
// so that the runs of one setting can be seen to agree.
double simulate(const Study& study, const SimulationOptions& options) {
    RecordingWindow sink;
    ModelSeeds seeds;
    const Alphabet& etalons = testing::sharedAlphabet();
    std::unique_ptr<SeriesHeader> series;
    getCutOffSeriesHeader(sink, kEtalonsNumber, 20, 40, 181, 1200, series);
    if (!study.tuple.empty())
        addSelectedSubsetToSeriesHeader(sink, study.tuple, static_cast<std::uint16_t>(study.tuple.size()),
                                        SubsetComplete, 1, series.get());
    std::unique_ptr<RestoreErrorHeader> record;
    getRestErrHeader(sink, study.V, study.Lv, study.repeats, record);
    initRestErrHeader(sink, study.V, 6, 1, study.Lv, 0, study.levelStep, study.repeats, record.get());
    std::vector<std::uint16_t> required(kEtalonsNumber);
    std::iota(required.begin(), required.end(), std::uint16_t{1});
    std::uint32_t dwDebugRepeat = 0;
    SimulationTimes times;
    const SimulationShared shared{seeds, 128, 1, dwDebugRepeat, times};
    statCutoffMorvath(sink, record.get(), kEtalonsNumber, etalons, kEtalonsNumber, required, study.seriesType,
                      study.mode, study.making, study.processing, series, shared, options);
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

double repeatsOf(const Study& study) { return double(study.V) * study.Lv * study.repeats; }

void setCounters(benchmark::State& state, const Study& study, double table0) {
    state.counters["repeats"] = repeatsOf(study);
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

void runStudy(benchmark::State& state, const Study& study) {
    double table0 = 0;
    for (auto _ : state) table0 = simulate(study, {nullptr, 0});
    setCounters(state, study, table0);
}

void Simulation_fast_default(benchmark::State& state) {
    runStudy(state, defaultStudy(static_cast<std::uint16_t>(state.range(0))));
}

void Simulation_window_default(benchmark::State& state) { runStudy(state, windowStudy()); }

// The default detection study on 1, 2, 4 and 8 worker threads (1: the
// serial loop); "x_one_thread" is how many times faster it runs than on one
// thread, when that ran before it in this process.
double oneThreadSeconds = 0;

void Simulation_scaling(benchmark::State& state) {
    const Study study = defaultStudy(kTaskDetection);
    const auto threads = static_cast<unsigned>(state.range(0));
    double table0 = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) table0 = simulate(study, {nullptr, threads});
    const double seconds = secondsSince(start) / double(state.iterations());
    if (threads == 1) oneThreadSeconds = seconds;
    setCounters(state, study, table0);
    state.counters["x_one_thread"] = oneThreadSeconds / seconds;
}

// Blocks allocated by a whole run, on every thread.
std::size_t allocationsOf(const Study& study) {
    bench::restartPeak();
    simulate(study, {nullptr, 0});
    const std::size_t blocks = bench::allocationsSinceRestart();
    bench::stopPeak();
    return blocks;
}

// After one run that warms the threads and their work areas: the blocks a
// run of the default study allocates, and per repeat the difference between
// runs of 100 and of 50 repeats a cell over the repeats they differ by, so
// that what a run or a cell allocates once drops out.
void Simulation_allocations(benchmark::State& state) {
    const auto mode = static_cast<std::uint16_t>(state.range(0));
    const Study full = defaultStudy(mode), half = defaultStudy(mode, 50);
    std::size_t inFull = 0, inHalf = 0;
    for (auto _ : state) {
        simulate(full, {nullptr, 0});
        inFull = allocationsOf(full);
        inHalf = allocationsOf(half);
    }
    state.counters["allocations_per_run"] = double(inFull);
    state.counters["allocations_per_repeat"] = (double(inFull) - double(inHalf)) / (repeatsOf(full) - repeatsOf(half));
}

BENCHMARK(Simulation_serial_literal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Simulation_fast)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Simulation_fast_default)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Simulation_window_default)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Simulation_scaling)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(Simulation_allocations)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
} // namespace halvern
