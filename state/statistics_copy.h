#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"

namespace halvern {

// What the statistics view reads besides the error record, taken when a
// simulation completes, so that the view shows the run it belongs to
// whatever was processed or chosen since: of the series record its length,
// distance bounds, etalon length, pulse-count bounds, alphabet entries
// (pointers into the window's alphabet, which never changes) and the
// current and stored tuples, without samples or per-pulse arrays; the
// etalon of the run's first pulse with its samples; the required list and
// the amplitude. Held by pointer only, since series.lpFirstPulse points at
// firstPulse.
struct StatisticsCopy {
    bool hasSeries = false; // the run had a series record
    SeriesHeader series;
    PulseHeader firstPulse;
    std::vector<std::uint16_t> requiredList;
    std::int16_t amplitude = 0;

    StatisticsCopy() = default;
    StatisticsCopy(const StatisticsCopy&) = delete;
    StatisticsCopy& operator=(const StatisticsCopy&) = delete;

    // The series record as the view reads it, or none.
    const SeriesHeader* viewSeries() const { return hasSeries ? &series : nullptr; }
};

// A new copy of what the view reads of series (none: no series fields), of
// the first `count` entries of the required list and of the amplitude.
// Returns false after a reported lack of memory, `copy` then as it was.
bool takeStatisticsCopy(platform::MessageSink& w, const SeriesHeader* series, std::span<const std::uint16_t> required,
                        std::uint16_t count, std::int16_t amplitude, std::unique_ptr<StatisticsCopy>& copy);

} // namespace halvern
