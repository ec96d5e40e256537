// Runs one simulation of hostile settings serially and on worker threads and
// checks that both leave the same tables, records, generators and boxes in
// the same order; a failed allocation on the serial path is reported.

#include <memory>
#include <optional>

#include "fuzz/fuzz_input.h"
#include "model/etalons.h"
#include "model/series_header.h"
#include "simulation/restore_error_header.h"
#include "simulation/simulation_driver.h"
#include "tests/support/failing_allocation.h"

namespace halvern::fuzz {
namespace {

// Each run picks one entry by index, so the driver meets the listed series types and also 0 and 3.
constexpr std::uint16_t kSeriesTypes[] = {1, 2, 4, 8, 16, 32, 36, 40, 0, 3};
constexpr std::uint16_t kModes[] = {1, 2, 4, 36, 40, 64, 0, 5};

// The inputs of one simulation, built once by settingsFrom and copied into each World, so the
// serial and parallel worlds start from equal settings.
struct Settings {
    std::uint32_t N;
    std::uint16_t L, Tmin, Tmax, seriesType, mode, making, processing, V, valueStart, valueStep, Lv, levelStart,
        levelStep, proceeding;
    std::int32_t repeats;
    std::vector<std::uint16_t> required;
    std::vector<std::int32_t> subset;
    std::vector<std::vector<std::int32_t>> stored;
    std::uint32_t trace;
    ModelSeeds seeds;
};

// The ranges are chained, so Tmin <= Tmax and N >= L always hold. With no bytes left every range
// yields its minimum, so an empty input gives L = Tmin = Tmax = N = 1.
Settings settingsFrom(FuzzedDataProvider& in) {
    Settings s{};
    s.L = in.ConsumeIntegralInRange<std::uint16_t>(1, 20);
    s.Tmin = in.ConsumeIntegralInRange<std::uint16_t>(s.L, 60);
    s.Tmax = in.ConsumeIntegralInRange<std::uint16_t>(s.Tmin, 120);
    s.N = in.ConsumeIntegralInRange<std::uint32_t>(s.L, 400);
    s.seriesType = kSeriesTypes[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kSeriesTypes) - 1)];
    s.mode = kModes[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kModes) - 1)];
    s.making = hostile<std::uint16_t>(in, 0, 100);
    s.processing = hostile<std::uint16_t>(in, 0, 100);
    s.V = in.ConsumeIntegralInRange<std::uint16_t>(0, 3);
    s.valueStart = hostile<std::uint16_t>(in, 0, 10);
    s.valueStep = in.ConsumeIntegralInRange<std::uint16_t>(0, 3);
    s.Lv = in.ConsumeIntegralInRange<std::uint16_t>(0, 2);
    s.levelStart = in.ConsumeIntegralInRange<std::uint16_t>(0, 60);
    s.levelStep = in.ConsumeIntegralInRange<std::uint16_t>(0, 60);
    // The driver counts repeats in 16 bits: 65536 is refused as 0, while -1
    // would be a legal but endless 65535.
    s.repeats = in.ConsumeBool() ? in.ConsumeIntegralInRange<std::int32_t>(0, 4) : 65536;
    s.required = hostileList<std::uint16_t>(in, 5, 1, kEtalonsNumber);
    s.subset = hostileList<std::int32_t>(in, 4, 1, kEtalonsNumber);
    // Up to three stored rows; when there is at least one, World uses them and ignores the subset
    // list.
    s.stored.resize(in.ConsumeIntegralInRange<std::size_t>(0, 3));
    for (auto& row : s.stored) row = hostileList<std::int32_t>(in, 4, 1, kEtalonsNumber);
    s.proceeding = in.ConsumeIntegralInRange<std::uint16_t>(0, 3);
    s.trace = in.ConsumeIntegralInRange<std::uint32_t>(0, 1);
    // Only two seeds come from the input; the rest stay as s{} value-initialised them.
    s.seeds.wSeedPosition = in.ConsumeIntegral<std::uint16_t>();
    s.seeds.wSeedNoise = in.ConsumeIntegral<std::uint16_t>();
    return s;
}

