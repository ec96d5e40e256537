#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/pulse_header.h"
#include "processing/kernels/energy_row.h"

namespace halvern {

// The local best fit at every start m = 0..N-L of the observed series: its
// cost, the 1-based etalon number chosen and its kept fragment cutFrom..cutTo.
// The tie rules are those of a scan that takes a candidate only when it is
// strictly cheaper: an earlier etalon before a later one, the whole pulse
// before any fragment, then the smaller cut-from, then the smaller cut-to.
struct FitTable {
    std::vector<std::int32_t> cost;
    std::vector<std::int16_t> etalonNumber;
    std::vector<std::int16_t> cutFrom;
    std::vector<std::int16_t> cutTo;

    std::size_t starts() const { return cost.size(); }
    // Sizes every column for `count` starts (may throw std::bad_alloc).
    void resize(std::size_t count);
};

// Number of starts at which a copy of L samples lies inside N samples.
inline std::size_t fitStarts(std::size_t N, std::size_t L) { return N >= L ? N - L + 1 : 0; }

// The largest sample magnitude of a series: it bounds every fit sum over
// the series, so that callers fitting many etalons find it once.
std::int32_t largestMagnitude(std::span<const std::int16_t> x);

// True when the fit of this etalon over a series whose samples are at most
// `largest` in magnitude is the whole pulse at every start: no fragment is
// admissible and no sum wraps, so that the cost at start m is E - 2 times
// the correlation at m.
bool fitsWholeOnly(std::span<const std::int16_t> samples, const EnergyRow& row, std::int32_t largest);

// Fills `table` (already sized to fitStarts(x.size(), L)) with the local best
// fit of one etalon, whose first L = row.PE.size() - 1 samples are `samples`.
// `largest`, when given, is largestMagnitude(x).
void computeFitTable(std::span<const std::int16_t> samples, std::int16_t etalonNumber, const EnergyRow& row,
                     std::span<const std::int16_t> x, FitTable& table);
void computeFitTable(std::span<const std::int16_t> samples, std::int16_t etalonNumber, const EnergyRow& row,
                     std::span<const std::int16_t> x, FitTable& table, std::int32_t largest);

// The cost column of computeFitTable alone, at the starts 0..cost.size()-1
// (at most fitStarts(x.size(), L)): for callers that need the choice behind a
// cost only at a few starts, which computeFitAt gives.
void computeFitCosts(std::span<const std::int16_t> samples, const EnergyRow& row, std::span<const std::int16_t> x,
                     std::span<std::int32_t> cost);
void computeFitCosts(std::span<const std::int16_t> samples, const EnergyRow& row, std::span<const std::int16_t> x,
                     std::span<std::int32_t> cost, std::int32_t largest);

// computeFitCosts's column taken into `cost` and `number` (as `label`)
// where strictly cheaper than what cost holds, in one pass, where the wide
// path's one-pass fragment costs take this etalon; false, with both columns
// untouched, otherwise.
bool keepCheaperFitCosts(std::span<const std::int16_t> samples, const EnergyRow& row, std::span<const std::int16_t> x,
                         std::span<std::int32_t> cost, std::span<std::int16_t> number, std::int16_t label,
                         std::int32_t largest);

// computeFitCosts of an etalon and of its negation (the etalon whose first
// L samples are these negated) together, into cost and negatedCost of one
// size, where the wide path's one-pass fragment costs take the pair at
// 256 bits: a pass for both, since the negation has the same energies and
// its prefix rows follow from the etalon's. False, with both columns
// untouched, otherwise.
bool computeFitCostPair(std::span<const std::int16_t> samples, const EnergyRow& row, std::span<const std::int16_t> x,
                        std::span<std::int32_t> cost, std::span<std::int32_t> negatedCost, std::int32_t largest);

// The same with the etalon's costs taken into cost and number (as `label`)
// where strictly cheaper, as keepCheaperFitCosts takes them; the negation's
// costs still go into negatedCost.
bool keepCheaperFitCostPair(std::span<const std::int16_t> samples, const EnergyRow& row,
                            std::span<const std::int16_t> x, std::span<std::int32_t> cost,
                            std::span<std::int16_t> number, std::int16_t label, std::span<std::int32_t> negatedCost,
                            std::int32_t largest);

// The local best fit of one etalon at the one start m, as computeFitTable
// finds it there: its cost and kept fragment.
struct StartFit {
    std::int32_t cost = 0;
    std::int16_t cutFrom = 0;
    std::int16_t cutTo = 0;
};
StartFit computeFitAt(std::span<const std::int16_t> samples, const EnergyRow& row, std::span<const std::int16_t> x,
                      std::size_t m);

// computeFitAt at each of `starts`, into fits[k] for starts[k]: the starts
// side by side, a lane each, so that the single start's steps run across
// them. `largest` is largestMagnitude(x).
void computeFitsAt(std::span<const std::int16_t> samples, const EnergyRow& row, std::span<const std::int16_t> x,
                   std::span<const std::int16_t> starts, std::int32_t largest, std::span<StartFit> fits);

// best = the strictly cheaper of best and next at every start (best wins ties),
// the way a later etalon competes with the earlier ones.
void mergeFitTable(FitTable& best, const FitTable& next);

// The local best fit over an ordered list of etalons (1-based numbers into
// the alphabet, each checked by the caller), with the energy rows of the list
// in the same order; `scratch` holds each etalon's own table in turn. Both
// tables must be sized to fitStarts(x.size(), L). An empty list leaves `best`
// as it is.
void computeBestFitTable(std::span<const PulseHeader> etalons, std::span<const std::uint16_t> list,
                         std::span<const EnergyRow> rows, std::span<const std::int16_t> x, FitTable& best,
                         FitTable& scratch);

// The cost and etalon-number columns of computeBestFitTable alone (the
// kept fragments are left as they were): for callers that need the fragment
// only at the few starts they choose, which computeFitAt gives.
void computeBestFitCosts(std::span<const PulseHeader> etalons, std::span<const std::uint16_t> list,
                         std::span<const EnergyRow> rows, std::span<const std::int16_t> x, FitTable& best,
                         FitTable& scratch);

// The fit at start m of the list's etalon `number` (which the list holds),
// as computeBestFitTable would hold it there when that etalon is the one
// chosen: for callers that keep only the cost and etalon-number columns.
StartFit computeListFitAt(std::span<const PulseHeader> etalons, std::span<const std::uint16_t> list,
                          std::span<const EnergyRow> rows, std::span<const std::int16_t> x, std::uint16_t number,
                          std::size_t m);

// The cost column of computeFitCosts for every etalon of a list (1-based
// numbers into the alphabet, with the energy rows in the same order), each
// into the table of the same place, whose cost columns are all of one size
// (at most fitStarts(x.size(), L)); `largest` is largestMagnitude(x). The
// etalons that fit whole at every start share one blocked correlation.
void computeFitCostColumns(std::span<const PulseHeader> etalons, std::span<const std::uint16_t> list,
                           std::span<const EnergyRow> rows, std::span<const std::int16_t> x, std::span<FitTable> fits,
                           std::int32_t largest);

} // namespace halvern
