#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"

namespace halvern {

// What the view of a run reads besides the run's own records, taken for the
// run, so that the view shows the run it belongs to whatever was processed
// or chosen since: of the series record its length, distance bounds, etalon
// length, pulse-count bounds, alphabet entries (pointers into the window's
// alphabet, which never changes) and the current, stored and recognised
// tuples, without samples or per-pulse arrays; the etalon of the run's first
// pulse with its samples; the required list and the amplitude. The
// statistics view keeps one for the last completed simulation, the results
// view one for the last processing run. Held by pointer only, since
// series.lpFirstPulse points at firstPulse.
struct RunCopy {
    bool hasSeries = false; // the run had a series record
    SeriesHeader series;
    PulseHeader firstPulse;
    std::vector<std::uint16_t> requiredList;
    std::int16_t amplitude = 0;

    RunCopy() = default;
    RunCopy(const RunCopy&) = delete;
    RunCopy& operator=(const RunCopy&) = delete;

    // The series record as the view reads it, or none.
    const SeriesHeader* viewSeries() const { return hasSeries ? &series : nullptr; }
};

// The view a copy is taken for, which says what a lack of memory costs.
enum class CopiedView { Statistics, Results };

// A new copy of what the view reads of series (none: no series fields), of
// the first `count` entries of the required list and of the amplitude.
// Returns false after a reported lack of memory, `copy` then as it was.
bool takeRunCopy(platform::MessageSink& w, CopiedView view, const SeriesHeader* series,
                 std::span<const std::uint16_t> required, std::uint16_t count, std::int16_t amplitude,
                 std::unique_ptr<RunCopy>& copy);

} // namespace halvern
