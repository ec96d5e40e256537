#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "model/pulse_header.h"
#include "model/random.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"
#include "simulation/error_cells.h"
#include "simulation/repeat_processing.h"
#include "simulation/repeat_schedule.h"
#include "simulation/restore_error_header.h"
#include "simulation/simulation_driver.h"

namespace halvern {

// The arguments of one simulation.
struct SimulationRequest {
    platform::MessageSink& w;
    RestoreErrorHeader& record;
    std::span<const PulseHeader> etalons;    // the alphabet entries in use
    std::span<const std::uint16_t> required; // the required etalons in use
    std::uint16_t seriesType;
    std::uint16_t processingMode;
    std::uint16_t makingLevel;
    std::uint16_t processingLevel;
    std::unique_ptr<SeriesHeader>& series;
    const SimulationShared& shared;
    const ProgrammeSet& programmes;
};

// One repeat as the run produced it: its cell [i][j], its number l, its
// pulse count and the tuple in force.
struct RepeatTicket {
    std::size_t i = 0;
    std::size_t j = 0;
    std::uint16_t l = 0;
    std::uint16_t M = 0;
    std::int32_t e = 0;
    bool lastOfCell = false;
    // The noise of the series when the run defers it: its level and the
    // generator state its deviates start from.
    std::int16_t sigma = 0;
    std::uint16_t noiseStart = 0;
};

// Where a planned repeat starts: the generators before it, the etalons of
// its pulses with the tuple already placed, and the series' subset in force.
struct RepeatStart {
    ModelSeeds seeds;
    std::vector<std::uint16_t> sequence;
    std::vector<std::int16_t> subset;
    std::uint16_t subsetSize = 0;
};

// Adds one repeat to its cell.
void addOutcome(const RepeatOutcome& outcome, CellSums& sums);

// The working storage and the serial part of one simulation: cell set-up,
// schedule, synthesis and noise, in the order the generators require, and
// the cell stores. Processing is left to the caller of produce().
class SimulationRun {
public:
    explicit SimulationRun(const SimulationRequest& request);

    // Remembers the series' subset, makes and labels the chains record,
    // labels the error record, makes the schedule and the tuple copies and
    // stamps the start; false after the message of the step that failed.
    bool prepare();

    // Synthesises and noises every repeat in order into the series record
    // and hands each to onRepeat right after. False, after a message, when a
    // repeat's series could not be made; the run then stops there.
    bool produce(const std::function<void(const RepeatTicket&)>& onRepeat);

    // True when every repeat's series draws a fixed number of steps from
    // each generator that synthesis itself draws, so that plan() can stand
    // in for produce(): no placement of a tuple at random places a varying
    // number of times.
    bool drawsFixedCounts() const;

    // Walks the repeats as produce() does but makes no series: it places the
    // tuple into the sequence (drawing the subset generators in order) and
    // advances the other generators past what each series and its noise
    // draw. Hands each repeat to onRepeat with its start in lastStart();
    // stops, false, when onRepeat returns false. The generators then end as
    // produce() leaves them.
    bool plan(const std::function<bool(const RepeatTicket&)>& onRepeat);
    const RepeatStart& lastStart() const { return start_; }

    // Synthesises a planned repeat's series of M pulses (no noise) into
    // `record`, drawing from the start's generators, which it advances; the
    // record's subset stays as it was. False after the boxes of a refusal.
    bool makePlannedSeries(platform::MessageSink& w, RepeatStart& start, std::uint16_t M,
                           std::unique_ptr<SeriesHeader>& record) const;
    // Gives the record the subset in force at a planned repeat's start.
    static void putStartSubset(const RepeatStart& start, SeriesHeader& record);
    // The box of a repeat whose series could not be made.
    void reportUnmadeSeries(platform::MessageSink& w) const;
    std::int16_t amplitude() const { return request_.shared.wAmplitude; }
    ModelSeeds& seeds() { return request_.shared.seeds; }

    void storeCell(std::size_t i, std::size_t j, const CellSums& sums);

    // From now on produce() only advances the noise generator past each
    // series' deviates and leaves them out of the record; whoever processes
    // a repeat draws them with applyNoise from the ticket's start state, so
    // that the deviates are drawn on the workers.
    void deferNoise() { deferNoise_ = true; }
    // Draws the deferred noise of the last series made into the series
    // record, which then holds what an undeferred run leaves.
    void noiseLastSeries();

    // Puts the series' subset back as it was before the run.
    void putSubsetBack();

    // Stamps the end and marks the record complete.
    void complete();

    const RepeatContext& context() const { return context_; }
    ChainsHeader& chains() { return *chains_; }
    SeriesHeader* series() { return request_.series.get(); }
    std::unique_ptr<SeriesHeader>& seriesRecord() { return request_.series; }
    const RestoreErrorHeader& errorRecord() const { return request_.record; }
    std::uint16_t repeats() const { return u_; }
    platform::MessageSink& window() { return request_.w; }

    // Where produce() shows its messages (the window unless set): a run that
    // processes repeats later than it produces them shows the boxes of the
    // repeats before first, in the serial order.
    void showProductionBoxesThrough(platform::MessageSink& sink) { productionWindow_ = &sink; }
    std::uint32_t& traceFlag() { return request_.shared.dwDebugRepeat; }

private:
    bool makeChains();
    bool labelRecord();
    bool makeSchedule();
    bool makeTupleCopies();
    void startCell(std::uint16_t M);
    bool walk(const std::function<bool(std::uint16_t M, std::int16_t D)>& makeSeries,
              const std::function<bool(const RepeatTicket&)>& onRepeat);
    bool makeSeries(std::uint16_t M, std::int16_t D);
    void planSeries(std::uint16_t M, std::int16_t D);
    void makeTupleCurrent(std::int32_t t);

    const SimulationRequest& request_;
    std::uint16_t u_ = 0;
    std::uint16_t L_ = 0;
    // The series settings, kept apart from the record, which the calling
    // thread writes while workers synthesise planned repeats.
    std::uint16_t Tmin_ = 0, Tmax_ = 0;
    std::uint32_t N_ = 0;
    std::unique_ptr<ChainsHeader> chains_;
    std::optional<RepeatSchedule> schedule_;
    std::vector<std::int16_t> savedSubset_;
    std::uint16_t savedSubsetSize_ = 0;
    std::vector<std::int32_t> subset_;
    std::vector<std::int32_t> tupleSizes_;
    std::vector<std::vector<std::int32_t>> tuples_;
    RepeatContext context_;
    bool deferNoise_ = false;
    bool noisePending_ = false;
    std::int16_t sigma_ = 0;
    std::uint16_t noiseStart_ = 0;
    platform::MessageSink* productionWindow_ = nullptr;
    RepeatStart start_;
};

// Processes every repeat in place on the series and chains records, one
// after the other. False when a repeat's series could not be made.
bool runSerially(SimulationRun& run);

// Processes the repeats on `threads` worker threads, each on its own copies
// of the series and chains records, and takes the results back in order;
// the tables, the series record and the generators end as runSerially
// leaves them. Empty when the threads could not be started (nothing done
// then); false when a repeat's series could not be made.
std::optional<bool> runInParallel(SimulationRun& run, unsigned threads);

} // namespace halvern
