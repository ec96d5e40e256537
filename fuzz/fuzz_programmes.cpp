// Drives the model and processing routines with hostile settings, stale
// records and one failed allocation, and checks that every failure is
// reported with the records as they were, that every programme that
// succeeds leaves a placement within its records, and that it leaves what
// its literal version leaves whenever that version can finish in seconds.

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <optional>

#include "fuzz/fuzz_input.h"
#include "model/etalons.h"
#include "model/pulse_window.h"
#include "model/series_header.h"
#include "model/series_synthesis.h"
#include "processing/programmes/known_detection.h"
#include "processing/programmes/known_recognition.h"
#include "processing/programmes/known_tuple_detection.h"
#include "processing/programmes/known_tuple_recognition.h"
#include "processing/programmes/repeat_estimate.h"
#include "processing/programmes/search_input.h"
#include "processing/programmes/tuple_input.h"
#include "processing/programmes/unknown_detection.h"
#include "processing/programmes/unknown_input.h"
#include "processing/programmes/unknown_recognition.h"
#include "processing/programmes/unknown_tuple_detection.h"
#include "processing/programmes/unknown_tuple_recognition.h"
#include "processing/records/chains_header.h"
#include "reference/literal_known_detection.h"
#include "reference/literal_known_recognition.h"
#include "reference/literal_known_tuples.h"
#include "reference/literal_repeat_estimate.h"
#include "reference/literal_unknown_detection.h"
#include "reference/literal_unknown_recognition.h"
#include "reference/literal_unknown_tuples.h"
#include "tests/support/failing_allocation.h"

