/*
 * Shows the tuple, the selected subset, and for each pulse the rotated tuple and the candidate
 * list in one message box. It then runs the known-count detection with the tuple's members as
 * candidates, each pulse starting from its own rotation. Any failed check returns 0 before the box
 * is shown.
 */
#include "reference/literal_repeat_estimate.h"

#include <cstdio>
#include <string>

#include "processing/programmes/processing_checks.h"
#include "processing/programmes/tuple_input.h"
#include "reference/literal_known_detection.h"

namespace halvern::reference {

namespace {

const char* const kCaption = "getPulseEstAsRepeats";

// Appends one piece formatted with a single integer.
void append(std::string& text, const char* format, long long value) {
    // snprintf would cut any piece longer than 63 characters; one integer and a short format fit.
    char piece[64];
    std::snprintf(piece, sizeof piece, format, value);
    text += piece;
}

std::string composeText(std::span<const std::int32_t> tuple, std::span<const std::uint16_t> candidates,
                        const SeriesHeader& series) {
    const std::size_t n = tuple.size(), M = series.wImpulseQuantity;
    std::string text;
    append(text, "Tuples subset [%lld]:\n", static_cast<long long>(n));
    // Tuple and subset entries are printed less one (0-based); the rotated rows below print them
    // as given.
    for (std::size_t i = 0; i < n; ++i) append(text, " %lld ", tuple[i] - 1LL);
    text += "\n";
    text += "\n";
    append(text, "Selected subset list [%lld]:\n", series.wSubsetSize);
    for (std::size_t i = 0; i < series.wSubsetSize && i < series.lpSubset.size(); ++i)
        append(text, " %lld ", series.lpSubset[i] - 1LL);
    text += "\n";
    for (std::size_t b = 0; b < M; ++b) {
        append(text, " %lld: ", static_cast<long long>(b + 1));
        // Row b + 1 starts at member b mod n: tuple {3, 5, 8} prints 3 5 8 for pulse 1 and 5 8 3
        // for pulse 2.
        for (std::size_t i = 0; i < n; ++i) append(text, " %lld ", tuple[(b + i) % n]);
        text += "\n";
    }
    for (std::size_t b = 0; b < M; ++b) {
        append(text, " %lld: ", static_cast<long long>(b + 1));
        // Every pulse lists the same candidates; they appear only in this text, since the search
        // uses the members.
        for (std::uint16_t candidate : candidates) append(text, " %lld ", candidate);
        text += "\n";
    }
    return text;
}

} // namespace

int getPulseEstAsRepeats(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                         std::span<const std::uint16_t> candidates, std::span<const std::int32_t> tuple,
                         std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                         SeriesHeader& series) {
    TupleMembers members;
    if (!checkProcessedSeries(window, kCaption, series) ||
        !checkTupleMembers(window, kCaption, etalons, tuple, series.wImpulseSize, members) ||
        !checkPulseArrays(window, kCaption, series, series.wImpulseQuantity))
        return 0;
    window.messageBox(composeText(tuple, candidates, series), kCaption, platform::MbOk);
    // true makes pulse b start from member b mod K, matching the rows shown.
    return detectKnownPulsesInOrder(window, etalons, members, Tmin, Tmax, level, chains, series, true);
}

} // namespace halvern::reference
