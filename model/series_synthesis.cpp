#include "model/series_synthesis.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "model/kept_fragment.h"
#include "model/memory_texts.h"
#include "model/pulse_count_bounds.h"
#include "model/pulse_window.h"
#include "model/series_settings.h"
#include "model/subset_placement.h"
#include "model/workspace.h"
#include "platform/api/allocation.h"

namespace halvern {
namespace {

const char* const kMakeCaption = " makeExtSeries ";
const char* const kIncompatible = "Несовместимые входные параметры!";

// Runs one synthesis routine so that a lack of memory anywhere in it is
// reported as synthesis reports its own. Every allocation comes before the
// series is written (the writing allocates nothing), so the record and the
// sequence are then as they were.
template <class Routine>
auto reportingLackOfMemory(platform::MessageSink& w, Routine&& routine) -> decltype(routine()) {
    decltype(routine()) result = 0;
    platform::allocateOrReport(w, kNoMemoryForPartialEnergyOfSynthesis, "", platform::MbOk,
                               [&] { result = routine(); });
    return result;
}

// Fixed count: q pulses under every distance rule, with subset placement.
// Random walk: starts walk from the beginning until the last admissible
// start; q is only checked.
enum class Variant { FixedCount, RandomWalk };

PulseCountBounds boundsFor(const SynthesisRequest& r, Variant variant) {
    const SeriesSettings& s = r.settings;
    return getPulseCountBounds(s.N, s.L, s.Tmin, s.Tmax, variant == Variant::FixedCount);
}

bool isEtalon(std::int32_t number, std::uint16_t count) { return number >= 1 && number <= count; }

// The values the rejection lists beside the requested ones: what the
// record holds when synthesis would start.
struct RecordedBounds {
    std::uint32_t dwSeriesSize = 0;
    std::uint16_t wImpulseSize = 0;
    std::uint16_t wMinPulses = 0;
    std::uint16_t wMaxPulses = 0;
};

std::string rejectionText(const SynthesisRequest& r, PulseCountBounds bounds, const RecordedBounds& recorded) {
    auto line = [](const char* name, std::uint32_t value, std::uint32_t held) {
        return std::string(name) + ": " + std::to_string(value) + " [" + std::to_string(held) + "]\n";
    };
    return std::string(kIncompatible) + "\n\n" + line("dwSeriesSize", r.settings.N, recorded.dwSeriesSize) +
           line("wImpulseSize", r.settings.L, recorded.wImpulseSize) +
           line("wMinPulses", bounds.wMinPulses, recorded.wMinPulses) +
           line("wMaxPulses", bounds.wMaxPulses, recorded.wMaxPulses) + "wImpulseQuantity: " + std::to_string(r.q) +
           "\n\n";
}

bool checkCount(platform::MessageSink& w, const SynthesisRequest& r, Variant variant, const RecordedBounds& recorded) {
    const PulseCountBounds bounds = boundsFor(r, variant);
    if (r.q >= bounds.wMinPulses && r.q <= bounds.wMaxPulses) return true;
    std::string text = variant == Variant::FixedCount ? rejectionText(r, bounds, recorded) : kIncompatible;
    w.messageBox(text, kMakeCaption, platform::MbIconWarning);
    return false;
}

bool checkRequest(platform::MessageSink& w, std::string_view caption, const SynthesisRequest& r, Variant variant) {
    if (!checkSynthesisSettings(w, caption, r.settings, r.alphabet)) return false;
    if (!checkSavedEnergyLevel(w, caption, "making level", r.e)) return false;
    if (variant == Variant::FixedCount && r.sequence.size() < r.q) {
        w.messageBox("The etalon sequence is shorter than the pulse count.", std::string(caption),
                     platform::MbIconWarning);
        return false;
    }
    return true;
}

bool checkCapacity(platform::MessageSink& w, const SynthesisRequest& r, Variant variant, const SeriesHeader& record) {
    const PulseCountBounds bounds = boundsFor(r, variant);
    if (record.dwReservedSize >= r.settings.N && record.lpPureData.size() >= r.settings.N &&
        record.wReservedImpulses >= bounds.wMaxPulses && record.lpPositions.size() >= bounds.wMaxPulses &&
        record.lpPulsesList.size() >= r.settings.count)
        return true;
    w.messageBox("The series record is not sized for these settings.", kMakeCaption, platform::MbIconWarning);
    return false;
}

// Draws a start in [a, b] (a <= b).
std::int64_t drawStart(ModelSeeds& seeds, std::int64_t a, std::int64_t b) {
    return a + (getNextRandom(seeds.wSeedPosition) >> 2) % (b - a + 1);
}

// The random walk's range of first starts, the last admissible start and
// the first start drawn.
struct WalkPlan {
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    std::int64_t last = 0;
    std::int64_t start = 0;
};

WalkPlan planWalk(ModelSeeds& seeds, const SynthesisRequest& r) {
    const PulseCountBounds bounds = boundsFor(r, Variant::RandomWalk);
    const std::int64_t N = r.settings.N, L = r.settings.L, Tmin = r.settings.Tmin, Tmax = r.settings.Tmax;
    WalkPlan plan{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
                  std::numeric_limits<std::int64_t>::min(), 0};
    for (std::int64_t j = bounds.wMinPulses; j <= bounds.wMaxPulses; ++j) {
        plan.lo = std::min(plan.lo, std::max<std::int64_t>(0, N - j * Tmax));
        plan.hi = std::max(plan.hi, std::min(Tmax - L, N - L - (j - 1) * Tmin));
        plan.last = std::max(plan.last, std::min(j * Tmax - L, N - L));
    }
    plan.start = drawStart(seeds, plan.lo, plan.hi);
    return plan;
}

} // namespace

// What a synthesis needs before it writes anything. It is made first, so
// that a lack of memory or a walk that could place no pulse is refused with
// the record and the sequence untouched. Each thread keeps its own in its
// workspace, so that a simulation's repeats allocate none of it after their
// first.
struct SynthesisScratch {
    std::vector<std::int64_t> partialEnergy;
    std::vector<std::int64_t> starts; // fixed count: one per pulse
    WalkPlan walk;                    // random walk
};

namespace {

bool makeScratch(platform::MessageSink& w, ModelSeeds& seeds, const SynthesisRequest& r, Variant variant,
                 SynthesisScratch& scratch) {
    if (!allocateOrReport(w, kNoMemoryForPartialEnergyOfSynthesis, "", platform::MbOk, [&] {
            scratch.partialEnergy.resize(r.settings.L + 1u);
            if (variant == Variant::FixedCount) scratch.starts.resize(r.q);
        }))
        return false;
    if (variant == Variant::FixedCount) return true;
    // With no count of at least one pulse forced, the first start drawn may
    // lie past the last admissible one: such a walk places nothing.
    scratch.walk = planWalk(seeds, r);
    if (scratch.walk.start <= scratch.walk.last) return true;
    w.messageBox("The walk places no pulse: its first start lies past the last admissible start.", kMakeCaption,
                 platform::MbIconWarning);
    return false;
}

// The synthesis of one series in a record sized for it.
class Synthesis {
public:
    Synthesis(ModelSeeds& seeds, const SynthesisRequest& r, SeriesHeader& record, SynthesisScratch& scratch)
        : seeds_(seeds), r_(r), s_(r.settings), record_(record), scratch_(scratch) {}

