/*
 * Creates or regrows a SeriesHeader for given settings. getCutOffSeriesHeader first validates the
 * settings and computes the pulse-count bounds. It then allocates new arrays into a staging record
 * and a local list, and commits them to the record only after every allocation has succeeded. The
 * blocks only grow, and the current subset is carried across a regrow when it still fits.
 * freeSeriesHeader simply resets the owner.
 */
#include "model/series_header.h"

#include <algorithm>
#include <array>

#include "model/memory_texts.h"
#include "model/pulse_count_bounds.h"
#include "model/series_settings.h"
#include "platform/api/allocation.h"

namespace halvern {
namespace {

using SampleArray = std::vector<std::int16_t> SeriesHeader::*;

// The per-pulse arrays, each wReservedImpulses entries long.
constexpr std::array<SampleArray, 13> kPerPulseArrays = {
    &SeriesHeader::lpEtalonNumbers,  &SeriesHeader::lpFoundEtalons, &SeriesHeader::lpPositions,
    &SeriesHeader::lpFoundPositions, &SeriesHeader::lpWindowFrom,   &SeriesHeader::lpWindowTo,
    &SeriesHeader::lpCutFrom,        &SeriesHeader::lpCutTo,        &SeriesHeader::lpFoundCutFrom,
    &SeriesHeader::lpFoundCutTo,     &SeriesHeader::lpSubset,       &SeriesHeader::lpGroupFirst,
    &SeriesHeader::lpGroupLast};

// Fills the staging record, not the target, so a throw partway through leaves the target alone;
// every array is zeroed at its new length.
void allocateDataArrays(SeriesHeader& staging, std::uint32_t samples, std::uint16_t impulses) {
    staging.lpPureData.assign(samples, 0);
    staging.lpNoisyData.assign(samples, 0);
    for (SampleArray array : kPerPulseArrays) (staging.*array).assign(impulses, 0);
}

// Moves freshly cleared arrays into the record, carrying its subset over
// when it fits the new pulse-count bound. A subset that does not fit is
// dropped (size 0) so that its size never exceeds the arrays.
void commitDataArrays(SeriesHeader& record, SeriesHeader& staging, std::uint32_t samples, std::uint16_t impulses,
                      std::uint16_t maxPulses) {
    // The old subset is taken out before the loop below replaces lpSubset with the new, zeroed
    // array.
    std::vector<std::int16_t> oldSubset = std::move(record.lpSubset);
    record.lpPureData = std::move(staging.lpPureData);
    record.lpNoisyData = std::move(staging.lpNoisyData);
    for (SampleArray array : kPerPulseArrays) record.*array = std::move(staging.*array);
    record.dwReservedSize = samples;
    record.wReservedImpulses = impulses;
    std::uint16_t size = record.wSubsetSize;
    // Example: wSubsetSize 5, maxPulses 8 and an old subset of 6 entries copy 5; with maxPulses 4
    // the size becomes 0. The new lpSubset has impulses >= maxPulses entries, so the copy fits.
    if (size > 0 && size <= maxPulses && size <= oldSubset.size())
        std::copy_n(oldSubset.begin(), size, record.lpSubset.begin());
    else
        record.wSubsetSize = 0;
}

} // namespace

bool getCutOffSeriesHeader(platform::MessageSink& w, std::uint16_t count, std::uint16_t L, std::uint16_t Tmin,
                           std::uint16_t Tmax, std::uint32_t N, std::unique_ptr<SeriesHeader>& record) {
    // Settings are checked before anything is allocated or changed.
    if (!checkSeriesSettings(w, kSeriesHeaderCaption, {count, L, Tmin, Tmax, N})) return false;
    const PulseCountBounds bounds = getPulseCountBounds(N, L, Tmin, Tmax);

    std::unique_ptr<SeriesHeader> fresh;
    // A new record is made only when none is given, and is handed to the caller only at the end.
    if (!record && !allocateOrReport(w, kNoMemoryForSeriesHeader, kSeriesHeaderCaption, platform::MbOk,
                                     [&] { fresh = std::make_unique<SeriesHeader>(); }))
        return false;
    SeriesHeader& target = record ? *record : *fresh;

    // The blocks only grow, in both dimensions, so that the counts a record
    // already holds never exceed its arrays.
    const bool growData = N > target.dwReservedSize || bounds.wMaxPulses > target.wReservedImpulses;
    // Example: 1000 reserved samples with 10 impulses, asked for N 800 and 12 pulses, regrow to
    // 1000 samples and 12 impulses.
    const std::uint32_t samples = std::max(N, target.dwReservedSize);
    const std::uint16_t impulses = std::max(bounds.wMaxPulses, target.wReservedImpulses);
    SeriesHeader staging;
    if (growData && !allocateOrReport(w, kNoMemoryForPureData, kSeriesBlocksCaption, platform::MbOk,
                                      [&] { allocateDataArrays(staging, samples, impulses); }))
        return false;
    // A list at least count long is reused without reallocation.
    const bool growList = count > target.wReservedList;
    std::vector<const PulseHeader*> list;
    if (growList && !allocateOrReport(w, kNoMemoryForPulsesList, kSeriesBlocksCaption, platform::MbOk,
                                      [&] { list.assign(count, nullptr); }))
        return false;

    // Commits come after every allocation, so any earlier failure returns false with the target
    // unchanged.
    if (growData) commitDataArrays(target, staging, samples, impulses, bounds.wMaxPulses);
    if (growList) {
        target.lpPulsesList = std::move(list);
        target.wReservedList = count;
    }
    target.wPulsesQuantity = count;
    target.dwSeriesSize = N;
    target.wMaxPulses = bounds.wMaxPulses;
    target.wMinPulses = bounds.wMinPulses;
    target.wTmin = Tmin;
    target.wTmax = Tmax;
    // Every entry, including those past count in a larger reused list, is reset to null.
    std::fill(target.lpPulsesList.begin(), target.lpPulsesList.end(), nullptr);
    if (fresh) record = std::move(fresh);
    return true;
}

// Resetting an empty pointer does nothing.
void freeSeriesHeader(std::unique_ptr<SeriesHeader>& record) { record.reset(); }

} // namespace halvern
