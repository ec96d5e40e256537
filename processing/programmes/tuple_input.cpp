/*
 * Checks the tuples given to the tuple programmes against the alphabet and the series record,
 * showing a warning at the first fault. checkStoredTuples runs checkTupleMembers on each stored
 * row, and checkTupleArrays adds the group arrays to the per-pulse array check.
 */
#include "processing/programmes/tuple_input.h"

#include <algorithm>

#include "processing/programmes/processing_checks.h"

namespace halvern {

bool checkTupleMembers(platform::MessageSink& window, std::string_view caption, std::span<const PulseHeader> etalons,
                       std::span<const std::int32_t> tuple, std::uint16_t L, TupleMembers& members) {
    // members is cleared first, so after a refusal it holds only the members accepted before the
    // fault.
    members.clear();
    for (std::int32_t number : tuple) {
        // The range is checked before the cast, so 0 or a negative number is refused rather than
        // wrapped into a large uint16_t.
        if (number < 1 || static_cast<std::size_t>(number) > etalons.size())
            return refuseInput(window, caption, "Etalon " + std::to_string(number) + " is not in the alphabet.");
        members.push_back(static_cast<std::uint16_t>(number));
    }
    // Once every number is in the alphabet, the members are checked as candidates, which includes
    // their etalon length against L.
    return checkCandidates(window, caption, etalons, members, L);
}

bool checkStoredTuples(platform::MessageSink& window, std::string_view caption, std::span<const PulseHeader> etalons,
                       std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> tuples,
                       std::int32_t count, std::uint16_t L, std::vector<TupleMembers>& stored) {
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    if (n > sizes.size() || n > tuples.size())
        return refuseInput(window, caption, "The reserve holds fewer than " + std::to_string(n) + " tuples.");
    // All n entries are reset to empty up front; after a refusal, the rows after the faulty one
    // stay empty.
    stored.assign(n, TupleMembers{});
    for (std::size_t t = 0; t < n; ++t) {
        const std::size_t size = sizes[t] > 0 ? static_cast<std::size_t>(sizes[t]) : 0;
        if (size > tuples[t].size())
            return refuseInput(window, caption,
                               "Tuple " + std::to_string(t + 1) + " holds fewer than " + std::to_string(size) +
                                   " members.");
        // Only the first sizes[t] entries of a row are read; any further entries are ignored.
        if (!checkTupleMembers(window, caption, etalons, std::span(tuples[t]).first(size), L, stored[t])) return false;
    }
    return true;
}

bool checkTupleArrays(platform::MessageSink& window, std::string_view caption, const SeriesHeader& series,
                      std::size_t pulses) {
    if (!checkPulseArrays(window, caption, series, pulses)) return false;
    const std::size_t room = std::min(series.lpGroupFirst.size(), series.lpGroupLast.size());
    // Even pulses = 0 needs one entry in both lpGroupFirst and lpGroupLast.
    if (std::max<std::size_t>(pulses, 1) > room)
        return refuseInput(window, caption,
                           "The series record has no room for the groups of " + std::to_string(pulses) + " pulses.");
    return true;
}

} // namespace halvern
