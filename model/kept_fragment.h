#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/random.h"

namespace halvern {

// A kept fragment of a pulse: first and last kept sample, inclusive.
struct KeptFragment {
    std::int16_t first = 0;
    std::int16_t last = 0;
};

// Draws the fragment of `samples` (L = samples.size() >= 1) that a pulse
// keeps at making level e: a random first sample among those that still
// leave more than e % of the energy after them, the shortest end keeping
// more than that share, and a random tail. Energies are summed in 64 bits,
// so no amplitude or level overflows. Draws once from wSeedCutFrom and once
// from wSeedCutTo. partialEnergy is scratch space, resized to L + 1.
KeptFragment chooseKeptFragment(std::span<const std::int16_t> samples, std::uint16_t e, ModelSeeds& seeds,
                                std::vector<std::int64_t>& partialEnergy);

} // namespace halvern
