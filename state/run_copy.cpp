/*
 * Takes the copy a run's view reads. Inside one guarded allocation it makes a new copy holding the
 * prefix of the required list, the amplitude and, when there is a series, its view fields. The
 * chosen view only selects the warning text and caption. The caller's copy is replaced only after
 * the whole copy exists, so a lack of memory keeps the previous one.
 */
#include "state/run_copy.h"

#include <algorithm>
#include <string>

#include "platform/api/allocation.h"
#include "state/memory_texts.h"

namespace halvern {
namespace {

// The fields of the series record that the views of a run read.
void copyViewFields(const SeriesHeader& from, RunCopy& to) {
    SeriesHeader& s = to.series;
    s.dwSeriesSize = from.dwSeriesSize;
    s.wTmin = from.wTmin;
    s.wTmax = from.wTmax;
    s.wImpulseSize = from.wImpulseSize;
    s.wMaxPulses = from.wMaxPulses;
    s.wMinPulses = from.wMinPulses;
    s.wReservedList = from.wReservedList;
    s.wPulsesQuantity = from.wPulsesQuantity;
    // The alphabet list and tuple lists are shared by pointer, not duplicated.
    s.lpPulsesList = from.lpPulsesList;
    s.lpSubset = from.lpSubset;
    s.wSubsetSize = from.wSubsetSize;
    s.wReservedSubsets = from.wReservedSubsets;
    s.wSubsetsQuantity = from.wSubsetsQuantity;
    s.wReservedSubsetSize = from.wReservedSubsetSize;
    s.selectedSubsetSize = from.selectedSubsetSize;
    s.selectedSubsetList = from.selectedSubsetList;
    s.wRecognizedSubset = from.wRecognizedSubset;
    // The first pulse is held by value and the pointer is redirected to it, which is why the copy
    // must not be copied or moved as a value.
    if (from.lpFirstPulse != nullptr) {
        to.firstPulse = *from.lpFirstPulse;
        s.lpFirstPulse = &to.firstPulse;
    }
}

} // namespace

bool takeRunCopy(platform::MessageSink& w, CopiedView view, const SeriesHeader* series,
                 std::span<const std::uint16_t> required, std::uint16_t count, std::int16_t amplitude,
                 std::unique_ptr<RunCopy>& copy) {
    const bool results = view == CopiedView::Results;
    std::unique_ptr<RunCopy> fresh;
    const bool made = platform::allocateOrReport(
        w, results ? kNoMemoryForResultsCopy : kNoMemoryForStatisticsCopy,
        results ? kResultsCopyCaption : kStatisticsCopyCaption, platform::MbOk | platform::MbIconWarning, [&] {
            fresh = std::make_unique<RunCopy>();
            // The shorter of count and span is used, so an oversized count cannot read past the
            // list.
            const auto n = std::min<std::size_t>(count, required.size());
            fresh->requiredList.assign(required.begin(), required.begin() + static_cast<std::ptrdiff_t>(n));
            fresh->amplitude = amplitude;
            // Without a series, hasSeries stays false and viewSeries gives none.
            if (series == nullptr) return;
            fresh->hasSeries = true;
            copyViewFields(*series, *fresh);
        });
    if (!made) return false;
    copy = std::move(fresh);
    return true;
}

} // namespace halvern
