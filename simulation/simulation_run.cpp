/*
 * Runs one simulation over the cells of the error record, each cell a noise level and a pulse
 * value with a fixed number of repeats. prepare() builds the chains record, labels the error
 * record, makes the schedule and the 32-bit tuple copies, and fills the processing context; it
 * must come before any walk. produce() synthesises each repeat into the shared series record and
 * hands a ticket to its callback. plan() walks the same order but only advances the generators and
 * keeps each repeat's start. runSerially processes each produced repeat in place, and complete()
 * restores the series' subset and stamps the end.
 */
#include "simulation/simulation_run.h"

#include <algorithm>
#include <ctime>

#include "model/noise.h"
#include "model/series_codes.h"
#include "model/series_synthesis.h"
#include "model/subset_placement.h"
#include "platform/api/allocation.h"
#include "simulation/memory_texts.h"
#include "simulation/simulation_checks.h"

namespace halvern {

namespace {

const char* const kChainsCaption = " About ChainsHeader ";

// The programme of every repeat: the workbench's rule, except that joint
// detection and estimation runs no programme in a simulation.
Programme simulatedProgramme(std::uint16_t processingMode, std::uint16_t seriesType) {
    return processingMode == kModeJointEstimation ? Programme::None : programmeFor(processingMode, seriesType);
}

} // namespace

// runSerially zeroes the sums at each cell's first repeat. S and P accumulate the restoring and
// position terms, and R counts the repeats whose tuple was missed.
void addOutcome(const RepeatOutcome& outcome, CellSums& sums) {
    sums.S += outcome.restoring;
    sums.P += outcome.positionTerm;
    if (outcome.tupleMissed) ++sums.R;
}

// required holds 1-based etalon numbers, so L comes from entry required[0] - 1, and required must
// not be empty; u_ narrows record.repeats to 16 bits.
SimulationRun::SimulationRun(const SimulationRequest& request)
    : request_(request), u_(static_cast<std::uint16_t>(request.record.repeats)),
      L_(request.etalons[request.required[0] - 1u].wSize) {}

bool SimulationRun::prepare() {
    const SeriesHeader& s = *request_.series;
    Tmin_ = s.wTmin;
    Tmax_ = s.wTmax;
    N_ = s.dwSeriesSize;
    savedSubsetSize_ = s.wSubsetSize;
    // The copy is clamped to the entries lpSubset actually holds, so a larger wSubsetSize never
    // reads past it; putSubsetBack writes this copy back.
    savedSubset_.assign(s.lpSubset.begin(),
                        s.lpSubset.begin() + std::min<std::size_t>(s.wSubsetSize, s.lpSubset.size()));
    // The steps run left to right and stop at the first failure, which has shown its own box; the
    // start time and context are then left unset.
    if (!makeChains() || !labelRecord() || !makeSchedule() || !makeTupleCopies()) return false;
    SimulationTimes& times = request_.shared.times;
    times.tSimulationStart = times.tSimulationEnd = std::time(nullptr);
    ProgrammeInput input;
    input.etalons = request_.etalons;
    input.required = request_.required;
    input.subset = subset_;
    input.reserveSizes = tupleSizes_;
    input.reserveRows = tuples_;
    // This stays 0 except in tuple recognition, the only mode in which makeTupleCopies fills
    // tupleSizes_.
    input.reserveCount = static_cast<std::int32_t>(tupleSizes_.size());
    input.proceeding = request_.shared.wSubsetProceeding;
    input.Tmin = s.wTmin;
    input.Tmax = s.wTmax;
    input.level = request_.processingLevel;
    context_ = {&request_.programmes, simulatedProgramme(request_.processingMode, request_.seriesType), input};
    return true;
}

bool SimulationRun::labelRecord() {
    if (addInitRestErrHeader(request_.w, request_.seriesType, request_.processingMode, request_.makingLevel,
                             request_.processingLevel, &request_.record))
        return true;
    request_.w.messageBox("Ошибка addInitRestErrHeader!", " About RestoreErrorHeader ", platform::MbOk);
    return false;
}

bool SimulationRun::makeSchedule() {
    const SeriesHeader& s = *request_.series;
    const auto nT = static_cast<std::int32_t>(s.wSubsetsQuantity);
    // The schedule is sized by the mode, the required etalons, the number of stored tuples and the
    // maximum pulse count; a failed construction shows the no-memory box and gives false.
    return allocateOrReport(request_.w, kNoMemoryForSchedule, kScheduleCaption, platform::MbOk,
                            [&] { schedule_.emplace(request_.processingMode, request_.required, nT, s.wMaxPulses); });
}

bool SimulationRun::makeChains() {
    platform::MessageSink& w = request_.w;
    if (!getChainsHeader(w, kChainsKept, request_.series->wMaxPulses, chains_)) {
        w.messageBox("Error getChainsHeader!", kChainsCaption, platform::MbOk);
        return false;
    }
    if (!addToChainsHeader(w, request_.seriesType, request_.processingMode, request_.makingLevel,
                           request_.processingLevel, chains_.get())) {
        w.messageBox("Error addToChainsHeader!", kChainsCaption, platform::MbOk);
        return false;
    }
    return true;
}

// The 32-bit copy of the series' tuple and, for mode 40, of its stored
// tuples. Both are made whatever the series type, so that a tuple programme
// never meets a missing block.
bool SimulationRun::makeTupleCopies() {
    platform::MessageSink& w = request_.w;
    const SeriesHeader& s = *request_.series;
    // A tuple series type with no saved subset leaves nothing to process, so the run stops with
    // the missing-tuples message.
    if (isTupleType(request_.seriesType) && savedSubset_.empty()) {
        reportMissingTuples(w);
        return false;
    }
    const bool stored = request_.processingMode == kModeTupleRecognition;
    // The rows are resized in an allocation of their own, so a failure there shows its own box
    // before the subset copy is tried.
    if (stored && !allocateOrReport(w, kNoMemoryForTupleCopies, kSubsetCopyCaption, platform::MbOk,
                                    [&] { tuples_.resize(s.wSubsetsQuantity); }))
        return false;
    return allocateOrReport(w, kNoMemoryForSubsetCopy, kSubsetCopyCaption, platform::MbOk, [&] {
        subset_.assign(savedSubset_.begin(), savedSubset_.end());
        if (!stored) return;
        // Stored tuple t keeps only the first selectedSubsetSize[t] entries of its row, so both
        // arrays must hold at least wSubsetsQuantity entries.
        tupleSizes_.assign(s.selectedSubsetSize.begin(), s.selectedSubsetSize.begin() + s.wSubsetsQuantity);
        for (std::size_t t = 0; t < tuples_.size(); ++t) {
            const auto& row = s.selectedSubsetList[t];
            tuples_[t].assign(row.begin(), row.begin() + tupleSizes_[t]);
        }
    });
}

bool SimulationRun::walk(const std::function<bool(std::uint16_t M, std::int16_t D)>& makeSeries,
                         const std::function<bool(const RepeatTicket&)>& onRepeat) {
    const RestoreErrorHeader& r = request_.record;
    // Pulse values are the outer loop and noise levels the inner one, while tickets carry the cell
    // as [i][j]. For example, 2 pulse values, 3 levels and 5 repeats give 30 tickets: j=0, i=0,
    // l=0..4, then j=0, i=1, and so on. With no repeats there are no tickets.
    for (std::size_t j = 0; j < r.wVariousPulses; ++j) {
        const auto M = static_cast<std::uint16_t>(r.wPulseValues[j]);
        for (std::size_t i = 0; i < r.wNoiseLevels; ++i) {
            startCell(M);
            for (std::uint16_t l = 0; l < u_; ++l) {
                // A repeat that the schedule marks as taking a new tuple gets that tuple written
                // into the series first, so the series synthesised next carries it.
                if (schedule_->beforeRepeat(l)) makeTupleCurrent(schedule_->tuple());
                if (!makeSeries(M, r.lpNoiseLevels[i])) return false;
                // lastOfCell marks l = u_ - 1, after which the cell's sums are complete; e is the
                // schedule's tuple number in force.
                if (!onRepeat({i, j, l, M, schedule_->tuple(), l + 1 == u_, sigma_, noiseStart_})) return false;
            }
        }
    }
    return true;
}

bool SimulationRun::produce(const std::function<void(const RepeatTicket&)>& onRepeat) {
    // The wrapped callback always continues, so only a series that could not be made ends produce
    // early.
    return walk([this](std::uint16_t M, std::int16_t D) { return makeSeries(M, D); },
                [&](const RepeatTicket& t) {
                    onRepeat(t);
                    return true;
                });
}

bool SimulationRun::drawsFixedCounts() const {
    const std::uint16_t mode = request_.processingMode;
    // Otherwise the count varies only under SubsetMultipleRandom with a non-zero wSubsetPosition.
    if (mode == kTaskDetection || mode == kTaskRecognition) return true; // no tuple is placed
    const SeriesHeader& s = *request_.series;
    return s.wSubsetMode != SubsetMultipleRandom || s.wSubsetPosition == 0;
}

bool SimulationRun::plan(const std::function<bool(const RepeatTicket&)>& onRepeat) {
    return walk(
        [this](std::uint16_t M, std::int16_t D) {
            planSeries(M, D);
            return true;
        },
        onRepeat);
}

void SimulationRun::planSeries(std::uint16_t M, std::int16_t D) {
    ModelSeeds& seeds = request_.shared.seeds;
    SeriesHeader& s = *request_.series;
    // The generators are copied before placement, so the start holds the state this repeat's own
    // synthesis must draw from.
    start_.seeds = seeds;
    const std::span<std::uint16_t> sequence = schedule_->sequence();
    // Placement draws the subset generators. The start then keeps the first M etalons of the
    // sequence and the subset as placement leaves them.
    placeSubset(s, M, sequence, seeds);
    start_.sequence.assign(sequence.begin(), sequence.begin() + M);
    start_.subset.assign(s.lpSubset.begin(), s.lpSubset.end());
    start_.subsetSize = s.wSubsetSize;
    // The remaining generators are stepped past what synthesising M pulses and drawing N_ noise
    // deviates would take, so the shared seeds end where produce() leaves them.
    skipCutOffSeries(seeds, M);
    skipDeviates(N_, seeds.wSeedNoise);
    sigma_ = D;
    noiseStart_ = start_.seeds.wSeedNoise;
}

bool SimulationRun::makePlannedSeries(platform::MessageSink& w, RepeatStart& start, std::uint16_t M,
                                      std::unique_ptr<SeriesHeader>& record) const {
    // The tuple is in the sequence already: synthesis places none.
    const std::uint16_t subsetSize = record->wSubsetSize;
    // The size is restored after synthesis even when it reports failure; only a record that came
    // back null skips the restore.
    record->wSubsetSize = 0;
    const auto count = static_cast<std::uint16_t>(request_.etalons.size());
    // The generators drawn are start.seeds and the settings come from the run's own copies, so the
    // shared seeds and the series record are not read here.
    const bool made = getCutOffSeries(w, start.seeds,
                                      {.settings = {.count = count, .L = L_, .Tmin = Tmin_, .Tmax = Tmax_, .N = N_},
                                       .alphabet = request_.etalons,
                                       .q = M,
                                       .sequence = start.sequence,
                                       .amplitude = request_.shared.wAmplitude,
                                       .e = request_.makingLevel},
                                      record);
    if (!record) return false;
    record->wSubsetSize = subsetSize;
    return made;
}

void SimulationRun::putStartSubset(const RepeatStart& start, SeriesHeader& record) {
    record.lpSubset.assign(start.subset.begin(), start.subset.end());
    record.wSubsetSize = start.subsetSize;
}

void SimulationRun::reportUnmadeSeries(platform::MessageSink& w) const {
    w.messageBox("The series of a repeat could not be made: the simulation stops.", kSimulationCaption, platform::MbOk);
}

// One repeat's series: M pulses from the schedule's sequence, noise of
// level D. False, after a message, when synthesis could not make it.
bool SimulationRun::makeSeries(std::uint16_t M, std::int16_t D) {
    // Boxes go to the sink given to showProductionBoxesThrough when one is set, and otherwise to
    // the request's window.
    platform::MessageSink& w = productionWindow_ ? *productionWindow_ : request_.w;
    const SimulationShared& shared = request_.shared;
    const SeriesHeader& s = *request_.series;
    const auto count = static_cast<std::uint16_t>(request_.etalons.size());
    const bool made =
        getCutOffSeries(w, shared.seeds,
                        {.settings = {.count = count, .L = L_, .Tmin = s.wTmin, .Tmax = s.wTmax, .N = s.dwSeriesSize},
                         .alphabet = request_.etalons,
                         .q = M,
                         .sequence = schedule_->sequence(),
                         .amplitude = shared.wAmplitude,
                         .e = request_.makingLevel},
                        request_.series);
    // A null record after synthesis counts as a failure even when made is true.
    if (!made || !request_.series) {
        reportUnmadeSeries(w);
        return false;
    }
    sigma_ = D;
    // When noise is deferred, the generator is only stepped past the deviates and its state before
    // them is kept for the ticket; noisePending_ lets noiseLastSeries apply that noise later.
    if (deferNoise_) {
        noiseStart_ = skipNoise(D, *request_.series, shared.seeds.wSeedNoise);
        noisePending_ = true;
    } else {
        addNoise(w, D, shared.wAmplitude, *request_.series, shared.seeds.wSeedNoise);
    }
    return true;
}

void SimulationRun::noiseLastSeries() {
    // The flag is cleared even when there is no record, so a second call never noises the same
    // series twice.
    if (noisePending_ && request_.series) applyNoise(sigma_, *request_.series, noiseStart_);
    noisePending_ = false;
}

void SimulationRun::startCell(std::uint16_t M) {
    const std::uint16_t mode = request_.processingMode;
    // Single-etalon detection and recognition make their series without the
    // series' tuple; every other mode lets synthesis place it.
    if (mode == kTaskDetection || mode == kTaskRecognition) request_.series->wSubsetSize = 0;
    schedule_->startCell(u_, M);
    // Tuple recognition begins every cell at stored tuple 1, whatever tuple the previous cell
    // ended on.
    if (mode == kModeTupleRecognition) makeTupleCurrent(1);
}

void SimulationRun::makeTupleCurrent(std::int32_t t) {
    SeriesHeader& s = *request_.series;
    // t is 1-based, and tuples_ has rows only in tuple recognition. lpSubset must have room for
    // the tuple, and the values narrow back to 16 bits.
    const std::vector<std::int32_t>& tuple = tuples_[t - 1];
    for (std::size_t k = 0; k < tuple.size(); ++k) s.lpSubset[k] = static_cast<std::int16_t>(tuple[k]);
    s.wSubsetSize = static_cast<std::uint16_t>(tuple.size());
}

void SimulationRun::storeCell(std::size_t i, std::size_t j, const CellSums& sums) {
    RestoreErrorHeader& r = request_.record;
    // Restoring is derived from the sum and u_, detection from the position sum alone, and
    // recognition is the raw miss count; tables 2, 4 and 5 get zero.
    r.lpErrors[i][j] = restoringCell(sums.S, u_);
    r.lpDetectionErrors[i][j] = detectionCell(sums.P);
    r.lpErrorsTable2[i][j] = 0;
    r.lpRecognitionErrors[i][j] = sums.R;
    r.lpErrorsTable4[i][j] = 0;
    r.lpErrorsTable5[i][j] = 0;
}

void SimulationRun::putSubsetBack() {
    SeriesHeader* s = request_.series.get();
    if (!s) return;
    // Only the saved entries are written over the front of lpSubset, and any entries after them
    // stay as the run left them.
    std::copy(savedSubset_.begin(), savedSubset_.end(), s->lpSubset.begin());
    s->wSubsetSize = savedSubsetSize_;
}

void SimulationRun::complete() {
    request_.shared.times.tSimulationEnd = std::time(nullptr);
    putSubsetBack();
    request_.record.ifComplete = 1;
}

bool runSerially(SimulationRun& run) {
    CellSums sums;
    return run.produce([&](const RepeatTicket& t) {
        // Zeroing at l == 0 keeps a cell from inheriting the previous cell's totals. With 3
        // repeats, repeats 0, 1 and 2 are summed and the cell is stored after repeat 2.
        if (t.l == 0) sums = {};
        // Each repeat is processed on the shared series and chains records right after synthesis,
        // before the next repeat overwrites them.
        addOutcome(processRepeat(run.window(), run.context(), t.M, t.e, run.traceFlag(), run.chains(), *run.series()),
                   sums);
        if (t.lastOfCell) run.storeCell(t.i, t.j, sums);
    });
}

} // namespace halvern
