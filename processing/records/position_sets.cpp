#include "processing/records/position_sets.h"

#include <algorithm>

#include "model/pulse_window.h"
#include "model/series_settings.h"

namespace halvern {

namespace {

// Unites the windows of pulses k = first..last of j pulses into the set; an
// empty window adds nothing. Windows of later pulses never start or end
// earlier, so a run of windows that share positions with the next one is
// added as one interval, their union: the set comes out the same, since a
// union of overlapping intervals shares a position with whatever one of them does.
bool addWindows(IntervalList& set, std::int64_t first, std::int64_t last, std::int64_t j, std::int64_t N,
                std::int64_t L, std::int64_t Tmin, std::int64_t Tmax) {
    std::int64_t runLo = 0, runHi = -1;
    for (std::int64_t k = first; k <= last; ++k) {
        const PulseWindow w = pulseWindow(k, j, N, L, Tmin, Tmax);
        // Starts outside 0..N-L cannot hold a whole copy; no window has them
        // when the settings are sound, but a set must never hold them.
        const std::int64_t lo = std::max<std::int64_t>(w.lo, 0), hi = std::min(w.hi, N - L);
        if (lo > hi) continue;
        if (runLo <= runHi && lo <= runHi) {
            runHi = std::max(runHi, hi);
            continue;
        }
        if (runLo <= runHi && !addInterval(set, static_cast<std::uint16_t>(runLo), static_cast<std::uint16_t>(runHi)))
            return false;
        runLo = lo;
        runHi = hi;
    }
    return runLo > runHi || addInterval(set, static_cast<std::uint16_t>(runLo), static_cast<std::uint16_t>(runHi));
}

// Beyond this count every window is empty: j pulses at least Tmin apart need
// (j - 1) Tmin <= N - L. Stopping there changes no set and bounds the work
// whatever wMaxPulses a record holds.
std::int64_t lastUsefulCount(std::int64_t N, std::int64_t L, std::int64_t Tmin, std::int64_t Mmax) {
    if (Tmin == 0) return Mmax;
    return std::min(Mmax, (N - L) / Tmin + 1);
}

} // namespace

bool buildPositionSets(PositionSets& sets, std::uint32_t N, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                       std::uint16_t Mmin, std::uint16_t Mmax) {
    if (!getIntervalList(sets.omega_minus, Mmax) || !getIntervalList(sets.omega_tilda, Mmax) ||
        !getIntervalList(sets.omega_last, Mmax))
        return false;
    if (N < L || N > kMaxSeriesSize) return true;
    // A count of 0 has no pulses, hence no windows.
    const std::int64_t last = lastUsefulCount(N, L, Tmin, Mmax);
    for (std::int64_t j = std::max<std::int64_t>(Mmin, 1); j <= last; ++j) {
        if (!addWindows(sets.omega_minus, 0, 0, j, N, L, Tmin, Tmax) ||
            !addWindows(sets.omega_tilda, 1, j - 1, j, N, L, Tmin, Tmax) ||
            !addWindows(sets.omega_last, j - 1, j - 1, j, N, L, Tmin, Tmax))
            return false;
    }
    return true;
}

bool buildPositionRegions(const PositionSets& sets, PositionRegions& regions) {
    const IntervalList& minus = sets.omega_minus;
    const IntervalList& tilda = sets.omega_tilda;
    return copyIntervalList(regions[kAnyPulse], minus) && unionIntervalLists(regions[kAnyPulse], tilda) &&
           copyIntervalList(regions[kFirstOnly], minus) && subtractIntervalLists(regions[kFirstOnly], tilda) &&
           copyIntervalList(regions[kFirstOrLater], minus) && intersectIntervalLists(regions[kFirstOrLater], tilda) &&
           copyIntervalList(regions[kLaterOnly], tilda) && subtractIntervalLists(regions[kLaterOnly], minus);
}

} // namespace halvern
