#pragma once

// Random tuple series for the tuple programmes' tests: a series whose
// pulses follow a tuple, a tuple to detect, a reserve of stored tuples to
// recognise from, and a harness that runs one programme on a copy of the
// records and keeps everything it wrote.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/etalons.h"
#include "model/noise.h"
#include "model/series_header.h"
#include "model/series_synthesis.h"
#include "model/subset_placement.h"
#include "processing/records/chains_header.h"
#include "tests/processing/processing_compare.h"
#include "tests/processing/processing_instances.h"

namespace halvern::testing {

struct TupleInstance : Instance {
    std::vector<std::int32_t> sizes; // the reserve to recognise from
    std::vector<std::vector<std::int32_t>> reserve;
    std::uint16_t proceeding = 2;
};

inline int pick(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// A tuple of `size` members drawn from a few etalons, so that members repeat now and then.
inline std::vector<std::int32_t> randomTuple(std::mt19937& rng, int size) {
    const int pool = pick(rng, 2, 20);
    std::vector<std::int32_t> tuple(static_cast<std::size_t>(size));
    for (auto& e : tuple) e = pick(rng, 1, pool);
    return tuple;
}

// Stored tuples of different lengths, among them `truth`; now and then a
// copy or a rotation of another one, so that ties occur.
inline void randomReserve(std::mt19937& rng, const std::vector<std::int32_t>& truth, int maxSize, TupleInstance& in) {
    const int count = pick(rng, 1, 4);
    in.reserve.clear();
    for (int t = 0; t < count; ++t) {
        switch (pick(rng, 0, 3)) {
        case 0: in.reserve.push_back(truth); break;
        case 1:
            if (!in.reserve.empty()) {
                std::vector<std::int32_t> other = in.reserve[static_cast<std::size_t>(pick(rng, 0, t - 1))];
                if (!other.empty())
                    std::rotate(other.begin(), other.begin() + pick(rng, 0, int(other.size()) - 1), other.end());
                in.reserve.push_back(other);
                break;
            }
            [[fallthrough]];
        default: in.reserve.push_back(randomTuple(rng, pick(rng, 1, maxSize))); break;
        }
    }
    std::shuffle(in.reserve.begin(), in.reserve.end(), rng);
    in.sizes.clear();
    for (const auto& row : in.reserve) in.sizes.push_back(static_cast<std::int32_t>(row.size()));
}

// Settings of a tiny series (at most 44 samples, at most 6 pulses) that
// exhaustive search can cover: a feasible count drawn from its range.
inline Settings tinySettings(std::mt19937& rng) {
    for (;;) {
        Settings s;
        s.L = static_cast<std::uint16_t>(pick(rng, 2, 5));
        s.Tmax = static_cast<std::uint16_t>(pick(rng, s.L + 1, 12));
        s.Tmin = static_cast<std::uint16_t>(pick(rng, std::max(1, s.Tmax - 4), s.Tmax));
        s.N = static_cast<std::uint32_t>(pick(rng, s.Tmax, 44));
        const PulseCountBounds b = countBounds(s);
        if (b.wMinPulses > b.wMaxPulses || b.wMaxPulses > 6) continue;
        s.M = static_cast<std::uint16_t>(pick(rng, b.wMinPulses, b.wMaxPulses));
        s.makingLevel = 75;
        s.noise = 30;
        return s;
    }
}

using TupleProgramme =
    std::function<int(platform::MessageSink&, const TupleInstance&, ChainsHeader*, SeriesHeader&, std::uint32_t&)>;

// Runs the programme on a copy of the instance's series with a fresh chains
// record of `slots` chains of `rowLength` pulses (none when slots is 0).
inline ProgrammeRun<int> runTuples(const TupleProgramme& programme, const TupleInstance& in, std::uint16_t slots,
                                   std::uint16_t rowLength, std::uint32_t flag = 0) {
    ProgrammeRun<int> r;
    r.series = *in.series;
    RecordingWindow window;
    if (slots > 0) getChainsHeader(window, slots, rowLength, r.chains);
    r.flag = flag;
    r.result = programme(window, in, r.chains.get(), r.series, r.flag);
    r.boxes = window.boxes;
    return r;
}

} // namespace halvern::testing
