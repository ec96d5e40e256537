/*
 * Shared search body of the known-count tuple programmes. runKnownTuples allocates everything in
 * Work first: fit tables for the tuple members, the window vector, and search tables planned over
 * every count tried. A lack of memory is reported with two different texts. Only after that does
 * it compute the fits over the noisy samples, open chains for J pulses, and search each tuple at
 * each count, reloading the windows per count. writeTuplePlacement then moves the kept placement
 * into the records.
 */
#include "processing/programmes/known_tuple_run.h"

#include "platform/api/allocation.h"
#include "processing/kernels/etalon_fits.h"
#include "processing/programmes/memory_texts.h"
#include "processing/records/found_placement.h"

namespace halvern {

namespace {

// Holds every work table of one run. memberFits keeps, per tuple, pointers to tables owned by
// fits, so the two must live together.
struct Work {
    EtalonFits fits;
    std::vector<std::vector<const FitTable*>> memberFits; // per tuple
    std::vector<PulseWindow> windows;
    KnownTupleSearch search;
};

void loadWindows(const KnownTupleRun& run, std::size_t j, const SeriesHeader& series, std::uint16_t Tmin,
                 std::uint16_t Tmax, std::vector<PulseWindow>& windows) {
    const std::size_t N = series.dwSeriesSize, L = series.wImpulseSize;
    // Stored windows are read from lpWindowFrom/lpWindowTo for j pulses; computed windows also
    // depend on Tmin and Tmax.
    if (run.storedWindows)
        windows = storedWindows(series.lpWindowFrom, series.lpWindowTo, j, N, L);
    else
        countWindows(j, N, L, Tmin, Tmax, windows);
}

// Every count the run tries: the record's M with stored windows.
std::size_t firstCount(const KnownTupleRun& run, const SeriesHeader& series) {
    return run.storedWindows ? series.wImpulseQuantity : run.firstCount;
}
std::size_t lastCount(const KnownTupleRun& run, const SeriesHeader& series) {
    return run.storedWindows ? series.wImpulseQuantity : run.lastCount;
}

bool allocate(platform::MessageSink& window, const KnownTupleRun& run, const SeriesHeader& series, std::uint16_t Tmin,
              std::uint16_t Tmax, std::size_t alphabetSize, Work& work) {
    // Fit tables and the window vector are reserved under the ppDw text, and the windows are
    // reserved for the largest count tried.
    return allocateOrReport(window, kNoMemoryForPpDw, "", platform::MbOk,
                            [&] {
                                work.fits.reserve(run.tuples, alphabetSize,
                                                  fitStarts(series.dwSeriesSize, series.wImpulseSize));
                                for (const TupleMembers& members : run.tuples)
                                    work.memberFits.push_back(work.fits.memberFits(members));
                                work.windows.reserve(lastCount(run, series));
                            }) &&
           allocateOrReport(window, run.poolMessage, "", platform::MbOk, [&] {
               // plan sees the windows of every count before allocate, so the search tables are
               // sized once for the whole run. With stored windows this loop runs for M alone. A
               // failure here reports run.poolMessage instead of the ppDw text.
               for (std::size_t j = firstCount(run, series); j <= lastCount(run, series); ++j) {
                   loadWindows(run, j, series, Tmin, Tmax, work.windows);
                   work.search.plan(work.windows);
               }
               work.search.allocate();
           });
}

} // namespace

bool runKnownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons, const KnownTupleRun& run,
                    std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level,
                    ChainsHeader* chains, const SeriesHeader& series, TuplePlacement& best) {
    Work work;
    // No fit is computed and chains is not opened until allocation succeeds, so a false return
    // leaves both records untouched.
    if (!allocate(window, run, series, Tmin, Tmax, etalons.size(), work)) return false;
    work.fits.compute(etalons, series.wImpulseSize, level, {series.lpNoisyData.data(), series.dwSeriesSize});
    // J is the largest count tried, passed as all three sizes when chains is opened.
    const auto J = static_cast<std::uint16_t>(run.J);
    if (chains) openChainsHeader(*chains, J, J, J);
    // best is reset, so only placements found in this call compete; the tuple index t goes to
    // search with each tuple.
    best = TuplePlacement{};
    // Tuples are tried in the outer loop and counts ascending in the inner one. The order in which
    // placements are offered is therefore tuple by tuple, then count by count.
    for (std::size_t t = 0; t < run.tuples.size(); ++t) {
        for (std::size_t j = firstCount(run, series); j <= lastCount(run, series); ++j) {
            // The windows are reloaded for each count, because loadWindows overwrites the single
            // shared vector.
            loadWindows(run, j, series, Tmin, Tmax, work.windows);
            work.search.search(work.windows, work.memberFits[t], proceeding, Tmin, Tmax, chains, t, best);
        }
    }
    return true;
}

void writeTuplePlacement(const TuplePlacement& best, ChainsHeader* chains, SeriesHeader& series) {
    if (best.found) {
        writeFoundPlacement(series, best.chain);
        writeTupleGroups(series, best.groups);
    } else {
        series.wFoundQuantity = 0;
        series.wTupleGroups = 0;
    }
    // The kept chain's length is the pulse count, for example 5 for a placement of 5 pulses; it is
    // 0 when nothing was found.
    if (chains) chains->wSeekingPulsesQuantity = static_cast<std::uint16_t>(best.found ? best.chain.size() : 0);
}

} // namespace halvern