// One simulation with its own seeds, trace, times, window, series and record, so two worlds can
// run and be compared without sharing state.
struct World {
    // The seeds and trace are copied out of the settings because run advances them and sameAs
    // compares them afterwards.
    explicit World(const Settings& s) : settings(s), seeds(s.seeds), trace(s.trace) {
        RecordingWindow setup;
        // The series header may be left empty, so every later use of it checks series first.
        getCutOffSeriesHeader(setup, kEtalonsNumber, s.L, s.Tmin, s.Tmax, s.N, series);
        // Stored rows take precedence; the single subset is added only when no rows are stored.
        if (series && !s.stored.empty()) {
            std::vector<std::int32_t> sizes;
            std::int32_t longest = 0;
            for (const auto& row : s.stored) {
                sizes.push_back(static_cast<std::int32_t>(row.size()));
                longest = std::max(longest, sizes.back());
            }
            const auto rows = static_cast<std::int32_t>(sizes.size());
            // For rows of 3 and 1 entries, sizes is {3, 1}, rows is 2 and longest is 3; the row
            // count is passed twice.
            addSomeSelectedSubsetToSeriesHeader(setup, sizes, s.stored, rows, rows, longest, 1, 4, 1, series.get());
        } else if (series && !s.subset.empty()) {
            addSelectedSubsetToSeriesHeader(setup, s.subset, static_cast<std::uint16_t>(s.subset.size()), 4, 1,
                                            series.get());
        }
        // The record is initialised only when getRestErrHeader succeeds; otherwise it may stay
        // null and run passes that null on.
        if (getRestErrHeader(setup, s.V, s.Lv, s.repeats, record))
            initRestErrHeader(setup, s.V, s.valueStart, s.valueStep, s.Lv, s.levelStart, s.levelStep, s.repeats,
                              record.get());
    }

    int run(unsigned threads) {
        // The shared block refers to this world's own seeds, trace and times, which is why the two
        // worlds must not share them.
        const SimulationShared shared{seeds, 128, settings.proceeding, trace, times};
        const auto n = static_cast<std::uint16_t>(settings.required.size());
        // threads goes into the last argument: 1 for the serial world, 3 for the parallel one.
        return statCutoffMorvath(window, record.get(), kEtalonsNumber, sharedAlphabet(), n, settings.required,
                                 settings.seriesType, settings.mode, settings.making, settings.processing, series,
                                 shared, {nullptr, threads});
    }

    // Times are left out of the comparison; every other piece of state that run can change is
    // compared, seeds field by field.
    bool sameAs(const World& other) const {
        // Two pointers match when both are null, or when both are set and their contents are
        // equal.
        const auto same = [](const auto& a, const auto& b) { return a ? b && *a == *b : !b; };
        return same(record, other.record) && same(series, other.series) && window.boxes == other.window.boxes &&
               trace == other.trace && seeds.wSeedPosition == other.seeds.wSeedPosition &&
               seeds.wSeedNoise == other.seeds.wSeedNoise && seeds.wSeedCount == other.seeds.wSeedCount &&
               seeds.wSeedCutFrom == other.seeds.wSeedCutFrom && seeds.wSeedCutTo == other.seeds.wSeedCutTo &&
               seeds.wSeedSubset == other.seeds.wSeedSubset && seeds.wSeedSubsetMulti == other.seeds.wSeedSubsetMulti;
    }

    Settings settings;
    ModelSeeds seeds;
    std::uint32_t trace;
    SimulationTimes times;
    RecordingWindow window;
    std::unique_ptr<SeriesHeader> series;
    std::unique_ptr<RestoreErrorHeader> record;
};

} // namespace
} // namespace halvern::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvern;
    fuzz::startWithoutWorkAreas();
    FuzzedDataProvider in(data, size);
    const fuzz::Settings settings = fuzz::settingsFrom(in);
    // Zero means no injected failure; otherwise the count from 1 to 3000 goes to failAllocation.
    const std::size_t failure = in.ConsumeBool() ? in.ConsumeIntegralInRange<std::size_t>(1, 3000) : 0;
    if (failure == 0) {
        // Both worlds are built from the same settings, so any difference after running comes from
        // the thread count.
        fuzz::World serial(settings), parallel(settings);
        const int a = serial.run(1);
        const int b = parallel.run(3);
        fuzz::require(a == b, "serial and parallel simulations gave different results");
        fuzz::require(serial.sameAs(parallel), "serial and parallel simulations left different state");
        return 0;
    }
    // The failure path runs only the serial simulation.
    fuzz::World world(settings);
    testing::failAllocation(failure);
    const int result = world.run(1);
    // Read right after the run; if the run finished before reaching the injected allocation,
    // nothing is checked.
    const bool failed = testing::allocationFailed();
    // A programme that runs out of memory within a repeat reports it and the
    // run goes on; whatever fails, a box tells of it.
    if (failed) fuzz::require(!world.window.boxes.empty(), "a failed allocation in a simulation was not reported");
    (void)result;
    return 0;
}
