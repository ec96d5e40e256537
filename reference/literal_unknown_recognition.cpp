/*
 * Finds which single candidate etalon best explains a series holding an unknown number of pulses.
 * After the shared input check, the work block and position sets are built once. Each candidate in
 * list order then gets a cleared block, its local fit at every start, the region links and its
 * cheapest end. Every candidate's ends are offered into the same chains record. The result is the
 * first candidate whose cheapest end was strictly lowest, and the found fields are written from
 * chain 0.
 */
#include "reference/literal_unknown_recognition.h"

#include <new>

#include "processing/programmes/memory_texts.h"
#include "processing/programmes/unknown_input.h"
#include "reference/literal_fit.h"
#include "reference/literal_regions.h"

namespace halvern::reference {

namespace {

const char* const kCaption = " recognizeUnknownPulses ";

} // namespace

std::uint16_t recognizeUnknownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                                     std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                                     std::uint16_t level, ChainsHeader* chains, SeriesHeader& series) {
    const SearchInput input = checkUnknownInput(window, kCaption, etalons, candidates, Tmin, chains, series);
    // Refused returns before any record is touched. Other inputs that are not Ready skip the
    // allocation and the loop, but still reset the record, write the found fields and return
    // 0xFFFF.
    if (input == SearchInput::Refused) return 0;
    // Read the series' sizes.
    const std::size_t N = series.dwSeriesSize, L = series.wImpulseSize;
    const bool ready = input == SearchInput::Ready;

    // Allocate the work block and build the sets, before any record is touched.
    RegionArrays a;
    PositionSets sets;
    PositionRegions regions;
    if (ready) {
        try {
            // This first reset only proves the block can be allocated, so an out-of-memory message
            // comes before the chains record changes.
            a.reset(N, L);
        } catch (const std::bad_alloc&) {
            window.messageBox(kNoMemoryForIndexes, "", platform::MbOk);
            return 0;
        }
        if (!buildUnknownSets(window, series, Tmin, Tmax, sets, regions)) return 0;
    }

    // Open the chains record; its costs and rows stay.
    chains->wPretenders = 0;
    chains->wQuanPulses = series.wImpulseQuantity;
    chains->wSeekingPulsesQuantity = 0;

    // Start the best end so far and the result.
    std::int32_t bestSoFar = 9999999;
    // Stays 0xFFFF when the input is not Ready, the list is empty, or no cheapest end falls below
    // 9999999.
    std::uint16_t result = 0xFFFF;

    // Search every candidate in list order.
    for (std::size_t c = 0; ready && c < candidates.size(); ++c) {
        const std::uint16_t e = candidates[c];
        const std::uint16_t list[] = {e};
        const EnergyRow rows[] = {energyRow({etalons[e - 1u].lpData.data(), L}, level)};
        // Cleared for each candidate so the previous candidate's costs and links do not carry
        // over.
        a.reset(N, L);
        const std::span<const std::int16_t> x(series.lpNoisyData.data(), N);
        forEachPosition(regions[kAnyPulse], [&](std::uint32_t m) {
            const LocalFit fit = localBestFit(etalons, list, rows, x, m, L);
            a.D[m] = fit.cost;
            a.from[m] = fit.from;
            a.to[m] = fit.to;
        });
        visitRegions(regions, Tmin, Tmax, a);
        std::int64_t end = -1;
        const std::int32_t candidateEnd = bestEnd(sets.omega_last, a, end);
        // Strictly smaller replaces, so ties keep the earlier candidate; ends costing 40, 30 and
        // 30 pick the second.
        if (candidateEnd < bestSoFar) {
            bestSoFar = candidateEnd;
            result = e;
        }
        offerEveryEnd(*chains, sets.omega_last, a, e);
        chains->wSeekingPulsesQuantity = chains->wPretenders > 0 ? static_cast<std::uint16_t>(chains->lengths[0]) : 0;
    }

    // Write the found fields from chain 0.
    writeFoundFromFirstChain(*chains, series);
    return result;
}

} // namespace halvern::reference
