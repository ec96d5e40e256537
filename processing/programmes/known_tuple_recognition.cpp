/*
 * Front end of the two known-count tuple recognition programmes. Each entry point gives recognize
 * its caption and count mode. Inside guardProgramme, recognize sets the run's counts, window
 * source and allocation text. recognizeUnguarded then checks the series, takes the stored tuples
 * into run.tuples and checks the record's arrays. It searches with runKnownTuples and writes the
 * cheapest placement, returning the winning tuple's 1-based number, also stored as
 * wRecognizedSubset.
 */
#include "processing/programmes/known_tuple_recognition.h"

#include "processing/programmes/known_tuple_run.h"
#include "processing/programmes/memory_texts.h"
#include "processing/programmes/processing_checks.h"
#include "processing/programmes/programme_guard.h"

namespace halvern {

namespace {

int recognizeUnguarded(platform::MessageSink& window, const char* caption, std::span<const PulseHeader> etalons,
                       std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> tuples,
                       std::int32_t count, KnownTupleRun& run, std::uint16_t proceeding, std::uint16_t Tmin,
                       std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    // run.J was set by tryCounts before this point, as checkTupleArrays needs it. run.tuples stays
    // empty until checkStoredTuples is handed it, so a refusal stops before any allocation.
    if (!checkProcessedSeries(window, caption, series) ||
        !checkStoredTuples(window, caption, etalons, sizes, tuples, count, series.wImpulseSize, run.tuples) ||
        !checkTupleArrays(window, caption, series, run.J))
        return 0;
    TuplePlacement best;
    if (!runKnownTuples(window, etalons, run, proceeding, Tmin, Tmax, level, chains, series, best)) return 0;
    writeTuplePlacement(best, chains, series);
    // best.tuple is the 0-based index of the winning tuple in run.tuples, so the tuple at index 2
    // gives 3. Not found gives 0, the same result as a refused input or a lack of memory, so the
    // return value alone does not tell them apart.
    series.wRecognizedSubset = static_cast<std::uint16_t>(best.found ? best.tuple + 1 : 0);
    return series.wRecognizedSubset;
}

// Recognition over the counts asked for: the record's count with its stored
// windows, or every count with windows computed for each.
int recognize(platform::MessageSink& window, const char* caption, TupleCounts counts,
              std::span<const PulseHeader> etalons, std::span<const std::int32_t> sizes,
              std::span<const std::vector<std::int32_t>> tuples, std::int32_t count, std::uint16_t proceeding,
              std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    return guardProgramme(window, caption, level, kNoMemoryForPpDw, series, chains, 0, [&] {
        KnownTupleRun run;
        run.tryCounts(counts, series);
        // Stored windows are used only when the record's M alone is tried, because the record
        // holds windows for its M pulses. Their allocation text is ppDw[]; computed windows use
        // ppDw[m].
        run.storedWindows = counts == TupleCounts::RecordsCount;
        run.poolMessage = run.storedWindows ? kNoMemoryForPpDwAll : kNoMemoryForPpDwM;
        return recognizeUnguarded(window, caption, etalons, sizes, tuples, count, run, proceeding, Tmin, Tmax, level,
                                  chains, series);
    });
}

} // namespace

int recognizeKnownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                         std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> tuples,
                         std::int32_t count, std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax,
                         std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    return recognize(window, " recognizeKnownTuples ", TupleCounts::RecordsCount, etalons, sizes, tuples, count,
                     proceeding, Tmin, Tmax, level, chains, series);
}

// Differs from recognizeKnownTuples only in caption and AllCounts, which makes tryCounts span
// wMinPulses..wMaxPulses.
int recognizeTuplesAllCounts(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                             std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> tuples,
                             std::int32_t count, std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax,
                             std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    return recognize(window, " recognizeTuplesAllCounts ", TupleCounts::AllCounts, etalons, sizes, tuples, count,
                     proceeding, Tmin, Tmax, level, chains, series);
}

} // namespace halvern
