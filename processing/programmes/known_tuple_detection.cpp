/*
 * Front end of the two known-count tuple detection programmes. Each public entry point passes its
 * caption and count mode to detect, which runs detectUnguarded inside guardProgramme with the ppDw
 * memory text. detectUnguarded sizes a KnownTupleRun for one tuple and checks the series, the
 * tuple members and the record's arrays. runKnownTuples then searches, and writeTuplePlacement
 * stores the cheapest placement.
 */
#include "processing/programmes/known_tuple_detection.h"

#include "processing/programmes/known_tuple_run.h"
#include "processing/programmes/memory_texts.h"
#include "processing/programmes/processing_checks.h"
#include "processing/programmes/programme_guard.h"

namespace halvern {

namespace {

// Checks the input and runs the search over the counts asked for.
int detectUnguarded(platform::MessageSink& window, const char* caption, TupleCounts counts,
                    std::span<const PulseHeader> etalons, std::span<const std::int32_t> tuple, std::uint16_t proceeding,
                    std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                    SeriesHeader& series) {
    // The single tuple slot exists before checkTupleMembers fills run.tuples[0], and tryCounts
    // runs first so run.J is set when checkTupleArrays receives it.
    KnownTupleRun run;
    run.tuples.resize(1);
    run.tryCounts(counts, series);
    // A refused input returns 0 before any table is allocated or either record written.
    if (!checkProcessedSeries(window, caption, series) ||
        !checkTupleMembers(window, caption, etalons, tuple, series.wImpulseSize, run.tuples[0]) ||
        !checkTupleArrays(window, caption, series, run.J))
        return 0;
    // Detection shows the ppDw[m] text for a failed search-table allocation in both count modes;
    // recognition picks the text by mode.
    run.poolMessage = kNoMemoryForPpDwM;
    TuplePlacement best;
    if (!runKnownTuples(window, etalons, run, proceeding, Tmin, Tmax, level, chains, series, best)) return 0;
    // This runs even when nothing was found, because writeTuplePlacement then zeroes the found and
    // group counts, and the result is still 1.
    writeTuplePlacement(best, chains, series);
    return 1;
}

int detect(platform::MessageSink& window, const char* caption, TupleCounts counts, std::span<const PulseHeader> etalons,
           std::span<const std::int32_t> tuple, std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax,
           std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    return guardProgramme(window, caption, level, kNoMemoryForPpDw, series, chains, 0, [&] {
        return detectUnguarded(window, caption, counts, etalons, tuple, proceeding, Tmin, Tmax, level, chains, series);
    });
}

} // namespace

int detectKnownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                      std::span<const std::int32_t> tuple, std::uint16_t proceeding, std::uint16_t Tmin,
                      std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    return detect(window, " detectKnownTuples ", TupleCounts::RecordsCount, etalons, tuple, proceeding, Tmin, Tmax,
                  level, chains, series);
}

int detectTuplesAllCounts(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                          std::span<const std::int32_t> tuple, std::uint16_t proceeding, std::uint16_t Tmin,
                          std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    return detect(window, " detectTuplesAllCounts ", TupleCounts::AllCounts, etalons, tuple, proceeding, Tmin, Tmax,
                  level, chains, series);
}

} // namespace halvern