namespace halvern::fuzz {
namespace {

struct Settings {
    std::uint16_t count, L, Tmin, Tmax, q, level;
    std::uint32_t N;
};

Settings settingsFrom(FuzzedDataProvider& in) {
    Settings s{};
    s.count = hostile<std::uint16_t>(in, 1, kEtalonsNumber);
    s.L = hostile<std::uint16_t>(in, 1, 20);
    s.Tmin = hostile<std::uint16_t>(in, 1, 60);
    s.Tmax = hostile<std::uint16_t>(in, s.Tmin, std::max<std::uint16_t>(s.Tmin, 120));
    s.N = in.ConsumeBool() ? hostile<std::uint32_t>(in, 0, 32768) : in.ConsumeIntegralInRange<std::uint32_t>(1, 700);
    s.q = hostile<std::uint16_t>(in, 0, 30);
    s.level = hostile<std::uint16_t>(in, 0, 100);
    return s;
}

// Arms one allocation failure (0: none) around a call.
std::size_t failureFrom(FuzzedDataProvider& in) {
    return in.ConsumeBool() ? in.ConsumeIntegralInRange<std::size_t>(1, 400) : 0;
}

// Synthesis: a refusal or a failed allocation leaves record and sequence as they were.
void synthesis(FuzzedDataProvider& in, std::unique_ptr<SeriesHeader>& record, ModelSeeds& seeds) {
    const Settings s = settingsFrom(in);
    std::vector<std::uint16_t> sequence = hostileList<std::uint16_t>(in, 40, 1, kEtalonsNumber);
    const std::unique_ptr<SeriesHeader> before = record ? std::make_unique<SeriesHeader>(*record) : nullptr;
    const std::vector<std::uint16_t> sequenceBefore = sequence;
    RecordingWindow w;
    const int routine = in.ConsumeIntegralInRange<int>(0, 3);
    const SynthesisRequest request{.settings = {.count = s.count, .L = s.L, .Tmin = s.Tmin, .Tmax = s.Tmax, .N = s.N},
                                   .alphabet = sharedAlphabet(),
                                   .q = s.q,
                                   .sequence = sequence,
                                   .amplitude = 128,
                                   .e = s.level};
    testing::failAllocation(failureFrom(in));
    bool made = false;
    switch (routine) {
    case 0: made = getCutOffSeries(w, seeds, request, record); break;
    case 1: made = getUnfixedCutOffSeries(w, seeds, request, record); break;
    case 2: made = getCutOffSeriesWalk(w, seeds, request, record); break;
    default:
        if (record) made = makeExtSeriesWalk(w, seeds, request, *record) != 0;
        break;
    }
    const bool failed = testing::allocationFailed();
    if (made) {
        require(!failed, "a failed allocation in synthesis was reported as success");
        return;
    }
    if (failed) require(!w.boxes.empty(), "a failed allocation in synthesis was not reported");
    if (!w.boxes.empty() || failed) {
        require(before ? record && *record == *before : !record, "a failed synthesis changed the record");
        if (routine != 1) require(sequence == sequenceBefore, "a failed synthesis changed the sequence");
    }
}

// Makes the record stale: counts and sizes that no longer agree.
void spoil(FuzzedDataProvider& in, SeriesHeader& r) {
    switch (in.ConsumeIntegralInRange<int>(0, 9)) {
    case 0: r.wImpulseQuantity = in.ConsumeIntegral<std::uint16_t>(); break;
    case 1: r.dwSeriesSize = hostile<std::uint32_t>(in, 0, 800); break;
    case 2: r.wImpulseSize = in.ConsumeIntegral<std::uint16_t>(); break;
    case 3: r.wMinPulses = in.ConsumeIntegral<std::uint16_t>(); break;
    case 4: r.wMaxPulses = in.ConsumeIntegral<std::uint16_t>(); break;
    case 5:
        for (auto& v : r.lpWindowFrom) v = in.ConsumeIntegral<std::int16_t>();
        break;
    case 6: r.lpNoisyData.resize(in.ConsumeIntegralInRange<std::size_t>(0, r.lpNoisyData.size())); break;
    case 7: r.lpFoundPositions.resize(in.ConsumeIntegralInRange<std::size_t>(0, r.lpFoundPositions.size())); break;
    case 8: r.lpGroupFirst.resize(in.ConsumeIntegralInRange<std::size_t>(0, r.lpGroupFirst.size())); break;
    default: r.wSubsetSize = in.ConsumeIntegral<std::uint16_t>(); break;
    }
}

using Run = std::function<long(platform::MessageSink&, SeriesHeader&, ChainsHeader*)>;

// The hostile arguments of one programme call.
struct Arguments {
    std::vector<std::uint16_t> candidates;
    std::vector<std::int32_t> tuple;
    std::vector<std::vector<std::int32_t>> tuples;
    std::vector<std::int32_t> sizes;
    std::int32_t count;
    std::uint16_t Tmin, Tmax, level, proceeding;
};

constexpr std::size_t kProgrammes = 12;

// Programme `chosen` on the arguments, the fast build or its literal version
// (the same function in the reference library).
Run programmeRun(std::size_t chosen, bool literal, const Arguments& a, std::uint32_t& trace) {
    auto pick = [literal](auto fast, auto slow) { return literal ? slow : fast; };
    switch (chosen) {
    case 0:
        return [&a, f = pick(&detectKnownPulses, &reference::detectKnownPulses)](auto& w, auto& s, auto* c) {
            return f(w, sharedAlphabet(), a.candidates, a.Tmin, a.Tmax, a.level, c, s);
        };
    case 1:
        return [&a, f = pick(&recognizeKnownPulses, &reference::recognizeKnownPulses)](auto& w, auto& s, auto* c) {
            return f(w, sharedAlphabet(), a.candidates, a.Tmin, a.Tmax, a.level, c, s);
        };
    case 2:
        return [&a, f = pick(&detectKnownTuples, &reference::detectKnownTuples)](auto& w, auto& s, auto* c) {
            return f(w, sharedAlphabet(), a.tuple, a.proceeding, a.Tmin, a.Tmax, a.level, c, s);
        };
    case 3:
        return [&a, f = pick(&detectTuplesAllCounts, &reference::detectTuplesAllCounts)](auto& w, auto& s, auto* c) {
            return f(w, sharedAlphabet(), a.tuple, a.proceeding, a.Tmin, a.Tmax, a.level, c, s);
        };
    case 4:
        return [&a, f = pick(&recognizeKnownTuples, &reference::recognizeKnownTuples)](auto& w, auto& s, auto* c) {
            return f(w, sharedAlphabet(), a.sizes, a.tuples, a.count, a.proceeding, a.Tmin, a.Tmax, a.level, c, s);
        };
    case 5:
        return
            [&a, f = pick(&recognizeTuplesAllCounts, &reference::recognizeTuplesAllCounts)](auto& w, auto& s, auto* c) {
                return f(w, sharedAlphabet(), a.sizes, a.tuples, a.count, a.proceeding, a.Tmin, a.Tmax, a.level, c, s);
            };
    case 6:
        return [&a, f = pick(&getPulseEstAsRepeats, &reference::getPulseEstAsRepeats)](auto& w, auto& s, auto* c) {
            return f(w, sharedAlphabet(), a.candidates, a.tuple, a.Tmin, a.Tmax, a.level, c, s);
        };
    case 7:
        return [&a, f = pick(&detectUnknownPulses, &reference::detectUnknownPulses)](auto& w, auto& s, auto* c) {
            return f(w, sharedAlphabet(), a.candidates, a.Tmin, a.Tmax, a.level, c, s);
        };
    case 8:
        return [&a, f = pick(&recognizeUnknownPulses, &reference::recognizeUnknownPulses)](auto& w, auto& s, auto* c) {
            return f(w, sharedAlphabet(), a.candidates, a.Tmin, a.Tmax, a.level, c, s);
        };
    case 9:
        return
            [&a, &trace, f = pick(&detectUnknownTuples, &reference::detectUnknownTuples)](auto& w, auto& s, auto* c) {
                return f(w, sharedAlphabet(), a.tuple, a.proceeding, a.Tmin, a.Tmax, a.level, c, s, trace);
            };
    case 10:
        return [&a, &trace, f = pick(&detectUnknownTuplesOld, &reference::detectUnknownTuplesOld)](auto& w, auto& s,
                                                                                                   auto* c) {
            return f(w, sharedAlphabet(), a.tuple, a.proceeding, a.Tmin, a.Tmax, a.level, c, s, trace);
        };
    default:
        return [&a, &trace, f = pick(&recognizeUnknownTuples, &reference::recognizeUnknownTuples)](auto& w, auto& s,
                                                                                                   auto* c) {
            return f(w, sharedAlphabet(), a.sizes, a.tuples, a.count, a.proceeding, a.Tmin, a.Tmax, a.level, c, s,
                     trace);
        };
    }
}

// The literal versions fit every fragment at every start and scan every
// distance Tmin..Tmax for a predecessor, so a long series with wide bounds
// keeps them busy for minutes where the fast programme takes milliseconds.
// Their work is counted in innermost steps (one product of a fit, one
// predecessor looked at: 12 to 25 ns each under the sanitizers), and beyond
// this budget for one input, some five seconds, only the fast programme
// runs, checked by checkPlacement. Every single-count programme on a series
// of 700 samples with the usual settings stays far below it.
constexpr double kLiteralBudget = 3e8;

// Every fragment of one etalon at one start: its products, the energy tests
// and the whole etalon.
double fitSteps(std::size_t L) {
    const double l = static_cast<double>(L);
    return l * (l + 1) * (l + 2) / 6 + l * (l + 1) / 2 + l;
}

double widthOf(PulseWindow w) { return w.empty() ? 0.0 : static_cast<double>(w.hi - w.lo + 1); }

double listSize(const IntervalList& list) {
    double size = 0;
    for (std::uint16_t i = 0; i < list.wCount; ++i) size += list.lpTo[i] - list.lpFrom[i] + 1.0;
    return size;
}

struct Instance {
    std::int64_t N, L, Tmin, Tmax;
    double fit, span; // steps of one fit, of one predecessor scan
    double pulse;     // steps of a pulse's window, whatever its width
    double cell;      // steps of one cell of the pulse tables (J rows of N)
    double limit;     // counting stops past it

