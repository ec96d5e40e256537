/*
 * Builds the start-up etalon alphabet from given or fresh seeds, and keeps one shared copy that is
 * built on first use and reused afterwards.
 */
#include "tests/support/start_up_alphabet.h"

#include "tests/support/allocations_allowed.h"
#include "tests/support/recording_window.h"

namespace halvern::testing {

Alphabet defaultAlphabet(ModelSeeds& seeds, std::uint16_t samples) {
    Alphabet etalons;
    RecordingWindow w;
    makeEtalons(w, seeds, 128, kEtalonsNumber, samples, etalons);
    return etalons;
}

Alphabet defaultAlphabet() {
    ModelSeeds seeds;
    return defaultAlphabet(seeds);
}

const Alphabet& sharedAlphabet() {
    static const Alphabet etalons = [] {
        // The guard lifts injected allocation failures while the static is built, so a failing
        // allocation cannot break its only construction.
        AllocationsAllowed outside;
        return defaultAlphabet();
    }();
    return etalons;
}

} // namespace halvern::testing
