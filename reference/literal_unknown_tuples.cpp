/*
 * Runs the layered search for a tuple of etalons repeating cyclically through a series with an
 * unknown pulse count. Each tuple member owns one layer of five tables over every start, and a
 * pulse on layer l links back to a pulse on the previous layer, with layer 0 following the last.
 * The tables are filled region by region (first-only, first-or-later, then later-only), after
 * which the cheapest end in omega_last is backtracked into a Chain. detect serves the two
 * single-tuple programmes, which differ in when the chains record is opened and in whether a cost
 * equal to kUnreached is taken. recognizeUnknownTuples runs every stored tuple over the same
 * tables and keeps the strictly cheapest one.
 */
#include "reference/literal_unknown_tuples.h"

#include <algorithm>
#include <new>

#include "processing/kernels/wrapping.h"
#include "processing/programmes/memory_texts.h"
#include "processing/programmes/tuple_input.h"
#include "processing/programmes/unknown_input.h"
#include "processing/records/chain.h"
#include "processing/records/position_sets.h"
#include "processing/records/tuple_groups.h"
#include "processing/searches/layered_run.h"
#include "processing/searches/tuple_trace.h"
#include "reference/literal_fit.h"

namespace halvern::reference {

namespace {

// The five values of every layer over the starts 0..N-L.
struct Layers {
    // Indexed [layer][start], with layer l holding member l. G is the cheapest cost of a chain
    // ending in that member at that start, and back is its predecessor start on the previous
    // layer: -1 for a chain's first pulse, -2 or INF where none exists. etalon is the zero-based
    // etalon, and from and to give the kept fragment.
    std::vector<std::vector<std::int32_t>> G, back, etalon, from, to;
};

// State of one programme call: the series, the bounds and the unreached cost INF. It also holds
// the sets, regions and layer tables, which prepare sizes once and searchTuple refills for each
// tuple.
struct Search {
    std::span<const PulseHeader> etalons;
    std::span<const std::int16_t> x;
    std::size_t L = 0, starts = 0;
    std::int64_t Tmin = 0, Tmax = 0;
    std::uint16_t level = 0;
    std::int32_t INF = 0;
    PositionSets sets;
    PositionRegions regions;
    Layers layers;
};

// Layers run cyclically. With count 3, layer 0's predecessor is layer 2, so a chain can pass
// through members 0, 1, 2, 0, 1 and so on.
std::size_t previousLayer(std::size_t l, std::size_t count) { return l == 0 ? count - 1 : l - 1; }

// Fits member l (etalon number e) at m and stores its etalon and kept fragment; its cost.
std::int32_t fitMember(Search& s, std::size_t l, std::uint16_t e, const EnergyRow& row, std::int64_t m) {
    const std::uint16_t member[] = {e};
    const LocalFit D = localBestFit(s.etalons, member, std::span(&row, 1), s.x, static_cast<std::size_t>(m), s.L);
    // Stored zero-based; the backtrack adds 1 back when it fills the chain.
    s.layers.etalon[l][m] = e - 1;
    s.layers.from[l][m] = D.from;
    s.layers.to[l][m] = D.to;
    return D.cost;
}

// Scan of the previous layer over p = m - Tmax .. m - Tmin from `best`, p < 0
// skipped, strictly smaller replaces; b = -2 when nothing was below.
std::int32_t scanPredecessors(const Search& s, std::size_t pl, std::int64_t m, std::int32_t best, std::int32_t& b) {
    b = -2;
    for (std::int64_t p = m - s.Tmax; p <= m - s.Tmin; ++p) {
        // Starts before the series are skipped: m = 5, Tmax = 8 and Tmin = 3 scan only p = 0, 1
        // and 2.
        if (p < 0) continue;
        if (s.layers.G[pl][p] < best) {
            best = s.layers.G[pl][p];
            b = static_cast<std::int32_t>(p);
        }
    }
    return best;
}

// The layered search over the members of one tuple of n members, from the
// energy rows to the traced end; returns the traced chain (cost INF and no
// pulse when nothing was found).
Chain searchTuple(platform::MessageSink& window, Search& s, const TupleMembers& tuple, std::size_t Mmax, bool trace) {
    // Members past Mmax get no layer, although every member still gets an energy row below.
    const std::size_t count = std::min(tuple.size(), Mmax);
    std::vector<EnergyRow> rows;
    for (std::uint16_t e : tuple) rows.push_back(energyRow({s.etalons[e - 1u].lpData.data(), s.L}, s.level));
    Layers& a = s.layers;
    // The tables are shared by every tuple searched in one call, so each layer in use is reset
    // first. G and back become INF, etalon and from become 0, and to becomes L - 1, the last
    // sample of a pulse.
    for (std::size_t l = 0; l < count; ++l) {
        std::fill(a.G[l].begin(), a.G[l].end(), s.INF);
        std::fill(a.back[l].begin(), a.back[l].end(), s.INF);
        std::fill(a.etalon[l].begin(), a.etalon[l].end(), 0);
        std::fill(a.from[l].begin(), a.from[l].end(), 0);
        std::fill(a.to[l].begin(), a.to[l].end(), static_cast<std::int32_t>(s.L) - 1);
    }
    // Region 2: only a first pulse, on layer 0.
    if (count > 0) {
        forEachPosition(s.regions[kFirstOnly], [&](std::uint32_t m) {
            // Only member 0 can start a chain here. A back of -1 marks a chain's first pulse and
            // ends the backtrack there.
            a.G[0][m] = fitMember(s, 0, tuple[0], rows[0], m);
            a.back[0][m] = -1;
        });
    }
    if (trace)
        window.messageBox(
            firstOnlyTrace(s.regions[kFirstOnly], count > 0 ? LayerRows(a.G) : LayerRows{}, a.back, s.INF),
            " About Halvern ", platform::MbOk);
    // Region 3: a first or a later pulse.
    forEachPosition(s.regions[kFirstOrLater], [&](std::uint32_t m) {
        for (std::size_t l = 0; l < count; ++l) {
            const std::int32_t D = fitMember(s, l, tuple[l], rows[l], m);
            std::int32_t b = -2;
            // Starting from 0 means only a negative-cost predecessor gets linked. For example,
            // window costs 4 and -7 give best -7, so G = wrapAdd(-7, D). With nothing below 0,
            // layer 0 starts a fresh chain at cost D and any later layer becomes unreachable.
            const std::int32_t best = scanPredecessors(s, previousLayer(l, count), m, 0, b);
            if (best < 0) {
                a.G[l][m] = wrapAdd(best, D);
                a.back[l][m] = b;
            } else if (l == 0) {
                a.G[0][m] = D;
                a.back[0][m] = -1;
            } else {
                a.G[l][m] = s.INF;
                a.back[l][m] = -2;
            }
        }
    });
    if (trace)
        window.messageBox(firstOrLaterTrace(s.regions[kFirstOrLater], count, a.G, a.back, s.INF), " About Halvern ",
                          platform::MbOk);
    // Region 4: only a later pulse.
    forEachPosition(s.regions[kLaterOnly], [&](std::uint32_t m) {
        for (std::size_t l = 0; l < count; ++l) {
            const std::int32_t D = fitMember(s, l, tuple[l], rows[l], m);
            std::int32_t b = -2;
            // A pulse here must follow another. Starting from INF, any predecessor below INF is
            // linked; with none, best stays INF, b is -2 and G becomes wrapAdd(INF, D).
            const std::int32_t best = scanPredecessors(s, previousLayer(l, count), m, s.INF, b);
            a.G[l][m] = wrapAdd(best, D);
            a.back[l][m] = b;
        }
    });
    // End search: positions of omega_last, then layers, ascending.
    std::int32_t cost = s.INF;
    std::int64_t end = -1;
    std::size_t endLayer = 0;
    // Strictly smaller replaces, with positions outer and layers inner, so equal costs keep the
    // earliest end and then the lowest layer. If nothing lies below INF, end stays -1 and the
    // chain comes out empty with cost INF.
    forEachPosition(s.sets.omega_last, [&](std::uint32_t m) {
        for (std::size_t l = 0; l < count; ++l) {
            if (a.G[l][m] < cost) {
                cost = a.G[l][m];
                end = m;
                endLayer = l;
            }
        }
    });
    // Backtrack, last pulse first.
    std::vector<std::int64_t> positions;
    std::vector<std::size_t> layers;
    // Stops once the link leaves [0, starts): -1 at a chain's first pulse, -2 or INF where no
    // predecessor was found, or -1 from the start when no end was found. Each step moves to the
    // previous layer cyclically.
    for (std::int64_t p = end, l = static_cast<std::int64_t>(endLayer);
         p >= 0 && p < static_cast<std::int64_t>(s.starts);) {
        positions.push_back(p);
        layers.push_back(static_cast<std::size_t>(l));
        p = a.back[l][p];
        l = static_cast<std::int64_t>(previousLayer(static_cast<std::size_t>(l), count));
    }
    Chain chain;
    chain.distance = cost;
    chain.resize(positions.size());
    // Positions were collected last pulse first, so entry i is written to slot k from the back,
    // and the etalon becomes its one-based number again.
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::size_t k = positions.size() - 1 - i;
        const std::int64_t p = positions[i];
        const std::size_t l = layers[i];
        chain.positions[k] = static_cast<std::int16_t>(p);
        chain.pulsesList[k] = static_cast<std::int16_t>(a.etalon[l][p] + 1);
        chain.cutFrom[k] = static_cast<std::int16_t>(a.from[l][p]);
        chain.cutTo[k] = static_cast<std::int16_t>(a.to[l][p]);
    }
    return chain;
}

// The layer tables for the most layers of any tuple, and the sets.
bool prepare(platform::MessageSink& window, Search& s, SearchInput input, const std::vector<TupleMembers>& tuples,
             const SeriesHeader& series, std::uint16_t Tmin, std::uint16_t Tmax) {
    // Tuples of 3 and 7 members with wMaxPulses 5 give most = 5 layers, each row holding starts
    // entries.
    std::size_t most = 0;
    for (const TupleMembers& tuple : tuples)
        most = std::max<std::size_t>(most, std::min<std::size_t>(tuple.size(), series.wMaxPulses));
    try {
        for (auto* table : {&s.layers.G, &s.layers.back, &s.layers.etalon, &s.layers.from, &s.layers.to})
            table->assign(most, std::vector<std::int32_t>(s.starts));
    } catch (const std::bad_alloc&) {
        window.messageBox(kNoMemoryForLayers, "", platform::MbOk);
        return false;
    }
    // Only a Ready input builds the sets. Other accepted inputs keep the sets and regions as
    // constructed, with tables of zero starts.
    return input != SearchInput::Ready || buildUnknownSets(window, series, Tmin, Tmax, s.sets, s.regions);
}

Search startSearch(std::span<const PulseHeader> etalons, SearchInput input, std::uint16_t Tmin, std::uint16_t Tmax,
                   std::uint16_t level, std::int32_t INF, const SeriesHeader& series) {
    Search s;
    s.etalons = etalons;
    s.L = series.wImpulseSize;
    s.x = {series.lpNoisyData.data(), series.dwSeriesSize};
    // The starts a pulse of L samples can take: N = 100 and L = 10 give 91, covering 0..90. The
    // count is zero when the input is not Ready.
    s.starts = input == SearchInput::Ready ? series.dwSeriesSize - s.L + 1 : 0;
    s.Tmin = Tmin;
    s.Tmax = Tmax;
    s.level = level;
    s.INF = INF;
    return s;
}

// Copies the chain into the series' found arrays and the groups into the group arrays. An empty
// chain and empty groups set both counts and the seeking count to 0.
void writeResult(const Chain& chain, const TupleGroups& groups, ChainsHeader& chains, SeriesHeader& series) {
    series.wFoundQuantity = static_cast<std::uint16_t>(chain.size());
    for (std::size_t k = 0; k < chain.size(); ++k) {
        series.lpFoundPositions[k] = chain.positions[k];
        series.lpFoundEtalons[k] = chain.pulsesList[k];
        series.lpFoundCutFrom[k] = chain.cutFrom[k];
        series.lpFoundCutTo[k] = chain.cutTo[k];
    }
    series.wTupleGroups = static_cast<std::uint16_t>(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        series.lpGroupFirst[g] = groups.first[g];
        series.lpGroupLast[g] = groups.last[g];
    }
    chains.wSeekingPulsesQuantity = static_cast<std::uint16_t>(chain.size());
}

int detect(platform::MessageSink& window, const char* caption, bool older, std::span<const PulseHeader> etalons,
           std::span<const std::int32_t> tuple, std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level,
           ChainsHeader* chains, SeriesHeader& series, std::uint32_t& dwDebugRepeat) {
    std::vector<TupleMembers> tuples(1);
    if (!checkTupleMembers(window, caption, etalons, tuple, series.wImpulseSize, tuples[0])) return 0;
    const SearchInput input = checkLayeredInput(window, caption, etalons, tuples, Tmin, chains, series);
    if (input == SearchInput::Refused) return 0;
    // The newer programme opens the record before the tables and sets are prepared, the older one
    // only after. Because of this, a failed preparation leaves the record untouched only in the
    // older programme.
    if (!older) openChainsHeader(*chains, 0, 0, series.wMaxPulses);
    Search s = startSearch(etalons, input, Tmin, Tmax, level, kUnreached, series);
    if (!prepare(window, s, input, tuples, series, Tmin, Tmax)) return 0;
    if (older) openChainsHeader(*chains, 0, 0, series.wMaxPulses);
    const Chain chain = searchTuple(window, s, tuples[0], series.wMaxPulses, dwDebugRepeat != 0);
    // The older programme also takes a cost equal to kUnreached, while the newer needs one
    // strictly below it. The chain is offered either way.
    const bool taken = older ? chain.distance <= kUnreached : chain.distance < kUnreached;
    offerChain(*chains, chain);
    if (taken)
        writeResult(chain, formTupleGroups(chain.size(), tuple.size(), 0), *chains, series);
    else
        writeResult(Chain{}, TupleGroups{}, *chains, series);
    // Cleared after a completed search, so the region traces show once per nonzero setting; the
    // early returns leave the value as it was.
    dwDebugRepeat = 0;
    return 1;
}

} // namespace

int detectUnknownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                        std::span<const std::int32_t> tuple, std::uint16_t, std::uint16_t Tmin, std::uint16_t Tmax,
                        std::uint16_t level, ChainsHeader* chains, SeriesHeader& series, std::uint32_t& dwDebugRepeat) {
    return detect(window, " detectUnknownTuples ", false, etalons, tuple, Tmin, Tmax, level, chains, series,
                  dwDebugRepeat);
}

int detectUnknownTuplesOld(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                           std::span<const std::int32_t> tuple, std::uint16_t, std::uint16_t Tmin, std::uint16_t Tmax,
                           std::uint16_t level, ChainsHeader* chains, SeriesHeader& series,
                           std::uint32_t& dwDebugRepeat) {
    return detect(window, " detectUnknownTuplesOld ", true, etalons, tuple, Tmin, Tmax, level, chains, series,
                  dwDebugRepeat);
}

int recognizeUnknownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                           std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> tuples,
                           std::int32_t count, std::uint16_t, std::uint16_t Tmin, std::uint16_t Tmax,
                           std::uint16_t level, ChainsHeader* chains, SeriesHeader& series,
                           std::uint32_t& dwDebugRepeat) {
    const char* const caption = " recognizeUnknownTuples ";
    std::vector<TupleMembers> stored;
    if (!checkStoredTuples(window, caption, etalons, sizes, tuples, count, series.wImpulseSize, stored)) return 0;
    const SearchInput input = checkLayeredInput(window, caption, etalons, stored, Tmin, chains, series);
    if (input == SearchInput::Refused) return 0;
    openChainsHeader(*chains, 0, 0, series.wMaxPulses);
    // The tuple recognition uses kUnreachedTuple as its INF and as the bar a chain must get below.
    Search s = startSearch(etalons, input, Tmin, Tmax, level, kUnreachedTuple, series);
    if (!prepare(window, s, input, stored, series, Tmin, Tmax)) return 0;
    std::int32_t best = kUnreachedTuple;
    int result = 0;
    Chain kept;
    TupleGroups keptGroups;
    // Tuples are searched in stored order over the same tables. Strictly smaller replaces, so a
    // tie keeps the earlier tuple, and result is its one-based index, or 0 when no chain gets
    // below kUnreachedTuple. Every chain is offered to the record.
    for (std::size_t t = 0; t < stored.size(); ++t) {
        const Chain chain = searchTuple(window, s, stored[t], series.wMaxPulses, dwDebugRepeat != 0);
        if (chain.distance < best) {
            best = chain.distance;
            result = static_cast<int>(t + 1);
            kept = chain;
            keptGroups = formTupleGroups(chain.size(), stored[t].size(), 0);
        }
        offerChain(*chains, chain);
    }
    // With no tuple kept, the empty chain and groups clear the found fields.
    writeResult(kept, keptGroups, *chains, series);
    series.wRecognizedSubset = static_cast<std::uint16_t>(result);
    dwDebugRepeat = 0;
    return result;
}

} // namespace halvern::reference