    // One forward pass over `pulses` pulses, each start fitting `etalons`
    // etalons and every pulse but the first scanning its predecessors.
    template <class WindowOf>
    double pass(std::size_t pulses, double etalons, WindowOf window) const {
        double steps = 0;
        for (std::size_t b = 0; b < pulses && steps <= limit; ++b)
            steps += pulse + widthOf(window(b)) * (etalons * fit + (b > 0 ? span : 0));
        return steps;
    }
    // Windows by the formula for j pulses.
    double computedPass(std::size_t j) const {
        return pass(j, 1,
                    [&](std::size_t b) { return pulseWindow(static_cast<std::int64_t>(b), j, N, L, Tmin, Tmax); });
    }
};

std::size_t phasesOf(std::size_t members, std::uint16_t proceeding) {
    return members == 0 ? 0 : proceeding == 1 ? 1 : members;
}

// The known-count programmes: tables of J rows over the series, and passes
// over stored windows or over the windows of every count, which are laid
// out even for a tuple without members.
double knownSteps(std::size_t chosen, const Arguments& a, const SeriesHeader& series, const Instance& is) {
    const std::size_t M = series.wImpulseQuantity;
    const auto stored = [&](std::size_t b) {
        if (b >= series.lpWindowFrom.size() || b >= series.lpWindowTo.size()) return PulseWindow{};
        return PulseWindow{std::max<std::int64_t>(series.lpWindowFrom[b], 0),
                           std::min<std::int64_t>(series.lpWindowTo[b], is.N - is.L)};
    };
    const auto counts = [&](std::size_t phases) {
        double steps = 0;
        for (std::size_t j = series.wMinPulses; j <= series.wMaxPulses && steps <= is.limit; ++j)
            steps += is.pulse * static_cast<double>(j) + static_cast<double>(phases) * is.computedPass(j);
        return steps;
    };
    if (is.N < is.L) return 0;
    RecordingWindow quiet;
    std::vector<TupleMembers> stores;
    if ((chosen == 4 || chosen == 5) &&
        !checkStoredTuples(quiet, "", sharedAlphabet(), a.sizes, a.tuples, a.count, series.wImpulseSize, stores))
        return 0;
    const std::size_t J = chosen == 3 || chosen == 5 ? series.wMaxPulses : M;
    double steps = is.cell * static_cast<double>(J) * static_cast<double>(is.N);
    switch (chosen) {
    case 0: return steps + is.pass(M, static_cast<double>(a.candidates.size()), stored);
    case 1: return steps + static_cast<double>(a.candidates.size()) * is.pass(M, 1, stored);
    case 2: return steps + static_cast<double>(phasesOf(a.tuple.size(), a.proceeding)) * is.computedPass(M);
    case 3: return steps + counts(phasesOf(a.tuple.size(), a.proceeding));
    case 4:
        for (const TupleMembers& t : stores)
            steps += static_cast<double>(phasesOf(t.size(), a.proceeding)) * is.pass(M, 1, stored);
        return steps;
    case 5:
        for (const TupleMembers& t : stores) steps += counts(phasesOf(t.size(), a.proceeding));
        return steps;
    default: return steps + is.pass(M, static_cast<double>(a.tuple.size()), stored);
    }
}

// The unknown-count programmes: every start of the regions fitted and
// linked, every end traced back and offered to the chains record.
double unknownSteps(std::size_t chosen, const Arguments& a, const SeriesHeader& series, const Instance& is) {
    if (is.N < is.L) return 0;
    RecordingWindow quiet;
    PositionSets sets;
    PositionRegions regions;
    if (!buildUnknownSets(quiet, series, a.Tmin, a.Tmax, sets, regions)) return 0;
    const double any = listSize(regions[kAnyPulse]), firstOnly = listSize(regions[kFirstOnly]),
                 linked = listSize(regions[kFirstOrLater]) + listSize(regions[kLaterOnly]),
                 ends = listSize(sets.omega_last), N = static_cast<double>(is.N),
                 longest = static_cast<double>(longestChain(series.dwSeriesSize, series.wImpulseSize, a.Tmin));
    const double offers = ends * (16 * longest + longest * longest / 256);
    const double pulses = any * is.fit + linked * is.span + offers + 6 * N;
    const auto layered = [&](std::size_t members) {
        const double count = static_cast<double>(std::min<std::size_t>(members, series.wMaxPulses));
        return firstOnly * is.fit + linked * count * (is.fit + is.span) + ends * count + 5 * N * count + longest;
    };
    std::vector<TupleMembers> stores;
    double steps = 0;
    switch (chosen) {
    case 7: return static_cast<double>(a.candidates.size()) * any * is.fit + linked * is.span + offers + 6 * N;
    case 8: return static_cast<double>(a.candidates.size()) * pulses;
    case 9:
    case 10: return layered(a.tuple.size());
    default:
        if (!checkStoredTuples(quiet, "", sharedAlphabet(), a.sizes, a.tuples, a.count, series.wImpulseSize, stores))
            return 0;
        for (const TupleMembers& t : stores) steps += layered(t.size());
        return steps;
    }
}

// The literal version's steps on the arguments and the records as they were
// before a call that succeeded, counted until they pass `limit`.
double literalSteps(std::size_t chosen, const Arguments& a, const SeriesHeader& series, double limit) {
    const Instance is{.N = series.dwSeriesSize,
                      .L = series.wImpulseSize,
                      .Tmin = a.Tmin,
                      .Tmax = a.Tmax,
                      .fit = fitSteps(series.wImpulseSize),
                      .span = a.Tmax >= a.Tmin ? a.Tmax - a.Tmin + 1.0 : 0.0,
                      .pulse = 16,
                      .cell = 0.5,
                      .limit = limit};
    return chosen < 7 ? knownSteps(chosen, a, series, is) : unknownSteps(chosen, a, series, is);
}

// The two all-counts programmes search every count Mmin..Mmax afresh, each
// start of each window once per phase and tuple (some 200 ns under the
// sanitizers); on a long series with close bounds that keeps even the fast
// build busy for minutes. The workbench never calls them, and past this many
// starts for one input they are left out.
constexpr double kAllCountsBudget = 1e7;

// The starts an all-counts programme searches, counted until they pass
// `limit`; 0 for the other programmes.
double allCountsStarts(std::size_t chosen, const Arguments& a, const SeriesHeader& series, double limit) {
    if (chosen != 3 && chosen != 5) return 0;
    const Instance is{.N = series.dwSeriesSize,
                      .L = series.wImpulseSize,
                      .Tmin = a.Tmin,
                      .Tmax = a.Tmax,
                      .fit = 1,
                      .span = 0,
                      .pulse = 1,
                      .cell = 0,
                      .limit = limit};
    return knownSteps(chosen, a, series, is);
}

// What is left of both budgets for the rest of one input.
struct Budgets {
    double literal = kLiteralBudget;
    double allCounts = kAllCountsBudget;
};

// What a programme that succeeds leaves: the series record as it was but for
// the found placement, which lies within its arrays and the series, and (for
// a tuple programme) groups that split it; a chains record of chains ranked
// by cost, within its rows.
void checkPlacement(std::size_t chosen, const SeriesHeader& series, const SeriesHeader& before,
                    const ChainsHeader* chains, const std::optional<ChainsHeader>& chainsBefore) {
    SeriesHeader rest = series;
    rest.wFoundQuantity = before.wFoundQuantity;
    rest.wTupleGroups = before.wTupleGroups;
    rest.wRecognizedSubset = before.wRecognizedSubset;
    for (auto field : {&SeriesHeader::lpFoundPositions, &SeriesHeader::lpFoundEtalons, &SeriesHeader::lpFoundCutFrom,
                       &SeriesHeader::lpFoundCutTo, &SeriesHeader::lpGroupFirst, &SeriesHeader::lpGroupLast}) {
        require((series.*field).size() == (before.*field).size(), "a programme resized a per-pulse array");
        rest.*field = before.*field;
    }
    require(rest == before, "a programme changed a series field that is not its result");
    const std::size_t found = series.wFoundQuantity;
    const std::int64_t lastStart = std::int64_t{series.dwSeriesSize} - series.wImpulseSize;
    require(found <= std::min({series.lpFoundPositions.size(), series.lpFoundEtalons.size(),
                               series.lpFoundCutFrom.size(), series.lpFoundCutTo.size()}),
            "a programme found more pulses than the record holds");
    for (std::size_t k = 0; k < found; ++k) {
        require(series.lpFoundPositions[k] >= 0 && series.lpFoundPositions[k] <= lastStart,
                "a found pulse starts outside the series");
        require(series.lpFoundEtalons[k] >= 1 && series.lpFoundEtalons[k] <= kEtalonsNumber,
                "a found pulse names no etalon of the alphabet");
        require(series.lpFoundCutFrom[k] >= 0 && series.lpFoundCutFrom[k] <= series.lpFoundCutTo[k] &&
                    series.lpFoundCutTo[k] < series.wImpulseSize,
                "a found pulse keeps a fragment outside its etalon");
    }
    const bool tuples = chosen >= 2 && chosen != 6 && chosen != 7 && chosen != 8;
    if (tuples && series.wTupleGroups > 0) {
        const std::size_t groups = series.wTupleGroups;
        require(groups <= std::min(series.lpGroupFirst.size(), series.lpGroupLast.size()),
                "a programme found more groups than the record holds");
        for (std::size_t g = 0; g < groups; ++g)
            require(series.lpGroupFirst[g] == (g == 0 ? 1 : series.lpGroupLast[g - 1] + 1) &&
                        series.lpGroupLast[g] + 1 >= series.lpGroupFirst[g],
                    "the groups of a placement do not follow each other");
        require(static_cast<std::size_t>(series.lpGroupLast[groups - 1]) == found,
                "the groups of a placement do not end at its last pulse");
    }
    if (!chains) return;
    require(chains->distance.size() == chainsBefore->distance.size() &&
                chains->lengths.size() == chainsBefore->lengths.size() && chains->wMaxSize == chainsBefore->wMaxSize,
            "a programme resized the chains record");
    require(chains->wPretenders <= chains->wMaxSize, "the chains record holds more chains than its slots");
    for (std::size_t i = 0; i < chains->wPretenders; ++i) {
        require(chains->lengths[i] >= 0 && chains->lengths[i] <= chains->wMaxPulses &&
                    chains->positions[i].size() >= chains->wMaxPulses,
                "a stored chain is longer than its row");
        require(i == 0 || chains->distance[i - 1] <= chains->distance[i], "the stored chains are not ranked by cost");
    }
}

// One programme with hostile arguments on the record and a chains record
// (none, fresh or stale).
void programme(FuzzedDataProvider& in, SeriesHeader& series, Budgets& budgets) {
    Arguments a;
    a.candidates = hostileList<std::uint16_t>(in, 6, 1, kEtalonsNumber);
    a.tuple = hostileList<std::int32_t>(in, 5, 1, kEtalonsNumber);
    a.tuples.resize(in.ConsumeIntegralInRange<std::size_t>(0, 4));
    for (auto& row : a.tuples) row = hostileList<std::int32_t>(in, 5, 1, kEtalonsNumber);
    a.sizes = hostileList<std::int32_t>(in, 5, 0, 5);
    a.count = hostile<std::int32_t>(in, 0, 4);
    a.Tmin = hostile<std::uint16_t>(in, 1, 60);
    a.Tmax = hostile<std::uint16_t>(in, a.Tmin, std::max<std::uint16_t>(a.Tmin, 120));
    a.level = hostile<std::uint16_t>(in, 0, 100);
    a.proceeding = hostile<std::uint16_t>(in, 0, 3);
    std::uint32_t trace = 0;
    const std::size_t chosen = in.ConsumeIntegralInRange<std::size_t>(0, kProgrammes - 1);
    const Run run = programmeRun(chosen, false, a, trace);
    const long failure = chosen == 1 ? -1 : 0; // recognizeKnownPulses fails with -1

    std::unique_ptr<ChainsHeader> chains;
    if (in.ConsumeBool()) {
        RecordingWindow setup;
        getChainsHeader(setup, in.ConsumeIntegralInRange<std::uint16_t>(0, 12),
                        in.ConsumeIntegralInRange<std::uint16_t>(0, 40), chains);
        if (chains && in.ConsumeBool()) {
            chains->wPretenders = in.ConsumeIntegral<std::uint16_t>();
            for (auto& d : chains->distance) d = in.ConsumeIntegral<std::int32_t>();
        }
    }
    if (in.ConsumeBool()) spoil(in, series);
    const double starts = allCountsStarts(chosen, a, series, budgets.allCounts);
    if (starts > budgets.allCounts) return;
    budgets.allCounts -= starts;

    const SeriesHeader seriesBefore = series;
    const std::optional<ChainsHeader> chainsBefore = chains ? std::optional<ChainsHeader>(*chains) : std::nullopt;
    RecordingWindow w;
    testing::failAllocation(failureFrom(in));
    const long result = run(w, series, chains.get());
    const bool failed = testing::allocationFailed();
    const bool unchanged = series == seriesBefore && (!chains || *chains == *chainsBefore);
    if (failed) {
        require(result == failure, "a failed allocation in a programme was reported as success");
        require(!w.boxes.empty(), "a failed allocation in a programme was not reported");
        require(unchanged, "a failed allocation in a programme changed a record");
    }
    if (w.warned()) {
        require(result == failure, "a refused input did not give the failure value");
        require(unchanged, "a refused input changed a record");
    }
    if (failed || w.warned() || result == failure) return;
    checkPlacement(chosen, series, seriesBefore, chains.get(), chainsBefore);
    const double steps = literalSteps(chosen, a, seriesBefore, budgets.literal);
    if (steps > budgets.literal) return;
    budgets.literal -= steps;
    // A success: the literal version, on the records as they were, must
    // give the same result, records and boxes.
    SeriesHeader literalSeries = seriesBefore;
    std::optional<ChainsHeader> literalChains = chainsBefore;
    RecordingWindow literalBoxes;
    std::uint32_t literalTrace = 0;
    const long literalResult = programmeRun(chosen, true, a, literalTrace)(literalBoxes, literalSeries,
                                                                           literalChains ? &*literalChains : nullptr);
    require(literalResult == result, "a programme's result differs from its literal version's");
    require(literalSeries == series, "a programme's series record differs from its literal version's");
    require(!chains || *literalChains == *chains, "a programme's chains record differs from its literal version's");
    require(literalBoxes.boxes == w.boxes, "a programme's boxes differ from its literal version's");
}

// Chains and reserve records of hostile sizes.
void records(FuzzedDataProvider& in, std::unique_ptr<SeriesHeader>& series) {
    RecordingWindow w;
    if (in.ConsumeBool()) {
        std::unique_ptr<ChainsHeader> chains;
        getChainsHeader(w, 2, 3, chains);
        const ChainsHeader before = *chains;
        const std::uint16_t S = in.ConsumeIntegral<std::uint16_t>(), P = in.ConsumeIntegral<std::uint16_t>();
        testing::failAllocation(failureFrom(in));
        // A record routine below the programmes may let a lack of memory in
        // its own report escape to the guard above it, the record kept.
        try {
            const bool made = getChainsHeader(w, S, P, chains);
            testing::allocationFailed();
            if (!made) require(chains && *chains == before && !w.boxes.empty(), "a failed chains record changed");
        } catch (const std::bad_alloc&) {
            require(testing::allocationFailed(), "a lack of memory came from nowhere");
            require(chains && *chains == before, "a chains record changed on a lack of memory");
        }
        return;
    }
    if (!series) return;
    std::vector<std::vector<std::int32_t>> rows(in.ConsumeIntegralInRange<std::size_t>(0, 4));
    for (auto& row : rows) row = hostileList<std::int32_t>(in, 6, 1, kEtalonsNumber);
    const std::vector<std::int32_t> sizes = hostileList<std::int32_t>(in, 5, 0, 6);
    const SeriesHeader before = *series;
    const std::int32_t n = hostile<std::int32_t>(in, 0, 4), rowsCap = hostile<std::int32_t>(in, 0, 6),
                       lenCap = hostile<std::int32_t>(in, 0, 6), which = in.ConsumeIntegral<std::int32_t>();
    const std::uint16_t mode = in.ConsumeIntegral<std::uint16_t>(), position = in.ConsumeIntegral<std::uint16_t>();
    testing::failAllocation(failureFrom(in));
    try {
        const bool stored = addSomeSelectedSubsetToSeriesHeader(w, sizes, rows, n, rowsCap, lenCap, which, mode,
                                                                position, series.get());
        testing::allocationFailed();
        if (!stored && !w.boxes.empty()) require(*series == before, "a refused reserve changed the record");
    } catch (const std::bad_alloc&) {
        require(testing::allocationFailed(), "a lack of memory came from nowhere");
        require(*series == before, "a reserve changed the record on a lack of memory");
    }
}

} // namespace
} // namespace halvern::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvern;
    fuzz::startWithoutWorkAreas();
    FuzzedDataProvider in(data, size);
    ModelSeeds seeds;
    seeds.wSeedPosition = in.ConsumeIntegral<std::uint16_t>();
    std::unique_ptr<SeriesHeader> series;
    fuzz::Budgets budgets;
    for (int step = 0; step < 4 && in.remaining_bytes() > 0; ++step) {
        switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
        case 1: fuzz::synthesis(in, series, seeds); break;
        case 2:
            if (series) fuzz::programme(in, *series, budgets);
            break;
        default: fuzz::records(in, series); break;
        }
    }
    testing::failAllocation(0);
    return 0;
}
