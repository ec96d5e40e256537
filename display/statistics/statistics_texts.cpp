#include "display/statistics/statistics_texts.h"

#include <algorithm>

#include "display/common/drawing_conventions.h"
#include "display/results/results_records.h"
#include "processing/programmes/printed_names.h"
#include "state/codes.h"

namespace halvern {
namespace {

// " involves ", the pulse values (the first two, "..." and the last when
// there are more than three), and the pulse-count bounds over the last
// character written.
std::string involvesLine(const RestoreErrorHeader& errors, const SeriesHeader& series) {
    // nV comes from heldEntries over the declared count and the number of values held; it chooses
    // between the full list and the elided one.
    const long long nV = heldEntries(errors.wVariousPulses, {errors.wPulseValues.size()});
    const auto& v = errors.wPulseValues;
    std::string line = " involves ";
    if (nV <= 3) {
        for (long long j = 0; j < nV; ++j) line += formatText(" %d,", v[j]);
    } else {
        line += formatText(" %d,", v[0]) + formatText(" %d,", v[1]) + formatText("..., %d ", v[nV - 1]);
    }
    // Drops the trailing comma, or with more than three values the trailing space: 1, 2, 3, 4
    // gives " involves  1, 2,..., 4"; with no values it drops the space of " involves ".
    line.pop_back();
    return line + formatText(" pulses from [%d-%d],", series.wMinPulses, series.wMaxPulses);
}

std::optional<std::string> levelsLine(const RestoreErrorHeader& errors) {
    const long long nL = heldEntries(errors.wNoiseLevels, {errors.lpNoiseLevels.size()});
    if (nL == 0) return std::nullopt;
    const auto& level = errors.lpNoiseLevels;
    // The step is taken from the first two levels only, 0 with a single level; levels 10, 20, 30
    // give " from 10 to 30 with step 10".
    const int step = nL > 1 ? level[1] - level[0] : 0;
    return formatText(" from %d to %d with step %d", level[0], level[nL - 1], step);
}

} // namespace

StatisticsHeading statisticsHeading(const RestoreErrorHeader& errors, const SeriesHeader* series,
                                    std::int16_t amplitude, std::uint32_t picture) {
    StatisticsHeading lines;
    lines[0] = formatText(" statistical simulation for %s in series with %s ", printableName(errors.lpTaskName),
                          printableName(errors.lpSeriesTypeName));
    if (series != nullptr) {
        lines[1] = formatText(" series length %d, ", static_cast<int>(series->dwSeriesSize));
        lines[2] = involvesLine(errors, *series);
        lines[3] = formatText(" with length %d, amplitude %d", series->wImpulseSize, amplitude);
        lines[4] = formatText(" Tmin=%d, Tmax=%d,", series->wTmin, series->wTmax);
    }
    lines[5] = formatText(" number of %d noise levels", errors.wNoiseLevels);
    lines[6] = levelsLine(errors);
    lines[7] = pictureTitle(picture);
    // The space flag in "% d" puts a blank before a non-negative count.
    lines[8] = formatText(" for volume of % d repeats", errors.repeats);
    return lines;
}

std::vector<std::size_t> headingClauseEnds(std::string_view line) {
    std::vector<std::size_t> ends;
    for (const std::string_view clause : {" for ", " in series with "}) {
        // Each clause is searched after the previous end found, from the start when none was. Only
        // found clauses give an end, so the result holds zero to two positions. For " statistical
        // simulation for X in series with Y" the first end is 23.
        const std::size_t at = line.find(clause, ends.empty() ? 0 : ends.back() + 1);
        if (at != std::string_view::npos) ends.push_back(at);
    }
    return ends;
}

std::string pictureTitle(std::uint32_t picture) {
    switch (picture) {
    case kRestoringComponentwise: return " restored error, componentwise case";
    case kRestoringSummary: return " restored error, agregate form";
    case kDetectionComponentwise: return " detection error, componentwise case";
    case kDetectionSummary: return " detection error, agregate form";
    // Both recognition componentwise codes, with or without bounds, share one title; unknown codes
    // give an empty title.
    case kRecognitionComponentwise:
    case kRecognitionComponentwiseWithBounds: return " recognition error, componentwise case";
    case kRecognitionSummary:
    case kRecognitionSummaryWithBounds: return " recognition error, agregate form";
    default: return "";
    }
}

std::string pictureFormula(std::uint32_t picture) {
    // Only restoring and detection pictures have a formula; every other code gives an empty one.
    if (picture == kRestoringComponentwise || picture == kRestoringSummary) return "e(s)=E||C-<C>||2/||C||2";
    if (picture == kDetectionComponentwise || picture == kDetectionSummary) return "e(s)=E||h-<h>||2/||h||2";
    return "";
}

std::string ctimeText(std::time_t t) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm{};
    // The weekday and month are range-checked before indexing the name tables; a failed conversion
    // gives an empty text.
    if (localtime_r(&t, &tm) == nullptr || tm.tm_wday < 0 || tm.tm_wday > 6 || tm.tm_mon < 0 || tm.tm_mon > 11)
        return "";
    // The layout follows ctime without its newline: three-letter names, the day of month padded to
    // three columns, two-digit time fields and the full year.
    return formatText("%.3s %.3s%3d %.2d:%.2d:%.2d %lld", days[tm.tm_wday], months[tm.tm_mon], tm.tm_mday, tm.tm_hour,
                      tm.tm_min, tm.tm_sec, 1900LL + tm.tm_year);
}

std::string elapsedText(std::time_t seconds) {
    // Negative durations show as zero, and hours are not wrapped. Minutes and seconds are split
    // into tens and units so each prints two digits: 3725 s gives "elapsed time 1:02:05".
    const long long e = std::max<long long>(seconds, 0);
    const long long s = e % 60, m = (e / 60) % 60, h = e / 3600;
    return formatText("elapsed time %lld:%lld%lld:%lld%lld", h, m / 10, m % 10, s / 10, s % 10);
}

} // namespace halvern
