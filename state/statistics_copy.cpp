/*
 * Keeps the statistics view's own copy of what it reads from the last completed simulation. One
 * guarded allocation builds a new copy holding the required-list prefix and the amplitude and,
 * when a series exists, its view fields. The caller's pointer is replaced only after all of this
 * exists, so a lack of memory leaves the earlier results shown. Unlike the results view's copy, no
 * recognised tuple is taken.
 */
#include "state/statistics_copy.h"

#include <algorithm>
#include <string>

#include "platform/api/allocation.h"
#include "state/memory_texts.h"

namespace halvern {
namespace {

// The fields of the series record that the statistics view reads.
void copyViewFields(const SeriesHeader& from, StatisticsCopy& to) {
    SeriesHeader& s = to.series;
    s.dwSeriesSize = from.dwSeriesSize;
    s.wTmin = from.wTmin;
    s.wTmax = from.wTmax;
    s.wImpulseSize = from.wImpulseSize;
    s.wMaxPulses = from.wMaxPulses;
    s.wMinPulses = from.wMinPulses;
    s.wReservedList = from.wReservedList;
    s.wPulsesQuantity = from.wPulsesQuantity;
    s.lpPulsesList = from.lpPulsesList;
    s.lpSubset = from.lpSubset;
    s.wSubsetSize = from.wSubsetSize;
    s.wReservedSubsets = from.wReservedSubsets;
    s.wSubsetsQuantity = from.wSubsetsQuantity;
    s.wReservedSubsetSize = from.wReservedSubsetSize;
    s.selectedSubsetSize = from.selectedSubsetSize;
    s.selectedSubsetList = from.selectedSubsetList;
    // The etalon is duplicated into the copy and the pointer is aimed at it, so the copy stays
    // valid after the source pulse changes.
    if (from.lpFirstPulse != nullptr) {
        to.firstPulse = *from.lpFirstPulse;
        s.lpFirstPulse = &to.firstPulse;
    }
}

} // namespace

bool takeStatisticsCopy(platform::MessageSink& w, const SeriesHeader* series, std::span<const std::uint16_t> required,
                        std::uint16_t count, std::int16_t amplitude, std::unique_ptr<StatisticsCopy>& copy) {
    std::unique_ptr<StatisticsCopy> fresh;
    const bool made = platform::allocateOrReport(
        w, kNoMemoryForStatisticsCopy, kStatisticsCopyCaption, platform::MbOk | platform::MbIconWarning, [&] {
            fresh = std::make_unique<StatisticsCopy>();
            // The prefix is cut at the span's length, so a count larger than the list reads
            // nothing beyond it.
            const auto n = std::min<std::size_t>(count, required.size());
            fresh->requiredList.assign(required.begin(), required.begin() + static_cast<std::ptrdiff_t>(n));
            fresh->amplitude = amplitude;
            // A run without a series record keeps only the list and the amplitude.
            if (series == nullptr) return;
            fresh->hasSeries = true;
            copyViewFields(*series, *fresh);
        });
    if (!made) return false;
    // The previous copy is released only here.
    copy = std::move(fresh);
    return true;
}

} // namespace halvern
