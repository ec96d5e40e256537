/*
 * Runs the unknown-count chain search over the region sets. RegionArrays holds per-position fit
 * cost D, chain cost Q, back link, and the fit's etalon and cut bounds. visitRegions derives Q and
 * back from D, which must already be filled after reset. bestEnd and offerEveryEnd then read them
 * over the last-pulse positions, and writeFoundFromFirstChain copies chain 0 of the chains record
 * into the series.
 */
#include "reference/literal_regions.h"

#include "processing/kernels/wrapping.h"
#include "processing/records/chain.h"

namespace halvern::reference {

namespace {

// Predecessor scan from `best` with b = -2: ascending p, p < 0 skipped,
// strictly smaller replaces.
void linkPosition(std::int64_t m, std::int32_t best, std::uint16_t Tmin, std::uint16_t Tmax, RegionArrays& a) {
    // b stays -2 when no predecessor beats the starting best, and offerEveryEnd treats that as a
    // chain start. Example: m = 50, Tmin = 10, Tmax = 20 scans p = 30..40.
    std::int32_t b = -2;
    for (std::int64_t p = m - Tmax; p <= m - Tmin; ++p) {
        if (p < 0) continue;
        if (a.Q[p] < best) {
            best = a.Q[p];
            b = static_cast<std::int32_t>(p);
        }
    }
    a.Q[m] = wrapAdd(best, a.D[m]);
    a.back[m] = b;
}

} // namespace

void RegionArrays::reset(std::size_t N, std::size_t L) {
    D.assign(N, kUnreached);
    Q.assign(N, kUnreached);
    back.assign(N, kUnreached);
    etalon.assign(N, 0);
    from.assign(N, 0);
    to.assign(N, static_cast<std::int32_t>(L) - 1);
}

void visitRegions(const PositionRegions& regions, std::uint16_t Tmin, std::uint16_t Tmax, RegionArrays& a) {
    forEachPosition(regions[kFirstOnly], [&](std::uint32_t m) {
        a.Q[m] = a.D[m];
        a.back[m] = -1;
    });
    // With a starting best of 0, a predecessor is linked only if its cost is negative; otherwise
    // Q[m] = 0 + D[m] and the position starts a chain.
    forEachPosition(regions[kFirstOrLater], [&](std::uint32_t m) { linkPosition(m, 0, Tmin, Tmax, a); });
    // Starting from kUnreached, any predecessor below it is linked; with none, Q[m] adds D[m] to
    // kUnreached and back is -2.
    forEachPosition(regions[kLaterOnly], [&](std::uint32_t m) { linkPosition(m, kUnreached, Tmin, Tmax, a); });
}

std::int32_t bestEnd(const IntervalList& omega_last, const RegionArrays& a, std::int64_t& end) {
    std::int32_t best = kUnreached;
    end = -1;
    forEachPosition(omega_last, [&](std::uint32_t m) {
        if (a.Q[m] < best) {
            best = a.Q[m];
            end = m;
        }
    });
    return best;
}

void offerEveryEnd(ChainsHeader& chains, const IntervalList& omega_last, const RegionArrays& a,
                   std::uint16_t etalonNumber) {
    forEachPosition(omega_last, [&](std::uint32_t m) {
        // Follow back while it names an earlier position.
        std::vector<std::int64_t> pulses;
        for (std::int64_t p = m;;) {
            pulses.insert(pulses.begin(), p);
            const std::int64_t b = a.back[p];
            // Stops at a start (-1), an unlinked position (-2), or a link that does not point
            // earlier.
            if (b < 0 || b >= p) break;
            p = b;
        }
        Chain chain;
        chain.distance = a.Q[m];
        chain.resize(pulses.size());
        for (std::size_t k = 0; k < pulses.size(); ++k) {
            const std::int64_t p = pulses[k];
            chain.positions[k] = static_cast<std::int16_t>(p);
            // etalon holds 0-based numbers, so etalon[p] = 3 gives etalon number 4.
            chain.pulsesList[k] = static_cast<std::int16_t>(etalonNumber ? etalonNumber : a.etalon[p] + 1);
            chain.cutFrom[k] = static_cast<std::int16_t>(a.from[p]);
            chain.cutTo[k] = static_cast<std::int16_t>(a.to[p]);
        }
        offerChain(chains, chain);
    });
}

void writeFoundFromFirstChain(const ChainsHeader& chains, SeriesHeader& series) {
    series.wFoundQuantity = chains.wSeekingPulsesQuantity;
    for (std::size_t k = 0; k < series.wFoundQuantity; ++k) {
        series.lpFoundPositions[k] = chains.positions[0][k];
        series.lpFoundEtalons[k] = chains.pulsesList[0][k];
        series.lpFoundCutFrom[k] = chains.cutFrom[0][k];
        series.lpFoundCutTo[k] = chains.cutTo[0][k];
    }
}

} // namespace halvern::reference
