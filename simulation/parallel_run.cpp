#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <system_error>

#include "model/noise.h"
#include "simulation/ordered_pool.h"
#include "simulation/series_findings.h"
#include "simulation/simulation_run.h"

namespace halvern {

namespace {

// A message sink for worker threads: it counts the boxes a programme would
// show and answers OK. A repeat that showed any is done again in order on
// the owner's thread, where its boxes reach the window.
class CountingSink : public platform::MessageSink {
public:
    int messageBox(std::string_view, std::string_view, unsigned) override {
        ++boxes;
        return platform::IdOk;
    }
    std::size_t boxes = 0;
};

// One repeat handed to a worker and what the worker made of it. A produced
// repeat comes with its series as synthesised (its noise deferred), a
// planned one with where it starts; the worker then synthesises it itself.
struct RepeatJob {
    RepeatTicket ticket;
    SeriesHeader series;
    RepeatStart start;
    bool inOrder = false; // to be processed on the owner's thread
    RepeatOutcome outcome;
    SeriesFindings findings;
};

// Consecutive repeats handed out together, so that the owner and the
// workers meet once a batch rather than once a repeat.
struct RepeatBatch {
    std::vector<RepeatJob> jobs;
    std::size_t count = 0;
};

// A worker's own records and the start it synthesises from; all keep their
// storage from repeat to repeat.
struct Worker {
    std::unique_ptr<SeriesHeader> series;
    ChainsHeader chains;
    RepeatStart start;
    CountingSink sink;
};

void processOnWorker(const SimulationRun& run, bool planned, RepeatJob& job, Worker& worker) {
    if (job.inOrder) return;
    try {
        worker.sink.boxes = 0;
        SeriesHeader& series = *worker.series;
        const RepeatTicket& t = job.ticket;
        if (planned) {
            worker.start = job.start;
            if (!run.makePlannedSeries(worker.sink, worker.start, t.M, worker.series)) {
                job.inOrder = true;
                return;
            }
            addNoise(worker.sink, t.sigma, run.amplitude(), series, worker.start.seeds.wSeedNoise);
            SimulationRun::putStartSubset(job.start, series);
        } else {
            applyNoise(t.sigma, job.series, t.noiseStart);
            series = job.series;
        }
        std::uint32_t noTrace = 0;
        job.outcome = processRepeat(worker.sink, run.context(), t.M, t.e, noTrace, worker.chains, series);
        takeRepeatFindings(series, t.M, job.findings);
        job.inOrder = worker.sink.boxes > 0;
    } catch (const std::bad_alloc&) {
        job.inOrder = true;
    }
}

// Takes the repeats back in the order they were produced and keeps the
// state a serial run would have between them: the findings the series
// record would hold and the chains record's pulse count. For planned
// repeats it also keeps in the series record what a serial run leaves
// there: the series of the last repeat of every pulse value (each later
// one overwrites what the earlier ones wrote) and of the repeat before one
// that is done again in order.
class InOrderResults {
public:
    InOrderResults(SimulationRun& run, bool planned)
        : run_(run), planned_(planned), Q_(run.chains().wSeekingPulsesQuantity) {
        // A planned run writes nothing into the series record before its
        // first repeat is taken: its findings are those the first series
        // leaves past its own pulses.
        if (planned_) start(*run.series());
    }

    // False when a repeat done again in order could not make its series:
    // the run stops there, its generators as they were before that repeat.
    bool take(const RepeatJob& job) {
        const RepeatTicket& t = job.ticket;
        if (!started_) start(job.series);
        RepeatOutcome outcome = job.outcome;
        if (job.inOrder) {
            if (!planned_) {
                outcome = processInOrder(job, job.series);
            } else if (!redoInOrder(job, outcome)) {
                return false;
            }
        } else {
            mergeFindings(job.findings, findings_);
            if (planned_) recordHoldsPrevious_ = false;
        }
        Q_ = outcome.Q;
        if (t.l == 0) sums_ = {};
        addOutcome(outcome, sums_);
        if (t.lastOfCell) run_.storeCell(t.i, t.j, sums_);
        if (planned_) keepPrevious(job);
        return true;
    }

    // Leaves in the series record what a serial run leaves there.
    void finish() {
        if (planned_) catchUp();
        if (started_ && run_.series()) putFindings(findings_, 0, *run_.series());
    }

private:
    void start(const SeriesHeader& series) {
        takeAllFindings(series, findings_);
        started_ = true;
    }

