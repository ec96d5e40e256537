/*
 * Computes the windows of every pulse for a given pulse count and runs the known-count tuple
 * search over the rotations of a tuple. Callers call plan once per count to record the longest
 * window at each pulse index, then call allocate once to size the chain tables, the fit pointers
 * and the chain from that plan. Each later call to search reuses those buffers. In search, each
 * rotation assigns the members' fit tables to pulses, findKnownChain places them at least cost,
 * and a strictly cheaper result replaces the best placement kept so far.
 */
#include "processing/searches/known_tuple_search.h"

#include <algorithm>

namespace halvern {

void countWindows(std::size_t j, std::size_t N, std::size_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                  std::vector<PulseWindow>& windows) {
    windows.resize(j);
    for (std::size_t k = 0; k < j; ++k)
        windows[k] = pulseWindow(static_cast<std::int64_t>(k), static_cast<std::int64_t>(j),
                                 static_cast<std::int64_t>(N), static_cast<std::int64_t>(L), Tmin, Tmax);
}

std::size_t tupleRotations(std::uint16_t proceeding, std::size_t members) {
    if (members == 0) return 0;
    // With proceeding 1 only rotation 0 is tried; any other value tries each member first, e.g.
    // three members give r = 0, 1, 2.
    return proceeding == 1 ? 1 : members;
}

void KnownTupleSearch::plan(std::span<const PulseWindow> windows) {
    // New indices start at hi -1, so an unplanned index holds nothing; the max keeps the longest,
    // e.g. window lengths 5 then 3 leave hi 4.
    if (windows.size() > widest_.size()) widest_.resize(windows.size(), PulseWindow{0, -1});
    for (std::size_t b = 0; b < windows.size(); ++b) widest_[b].hi = std::max(widest_[b].hi, windows[b].length() - 1);
}

void KnownTupleSearch::allocate() {
    tables_.reserve(widest_);
    pulseFits_.resize(widest_.size());
    chain_.resize(widest_.size());
}

void KnownTupleSearch::search(std::span<const PulseWindow> windows, std::span<const FitTable* const> memberFits,
                              std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax, ChainsHeader* chains,
                              std::size_t tuple, TuplePlacement& best) {
    const std::size_t n = memberFits.size(), j = windows.size();
    for (std::size_t r = 0; r < tupleRotations(proceeding, n); ++r) {
        // For n = 3, r = 1 and j = 4, pulses take members 1, 2, 0, 1.
        for (std::size_t b = 0; b < j; ++b) pulseFits_[b] = memberFits[(b + r) % n];
        // pulseFits_ is sized for the widest plan, so only its first j entries are passed; a
        // rotation with no chain is skipped.
        if (!findKnownChain(windows, Tmin, Tmax, std::span(pulseFits_).first(j), tables_, chain_)) continue;
        if (chains) offerChain(*chains, chain_);
        // The strict comparison keeps the earlier rotation on a tie.
        if (chain_.distance < best.cost) {
            best.found = true;
            best.cost = chain_.distance;
            best.tuple = tuple;
            best.chain = chain_;
            best.groups = formTupleGroups(j, n, r);
        }
    }
}

} // namespace halvern
