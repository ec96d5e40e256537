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

// One produced repeat: its series as synthesised and noised, and what a
// worker made of it.
struct RepeatJob {
    SeriesHeader series;
    RepeatTicket ticket;
    bool inOrder = false; // to be processed on the owner's thread
    RepeatOutcome outcome;
    SeriesFindings findings;
};

struct Worker {
    SeriesHeader working;
    ChainsHeader chains;
    CountingSink sink;
};

// Takes the repeats back in the order they were produced and keeps the
// state a serial run would have between them: the findings the series
// record would hold and the chains record's pulse count.
class InOrderResults {
public:
    explicit InOrderResults(SimulationRun& run) : run_(run), Q_(run.chains().wSeekingPulsesQuantity) {}

    void take(const RepeatJob& job) {
        const RepeatTicket& t = job.ticket;
        if (!started_) takeAllFindings(job.series, findings_);
        started_ = true;
        const RepeatOutcome outcome = job.inOrder ? processInOrder(job) : job.outcome;
        if (!job.inOrder) mergeFindings(job.findings, findings_);
        Q_ = outcome.Q;
        if (t.l == 0) sums_ = {};
        addOutcome(outcome, sums_);
        if (t.lastOfCell) run_.storeCell(t.i, t.j, sums_);
    }

    // Leaves in the series record the findings a serial run leaves there.
    void finish() {
        if (started_ && run_.series()) putFindings(findings_, 0, *run_.series());
    }

private:
    // The repeat on the owner's thread with the window, the trace flag and
    // the record state a serial run would give it.
    RepeatOutcome processInOrder(const RepeatJob& job) {
        scratch_ = job.series;
        putFindings(findings_, job.ticket.M, scratch_);
        run_.chains().wSeekingPulsesQuantity = Q_;
        const RepeatOutcome outcome = processRepeat(run_.window(), run_.context(), job.ticket.M, job.ticket.e,
                                                    run_.traceFlag(), run_.chains(), scratch_);
        takeAllFindings(scratch_, findings_);
        return outcome;
    }

    SimulationRun& run_;
    SeriesFindings findings_;
    bool started_ = false;
    std::uint16_t Q_;
    CellSums sums_;
    SeriesHeader scratch_;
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

void processOnWorker(const RepeatContext& context, RepeatJob& job, Worker& worker) {
    applyNoise(job.ticket.sigma, job.series, job.ticket.noiseStart);
    try {
        worker.working = job.series;
        worker.sink.boxes = 0;
        std::uint32_t noTrace = 0;
        job.outcome =
            processRepeat(worker.sink, context, job.ticket.M, job.ticket.e, noTrace, worker.chains, worker.working);
        takeRepeatFindings(worker.working, job.ticket.M, job.findings);
        job.inOrder = worker.sink.boxes > 0;
    } catch (const std::bad_alloc&) {
        job.inOrder = true;
    }
}

} // namespace

std::optional<bool> runInParallel(SimulationRun& run, unsigned threads) {
    std::vector<RepeatJob> jobs(4 * std::size_t{threads});
    std::vector<Worker> workers(threads);
    for (Worker& worker : workers) worker.chains = run.chains();
    std::optional<OrderedPool> pool;
    try {
        pool.emplace(threads, jobs.size(),
                     [&](std::size_t w, std::size_t slot) { processOnWorker(run.context(), jobs[slot], workers[w]); });
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    const bool traced = readsTraceFlag(run.context().programme);
    InOrderResults results(run);
    std::size_t produced = 0, taken = 0;
    auto takeNext = [&] {
        const std::size_t slot = taken % jobs.size();
        pool->waitDone(slot);
        results.take(jobs[slot]);
        pool->release(slot);
        ++taken;
    };
    ProductionSink productionSink(run.window(), [&] {
        while (taken < produced) takeNext();
    });
    run.showProductionBoxesThrough(productionSink);
    // A full ring is taken back by half at a time, so that the owner sleeps
    // once per half ring rather than once per repeat.
    run.deferNoise();
    const bool made = run.produce([&](const RepeatTicket& t) {
        if (produced - taken == jobs.size())
            while (produced - taken > jobs.size() / 2) takeNext();
        const std::size_t slot = produced % jobs.size();
        RepeatJob& job = jobs[slot];
        job.series = *run.series();
        job.ticket = t;
        job.inOrder = traced && run.traceFlag() != 0;
        if (job.inOrder) applyNoise(t.sigma, job.series, t.noiseStart);
        if (job.inOrder)
            pool->keep(slot);
        else
            pool->queue(slot);
        ++produced;
    });
    run.showProductionBoxesThrough(run.window());
    while (taken < produced) takeNext();
    pool.reset();
    run.noiseLastSeries();
    results.finish();
    return made;
}

} // namespace halvern