    void prepare(Variant variant) {
        const PulseCountBounds bounds = getPulseCountBounds(s_.N, s_.L, s_.Tmin, s_.Tmax);
        record_.dwSeriesSize = s_.N;
        record_.wMaxPulses = bounds.wMaxPulses;
        record_.wMinPulses = bounds.wMinPulses;
        record_.wNoiseLevel = 0;
        record_.wAmplitude = static_cast<std::uint16_t>(r_.amplitude);
        record_.wDefFirst = 0;
        record_.wDefLast = static_cast<std::int16_t>(s_.L - 1);
        if (variant == Variant::FixedCount) record_.wPulsesQuantity = s_.count;
        for (std::size_t i = 0; i < s_.count; ++i) record_.lpPulsesList[i] = &r_.alphabet[i];
        std::fill_n(record_.lpPureData.begin(), s_.N, std::int16_t{0});
    }

    // Valid etalons for the first q pulses, invalid sequence entries set to 1.
    void assignSequenceEtalons() {
        for (std::size_t k = 0; k < r_.q; ++k) {
            if (!isEtalon(r_.sequence[k], s_.count)) r_.sequence[k] = 1;
            startPulse(k, r_.sequence[k]);
        }
    }

    // Starts from a random pulse k0, then placed forward to the last pulse
    // and backward to the first, each within its window and Tmin..Tmax from
    // its placed neighbour.
    void placeFixedCount() {
        const std::int64_t q = r_.q;
        const std::int64_t k0 = (getNextRandom(seeds_.wSeedPosition) >> 2) % q;
        std::vector<std::int64_t>& t = scratch_.starts;
        for (std::int64_t k = k0; k < q; ++k) {
            PulseWindow window = windowOf(k);
            if (k > k0) window = clamp(window, t[k - 1] + s_.Tmin, t[k - 1] + s_.Tmax);
            t[k] = placeAt(k, drawStart(seeds_, window.lo, window.hi));
        }
        for (std::int64_t k = k0 - 1; k >= 0; --k) {
            PulseWindow window = clamp(windowOf(k), t[k + 1] - s_.Tmax, t[k + 1] - s_.Tmin);
            t[k] = placeAt(k, drawStart(seeds_, window.lo, window.hi));
        }
    }

