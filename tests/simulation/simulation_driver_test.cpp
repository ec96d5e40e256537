#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <mutex>
#include <set>

#include "model/noise.h"
#include "model/series_synthesis.h"
#include "model/subset_placement.h"
#include "processing/programmes/known_detection.h"
#include "processing/records/chains_header.h"
#include "processing/workspace.h"
#include "simulation/error_cells.h"
#include "simulation/restoring_error.h"
#include "tests/simulation/simulation_world.h"
#include "tests/support/failing_allocation.h"

namespace halvern::testing {
namespace {

// The driver's loop written out by hand for detection (mode 1) of one cell:
// the driver's tables, generators and series record must come out the same.
TEST(SimulationDriver, FollowsTheRepeatLoop) {
    const RunSettings settings =
        RunSettings{}.withValues(1, 4).withLevels(1, 60).withRepeats(3).withMakingLevel(75).withRequired({5, 2});
    SimulationWorld world(settings);
    ASSERT_EQ(world.run({nullptr, 4}), 1);

    RecordingWindow w;
    ModelSeeds seeds;
    std::unique_ptr<SeriesHeader> series;
    ASSERT_TRUE(getCutOffSeriesHeader(w, kEtalonsNumber, 20, 40, 80, 300, series));
    std::unique_ptr<ChainsHeader> chains;
    ASSERT_TRUE(getChainsHeader(w, 10, series->wMaxPulses, chains));
    std::vector<std::uint16_t> sequence(series->wMaxPulses, 1);
    std::fill_n(sequence.begin(), 4, 5);
    std::int64_t S = 0, P = 0;
    for (int l = 0; l < 3; ++l) {
        ASSERT_TRUE(
            getCutOffSeries(w, seeds,
                            TestRequest(sequence)
                                .withSettings({.count = kEtalonsNumber, .L = 20, .Tmin = 40, .Tmax = 80, .N = 300})
                                .withQ(4)
                                .withE(75),
                            series));
        addNoise(w, 60, 128, *series, seeds.wSeedNoise);
        detectKnownPulses(w, sharedAlphabet(), settings.required, 40, 80, 100, chains.get(), *series);
        S += getRestoringError(w, *series);
        P += positionErrorTerm(
            4, positionErrorSum(series->lpPositions, series->lpFoundPositions, 4, chains->wSeekingPulsesQuantity));
    }
    EXPECT_EQ(world.record->lpErrors[0][0], (2 * S + 3) / 6);
    EXPECT_EQ(world.record->lpDetectionErrors[0][0], P / 128);
    EXPECT_GT(S, 0);
    EXPECT_TRUE(sameSeeds(world.seeds, seeds));
    EXPECT_TRUE(sameSeries(*world.series, *series));
    EXPECT_TRUE(seriesFindings(*world.series) == seriesFindings(*series));
    EXPECT_TRUE(w.boxes.empty());
}

// Stand-in programmes that report the true placement, shifted, and a chain
// of a chosen length; they pin what the driver makes of a placement.
struct Stand {
    static inline std::int16_t shift = 0;
    static inline std::uint16_t chainPulses = 0; // 0: all M
    static inline std::int32_t recognised = 0;

