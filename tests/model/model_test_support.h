#pragma once

#include <tuple>
#include <vector>

#include "model/etalons.h"
#include "model/pulse_header.h"
#include "model/random.h"
#include "model/series_header.h"
#include "model/series_settings.h"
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

// One default alphabet for the life of the test programme, so that records
// may keep pointers into it.
inline const Alphabet& sharedAlphabet() {
    static const Alphabet etalons = defaultAlphabet();
    return etalons;
}

// The series settings most tests here build by: the default alphabet, 1200
// samples, pulses 40..181 apart.
inline constexpr SeriesSettings kDefaultSettings{.count = 20, .L = 20, .Tmin = 40, .Tmax = 181, .N = 1200};

inline auto seedWords(const ModelSeeds& s) {
    return std::tie(s.wSeedCutFrom, s.wSeedCutTo, s.wSeedPosition, s.wSeedCount, s.wSeedSubset, s.wSeedSubsetMulti,
                    s.wSeedEtalons, s.wSeedNoise);
}

inline bool sameSeeds(const ModelSeeds& a, const ModelSeeds& b) { return seedWords(a) == seedWords(b); }

// What a series record tells its readers, for comparing two records.
inline auto seriesContents(const SeriesHeader& r) {
    return std::tie(r.dwReservedSize, r.dwSeriesSize, r.wTmin, r.wTmax, r.lpPureData, r.lpNoisyData, r.wImpulseSize,
                    r.wImpulseQuantity, r.wMaxPulses, r.wMinPulses, r.wNoiseLevel, r.wAmplitude, r.lpPositions,
                    r.lpFoundPositions, r.lpWindowFrom, r.lpWindowTo, r.lpFirstPulse, r.lpEtalonNumbers,
                    r.lpFoundEtalons, r.wPulsesQuantity, r.wReservedImpulses, r.lpPulsesList, r.lpCutFrom, r.lpCutTo,
                    r.lpFoundCutFrom, r.lpFoundCutTo, r.lpSubset, r.wSubsetSize, r.wSubsetMode, r.wSubsetPosition);
}

inline bool sameSeries(const SeriesHeader& a, const SeriesHeader& b) { return seriesContents(a) == seriesContents(b); }

// The next `steps` values a generator would give from state.
inline std::vector<std::uint16_t> draws(std::uint16_t state, int steps) {
    std::vector<std::uint16_t> values;
    for (int i = 0; i < steps; ++i) values.push_back(getNextRandom(state));
    return values;
}

} // namespace halvern::testing