    // Walks from a first start that some feasible count admits, Tmin..Tmax
    // at a time, while the start stays at or before the last admissible one.
    std::uint16_t placeRandomWalk() {
        const std::int64_t Tmin = s_.Tmin, Tmax = s_.Tmax;
        std::int64_t lo = scratch_.walk.lo, hi = scratch_.walk.hi, start = scratch_.walk.start;
        const std::int64_t last = scratch_.walk.last;
        std::size_t k = 0;
        while (start <= last && k < record_.lpPositions.size()) {
            startPulse(k, walkEtalon(k));
            record_.lpWindowFrom[k] = static_cast<std::int16_t>(lo);
            record_.lpWindowTo[k] = static_cast<std::int16_t>(hi);
            placeAt(static_cast<std::int64_t>(k), start);
            ++k;
            lo = start + Tmin;
            hi = start + Tmax;
            if (lo > last) break;
            start = drawStart(seeds_, lo, hi);
        }
        return static_cast<std::uint16_t>(k);
    }

    void finish(std::uint16_t pulses) {
        record_.wTmin = s_.Tmin;
        record_.wTmax = s_.Tmax;
        record_.wImpulseSize = s_.L;
        record_.wImpulseQuantity = pulses;
        std::copy_n(record_.lpPureData.begin(), s_.N, record_.lpNoisyData.begin());
        record_.lpFirstPulse = pulses > 0 ? &r_.alphabet[record_.lpEtalonNumbers[0] - 1] : nullptr;
    }

private:
    void startPulse(std::size_t k, std::int16_t etalon) {
        record_.lpEtalonNumbers[k] = etalon;
        record_.lpFoundEtalons[k] = 0;
        record_.lpFoundCutFrom[k] = 0;
        record_.lpFoundCutTo[k] = 0;
        record_.lpCutFrom[k] = 0;
        record_.lpCutTo[k] = static_cast<std::int16_t>(s_.L - 1);
    }

