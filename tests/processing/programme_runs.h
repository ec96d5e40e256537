#pragma once

// Runs a processing programme on a copy of an instance's records and
// compares two such runs field by field: the result, the message boxes, the
// found fields and the whole chains record.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"
#include "tests/processing/processing_compare.h"
#include "tests/processing/processing_instances.h"
#include "tests/support/recording_window.h"

namespace halvern::testing {

template <typename Result>
using Programme =
    std::function<Result(platform::MessageSink&, std::span<const PulseHeader>, std::span<const std::uint16_t>,
                         std::uint16_t, std::uint16_t, std::uint16_t, ChainsHeader*, SeriesHeader&)>;

// A chains record of S slots of P pulses (none when S = 0), its costs and
// rows filled with noise from `seed` so that whatever a programme leaves
// alone shows in a comparison.
inline std::unique_ptr<ChainsHeader> staleChains(std::uint16_t S, std::uint16_t P, unsigned seed) {
    if (S == 0) return nullptr;
    RecordingWindow window;
    std::unique_ptr<ChainsHeader> chains;
    if (!getChainsHeader(window, S, P, chains)) return nullptr;
    std::mt19937 rng(seed);
    auto noise = [&] { return static_cast<std::int16_t>(rng() % 2000); };
    for (std::size_t i = 0; i < S; ++i) {
        chains->distance[i] = static_cast<std::int32_t>(rng() % 100000);
        chains->lengths[i] = static_cast<std::int32_t>(rng() % (P + 1u));
        for (auto* rows : {&chains->pulsesList, &chains->positions, &chains->cutFrom, &chains->cutTo})
            for (std::int16_t& v : (*rows)[i]) v = noise();
    }
    chains->wPretenders = static_cast<std::uint16_t>(rng() % (S + 1u));
    return chains;
}

template <typename Result>
ProgrammeRun<Result> runProgramme(const Programme<Result>& programme, const Instance& in, std::uint16_t slots,
                                  std::uint16_t rowLength, unsigned staleSeed = 1) {
    ProgrammeRun<Result> r;
    r.series = *in.series;
    r.chains = staleChains(slots, rowLength, staleSeed);
    RecordingWindow window;
    r.result = programme(window, in.etalons, in.candidates, in.Tmin, in.Tmax, in.level, r.chains.get(), r.series);
    r.boxes = window.boxes;
    return r;
}

// Runs both versions on the instance and reports the first difference.
template <typename Result>
std::string runDifference(const Programme<Result>& fast, const Programme<Result>& literal, const Instance& in,
                          std::uint16_t slots, std::uint16_t rowLength, ProgrammeRun<Result>* fastRun = nullptr) {
    ProgrammeRun<Result> a = runProgramme(fast, in, slots, rowLength);
    ProgrammeRun<Result> b = runProgramme(literal, in, slots, rowLength);
    std::string d = runsDifference(a, b);
    if (fastRun) *fastRun = std::move(a);
    return d;
}

// A small random instance as every programme's comparison draws them: small
// settings at both ends of the count range, now and then etalons loud enough
// for the sums to wrap, synthesised, flat, repeated or strongly negative
// samples, one, all or a few repeated candidates, and a level class.
inline Instance randomSmallInstance(std::mt19937& rng, int trial) {
    const Samples kinds[] = {Samples::Synthesised, Samples::Synthesised, Samples::FlatZero, Samples::RepeatedCopies,
                             Samples::StrongNegative};
    Instance in;
    const Settings s = smallSettings(rng);
    if (!synthesise(s, rng, in)) return in;
    if (trial % 7 == 0) makeLoudEtalons(rng, in.etalons);
    replaceSamples(kinds[trial % 5], rng, in);
    in.candidates = randomCandidates(rng);
    in.level = randomLevel(rng);
    return in;
}

// A series at the start-up settings (N 1200, L 20, Tmin 40, Tmax 181, 18
// pulses, noise 20) with all 20 etalons as candidates.
inline Instance startUpInstance(std::mt19937& rng, std::uint16_t makingLevel, std::uint16_t level) {
    Instance in;
    Settings s;
    s.makingLevel = makingLevel;
    synthesise(s, rng, in);
    for (std::uint16_t n = 1; n <= 20; ++n) in.candidates.push_back(n);
    in.level = level;
    return in;
}

// What a run that found nothing must show: the `none` result without a
// message, no pulse found, the found arrays as they were, no chain ranked.
template <typename Result>
std::string nothingFoundDifference(const ProgrammeRun<Result>& r, const Instance& in, Result none) {
    if (r.result != none) return "result differs";
    if (!r.boxes.empty()) return "a message was shown";
    if (r.series.wFoundQuantity != 0) return "pulses were found";
    if (r.series.lpFoundPositions != in.series->lpFoundPositions) return "found starts changed";
    if (r.chains && (r.chains->wPretenders != 0 || r.chains->wSeekingPulsesQuantity != 0)) return "chains were ranked";
    return "";
}

// What a refused input must show: the failure result after one message
// under `caption`, both records as they were (the chains record as
// runProgramme made it).
template <typename Result>
std::string refusalDifference(const ProgrammeRun<Result>& r, const Instance& in, const std::string& caption,
                              Result failure, std::uint16_t slots, std::uint16_t rowLength) {
    if (r.result != failure) return "result differs";
    if (r.boxes.size() != 1) return "not one message";
    if (r.boxes[0].caption != caption) return "caption differs";
    if (r.chains) {
        const std::string d = chainsDifference(*r.chains, *staleChains(slots, rowLength, 1));
        if (!d.empty()) return "chains record: " + d;
    }
    return foundDifference(r.series, *in.series);
}

} // namespace halvern::testing
