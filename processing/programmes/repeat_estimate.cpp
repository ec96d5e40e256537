/*
 * Runs a known-count detection of a tuple series in which pulse b is fitted by the cheapest member
 * of the tuple, tried in a rotation that starts at member b mod n. After the checks and the
 * allocation, it shows a text listing the tuple, the series subset and the candidates. It then
 * computes each member's fit table, merges them into at most M rotation tables, and hands one
 * table per pulse to detectWithFits. guardProgramme wraps the whole run, so a bad level is refused
 * and a bad_alloc puts both records back.
 */
#include "processing/programmes/repeat_estimate.h"

#include <algorithm>
#include <vector>

#include "platform/api/allocation.h"
#include "processing/kernels/etalon_fits.h"
#include "processing/programmes/known_detection.h"
#include "processing/programmes/memory_texts.h"
#include "processing/programmes/processing_checks.h"
#include "processing/programmes/programme_guard.h"
#include "processing/programmes/text_append.h"
#include "processing/programmes/tuple_input.h"
#include "processing/searches/known_chain.h"

namespace halvern {

namespace {

const char* const kCaption = "getPulseEstAsRepeats";

// Each number gets a space on either side, so neighbours end up two spaces apart: 3 then 4 gives "
// 3  4 ".
void appendNumber(std::string& text, long long value) { appendPiece(text, " ", value, " "); }

// Scratch for one run. rotations holds at most min(n, M) tables, because rotation r serves only
// the pulses b with b mod n = r.
struct Work {
    EtalonFits fits;
    std::vector<const FitTable*> memberFits;
    std::vector<FitTable> rotations; // the best fit with the members tried from member r on
    KnownChainTables tables;
};

bool allocate(platform::MessageSink& window, const TupleMembers& members, std::size_t M, std::size_t alphabetSize,
              std::size_t starts, std::span<const PulseWindow> windows, Work& work) {
    // Two stages, each with its own out-of-memory text; the && skips reserving the chain tables
    // once the fit tables fail. Rotations beyond M are never built: with n = 5 members and M = 3
    // pulses, rotations 3 and 4 would serve no pulse.
    return allocateOrReport(window, kNoMemoryForPpDw, "", platform::MbOk,
                            [&] {
                                const std::vector<TupleMembers> tuples{members};
                                work.fits.reserve(tuples, alphabetSize, starts);
                                work.memberFits = work.fits.memberFits(members);
                                work.rotations.resize(std::min(members.size(), M));
                                for (FitTable& table : work.rotations) table.resize(starts);
                            }) &&
           allocateOrReport(window, kNoMemoryForPpDwM, "", platform::MbOk, [&] { work.tables.reserve(windows); });
}

// Rotation r: member r's fit, then each later member in cyclic order taking a
// start only where it is strictly cheaper.
void rotateFits(Work& work) {
    const std::size_t n = work.memberFits.size();
    for (std::size_t r = 0; r < work.rotations.size(); ++r) {
        // Copying member r's table resets the rotation before the merges, so nothing from an
        // earlier run remains.
        work.rotations[r] = *work.memberFits[r];
        // With n = 3, rotation 1 merges member 2 and then member 0 into member 1's table, so on
        // equal costs member 1 keeps the start.
        for (std::size_t i = 1; i < n; ++i) mergeFitTable(work.rotations[r], *work.memberFits[(r + i) % n]);
    }
}

} // namespace

std::string repeatEstimateText(std::span<const std::int32_t> tuple, std::span<const std::uint16_t> candidates,
                               const SeriesHeader& series) {
    const std::size_t n = tuple.size(), M = series.wImpulseQuantity;
    std::string text;
    appendPiece(text, "Tuples subset [", static_cast<long long>(n), "]:\n");
    for (std::int32_t member : tuple) appendNumber(text, static_cast<long long>(member) - 1);
    text += "\n\n";
    appendPiece(text, "Selected subset list [", series.wSubsetSize, "]:\n");
    // Lists only the entries that both the count and the array hold, while the heading still shows
    // wSubsetSize.
    const std::size_t subset = std::min<std::size_t>(series.wSubsetSize, series.lpSubset.size());
    for (std::size_t i = 0; i < subset; ++i) appendNumber(text, series.lpSubset[i] - 1);
    text += "\n";
    for (std::size_t b = 0; b < M; ++b) {
        appendPiece(text, " ", static_cast<long long>(b + 1), ": ");
        // Line b lists the members in the order rotation b mod n tries them, not lowered by 1.
        // With tuple {4, 7, 9}, the line labelled 2 reads 7 9 4. With n = 0 the inner loop never
        // runs, so no modulo by zero happens.
        for (std::size_t i = 0; i < n; ++i) appendNumber(text, tuple[(b + i) % n]);
        text += "\n";
    }
    for (std::size_t b = 0; b < M; ++b) {
        appendPiece(text, " ", static_cast<long long>(b + 1), ": ");
        // The same candidate list is repeated on each of the M lines.
        for (std::uint16_t candidate : candidates) appendNumber(text, candidate);
        text += "\n";
    }
    return text;
}

static int getPulseEstAsRepeatsUnguarded(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                                         std::span<const std::uint16_t> candidates, std::span<const std::int32_t> tuple,
                                         std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level,
                                         ChainsHeader* chains, SeriesHeader& series) {
    TupleMembers members;
    // The checks run in this order and stop at the first refusal, each showing its own warning;
    // members is filled by checkTupleMembers.
    if (!checkProcessedSeries(window, kCaption, series) ||
        !checkTupleMembers(window, kCaption, etalons, tuple, series.wImpulseSize, members) ||
        !checkPulseArrays(window, kCaption, series, series.wImpulseQuantity))
        return 0;
    const std::size_t N = series.dwSeriesSize, L = series.wImpulseSize, M = series.wImpulseQuantity;
    const std::vector<PulseWindow> windows = storedWindows(series.lpWindowFrom, series.lpWindowTo, M, N, L);
    Work work;
    // Allocation comes before the message box, so a lack of memory is reported without the text
    // ever appearing.
    if (!allocate(window, members, M, etalons.size(), fitStarts(N, L), windows, work)) return 0;
    window.messageBox(repeatEstimateText(tuple, candidates, series), kCaption, platform::MbOk);
    std::vector<const FitTable*> pulseFits;
    // With an empty tuple there are no rotations, so the fit computation is skipped and
    // detectWithFits gets an empty pulseFits.
    if (!work.rotations.empty()) {
        work.fits.compute(etalons, series.wImpulseSize, level, {series.lpNoisyData.data(), N});
        rotateFits(work);
        // Pulse b takes rotation b mod n. For n = 3 and M = 7, pulses 0..6 use rotations
        // 0,1,2,0,1,2,0. When M < n, b mod n equals b, which is below M, so the index stays within
        // the min(n, M) tables.
        for (std::size_t b = 0; b < M; ++b) pulseFits.push_back(&work.rotations[b % members.size()]);
    }
    detectWithFits(windows, Tmin, Tmax, pulseFits, work.tables, chains, series);
    return 1;
}

int getPulseEstAsRepeats(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                         std::span<const std::uint16_t> candidates, std::span<const std::int32_t> tuple,
                         std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                         SeriesHeader& series) {
    // The failure value is 0, and kNoMemoryForPpDw also reports a bad_alloc thrown after the
    // allocation steps.
    return guardProgramme(window, kCaption, level, kNoMemoryForPpDw, series, chains, 0, [&] {
        return getPulseEstAsRepeatsUnguarded(window, etalons, candidates, tuple, Tmin, Tmax, level, chains, series);
    });
}

} // namespace halvern
