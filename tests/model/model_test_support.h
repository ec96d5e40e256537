#pragma once

#include <tuple>
#include <vector>

#include "model/etalons.h"
#include "model/pulse_header.h"
#include "model/random.h"
#include "model/series_header.h"
#include "model/series_settings.h"
#include "model/series_synthesis.h"
#include "tests/support/recording_window.h"
#include "tests/support/start_up_alphabet.h"

namespace halvern::testing {

// The series settings most tests here build by: the default alphabet, 1200
// samples, pulses 40..181 apart.
inline constexpr SeriesSettings kDefaultSettings{.count = 20, .L = 20, .Tmin = 40, .Tmax = 181, .N = 1200};

// A synthesis request for tests: the default settings and alphabet at
// amplitude 128, 18 whole pulses, with what a test changes set by name.
struct TestRequest : SynthesisRequest {
    explicit TestRequest(std::span<std::uint16_t> sequenceOf)
        : SynthesisRequest{kDefaultSettings, sharedAlphabet(), 18, sequenceOf, 128, 100} {}
    TestRequest& withSettings(const SeriesSettings& value) {
        settings = value;
        return *this;
    }
    TestRequest& withAlphabet(std::span<const PulseHeader> value) {
        alphabet = value;
        return *this;
    }
    TestRequest& withQ(std::uint16_t value) {
        q = value;
        return *this;
    }
    TestRequest& withAmplitude(std::int16_t value) {
        amplitude = value;
        return *this;
    }
    TestRequest& withE(std::uint16_t value) {
        e = value;
        return *this;
    }
};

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