    std::int16_t walkEtalon(std::size_t k) {
        if (k < r_.sequence.size() && isEtalon(r_.sequence[k], s_.count))
            return static_cast<std::int16_t>(r_.sequence[k]);
        return static_cast<std::int16_t>((getNextRandom(seeds_.wSeedCount) >> 2) % s_.count + 1);
    }

    PulseWindow windowOf(std::int64_t k) {
        PulseWindow window = pulseWindow(k, r_.q, s_.N, s_.L, s_.Tmin, s_.Tmax);
        record_.lpWindowFrom[k] = static_cast<std::int16_t>(window.lo);
        record_.lpWindowTo[k] = static_cast<std::int16_t>(window.hi);
        return window;
    }

    static PulseWindow clamp(PulseWindow window, std::int64_t lo, std::int64_t hi) {
        return {std::max(window.lo, lo), std::min(window.hi, hi)};
    }

    // Writes pulse k's kept fragment at start t; later pulses overwrite
    // earlier ones where fragments overlap.
    std::int64_t placeAt(std::int64_t k, std::int64_t t) {
        const PulseHeader& etalon = r_.alphabet[record_.lpEtalonNumbers[k] - 1];
        std::span<const std::int16_t> samples(etalon.lpData.data(), s_.L);
        const KeptFragment fragment = chooseKeptFragment(samples, r_.e, seeds_, scratch_.partialEnergy);
        for (std::int64_t i = fragment.first; i <= fragment.last; ++i) record_.lpPureData[t + i] = samples[i];
        record_.lpPositions[k] = static_cast<std::int16_t>(t);
        record_.lpFoundPositions[k] = -1;
        record_.lpCutFrom[k] = fragment.first;
        record_.lpCutTo[k] = fragment.last;
        return t;
    }

