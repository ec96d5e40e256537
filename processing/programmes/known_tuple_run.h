#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/programmes/tuple_input.h"
#include "processing/records/chains_header.h"
#include "processing/searches/known_tuple_search.h"

namespace halvern {

// The pulse counts a known-count tuple programme tries: the record's count
// M alone, or every feasible count wMinPulses..wMaxPulses.
enum class TupleCounts { RecordsCount, AllCounts };

// What distinguishes the four known-count tuple programmes.
struct KnownTupleRun {
    std::vector<TupleMembers> tuples;          // in the order they are tried
    bool storedWindows = false;                // the record's windows of its M pulses, else computed per count
    std::size_t firstCount = 0, lastCount = 0; // the counts tried with computed windows, ascending
    std::size_t J = 0;                         // pulses the chains record is opened for
    const char* poolMessage = "";              // shown when the search tables cannot be allocated

    // Sets the counts tried, and J to the largest of them.
    void tryCounts(TupleCounts counts, const SeriesHeader& series) {
        const bool all = counts == TupleCounts::AllCounts;
        firstCount = all ? series.wMinPulses : series.wImpulseQuantity;
        lastCount = J = all ? series.wMaxPulses : series.wImpulseQuantity;
    }
};

// The shared body: allocates the fit tables of the members and the search
// tables, opens `chains` (when given) for J pulses, and searches tuple by
// tuple, count by count, rotation by rotation, offering every placement
// found. Returns false after a reported lack of memory, both records then
// untouched. The caller has checked the input.
bool runKnownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons, const KnownTupleRun& run,
                    std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level,
                    ChainsHeader* chains, const SeriesHeader& series, TuplePlacement& best);

// Writes the kept placement and its groups into the record's found fields,
// or a found count and group count of 0 when nothing was found, and sets the
// chains record's wSeekingPulsesQuantity to the kept pulse count.
void writeTuplePlacement(const TuplePlacement& best, ChainsHeader* chains, SeriesHeader& series);

} // namespace halvern
