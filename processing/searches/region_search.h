#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "processing/kernels/fit_table.h"
#include "processing/records/chain.h"
#include "processing/records/chains_header.h"
#include "processing/records/position_sets.h"

namespace halvern {

// Work tables of the unknown-count dynamic programme over the starts 0..N-L:
// Q, the least summed cost of a chain whose last pulse starts there, back,
// the start of that chain's previous pulse (-1 or -2 at a chain's first
// pulse, kUnreached where no region reached), and pulses, that chain's pulse
// count.
struct RegionTables {
    std::vector<std::int32_t> Q;
    std::vector<std::int32_t> back;
    std::vector<std::int32_t> pulses;
    // Per start its position times 65536 plus its pulse count: what a range
    // minimum carries along (starts are 16-bit, below 32768).
    std::vector<std::int32_t> tags;
    // Block prefix and suffix minima of Q over the predecessor ranges, each
    // with the tag of the start it came from.
    std::vector<std::int32_t> prefix, prefixAt, suffix, suffixAt;
    // The same minima at the widest registers, each cost and tag as one
    // 64-bit entry (cost in the high half).
    std::vector<std::int64_t> packedPrefix, packedSuffix;

    // The offers of one call, ranked before any chain is traced: which row
    // each slot holds (below the slot count: the record's row of that slot
    // as the call found it; from it on: an offered chain), and per offered
    // chain its end and the row whose entries past its own it keeps.
    struct Offered {
        std::int32_t end, under;
    };
    std::vector<Offered> offered;
    std::vector<std::int32_t> slotRow, slotCost, slotPulses;
    // The starts of the chains about to be written, handed to `prepare`.
    std::vector<std::int32_t> prepared;

    // Sizes the tables (may throw std::bad_alloc).
    void reserve(std::size_t starts);
};

// Runs the programme over the regions in their order with the local costs D
// (one per start): a first-only start opens a chain, a first-or-later start
// opens one or continues one of negative cost, a later-only start continues
// the cheapest chain in reach. Each predecessor range [m - Tmax, m - Tmin] is read as it stands when
// m is visited; its minimum (the earliest of equal costs) comes from a
// sliding minimum instead of a rescan. `again` when the tables hold a search
// over these same regions already: the starts outside every region then keep
// their unreached entries, and only the later-only starts, which an earlier
// region may read before their own pass, are reset.
void searchRegions(const PositionRegions& regions, std::span<const std::int32_t> D, std::uint16_t Tmin,
                   std::uint16_t Tmax, RegionTables& tables, bool again = false);

// The lowest start of omega_last with the least chain cost below kUnreached,
// or -1; `cost` is that cost, or kUnreached.
std::int64_t cheapestEnd(const IntervalList& omega_last, const RegionTables& tables, std::int32_t& cost);

// The chain whose last pulse starts at `end`, pulses in time order, each with
// the etalon and kept fragment that `fits` holds at its start.
void traceRegionChain(const RegionTables& tables, const FitTable& fits, std::int64_t end, Chain& chain);

// Offers the chain ending at every start of omega_last, ascending, to the
// record by the insertion rule. Where no chain outgrows the record's rows,
// the offers are ranked by cost alone and only what the record keeps in the
// end is traced: each slot's row is its chain's pulses, then the entries of
// the row it went in over; otherwise each chain the record would take is
// traced and offered in turn. `prepare`, when given, is called with the
// starts of the chains about to be written (a start may come more than
// once), all of them before any chain reads its choices there from `fits`.
using PrepareStarts = std::function<void(std::span<const std::int32_t>)>;
void offerRegionChains(ChainsHeader& chains, const IntervalList& omega_last, RegionTables& tables, const FitTable& fits,
                       Chain& scratch, const PrepareStarts& prepare = nullptr);

// The pulse count of chain 0, or 0 when the record holds none.
std::uint16_t firstChainPulses(const ChainsHeader& chains);

// A copy of the chain stored in `slot`, the second into `chain`, whose
// storage is kept when it is large enough.
Chain storedChain(const ChainsHeader& chains, std::size_t slot);
void storedChain(const ChainsHeader& chains, std::size_t slot, Chain& chain);

} // namespace halvern
