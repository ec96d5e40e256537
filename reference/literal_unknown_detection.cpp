#include "reference/literal_unknown_detection.h"

#include <new>
#include <vector>

#include "processing/programmes/memory_texts.h"
#include "processing/programmes/unknown_input.h"
#include "processing/records/chain.h"
#include "reference/literal_fit.h"
#include "reference/literal_regions.h"

namespace halvern::reference {

namespace {

const char* const kCaption = " detectUnknownPulses ";

} // namespace

std::int32_t detectUnknownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                                 std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                                 std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    const SearchInput input = checkUnknownInput(window, kCaption, etalons, candidates, Tmin, chains, series);
    if (input == SearchInput::Refused) return 0;
    // Read the series' sizes.
    const std::size_t N = series.dwSeriesSize, L = series.wImpulseSize, K = candidates.size();
    const bool ready = input == SearchInput::Ready;

    // Allocate the energy rows and the work block.
    std::vector<EnergyRow> rows;
    RegionArrays a;
    PositionSets sets;
    PositionRegions regions;
    if (ready) {
        try {
            rows.resize(K);
        } catch (const std::bad_alloc&) {
            window.messageBox(kNoMemoryForPartialEnergyFromBeginning, "", platform::MbOk);
            return 0;
        }
        try {
            a.reset(N, L);
        } catch (const std::bad_alloc&) {
            window.messageBox(kNoMemoryForIndexes, "", platform::MbOk);
            return 0;
        }
        // Build the three position sets and the regions.
        if (!buildUnknownSets(window, series, Tmin, Tmax, sets, regions)) return 0;
    }

    // Compute the energy rows of the candidates.
    for (std::size_t c = 0; c < rows.size(); ++c)
        rows[c] = energyRow({etalons[candidates[c] - 1u].lpData.data(), L}, level);

    // Open the chains record.
    openChainsHeader(*chains, 0, 0, series.wMaxPulses);

    std::int64_t end = -1;
    std::int32_t endCost = kUnreached;
    if (ready && K > 0) {
        // Fill every start with the local best fit over the candidates.
        const std::span<const std::int16_t> x(series.lpNoisyData.data(), N);
        forEachPosition(regions[kAnyPulse], [&](std::uint32_t m) {
            const LocalFit fit = localBestFit(etalons, candidates, rows, x, m, L);
            a.D[m] = fit.cost;
            a.etalon[m] = candidates[fit.etalon] - 1;
            a.from[m] = fit.from;
            a.to[m] = fit.to;
        });
        // Link the chains through the three regions.
        visitRegions(regions, Tmin, Tmax, a);
        // Find the cheapest end.
        endCost = bestEnd(sets.omega_last, a, end);
        // Offer the chain of every end in omega_last.
        offerEveryEnd(*chains, sets.omega_last, a, 0);
    }

    // Take the pulse count of chain 0.
    chains->wSeekingPulsesQuantity = chains->wPretenders > 0 ? static_cast<std::uint16_t>(chains->lengths[0]) : 0;
    // Write the found fields.
    writeFoundFromFirstChain(*chains, series);
    return endCost < 9999999 ? static_cast<std::int32_t>(end) : -1;
}

} // namespace halvern::reference
