#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/kernels/etalon_fits.h"
#include "processing/programmes/search_input.h"
#include "processing/programmes/tuple_input.h"
#include "processing/records/chain.h"
#include "processing/records/chains_header.h"
#include "processing/records/position_sets.h"
#include "processing/searches/layered_search.h"

namespace halvern {

// Work of the unknown-count tuple programmes: the fit of each member that
// takes part (a tuple's first min(n, Mmax) members, one layer each), the
// layer tables sized for the most layers, and the position sets with their
// regions, built once for every tuple.
struct LayeredWork {
    EtalonFits fits;                                     // the costs; the chain's fits come from fitAt
    std::vector<TupleMembers> layered;                   // per tuple, the members that take part
    std::vector<std::vector<const FitTable*>> layerFits; // per tuple
    LayerTables tables;
    PositionSets sets;
    PositionRegions regions;
};

// The input checks of the unknown-count tuple programmes: Tmin of at least 1
// (each pulse lies behind its predecessor, so a chain never outgrows the
// record), then the checks of the unknown-count programmes with the members
// of every tuple as candidates, with room for the groups as well.
SearchInput checkLayeredInput(platform::MessageSink& window, std::string_view caption,
                              std::span<const PulseHeader> etalons, std::span<const TupleMembers> tuples,
                              std::uint16_t Tmin, const ChainsHeader* chains, const SeriesHeader& series);

// Allocates the work (the sets only when the series can hold a pulse) and
// computes the fits. Reports a lack of memory without caption and returns false.
bool prepareLayeredWork(platform::MessageSink& window, SearchInput input, std::span<const PulseHeader> etalons,
                        std::span<const TupleMembers> tuples, std::uint16_t Tmin, std::uint16_t Tmax,
                        std::uint16_t level, const SeriesHeader& series, LayeredWork& work);

// Runs tuple t's layered search, shows its two region traces when `trace`
// is set, and traces back its cheapest chain (no pulse when there is none;
// the cost is then `unreached`).
void searchLayeredTuple(platform::MessageSink& window, LayeredWork& work, std::size_t t, std::uint16_t Tmin,
                        std::uint16_t Tmax, std::int32_t unreached, bool trace, Chain& chain);

} // namespace halvern
