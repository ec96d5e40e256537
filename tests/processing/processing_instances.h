#pragma once

// Random processing inputs for the tests: settings, an alphabet, a
// synthesised noisy series (or one with its samples replaced to force exact
// ties, large costs or wrapping sums) and a candidate list.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "model/etalons.h"
#include "model/noise.h"
#include "model/pulse_count_bounds.h"
#include "model/pulse_header.h"
#include "model/random.h"
#include "model/series_header.h"
#include "model/series_synthesis.h"
#include "model/subset_placement.h"
#include "tests/model/model_test_support.h"
#include "tests/support/recording_window.h"

namespace halvern::testing {

struct Settings {
    std::uint16_t L = 20, Tmin = 40, Tmax = 181;
    std::uint32_t N = 1200;
    std::uint16_t M = 18;
    std::uint16_t makingLevel = 100; // saved energy of the synthesised pulses
    std::int16_t noise = 20;
};

// How the observed samples are replaced after synthesis.
enum class Samples { Synthesised, FlatZero, RepeatedCopies, StrongNegative };

struct Instance {
    std::vector<PulseHeader> etalons;
    std::unique_ptr<SeriesHeader> series;
    std::vector<std::uint16_t> candidates;
    std::uint16_t Tmin = 0, Tmax = 0, level = 100;
    std::vector<std::int32_t> tuple; // the tuple placed in the series, if any
};

// A tuple that synthesis places from pulse 1 by the employment mode.
struct PlacedTuple {
    std::vector<std::int32_t> members;
    std::uint16_t mode = 0;
};

inline PulseCountBounds countBounds(const Settings& s) { return getPulseCountBounds(s.N, s.L, s.Tmin, s.Tmax); }

// Random settings of a small series whose pulse count is feasible; the count
// is the smallest, the largest or any feasible one.
inline Settings smallSettings(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (;;) {
        Settings s;
        s.L = static_cast<std::uint16_t>(pick(1, 10));
        s.Tmax = static_cast<std::uint16_t>(pick(s.L, 40));
        switch (pick(0, 3)) {
        case 0: s.Tmin = s.Tmax; break;
        case 1:
            s.L = s.Tmax;
            s.Tmin = static_cast<std::uint16_t>(pick(1, s.Tmax));
            break;
        default: s.Tmin = static_cast<std::uint16_t>(pick(std::max(1, s.Tmax / 3), s.Tmax)); break;
        }
        s.N = static_cast<std::uint32_t>(pick(s.L, 160));
        const PulseCountBounds b = countBounds(s);
        if (b.wMinPulses > b.wMaxPulses || b.wMaxPulses > 40) continue;
        const int choice = pick(0, 2);
        s.M = choice == 0   ? b.wMinPulses
              : choice == 1 ? b.wMaxPulses
                            : static_cast<std::uint16_t>(pick(b.wMinPulses, b.wMaxPulses));
        const int levels[] = {100, 75, 30, 0};
        s.makingLevel = static_cast<std::uint16_t>(levels[pick(0, 3)]);
        s.noise = static_cast<std::int16_t>(pick(0, 60));
        return s;
    }
}

// Starts fresh generators from states drawn from rng, so each instance differs.
inline ModelSeeds seedsFrom(std::mt19937& rng) {
    auto word = [&] { return static_cast<std::uint16_t>(rng() & 0x7FFF); };
    ModelSeeds seeds;
    seeds.wSeedCutFrom = word();
    seeds.wSeedCutTo = word();
    seeds.wSeedPosition = word();
    seeds.wSeedEtalons = word();
    seeds.wSeedNoise = word();
    return seeds;
}

inline void replaceSamples(Samples kind, std::mt19937& rng, Instance& in) {
    SeriesHeader& series = *in.series;
    const std::size_t N = series.dwSeriesSize, L = series.wImpulseSize;
    std::vector<std::int16_t>& x = series.lpNoisyData;
    switch (kind) {
    case Samples::Synthesised: return;
    case Samples::FlatZero: std::fill_n(x.begin(), N, 0); return;
    case Samples::RepeatedCopies: {
        const std::vector<std::int16_t>& s = in.etalons[0].lpData;
        const std::size_t period = std::max<std::size_t>(series.wTmin, 1);
        for (std::size_t i = 0; i < N; ++i) x[i] = (i % period) < L ? s[i % period] : 0;
        return;
    }
    case Samples::StrongNegative:
        std::uniform_int_distribution<int> noise(-32768, -20000);
        for (std::size_t i = 0; i < N; ++i) x[i] = static_cast<std::int16_t>(noise(rng));
        return;
    }
}

// Etalons whose samples reach the ends of the 16-bit range, so that the fit sums wrap.
inline void makeLoudEtalons(std::mt19937& rng, std::vector<PulseHeader>& etalons) {
    std::uniform_int_distribution<int> sample(-32768, 32767);
    for (PulseHeader& e : etalons)
        for (std::int16_t& v : e.lpData) v = static_cast<std::int16_t>(sample(rng));
}

// One candidate, all 20, or a few drawn with repeats (repeats have identical samples).
inline std::vector<std::uint16_t> randomCandidates(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<std::uint16_t> list;
    switch (pick(0, 3)) {
    case 0: list.push_back(static_cast<std::uint16_t>(pick(1, 20))); break;
    case 1:
        for (std::uint16_t n = 1; n <= 20; ++n) list.push_back(n);
        break;
    default:
        for (int i = pick(2, 5); i > 0; --i) list.push_back(static_cast<std::uint16_t>(pick(1, 20)));
        break;
    }
    return list;
}

// Synthesises the series of `s` with random etalons per pulse, or with the
// given tuple placed from pulse 1 and random etalons elsewhere; false if
// synthesis refused.
inline bool synthesise(const Settings& s, std::mt19937& rng, Instance& in,
                       const std::optional<PlacedTuple>& tuple = std::nullopt) {
    RecordingWindow window;
    ModelSeeds seeds = seedsFrom(rng);
    in.etalons.assign(kEtalonsNumber, PulseHeader{});
    if (!makeEtalons(window, seeds, 128, kEtalonsNumber, s.L, in.etalons)) return false;
    if (tuple) {
        if (!getCutOffSeriesHeader(window, kEtalonsNumber, s.L, s.Tmin, s.Tmax, s.N, in.series)) return false;
        addSelectedSubsetToSeriesHeader(window, tuple->members, static_cast<std::uint16_t>(tuple->members.size()),
                                        tuple->mode, 1, in.series.get());
        in.tuple = tuple->members;
    }
    std::vector<std::uint16_t> sequence(s.M);
    for (auto& e : sequence) e = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, 20)(rng));
    if (!getCutOffSeries(
            window, seeds,
            TestRequest(sequence)
                .withSettings({.count = kEtalonsNumber, .L = s.L, .Tmin = s.Tmin, .Tmax = s.Tmax, .N = s.N})
                .withAlphabet(in.etalons)
                .withQ(s.M)
                .withE(s.makingLevel),
            in.series))
        return false;
    addNoise(window, s.noise, 128, *in.series, seeds.wSeedNoise);
    in.Tmin = s.Tmin;
    in.Tmax = s.Tmax;
    return true;
}

inline std::uint16_t randomLevel(std::mt19937& rng) {
    const std::uint16_t levels[] = {0, 1, 50, 99, 100};
    return levels[std::uniform_int_distribution<int>(0, 4)(rng)];
}

// Settings small enough for an exhaustive search: L 2..6, Tmax L..25, Tmin
// 1..Tmax, N L..60 and 1 to 3 pulses, whole or cut to 60 %, noise 40; none
// when no count from 1 to 3 fits the drawn bounds.
inline std::optional<Settings> tinySettings(std::mt19937& rng, int trial) {
    Settings s;
    s.L = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(2, 6)(rng));
    s.Tmax = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(s.L, 25)(rng));
    s.Tmin = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, s.Tmax)(rng));
    s.N = static_cast<std::uint32_t>(std::uniform_int_distribution<int>(s.L, 60)(rng));
    const PulseCountBounds b = countBounds(s);
    const int lo = std::max<int>(b.wMinPulses, 1), hi = std::min<int>(b.wMaxPulses, 3);
    if (lo > hi) return std::nullopt;
    s.M = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(lo, hi)(rng));
    s.makingLevel = trial % 2 ? 100 : 60;
    s.noise = 40;
    return s;
}

} // namespace halvern::testing