    // The repeat on the owner's thread with the window, the trace flag and
    // the record state a serial run would give it.
    RepeatOutcome processInOrder(const RepeatJob& job, const SeriesHeader& series) {
        scratch_ = series;
        if (planned_) SimulationRun::putStartSubset(job.start, scratch_);
        putFindings(findings_, job.ticket.M, scratch_);
        run_.chains().wSeekingPulsesQuantity = Q_;
        const RepeatOutcome outcome = processRepeat(run_.window(), run_.context(), job.ticket.M, job.ticket.e,
                                                    run_.traceFlag(), run_.chains(), scratch_);
        takeAllFindings(scratch_, findings_);
        return outcome;
    }

    // A planned repeat made and processed in order in the series record
    // itself, as a serial run makes it, boxes and all.
    bool redoInOrder(const RepeatJob& job, RepeatOutcome& outcome) {
        catchUp();
        const RepeatTicket& t = job.ticket;
        start_ = job.start;
        if (!run_.makePlannedSeries(run_.window(), start_, t.M, run_.seriesRecord())) {
            run_.reportUnmadeSeries(run_.window());
            // Where a serial run stops: the generators before this repeat,
            // its tuple in force.
            run_.seeds() = job.start.seeds;
            if (run_.series()) SimulationRun::putStartSubset(job.start, *run_.series());
            return false;
        }
        addNoise(run_.window(), t.sigma, run_.amplitude(), *run_.series(), start_.seeds.wSeedNoise);
        recordHoldsPrevious_ = true;
        outcome = processInOrder(job, *run_.series());
        return true;
    }

    // After a repeat is taken: at the last repeat of a pulse value its
    // series goes into the record; every repeat is remembered until the
    // next, in case that one is done again in order.
    void keepPrevious(const RepeatJob& job) {
        previous_ = job.start;
        previousTicket_ = job.ticket;
        hasPrevious_ = true;
        const RestoreErrorHeader& r = run_.errorRecord();
        if (job.ticket.lastOfCell && job.ticket.i + 1 == r.wNoiseLevels) catchUp();
    }

    // Makes the record hold the previous repeat's series and noise.
    void catchUp() {
        if (!hasPrevious_ || recordHoldsPrevious_ || !run_.series()) return;
        CountingSink quiet; // it made the same series once already
        start_ = previous_;
        if (run_.makePlannedSeries(quiet, start_, previousTicket_.M, run_.seriesRecord()))
            addNoise(quiet, previousTicket_.sigma, run_.amplitude(), *run_.series(), start_.seeds.wSeedNoise);
        recordHoldsPrevious_ = true;
    }

    SimulationRun& run_;
    const bool planned_;
    SeriesFindings findings_;
    bool started_ = false;
    std::uint16_t Q_;
    CellSums sums_;
    SeriesHeader scratch_;
    RepeatStart start_, previous_;
    RepeatTicket previousTicket_;
    bool hasPrevious_ = false;
    bool recordHoldsPrevious_ = false;
};

// The owner's side of a ring of batches: fills them in order, hands each
// to the workers when full and takes them back in the same order.
class BatchRing {
public:
    BatchRing(std::vector<RepeatBatch>& batches, std::size_t batchSize, OrderedPool& pool, InOrderResults& results)
        : batches_(batches), batchSize_(batchSize), pool_(pool), results_(results) {}

    // The next job to fill, in a batch of its own once the last is full;
    // none when the run has stopped. A full ring is taken back by half at a
    // time, so that the owner sleeps once per half ring.
    RepeatJob* next() {
        if (current().count == batchSize_) queueCurrent();
        if (queued_ - taken_ == batches_.size())
            while (!stopped_ && queued_ - taken_ > batches_.size() / 2) takeOldest();
        if (stopped_) return nullptr;
        RepeatBatch& batch = current();
        return &batch.jobs[batch.count++];
    }

    // Hands out the batch being filled and takes back everything handed
    // out; false when the run stopped at one of those repeats.
    bool takeAll() {
        if (current().count > 0) queueCurrent();
        while (!stopped_ && taken_ < queued_) takeOldest();
        return !stopped_;
    }

private:
    RepeatBatch& current() { return batches_[queued_ % batches_.size()]; }

    void queueCurrent() {
        pool_.queue(queued_ % batches_.size());
        ++queued_;
    }

