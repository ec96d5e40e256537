#pragma once

#include <array>
#include <cstdint>

#include "processing/records/interval_list.h"

namespace halvern {

// Where pulses may start when the pulse count is unknown: the union, over
// every admissible count j = Mmin..Mmax, of the windows of the first pulse
// (omega_minus), of every later pulse (omega_tilda) and of the last pulse
// (omega_last). Positions are sample indices.
struct PositionSets {
    IntervalList omega_minus;
    IntervalList omega_tilda;
    IntervalList omega_last;
};

// Builds the three sets for a series of N samples, etalon length L, start
// distances Tmin..Tmax and counts Mmin..Mmax (none when Mmin > Mmax), adding
// each window with addInterval in ascending j, then k. The sets grow to their
// need, so no window is ever left out; false only when that growth cannot be
// allocated. Positions beyond 16 bits cannot be held: N must be at most 32767.
bool buildPositionSets(PositionSets& sets, std::uint32_t N, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                       std::uint16_t Mmin, std::uint16_t Mmax);

// The four regions the unknown-count programmes visit, in this order; the
// last three split the first without overlap.
enum RegionIndex : std::size_t {
    kAnyPulse = 0,     // omega_minus union omega_tilda: every start that can hold a pulse
    kFirstOnly = 1,    // omega_minus minus omega_tilda: only a first pulse
    kFirstOrLater = 2, // omega_minus intersected with omega_tilda: a first or a later pulse
    kLaterOnly = 3,    // omega_tilda minus omega_minus: only a later pulse
};
using PositionRegions = std::array<IntervalList, 4>;

// Forms the four regions from complete sets; false when a list cannot be allocated.
bool buildPositionRegions(const PositionSets& sets, PositionRegions& regions);

// Calls visit(m) for every position of the list, interval by interval, ascending.
template <typename Visit>
void forEachPosition(const IntervalList& list, Visit visit) {
    for (std::uint16_t i = 0; i < list.wCount; ++i)
        for (std::uint32_t m = list.lpFrom[i]; m <= list.lpTo[i]; ++m) visit(m);
}

} // namespace halvern
