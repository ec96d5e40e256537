#pragma once

#include <cstdint>

#include "model/etalons.h"
#include "model/random.h"

namespace halvern::testing {

// The alphabet the workbench builds at start: amplitude 128, 20 etalons of
// `samples` samples (20 at start), random shapes drawn from
// seeds.wSeedEtalons.
Alphabet defaultAlphabet(ModelSeeds& seeds, std::uint16_t samples = 20);

// The same from fresh seeds.
Alphabet defaultAlphabet();

// One default alphabet for the life of the programme, so that records may
// keep pointers into it. Made outside any injected allocation failure, so
// that its first use may come while one is armed.
const Alphabet& sharedAlphabet();

} // namespace halvern::testing
