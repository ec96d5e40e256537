/*
 * Builds or refreshes the parameter editor's record from a series record. It checks the distance
 * bounds, then derives the pulse-count range Mmin..Mmax and one count area per count in that
 * range. A new record and a larger area block are first made on the side and kept only once both
 * exist, so a failure leaves the caller's record as it was. On success it fills the values, copies
 * them as the previous drawing's, and zeroes the areas in use.
 */
#include "state/params_header.h"

#include <algorithm>
#include <new>
#include <string>

#include "platform/api/allocation.h"
#include "state/memory_texts.h"
#include "state/params_arithmetic.h"

namespace halvern {
namespace {

// Grows the area block to hold m areas, making the new block first so that
// a failure leaves the record and its block as they were.
bool reserveAreas(platform::Window& window, ParamsHeader& record, std::int32_t m, std::int32_t N) {
    // The block only grows: a series needing fewer areas reuses the larger block already held.
    if (record.dwReservedAreas >= m) return true;
    std::vector<platform::Rect> grown;
    if (!allocateOrReport(window, kNoMemoryForSelectedAreas, kParamsHeaderCaption, platform::MbOk, [&] {
            // A count above the cap is refused by throwing the same exception a failed allocation
            // throws.
            if (m > kMaxCountAreas) throw std::bad_alloc();
            grown.assign(static_cast<std::size_t>(m), platform::Rect{});
        }))
        return false;
    // The record changes only after the new block exists.
    record.pulsesSelectedAreas = std::move(grown);
    record.dwReservedAreas = m;
    record.dwAllocSeriesSize = N;
    return true;
}

} // namespace

bool getParamsHeader(platform::Window& window, const SeriesHeader* series, std::unique_ptr<ParamsHeader>& record) {
    if (series == nullptr) return false;
    // Widened so that sums such as N + L - 1 cannot overflow before the clamp.
    const long long N = series->dwSeriesSize;
    const long long L = series->wImpulseSize;
    const long long Tmin = series->wTmin;
    const long long Tmax = series->wTmax;
    // Both are divisors below, so zero is refused before any division.
    if (Tmin == 0 || Tmax == 0) {
        window.messageBox(
            "The series' Min Length of Interval and Max Length of Interval must be at least 1 (they are " +
                std::to_string(Tmin) + " and " + std::to_string(Tmax) + ").",
            kParamsHeaderCaption, platform::MbOk | platform::MbIconWarning);
        return false;
    }
    // Example: N = 1000, L = 50, Tmin = 40, Tmax = 181 gives Mmin = 1049 / 181 = 5, Mmax = 990 /
    // 40 = 24, and m = 20 areas.
    const std::int32_t Mmin = clampedToInt32((N + L - 1) / Tmax);
    const std::int32_t Mmax = clampedToInt32((N - L + Tmin) / Tmin);
    // Mmax below Mmin - 1 (Tmin above Tmax) leaves no feasible count.
    const std::int32_t m = clampedToInt32(std::max<long long>(0, static_cast<long long>(Mmax) - Mmin + 1));

    std::unique_ptr<ParamsHeader> fresh;
    // An existing record is reused in place; only a missing one is made anew.
    if (!record && !allocateOrReport(window, kNoMemoryForParamsHeader, kParamsHeaderCaption, platform::MbOk,
                                     [&] { fresh = std::make_unique<ParamsHeader>(); }))
        return false;
    ParamsHeader& r = record ? *record : *fresh;
    if (!reserveAreas(window, r, m, clampedToInt32(N))) return false;

    r.dwAreasQuantity = m;
    r.dwMaxPulses = Mmax;
    r.dwMinPulses = Mmin;
    r.dwPulses = series->wImpulseQuantity;
    r.dwImpulseSize = clampedToInt32(L);
    r.dwSeriesSize = clampedToInt32(N);
    r.dwTmax = clampedToInt32(Tmax);
    r.dwTmin = clampedToInt32(Tmin);
    r.dwA = 0;
    // With the example above: dwAPlus = 131, dwBMinus = 819, dwB = 950.
    r.dwAPlus = clampedToInt32(Tmax - L);
    r.dwBMinus = clampedToInt32(N - Tmax);
    r.dwB = clampedToInt32(N - L);
    window.setEditControlText(std::to_string(Tmin));

    takeAsPreviousDrawing(r);

    // Only the first m areas are cleared; a larger block keeps stale entries beyond them.
    std::fill_n(r.pulsesSelectedAreas.begin(), m, platform::Rect{});
    // Zeroed areas are not on the screen: nothing counts as drawn until the
    // next drawing.
    r.ifScaleDrawn = 0;
    // A new record reaches the caller only here, after every step has succeeded.
    if (fresh) record = std::move(fresh);
    return true;
}

void takeAsPreviousDrawing(ParamsHeader& r) {
    r.dwPrevPulses = r.dwPulses;
    r.dwPrevAPlus = r.dwAPlus;
    r.dwPrevBMinus = r.dwBMinus;
    r.dwPrevTmin = r.dwTmin;
    r.dwPrevTmax = r.dwTmax;
    r.dwPrevMinPulses = r.dwMinPulses;
    r.dwPrevMaxPulses = r.dwMaxPulses;
}

int freeParamsHeader(std::unique_ptr<ParamsHeader>& record) {
    record.reset();
    return 1;
}

} // namespace halvern