    ModelSeeds& seeds_;
    const SynthesisRequest& r_;
    const SeriesSettings& s_;
    SeriesHeader& record_;
    SynthesisScratch& scratch_;
};

// Writes one series by the variant into a record sized for it; returns the
// pulse count. Nothing here can fail.
std::uint16_t write(ModelSeeds& seeds, const SynthesisRequest& r, SeriesHeader& record, Variant variant,
                    SynthesisScratch& scratch) {
    Synthesis synthesis(seeds, r, record, scratch);
    std::uint16_t pulses = r.q;
    if (variant == Variant::FixedCount) {
        placeSubset(record, r.q, r.sequence, seeds);
        synthesis.prepare(variant);
        synthesis.assignSequenceEtalons();
        synthesis.placeFixedCount();
    } else {
        synthesis.prepare(variant);
        pulses = synthesis.placeRandomWalk();
    }
    synthesis.finish(pulses);
    return pulses;
}

// Builds one series by the variant; returns the pulse count, 0 after a
// reported refusal (the record and sequence then unchanged).
std::uint16_t synthesize(platform::MessageSink& w, ModelSeeds& seeds, const SynthesisRequest& r, SeriesHeader& record,
                         Variant variant) {
    RecordedBounds recorded{record.dwSeriesSize, record.wImpulseSize, record.wMinPulses, record.wMaxPulses};
    if (!checkRequest(w, kMakeCaption, r, variant) || !checkCount(w, r, variant, recorded) ||
        !checkCapacity(w, r, variant, record))
        return 0;
    SynthesisScratch& scratch = threadModelWorkspace().synthesis.get();
    if (!makeScratch(w, seeds, r, variant, scratch)) return 0;
    return write(seeds, r, record, variant, scratch);
}

// Sizes the record and synthesises into it; refusals come before the record
// is touched, so that a refused call leaves the previous series whole.
bool synthesize(platform::MessageSink& w, ModelSeeds& seeds, const SynthesisRequest& r,
                std::unique_ptr<SeriesHeader>& record, Variant variant) {
    if (!checkRequest(w, kSeriesMadeCaption, r, variant)) return false;
    const PulseCountBounds sized = getPulseCountBounds(r.settings.N, r.settings.L, r.settings.Tmin, r.settings.Tmax);
    RecordedBounds recorded{r.settings.N, record ? record->wImpulseSize : std::uint16_t{0}, sized.wMinPulses,
                            sized.wMaxPulses};
    if (!checkCount(w, r, variant, recorded)) return false;
    SynthesisScratch& scratch = threadModelWorkspace().synthesis.get();
    if (!makeScratch(w, seeds, r, variant, scratch)) return false;
    const SeriesSettings& s = r.settings;
    if (!getCutOffSeriesHeader(w, s.count, s.L, s.Tmin, s.Tmax, s.N, record)) {
        platform::reportLackOfMemory(w, kNoMemoryForSeriesRecord, kSeriesMadeCaption, platform::MbIconWarning);
        return false;
    }
    // The record is sized for these settings now, so the series is written whole.
    write(seeds, r, *record, variant, scratch);
    return true;
}

// Every entry point but the count-drawing one: the variant and the record
// (sized already, or to be sized) choose the routine.
template <class Record>
auto run(platform::MessageSink& w, ModelSeeds& seeds, const SynthesisRequest& r, Record& record, Variant variant) {
    return reportingLackOfMemory(w, [&] { return synthesize(w, seeds, r, record, variant); });
}

} // namespace

bool makeExtSeries(platform::MessageSink& w, ModelSeeds& seeds, const SynthesisRequest& request, SeriesHeader& record) {
    return run(w, seeds, request, record, Variant::FixedCount) != 0;
}

bool getCutOffSeries(platform::MessageSink& w, ModelSeeds& seeds, const SynthesisRequest& request,
                     std::unique_ptr<SeriesHeader>& record) {
    return run(w, seeds, request, record, Variant::FixedCount);
}

void skipCutOffSeries(ModelSeeds& seeds, std::uint16_t q) {
    const GeneratorCycle& cycle = GeneratorCycle::shared();
    seeds.wSeedPosition = cycle.stateAfter(seeds.wSeedPosition, q + 1u);
    seeds.wSeedCutFrom = cycle.stateAfter(seeds.wSeedCutFrom, q);
    seeds.wSeedCutTo = cycle.stateAfter(seeds.wSeedCutTo, q);
}

bool getUnfixedCutOffSeries(platform::MessageSink& w, ModelSeeds& seeds, const SynthesisRequest& request,
                            std::unique_ptr<SeriesHeader>& record) {
    const char* const caption = " getUnfixedCutOffSeries ";
    const SeriesSettings& s = request.settings;
    const bool usable = reportingLackOfMemory(w, [&] {
        return checkSynthesisSettings(w, caption, s, request.alphabet) &&
               checkSavedEnergyLevel(w, caption, "making level", request.e);
    });
    if (!usable) return false;
    const PulseCountBounds bounds = getPulseCountBounds(s.N, s.L, s.Tmin, s.Tmax);
    if (bounds.wMaxPulses < bounds.wMinPulses) return false;
    const std::uint32_t spread = bounds.wMaxPulses - bounds.wMinPulses + 1u;
    SynthesisRequest drawn = request;
    drawn.q = static_cast<std::uint16_t>(bounds.wMinPulses + (getNextRandom(seeds.wSeedCount) >> 2) % spread);
    return getCutOffSeries(w, seeds, drawn, record);
}

std::uint16_t makeExtSeriesWalk(platform::MessageSink& w, ModelSeeds& seeds, const SynthesisRequest& request,
                                SeriesHeader& record) {
    return run(w, seeds, request, record, Variant::RandomWalk);
}

bool getCutOffSeriesWalk(platform::MessageSink& w, ModelSeeds& seeds, const SynthesisRequest& request,
                         std::unique_ptr<SeriesHeader>& record) {
    return run(w, seeds, request, record, Variant::RandomWalk);
}

} // namespace halvern