    void takeOldest() {
        const std::size_t slot = taken_ % batches_.size();
        pool_.waitDone(slot);
        RepeatBatch& batch = batches_[slot];
        for (std::size_t k = 0; k < batch.count && !stopped_; ++k) stopped_ = !results_.take(batch.jobs[k]);
        batch.count = 0;
        pool_.release(slot);
        ++taken_;
    }

    std::vector<RepeatBatch>& batches_;
    const std::size_t batchSize_;
    OrderedPool& pool_;
    InOrderResults& results_;
    std::size_t queued_ = 0, taken_ = 0;
    bool stopped_ = false;
};

// The window for the boxes of production: each box first waits until every
// repeat produced before it is taken back, with the boxes those show.
class ProductionSink : public platform::MessageSink {
public:
    ProductionSink(platform::MessageSink& window, std::function<void()> takeProduced)
        : window_(window), takeProduced_(std::move(takeProduced)) {}
    int messageBox(std::string_view text, std::string_view caption, unsigned style) override {
        takeProduced_();
        return window_.messageBox(text, caption, style);
    }

private:
    platform::MessageSink& window_;
    std::function<void()> takeProduced_;
};

void reserveStart(const SeriesHeader& record, RepeatStart& start) {
    start.sequence.reserve(record.wMaxPulses);
    start.subset.reserve(record.lpSubset.size());
}

// Repeats a batch: enough batches for every worker to have several in hand,
// at most 32 repeats.
std::size_t batchSizeFor(const RestoreErrorHeader& r, unsigned threads) {
    const std::size_t repeats = std::size_t{r.wVariousPulses} * r.wNoiseLevels * static_cast<std::size_t>(r.repeats);
    return std::clamp<std::size_t>(repeats / (4 * std::size_t{threads}), 1, 32);
}

} // namespace

std::optional<bool> runInParallel(SimulationRun& run, unsigned threads) {
    // The repeats are planned on this thread and synthesised on the workers
    // where every series draws a fixed number of generator steps; otherwise,
    // and while the trace flag asks the first repeat's traces, they are
    // produced here in full.
    const bool traced = readsTraceFlag(run.context().programme);
    const bool planned = run.drawsFixedCounts() && !(traced && run.traceFlag() != 0);
    const std::size_t batchSize = batchSizeFor(run.errorRecord(), threads);
    // Every job and worker is given its full room here, so that no repeat
    // allocates.
    const SeriesHeader& record = *run.series();
    std::vector<RepeatBatch> batches(4 * std::size_t{threads});
    for (RepeatBatch& batch : batches) {
        batch.jobs.resize(batchSize);
        for (RepeatJob& job : batch.jobs) {
            reserveFindings(record, job.findings);
            reserveStart(record, job.start);
        }
    }
    std::vector<Worker> workers(threads);
    for (Worker& worker : workers) {
        worker.series = std::make_unique<SeriesHeader>(record);
        worker.chains = run.chains();
        reserveStart(record, worker.start);
    }
    std::optional<OrderedPool> pool;
    try {
        pool.emplace(threads, batches.size(), [&](std::size_t w, std::size_t slot) {
            RepeatBatch& batch = batches[slot];
            for (std::size_t k = 0; k < batch.count; ++k) processOnWorker(run, planned, batch.jobs[k], workers[w]);
        });
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    InOrderResults results(run, planned);
    BatchRing ring(batches, batchSize, *pool, results);
    bool made = false;
    if (planned) {
        made = run.plan([&](const RepeatTicket& t) {
            RepeatJob* job = ring.next();
            if (!job) return false;
            job->ticket = t;
            job->start = run.lastStart();
            job->inOrder = false;
            return true;
        });
        made = ring.takeAll() && made;
    } else {
        ProductionSink productionSink(run.window(), [&] { ring.takeAll(); });
        run.showProductionBoxesThrough(productionSink);
        run.deferNoise();
        made = run.produce([&](const RepeatTicket& t) {
            RepeatJob& job = *ring.next();
            job.series = *run.series();
            job.ticket = t;
            job.inOrder = traced && run.traceFlag() != 0;
            if (job.inOrder) applyNoise(t.sigma, job.series, t.noiseStart);
        });
        run.showProductionBoxesThrough(run.window());
        ring.takeAll();
        run.noiseLastSeries();
    }
    pool.reset();
    results.finish();
    return made;
}

} // namespace halvern