    static void report(ChainsHeader* chains, SeriesHeader& s) {
        s.wFoundQuantity = s.wImpulseQuantity;
        for (std::size_t k = 0; k < s.wImpulseQuantity; ++k) {
            s.lpFoundPositions[k] = static_cast<std::int16_t>(s.lpPositions[k] + shift);
            s.lpFoundEtalons[k] = s.lpEtalonNumbers[k];
            s.lpFoundCutFrom[k] = s.lpCutFrom[k];
            s.lpFoundCutTo[k] = s.lpCutTo[k];
        }
        chains->wSeekingPulsesQuantity = chainPulses ? chainPulses : s.wImpulseQuantity;
    }
    static int detect(platform::MessageSink&, std::span<const PulseHeader>, std::span<const std::uint16_t>,
                      std::uint16_t, std::uint16_t, std::uint16_t, ChainsHeader* chains, SeriesHeader& s) {
        report(chains, s);
        return 1;
    }
    // Refuses, with a box and both records untouched, every series whose
    // first pulse starts at a multiple of 3.
    static int sometimesRefuses(platform::MessageSink& w, std::span<const PulseHeader>, std::span<const std::uint16_t>,
                                std::uint16_t, std::uint16_t, std::uint16_t, ChainsHeader* chains, SeriesHeader& s) {
        if (s.lpPositions[0] % 3 == 0) {
            w.messageBox("refused at " + std::to_string(s.lpPositions[0]), "stand-in", platform::MbOk);
            return 0;
        }
        report(chains, s);
        chains->wSeekingPulsesQuantity = static_cast<std::uint16_t>(s.lpPositions[0] % 4);
        return 1;
    }
    static int recognise(platform::MessageSink&, std::span<const PulseHeader>, std::span<const std::int32_t>,
                         std::span<const std::vector<std::int32_t>>, std::int32_t, std::uint16_t, std::uint16_t,
                         std::uint16_t, std::uint16_t, ChainsHeader* chains, SeriesHeader& s) {
        report(chains, s);
        return recognised;
    }
};

// Puts the stand-ins back to the true placement when a test ends.
struct StandReset {
    ~StandReset() {
        Stand::shift = 0;
        Stand::chainPulses = 0;
        Stand::recognised = 0;
    }
};

ProgrammeSet standInProgrammes() {
    ProgrammeSet programmes = fastProgrammes();
    programmes.detectKnownPulses = &Stand::detect;
    programmes.recognizeKnownTuples = &Stand::recognise;
    return programmes;
}

TEST(SimulationDriver, TablesFromTheFoundPlacement) {
    const StandReset reset;
    struct Case {
        std::int16_t shift;
        std::uint16_t chainPulses;
        std::vector<std::int32_t> restoring, detection; // per pulse value 3 and 5, both levels alike
    };
    // Per repeat H = Q shift^2 and P += (M + 256 H) / (2 M); 5 repeats.
    const Case cases[] = {
        {0, 0, {0, 0}, {0, 0}},
        {1, 0, {-1, -1}, {5, 5}},
        {2, 0, {-1, -1}, {(5 * ((3 + 256 * 12) / 6)) / 128, (5 * ((5 + 256 * 20) / 10)) / 128}},
        {1, 2, {-1, -1}, {(5 * ((3 + 512) / 6)) / 128, (5 * ((5 + 512) / 10)) / 128}},
    };
    const ProgrammeSet programmes = standInProgrammes();
    for (const Case& c : cases) {
        Stand::shift = c.shift;
        Stand::chainPulses = c.chainPulses;
        for (unsigned threads : {1u, 4u}) {
            SimulationWorld world{RunSettings{}};
            ASSERT_EQ(world.run({&programmes, threads}), 1);
            for (std::size_t i = 0; i < 2; ++i)
                for (std::size_t j = 0; j < 2; ++j) {
                    if (c.restoring[j] == 0)
                        EXPECT_EQ(world.record->lpErrors[i][j], 0);
                    else
                        EXPECT_GT(world.record->lpErrors[i][j], 0);
                    EXPECT_EQ(world.record->lpDetectionErrors[i][j], c.detection[j]) << c.shift << " " << j;
                    EXPECT_EQ(world.record->lpRecognitionErrors[i][j], 0);
                }
        }
    }
}

// A programme that shows a box in some repeats: a parallel run shows the
// same boxes in the same order and ends exactly like a serial one, the
// refused repeats measured against what the records held before them.
TEST(SimulationDriver, RepeatsWhoseProgrammeReportsRunInOrder) {
    const StandReset reset;
    ProgrammeSet programmes = fastProgrammes();
    programmes.detectKnownPulses = &Stand::sometimesRefuses;
    Stand::shift = 2;
    RunSettings settings;
    settings.valueStart = 4;
    settings.repeats = 12;
    SimulationWorld serial(settings);
    ASSERT_EQ(serial.run({&programmes, 1}), 1);
    EXPECT_GT(serial.window.boxes.size(), 3u);
    for (unsigned threads : {2u, 8u}) {
        SimulationWorld parallel(settings);
        ASSERT_EQ(parallel.run({&programmes, threads}), 1);
        expectSameRun(serial, parallel);
    }
}

// The workers of a parallel run keep their work areas while the run lasts
// and give them all back at its end.
struct Workers {
    static inline std::mutex mutex;
    static inline std::set<Workspace*> seen;
    static int detect(platform::MessageSink& w, std::span<const PulseHeader> etalons,
                      std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                      std::uint16_t level, ChainsHeader* chains, SeriesHeader& s) {
        const int found = detectKnownPulses(w, etalons, candidates, Tmin, Tmax, level, chains, s);
        EXPECT_TRUE(threadWorkspace().knownDetection.held());
        const std::lock_guard lock(mutex);
        seen.insert(&threadWorkspace());
        return found;
    }
};

TEST(SimulationDriver, WorkersGiveTheirWorkAreasBackAtTheEndOfARun) {
    ProgrammeSet programmes = fastProgrammes();
    programmes.detectKnownPulses = &Workers::detect;
    SimulationWorld world{RunSettings{}.withRepeats(12)};
    ASSERT_EQ(world.run({&programmes, 4}), 1);
    Workers::seen.erase(&threadWorkspace()); // repeats done in order run here
    EXPECT_FALSE(Workers::seen.empty());
    for (const Workspace* workspace : Workers::seen) EXPECT_TRUE(workspace->holdsNone());
}

// Mode 40 counts the repeats whose recognised tuple is not the one in force:
// with 3 stored tuples and 10 repeats the tuples run 1 1 1 2 2 2 3 3 3 1.
TEST(SimulationDriver, CountsTupleRecognitionMisses) {
    const StandReset reset;
    RunSettings settings;
    settings.mode = 40;
    settings.seriesType = 36;
    settings.repeats = 10;
    settings.stored = {{3, 5, 7}, {2, 4}, {6, 1, 8}};
    const ProgrammeSet programmes = standInProgrammes();
    for (std::int32_t recognised : {2, 0}) {
        Stand::recognised = recognised;
        for (unsigned threads : {1u, 3u}) {
            SimulationWorld world(settings);
            ASSERT_EQ(world.run({&programmes, threads}), 1);
            EXPECT_EQ(world.record->lpRecognitionErrors, (ErrorTable{{recognised ? 7 : 10, recognised ? 7 : 10},
                                                                     {recognised ? 7 : 10, recognised ? 7 : 10}}));
            EXPECT_EQ(world.series->wSubsetSize, 3);
            EXPECT_EQ(world.series->lpSubset[2], 7);
        }
    }
}

// Joint estimation (mode 8) runs no programme in a simulation: the stand-in
// that reports a shifted placement under detection is never called, so no
// position error is summed.
TEST(SimulationDriver, JointEstimationRunsNoProgramme) {
    const StandReset reset;
    Stand::shift = 1;
    const ProgrammeSet programmes = standInProgrammes();
    for (const auto& [mode, detection] : {std::pair{1, 5}, std::pair{8, 0}}) {
        RunSettings settings;
        settings.mode = static_cast<std::uint16_t>(mode);
        for (unsigned threads : {1u, 3u}) {
            SimulationWorld world(settings);
            ASSERT_EQ(world.run({&programmes, threads}), 1);
            EXPECT_EQ(world.record->lpDetectionErrors, (ErrorTable{{detection, detection}, {detection, detection}}))
                << mode;
            EXPECT_EQ(world.record->wProcessingMode, mode);
        }
    }
}

TEST(SimulationDriver, StampsTheTimesAndPutsTheSubsetBack) {
    RunSettings settings;
    settings.subset = {9, 2};
    for (std::uint16_t mode : {1, 2, 40}) {
        settings.mode = mode;
        settings.stored = mode == 40 ? std::vector<std::vector<std::int32_t>>{{4}, {5, 6, 7}} : settings.stored;
        SimulationWorld world(settings);
        const std::uint16_t size = world.series->wSubsetSize;
        const std::vector<std::int16_t> subset(world.series->lpSubset.begin(), world.series->lpSubset.begin() + size);
        const std::time_t before = std::time(nullptr);
        ASSERT_EQ(world.run({nullptr, 2}), 1);
        EXPECT_GE(world.times.tSimulationStart, before);
        EXPECT_GE(world.times.tSimulationEnd, world.times.tSimulationStart);
        EXPECT_LE(world.times.tSimulationEnd, std::time(nullptr));
        EXPECT_EQ(world.series->wSubsetSize, size);
        EXPECT_EQ(std::vector<std::int16_t>(world.series->lpSubset.begin(), world.series->lpSubset.begin() + size),
                  subset);
        EXPECT_EQ(world.record->wKind, 2);
        EXPECT_EQ(world.record->wProcessingMode, mode);
    }
}

// Single-etalon detection and recognition make their series without the
// series' tuple; every other mode gets what synthesis makes with it, from the
// same generator states. With one required etalon, 5, the tuple's 9 and 2 can
// only come from the tuple. The tuple is in the record again at the end.
TEST(SimulationDriver, OnlySingleEtalonModesLeaveTheTupleOut) {
    const struct {
        std::uint16_t seriesType, mode, subsetMode;
        bool tupleInSeries;
    } cases[] = {
        {1, 1, SubsetSingleRandom, false}, {1, 2, SubsetComplete, false},      {1, 4, SubsetSingleRandom, true},
        {1, 4, SubsetComplete, true},      {1, 64, SubsetSingleRandom, true},  {2, 64, SubsetComplete, true},
        {4, 4, SubsetSingleRandom, true},  {36, 36, SubsetSingleRandom, true},
    };
    for (const auto& c : cases) {
        RunSettings settings = RunSettings{}.withValues(1, 4).withLevels(1, 40).withRepeats(2).withRequired({5});
        settings.subset = {9, 2};
        settings.subsetMode = c.subsetMode;
        settings.seriesType = c.seriesType;
        settings.mode = c.mode;

        RecordingWindow w;
        ModelSeeds seeds;
        std::unique_ptr<SeriesHeader> series;
        ASSERT_TRUE(getCutOffSeriesHeader(w, kEtalonsNumber, 20, 40, 80, 300, series));
        addSelectedSubsetToSeriesHeader(w, settings.subset, 2, c.subsetMode, 1, series.get());
        if (!c.tupleInSeries) series->wSubsetSize = 0;
        std::vector<std::uint16_t> sequence(series->wMaxPulses, 1);
        std::fill_n(sequence.begin(), 4, 5);
        for (int l = 0; l < 2; ++l) {
            // Mode 4 with 4 pulses and 2 repeats moves its odometer before
            // every repeat, which writes the required etalon over the placement.
            if (c.mode == 4) std::fill_n(sequence.begin(), 4, 5);
            ASSERT_TRUE(
                getCutOffSeries(w, seeds,
                                TestRequest(sequence)
                                    .withSettings({.count = kEtalonsNumber, .L = 20, .Tmin = 40, .Tmax = 80, .N = 300})
                                    .withQ(4),
                                series));
            addNoise(w, 40, 128, *series, seeds.wSeedNoise);
        }
        ASSERT_TRUE(w.boxes.empty());
        const std::vector<std::int16_t> etalons(series->lpEtalonNumbers.begin(), series->lpEtalonNumbers.begin() + 4);
        EXPECT_EQ(std::find(etalons.begin(), etalons.end(), 9) != etalons.end(), c.tupleInSeries);

        for (unsigned threads : {1u, 3u}) {
            SCOPED_TRACE(std::to_string(c.seriesType) + "/" + std::to_string(c.mode) + "/" +
                         std::to_string(c.subsetMode) + " threads " + std::to_string(threads));
            SimulationWorld world(settings);
            ASSERT_EQ(world.run({nullptr, threads}), 1);
            const SeriesHeader& s = *world.series;
            EXPECT_EQ(s.lpPureData, series->lpPureData);
            EXPECT_EQ(s.lpNoisyData, series->lpNoisyData);
            EXPECT_EQ(s.lpPositions, series->lpPositions);
            EXPECT_EQ(std::vector<std::int16_t>(s.lpEtalonNumbers.begin(), s.lpEtalonNumbers.begin() + 4), etalons);
            EXPECT_TRUE(sameSeeds(world.seeds, seeds));
            EXPECT_EQ(s.wSubsetSize, 2);
            EXPECT_EQ(s.lpSubset[0], 9);
            EXPECT_EQ(s.lpSubset[1], 2);
        }
    }
}

struct Refusal {
    const char* name;
    std::function<void(SimulationWorld&)> spoil;
    std::string text;
};

// Refusals at the start: a message, 0, nothing made or drawn, ifComplete 0.
TEST(SimulationDriver, RefusesUnusableRunsBeforeMakingAnything) {
    auto pulseValue = [](std::int16_t value) {
        return [value](SimulationWorld& w) { w.record->wPulseValues[1] = value; };
    };
    const Refusal refusals[] = {
        {"no series", [](SimulationWorld& w) { w.series.reset(); }, "There is no series record to simulate with!"},
        {"no repeats", [](SimulationWorld& w) { w.record->repeats = 0; }, "The number of repeats is 0!"},
        {"repeats of 65536", [](SimulationWorld& w) { w.record->repeats = 65536; }, "The number of repeats is 0!"},
        {"pulse value 0", pulseValue(0), "Pulse value 0 is outside the pulse counts 3..8 of the series!"},
        {"pulse value below", pulseValue(2), "Pulse value 2 is outside the pulse counts 3..8 of the series!"},
        {"pulse value above", pulseValue(9), "Pulse value 9 is outside the pulse counts 3..8 of the series!"},
        {"negative pulse value", pulseValue(-3), "Pulse value -3 is outside the pulse counts 3..8 of the series!"},
        {"empty required list", [](SimulationWorld& w) { w.settings.required.clear(); },
         "The list of required etalons is empty!"},
        {"required etalon 0", [](SimulationWorld& w) { w.settings.required[1] = 0; },
         "Required etalon 0 is not in the alphabet!"},
        {"required etalon 21", [](SimulationWorld& w) { w.settings.required[3] = 21; },
         "Required etalon 21 is not in the alphabet!"},
        {"no stored tuple in mode 40",
         [](SimulationWorld& w) {
             w.settings.mode = 40;
             w.settings.seriesType = 36;
             w.series->wSubsetSize = 2;
         },
         "There is no stored tuple to recognise!"},
        {"a stored tuple etalon outside the alphabet",
         [](SimulationWorld& w) {
             w.settings.mode = 40;
             w.settings.stored = {{1, 2}, {3, 25}};
             w.storeTuples();
         },
         "Etalon 25 of a tuple is not in the alphabet!"},
        {"a stored tuple longer than the series holds",
         [](SimulationWorld& w) {
             w.settings.mode = 40;
             w.settings.stored = {{1, 2}, std::vector<std::int32_t>(9, 3)};
             w.storeTuples();
         },
         "Stored tuple 2 does not fit the series record!"},
        {"a tuple etalon outside the alphabet in mode 36",
         [](SimulationWorld& w) {
             w.settings.mode = 36;
             w.settings.seriesType = 36;
             RecordingWindow setup;
             const std::vector<std::int32_t> tuple{4, 0};
             addSelectedSubsetToSeriesHeader(setup, tuple, 2, 4, 1, w.series.get());
         },
         "Etalon 0 of a tuple is not in the alphabet!"},
    };
    for (const Refusal& r : refusals) {
        SimulationWorld world{RunSettings{}};
        r.spoil(world);
        world.record->ifComplete = 1;
        const RestoreErrorHeader record = *world.record;
        const std::unique_ptr<SeriesHeader> series =
            world.series ? std::make_unique<SeriesHeader>(*world.series) : nullptr;
        EXPECT_EQ(world.run({nullptr, 4}), 0) << r.name;
        ASSERT_EQ(world.window.boxes.size(), 1u) << r.name;
        EXPECT_EQ(world.window.boxes[0].text, r.text) << r.name;
        EXPECT_EQ(world.window.boxes[0].caption, "statCutoffMorvath") << r.name;
        EXPECT_EQ(world.window.boxes[0].style, platform::MbOk) << r.name;
        EXPECT_EQ(world.record->ifComplete, 0) << r.name;
        EXPECT_EQ(world.record->wKind, 0) << r.name;
        EXPECT_EQ(world.record->lpErrors, record.lpErrors) << r.name;
        EXPECT_TRUE(sameSeeds(world.seeds, ModelSeeds{})) << r.name;
        EXPECT_EQ(world.times.tSimulationStart, 0) << r.name;
        if (series) {
            EXPECT_TRUE(sameSeries(*world.series, *series)) << r.name;
        }
    }

    SimulationWorld world{RunSettings{}};
    EXPECT_EQ(statCutoffMorvath(world.window, nullptr, kEtalonsNumber, sharedAlphabet(), 1, world.settings.required, 1,
                                1, 100, 100, world.series, {world.seeds, 128, 1, world.dwDebugRepeat, world.times}),
              0);
    ASSERT_EQ(world.window.boxes.size(), 1u);
    EXPECT_EQ(world.window.boxes[0].text, "Absence of RestoreErrorHeader!");
    EXPECT_EQ(world.window.boxes[0].caption, "statCutoffMorvath");
}

// A tuple series without a tuple is refused once the records are labelled.
TEST(SimulationDriver, RefusesATupleSeriesWithoutItsTuple) {
    RunSettings settings;
    settings.seriesType = 40;
    settings.mode = 36;
    SimulationWorld world(settings);
    EXPECT_EQ(world.run({nullptr, 2}), 0);
    ASSERT_EQ(world.window.boxes.size(), 1u);
    EXPECT_EQ(world.window.boxes[0].text, "Error: selected Subset is absence!");
    EXPECT_EQ(world.window.boxes[0].caption, " About selectedSubset ");
    EXPECT_EQ(world.record->ifComplete, 0);
    EXPECT_TRUE(sameSeeds(world.seeds, ModelSeeds{}));
}

// The series record was sized for etalons of 10 samples but the alphabet's
// are 20 long: synthesis accepts 3 pulses and refuses 18 (more than fit).
// The run stops at the first repeat of that pulse value with a message, the
// cells before it stored and those after it untouched, ifComplete 0, and
// the series record still whole, the same on every number of threads.
TEST(SimulationDriver, StopsWhenARepeatsSeriesCannotBeMade) {
    const RunSettings settings = RunSettings{}.withSeries(100, 10, 5, 30).withValues(2, 3, 15);
    auto runWith = [&](unsigned threads) {
        auto world = std::make_unique<SimulationWorld>(settings);
        world->record->ifComplete = 1;
        for (auto& row : world->record->lpDetectionErrors) std::fill(row.begin(), row.end(), -777);
        EXPECT_EQ(world->run({nullptr, threads}), 0);
        return world;
    };
    const auto serial = runWith(1);
    ASSERT_GE(serial->window.boxes.size(), 2u);
    EXPECT_EQ(serial->window.boxes.end()[-2].caption, " makeExtSeries ");
    EXPECT_EQ(serial->window.boxes.back().text, "The series of a repeat could not be made: the simulation stops.");
    EXPECT_EQ(serial->window.boxes.back().caption, "statCutoffMorvath");
    EXPECT_EQ(serial->record->ifComplete, 0);
    EXPECT_NE(serial->record->lpDetectionErrors[0][0], -777);
    EXPECT_NE(serial->record->lpDetectionErrors[1][0], -777);
    EXPECT_EQ(serial->record->lpDetectionErrors[0][1], -777);
    EXPECT_EQ(serial->record->lpDetectionErrors[1][1], -777);
    ASSERT_NE(serial->series, nullptr);
    EXPECT_EQ(serial->series->wImpulseQuantity, 3);
    EXPECT_EQ(serial->series->wFoundQuantity, 3);
    for (unsigned threads : {2u, 8u}) expectSameRun(*serial, *runWith(threads));
}

// A run that stops part-way after repeats that showed boxes: a parallel run
// shows those boxes before the one that stops it, as a serial run does.
int reportsEveryRepeat(platform::MessageSink& w, std::span<const PulseHeader> etalons,
                       std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                       std::uint16_t level, ChainsHeader* chains, SeriesHeader& s) {
    w.messageBox("repeat starting at " + std::to_string(s.lpPositions[0]), "stand-in", platform::MbOk);
    return detectKnownPulses(w, etalons, candidates, Tmin, Tmax, level, chains, s);
}

TEST(SimulationDriver, AStopAfterReportingRepeatsKeepsTheSerialOrderOfBoxes) {
    ProgrammeSet programmes = fastProgrammes();
    programmes.detectKnownPulses = &reportsEveryRepeat;
    RunSettings settings; // the series of the second pulse value cannot be made
    settings.N = 100;
    settings.L = 10;
    settings.Tmin = 5;
    settings.Tmax = 30;
    settings.valueStart = 3;
    settings.valueStep = 15;
    settings.repeats = 6;
    SimulationWorld serial(settings);
    EXPECT_EQ(serial.run({&programmes, 1}), 0);
    ASSERT_EQ(serial.window.boxes.size(), 2u * 6u + 2u); // every repeat of both levels, then the stop
    EXPECT_EQ(serial.window.boxes.front().caption, "stand-in");
    EXPECT_EQ(serial.window.boxes.back().text, "The series of a repeat could not be made: the simulation stops.");
    for (unsigned threads : {2u, 8u}) {
        SimulationWorld parallel(settings);
        EXPECT_EQ(parallel.run({&programmes, threads}), 0);
        expectSameRun(serial, parallel);
    }
}

// Every allocation of a serial run, failed in turn, is reported with a box
// and never ends the program; the error record then tells the run did not
// complete unless the failure fell to a programme inside a repeat.
TEST(SimulationDriver, EveryFailedAllocationOfASerialRunIsReported) {
    RunSettings settings;
    settings.N = 120;
    settings.V = 1;
    settings.Lv = 1;
    settings.repeats = 2;
    sharedAlphabet(); // made once, before any allocation fails
    std::size_t reached = 0;
    failEachAllocation([&](std::size_t n) {
        SimulationWorld world(settings);
        failAllocation(n);
        int result = -1;
        try {
            result = world.run({nullptr, 1});
        } catch (const std::bad_alloc&) {
            ADD_FAILURE() << "allocation " << n << " escaped";
        }
        if (!allocationFailed()) {
            EXPECT_EQ(result, 1);
            return false;
        }
        ++reached;
        EXPECT_FALSE(world.window.boxes.empty()) << "allocation " << n;
        EXPECT_EQ(world.record->ifComplete, result == 1 ? 1 : 0) << "allocation " << n;
        return true;
    });
    EXPECT_GT(reached, 10u);
}

// With the trace flag set, the unknown-count tuple programme of the first
// repeat shows its traces in the window and clears the flag; a parallel run
// shows the same boxes in the same order.
TEST(SimulationDriver, TraceFlagShowsTheFirstRepeatsTraces) {
    RunSettings settings;
    settings.mode = 36;
    settings.seriesType = 40;
    settings.subset = {3, 5, 7};
    settings.debugRepeat = 1;
    SimulationWorld serial(settings);
    ASSERT_EQ(serial.run({nullptr, 1}), 1);
    EXPECT_EQ(serial.dwDebugRepeat, 0u);
    ASSERT_FALSE(serial.window.boxes.empty());
    for (const auto& box : serial.window.boxes) EXPECT_EQ(box.caption, " About Halvern ");
    SimulationWorld parallel(settings);
    ASSERT_EQ(parallel.run({nullptr, 4}), 1);
    expectSameRun(serial, parallel);
}

} // namespace
} // namespace halvern::testing
