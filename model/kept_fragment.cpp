/*
 * Prefix energies PE make each stretch's energy one difference. The first kept sample f is drawn
 * from 0..aMax, where aMax is the first sample whose following energy is at most e % of E. The end
 * m is then shortened from L - 1.
 */
#include "model/kept_fragment.h"

namespace halvern {

KeptFragment chooseKeptFragment(std::span<const std::int16_t> samples, std::uint16_t e, ModelSeeds& seeds,
                                std::vector<std::int64_t>& partialEnergy) {
    const std::int64_t L = static_cast<std::int64_t>(samples.size());
    std::vector<std::int64_t>& PE = partialEnergy;
    PE.resize(samples.size() + 1);
    PE[0] = 0;
    for (std::int64_t i = 0; i < L; ++i) PE[i + 1] = PE[i] + std::int64_t{samples[i]} * samples[i];
    const std::int64_t E = PE[L];
    const std::int64_t threshold = e * E / 100;

    std::int64_t aMax = L - 1;
    for (std::int64_t a = 0; a < L; ++a) {
        if (E - PE[a + 1] <= threshold) {
            aMax = a;
            break;
        }
    }
    const std::int64_t f = getNextRandom(seeds.wSeedCutFrom) % (aMax + 1);
    std::int64_t m = L - 1;
    while (m > f && PE[m] - PE[f] > threshold) --m;
    // l lies in m..L-1, since the draw modulo L - m is below L - m.
    const std::int64_t l = m + getNextRandom(seeds.wSeedCutTo) % (L - m);
    return {static_cast<std::int16_t>(f), static_cast<std::int16_t>(l)};
}

} // namespace halvern
