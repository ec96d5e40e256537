#pragma once

// The input of the processing benchmarks: one series at the start-up
// settings (N 1200, L 20, Tmin 40, Tmax 181, 18 pulses, noise 20) with
// pulses cut to 75 % of their energy, all 20 etalons as candidates, and a
// chains record of 10 chains of 30 pulses.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/etalons.h"
#include "model/noise.h"
#include "model/random.h"
#include "model/series_synthesis.h"
#include "processing/records/chains_header.h"
#include "tests/support/recording_window.h"
#include "tests/support/start_up_alphabet.h"

namespace halvern::bench {

// One synthesised series of M pulses cut to 75 % of their energy, noise
// 20, the first `candidates` etalons as candidates and a chains record of 10
// chains of max(M, 30) pulses.
struct SeriesInput {
    Alphabet etalons;
    std::unique_ptr<SeriesHeader> series;
    std::vector<std::uint16_t> candidates;
    std::unique_ptr<ChainsHeader> chains;

    SeriesInput(std::uint32_t N, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t M,
                std::uint16_t candidateCount = kEtalonsNumber) {
        testing::RecordingWindow sink;
        ModelSeeds seeds;
        etalons = testing::defaultAlphabet(seeds, L);
        std::vector<std::uint16_t> sequence(M);
        for (std::size_t k = 0; k < sequence.size(); ++k) sequence[k] = static_cast<std::uint16_t>(1 + (k * 7) % 20);
        getCutOffSeries(sink, seeds,
                        {.settings = {.count = kEtalonsNumber, .L = L, .Tmin = Tmin, .Tmax = Tmax, .N = N},
                         .alphabet = etalons,
                         .q = M,
                         .sequence = sequence,
                         .amplitude = 128,
                         .e = 75},
                        series);
        addNoise(sink, 20, 128, *series, seeds.wSeedNoise);
        for (std::uint16_t n = 1; n <= candidateCount; ++n) candidates.push_back(n);
        getChainsHeader(sink, 10, std::max<std::uint16_t>(M, 30), chains);
    }
};

struct StartUpInput : SeriesInput {
    StartUpInput() : SeriesInput(1200, 20, 40, 181, 18) {}
};

} // namespace halvern::bench
