/*
 * Drives one simulation run: it checks the request, builds a SimulationRun, prepares it, executes
 * its repeats, and then either completes it or puts the series' subset back. statCutoffMorvath
 * wraps the whole of simulate in an allocation guard, so a lack of memory anywhere inside is
 * reported and yields 0. The repeats run in parallel when more than one thread is chosen. When the
 * parallel run does not start, the serial loop runs instead.
 */
#include "simulation/simulation_driver.h"

#include <optional>
#include <thread>

#include "model/series_settings.h"
#include "platform/api/allocation.h"
#include "simulation/memory_texts.h"
#include "simulation/simulation_checks.h"
#include "simulation/simulation_run.h"

namespace halvern {

namespace {

unsigned threadsFor(const SimulationOptions& options) {
    // A nonzero count is used as given. hardware_concurrency may report 0, which is why the result
    // has a floor of 1.
    if (options.threads != 0) return options.threads;
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs the repeats on the threads asked for, serially when that is one or
// the threads cannot be started; false when the run stopped early.
bool runRepeats(SimulationRun& run, unsigned threads) {
    if (threads > 1) {
        // An empty optional means the parallel run did not start, so control falls through to the
        // serial loop. A value is the parallel run's own outcome.
        std::optional<bool> made;
        if (!platform::allocateOrReport(run.window(), kNoMemoryForWorkingCopies, kSimulationCaption, platform::MbOk,
                                        [&] { made = runInParallel(run, threads); }))
            return false;
        if (made) return *made;
    }
    bool made = false;
    return platform::allocateOrReport(run.window(), kNoMemoryForSimulation, kSimulationCaption, platform::MbOk,
                                      [&] { made = runSerially(run); }) &&
           made;
}

int simulate(platform::MessageSink& w, RestoreErrorHeader* record, std::uint16_t count,
             std::span<const PulseHeader> etalons, std::uint16_t n, std::span<const std::uint16_t> required,
             std::uint16_t seriesType, std::uint16_t processingMode, std::uint16_t makingLevel,
             std::uint16_t processingLevel, std::unique_ptr<SeriesHeader>& series, const SimulationShared& shared,
             const SimulationOptions& options) {
    if (!record) {
        w.messageBox("Absence of RestoreErrorHeader!", kSimulationCaption, platform::MbOk);
        return 0;
    }
    // Cleared before the checks, so a refused or failed run never leaves an earlier 1 standing.
    record->ifComplete = 0;
    if (!checkSimulationInputs(w, {record, count, etalons, n, required, processingMode, series.get()}) ||
        !checkSavedEnergyLevel(w, kSimulationCaption, "making level", makingLevel) ||
        !checkSavedEnergyLevel(w, kSimulationCaption, "processing level", processingLevel))
        return 0;
    // first(count) and first(n) stay in range only because checkSimulationInputs has already
    // compared count and n with the spans.
    const SimulationRequest request{w,
                                    *record,
                                    etalons.first(count),
                                    required.first(n),
                                    seriesType,
                                    processingMode,
                                    makingLevel,
                                    processingLevel,
                                    series,
                                    shared,
                                    options.programmes ? *options.programmes : fastProgrammes()};
    SimulationRun run(request);
    if (!run.prepare()) return 0;
    // A run that stopped early puts the series' subset back before returning 0.
    if (!runRepeats(run, threadsFor(options))) {
        run.putSubsetBack();
        return 0;
    }
    run.complete();
    return 1;
}

} // namespace

int statCutoffMorvath(platform::MessageSink& w, RestoreErrorHeader* record, std::uint16_t count,
                      std::span<const PulseHeader> etalons, std::uint16_t n, std::span<const std::uint16_t> required,
                      std::uint16_t seriesType, std::uint16_t processingMode, std::uint16_t makingLevel,
                      std::uint16_t processingLevel, std::unique_ptr<SeriesHeader>& series,
                      const SimulationShared& shared, const SimulationOptions& options) {
    // Stays 0 when the guarded call does not finish, so the caller sees a failure.
    int made = 0;
    platform::allocateOrReport(w, kNoMemoryForSimulation, kSimulationCaption, platform::MbOk, [&] {
        made = simulate(w, record, count, etalons, n, required, seriesType, processingMode, makingLevel,
                        processingLevel, series, shared, options);
    });
    return made;
}

} // namespace halvern
