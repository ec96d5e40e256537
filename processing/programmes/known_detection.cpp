/*
 * Detects a known number of pulses in which each copy may be any of the candidate etalons. It
 * computes each candidate's energy row and merges all candidates into one best-fit cost table
 * (best, built with scratch). Every pulse is pointed at that table, and detectWithFits then runs
 * findKnownChain and writes the records. The merged table holds costs and etalon numbers only, so
 * ListFragments recomputes the kept fragment at each found start. The work tables come from a
 * per-thread workspace and are reused between calls, and detectKnownPulses runs the whole search
 * inside guardProgramme.
 */
#include "processing/programmes/known_detection.h"

#include <vector>

#include "platform/api/allocation.h"
#include "processing/programmes/memory_texts.h"
#include "processing/programmes/processing_checks.h"
#include "processing/programmes/programme_guard.h"
#include "processing/records/found_placement.h"
#include "processing/workspace.h"

namespace halvern {

namespace {

const char* const kCaption = " detectKnownPulses ";

bool checkInput(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                std::span<const std::uint16_t> candidates, const SeriesHeader& series) {
    // The checks short-circuit: the first failure reports and stops, leaving later checks unrun.
    return checkProcessedSeries(window, kCaption, series) &&
           checkCandidates(window, kCaption, etalons, candidates, series.wImpulseSize) &&
           checkPulseArrays(window, kCaption, series, series.wImpulseQuantity);
}

} // namespace

// rows has one energy row per candidate, in candidate-list order, and pulseFits points every pulse
// at best.
struct KnownDetectionWork {
    std::vector<PulseWindow> windows;
    std::vector<const FitTable*> pulseFits;
    std::vector<EnergyRow> rows;
    FitTable best, scratch;
    KnownChainTables tables;
};

namespace {

// Allocates the work tables before any record is touched.
bool allocate(platform::MessageSink& window, std::size_t K, std::size_t starts, std::span<const PulseWindow> windows,
              KnownDetectionWork& work) {
    // The second allocation runs only if the first succeeded, and each failure shows its own
    // memory message.
    return allocateOrReport(window, kNoMemoryForPpDw, "", platform::MbOk,
                            [&] {
                                work.rows.resize(K);
                                work.best.resize(starts);
                                work.scratch.resize(starts);
                            }) &&
           allocateOrReport(window, kNoMemoryForPpDwM, "", platform::MbOk, [&] { work.tables.reserve(windows); });
}

// The kept fragment of each found pulse: the fit at its start of the etalon
// the cost column chose there, as the full table would hold it.
class ListFragments final : public ChainFragments {
public:
    // Only views are kept, so the etalons, candidate list, rows and series must outlive fill. Here
    // they outlive the whole call.
    ListFragments(std::span<const PulseHeader> etalons, std::span<const std::uint16_t> list,
                  std::span<const EnergyRow> rows, std::span<const std::int16_t> x)
        : etalons_(etalons), list_(list), rows_(rows), x_(x) {}

    void fill(Chain& chain) const override {
        for (std::size_t k = 0; k < chain.size(); ++k) {
            // The etalon number and start come from the found chain, so only the two fragment
            // bounds are recomputed.
            const StartFit fit =
                computeListFitAt(etalons_, list_, rows_, x_, static_cast<std::uint16_t>(chain.pulsesList[k]),
                                 static_cast<std::size_t>(chain.positions[k]));
            chain.cutFrom[k] = fit.cutFrom;
            chain.cutTo[k] = fit.cutTo;
        }
    }

private:
    std::span<const PulseHeader> etalons_;
    std::span<const std::uint16_t> list_;
    std::span<const EnergyRow> rows_;
    std::span<const std::int16_t> x_;
};

} // namespace

static int detectKnownPulsesUnguarded(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                                      std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                                      std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    // A refused input returns 0 before any record or work table is touched.
    if (!checkInput(window, etalons, candidates, series)) return 0;
    const std::size_t N = series.dwSeriesSize, L = series.wImpulseSize, M = series.wImpulseQuantity;
    const std::span<const std::int16_t> x(series.lpNoisyData.data(), N);
    // Each thread keeps its work tables from call to call: a simulation's workers
    // then allocate them once, not once per repeat.
    KnownDetectionWork& work = threadWorkspace().knownDetection.get();
    storedWindows(series.lpWindowFrom, series.lpWindowTo, M, N, L, work.windows);
    // rows is sized by candidate count, and the fit tables by the number of starts.
    if (!allocate(window, candidates.size(), fitStarts(N, L), work.windows, work)) return 0;
    for (std::size_t c = 0; c < candidates.size(); ++c)
        getEnergyRow({etalons[candidates[c] - 1u].lpData.data(), L}, level, work.rows[c]);
    // With M 0 or no candidates, pulseFits stays empty. detectWithFits then finds a size mismatch,
    // or an empty window list when M is 0, and reports nothing found.
    work.pulseFits.clear();
    if (M > 0 && !candidates.empty()) {
        computeBestFitCosts(etalons, candidates, work.rows, x, work.best, work.scratch);
        work.pulseFits.assign(M, &work.best);
    }
    const ListFragments fragments(etalons, candidates, work.rows, x);
    detectWithFits(work.windows, Tmin, Tmax, work.pulseFits, work.tables, chains, series, &fragments);
    // The function returns 1 whether or not a chain was found.
    return 1;
}

void detectWithFits(std::span<const PulseWindow> windows, std::uint16_t Tmin, std::uint16_t Tmax,
                    std::span<const FitTable* const> pulseFits, KnownChainTables& tables, ChainsHeader* chains,
                    SeriesHeader& series, const ChainFragments* fragments) {
    const auto M = static_cast<std::uint16_t>(windows.size());
    if (chains) openChainsHeader(*chains, M, M, M);
    // Kept by each thread so that its rows are allocated once; every pulse of
    // a found chain is written before it is read.
    Chain& chain = threadWorkspace().foundChain.get();
    // Short-circuiting keeps findKnownChain from reading pulseFits when its size differs from the
    // window count.
    if (pulseFits.size() != M || !findKnownChain(windows, Tmin, Tmax, pulseFits, tables, chain)) {
        series.wFoundQuantity = 0;
        if (chains) chains->wSeekingPulsesQuantity = 0;
        return;
    }
    // Fragments are filled first, so the offered chain and the written placement both carry them.
    if (fragments) fragments->fill(chain);
    if (chains) offerChain(*chains, chain);
    writeFoundPlacement(series, chain);
}

int detectKnownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                      std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                      std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    // The search body runs inside guardProgramme, which is given 0 as the value this function
    // returns on failure.
    return guardProgramme(window, kCaption, level, kNoMemoryForPpDw, series, chains, 0, [&] {
        return detectKnownPulsesUnguarded(window, etalons, candidates, Tmin, Tmax, level, chains, series);
    });
}

} // namespace halvern
