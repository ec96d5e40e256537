#pragma once

#include "model/etalons.h"
#include "model/pulse_header.h"
#include "model/random.h"
#include "tests/support/recording_window.h"

namespace halvern::testing {

// The alphabet the workbench builds at start: amplitude 128, 20 etalons of
// 20 samples, random shapes drawn from seeds.wSeedEtalons.
inline Alphabet defaultAlphabet(ModelSeeds& seeds) {
    Alphabet etalons;
    RecordingWindow w;
    makeEtalons(w, seeds, 128, kEtalonsNumber, 20, etalons);
    return etalons;
}

inline Alphabet defaultAlphabet() {
    ModelSeeds seeds;
    return defaultAlphabet(seeds);
}

} // namespace halvern::testing
