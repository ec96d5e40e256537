/*
 * Runs every processing programme on one small noisy series and a used chains record, and checks
 * how each copes with a bad level and with lack of memory. A processing level above 100 must be
 * refused with a single warning, leaving both records as they were. Each run is then repeated with
 * one allocation failing at a time: it must return its failure value, end on a lack-of-memory
 * message, leave both records unchanged and never let std::bad_alloc escape. A run that nothing
 * disturbs must change the series record.
 */
#include "processing/programmes/programme_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "model/etalons.h"
#include "model/noise.h"
#include "model/series_synthesis.h"
#include "processing/programmes/known_detection.h"
#include "processing/programmes/known_recognition.h"
#include "processing/programmes/known_tuple_detection.h"
#include "processing/programmes/known_tuple_recognition.h"
#include "processing/programmes/memory_texts.h"
#include "processing/programmes/repeat_estimate.h"
#include "processing/programmes/unknown_detection.h"
#include "processing/programmes/unknown_recognition.h"
#include "processing/programmes/unknown_tuple_detection.h"
#include "processing/programmes/unknown_tuple_recognition.h"
#include "tests/model/model_test_support.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/recording_window.h"

namespace halvern {
namespace {

using testing::RecordingWindow;
using testing::TestRequest;

// A small noisy series of six pulses and a used chains record, the records
// every programme runs on here; narrow rows hold a single pulse, so that
// every chain offered must first widen them.
struct Records {
    // The periods 20..40 here match the Tmin and Tmax that every programme below is given.
    explicit Records(bool narrowRows = false) {
        RecordingWindow setup;
        ModelSeeds seeds;
        makeEtalons(setup, seeds, 128, kEtalonsNumber, 10, alphabet);
        std::vector<std::uint16_t> sequence = {1, 2, 3, 1, 2, 3, 1, 2};
        EXPECT_TRUE(
            getCutOffSeries(setup, seeds,
                            TestRequest(sequence)
                                .withSettings({.count = kEtalonsNumber, .L = 10, .Tmin = 20, .Tmax = 40, .N = 150})
                                .withAlphabet(alphabet)
                                .withQ(6)
                                .withE(80),
                            series));
        addNoise(setup, 20, 128, *series, seeds.wSeedNoise);
        // Rows are sized for the series' largest pulse count, or for one pulse when narrowRows is
        // set.
        EXPECT_TRUE(getChainsHeader(setup, 10, narrowRows ? 1 : series->wMaxPulses, chains));
        // Distinct distances 0, 7, 14, ... and three pretenders give the record known content, so
        // any write by a failed run shows in the comparison.
        for (std::size_t i = 0; i < chains->distance.size(); ++i) chains->distance[i] = static_cast<int>(i) * 7;
        chains->wPretenders = 3;
        // Setup must show no message, so every box a test sees comes from the programme run.
        EXPECT_TRUE(setup.boxes.empty());
    }
    Alphabet alphabet;
    std::unique_ptr<SeriesHeader> series;
    std::unique_ptr<ChainsHeader> chains;
};

struct Programme {
    const char* name;
    long failure;            // the value a refusal or a lack of memory gives
    const char* outOfMemory; // what the guard shows when memory runs out past the programme's own reports
    std::function<long(RecordingWindow&, Records&, std::uint16_t level)> run;
};

// Every text a programme shows when memory runs out.
const std::set<std::string> kLackOfMemoryTexts = {
    kNoMemoryForPpDw,  kNoMemoryForPpDwM,  kNoMemoryForPpDwAll,       kNoMemoryForIndexes,
    kNoMemoryForOmega, kNoMemoryForLayers, kNoMemoryForPartialEnergy, kNoMemoryForPartialEnergyFromBeginning,
};

const std::vector<std::uint16_t> kCandidates = {1, 2, 3};
const std::vector<std::int32_t> kTuple = {1, 2, 3};
// kSizes holds the member count of each tuple in kTuples, 3 and 2.
const std::vector<std::int32_t> kSizes = {3, 2};
const std::vector<std::vector<std::int32_t>> kTuples = {{1, 2, 3}, {2, 4}};

std::vector<Programme> everyProgramme() {
    // Static, so the capture-less lambdas can name it; all three unknown-tuple runs get this same
    // object on every call.
    std::uint32_t static trace = 0;
    return {
        {"detectKnownPulses", 0, kNoMemoryForPpDw,
         [](auto& w, auto& r, auto level) {
             return detectKnownPulses(w, r.alphabet, kCandidates, 20, 40, level, r.chains.get(), *r.series);
         }},
        {"recognizeKnownPulses", -1, kNoMemoryForPpDw,
         [](auto& w, auto& r, auto level) {
             // Recognition returns a candidate number, so its failure value is -1 rather than 0.
             return recognizeKnownPulses(w, r.alphabet, kCandidates, 20, 40, level, r.chains.get(), *r.series);
         }},
        {"detectKnownTuples", 0, kNoMemoryForPpDw,
         [](auto& w, auto& r, auto level) {
             return detectKnownTuples(w, r.alphabet, kTuple, 1, 20, 40, level, r.chains.get(), *r.series);
         }},
        {"detectTuplesAllCounts", 0, kNoMemoryForPpDw,
         [](auto& w, auto& r, auto level) {
             return detectTuplesAllCounts(w, r.alphabet, kTuple, 1, 20, 40, level, r.chains.get(), *r.series);
         }},
        {"recognizeKnownTuples", 0, kNoMemoryForPpDw,
         [](auto& w, auto& r, auto level) {
             return recognizeKnownTuples(w, r.alphabet, kSizes, kTuples, 2, 1, 20, 40, level, r.chains.get(),
                                         *r.series);
         }},
        {"recognizeTuplesAllCounts", 0, kNoMemoryForPpDw,
         [](auto& w, auto& r, auto level) {
             return recognizeTuplesAllCounts(w, r.alphabet, kSizes, kTuples, 2, 1, 20, 40, level, r.chains.get(),
                                             *r.series);
         }},
        {"getPulseEstAsRepeats", 0, kNoMemoryForPpDw,
         [](auto& w, auto& r, auto level) {
             return getPulseEstAsRepeats(w, r.alphabet, kCandidates, kTuple, 20, 40, level, r.chains.get(), *r.series);
         }},
        {"detectUnknownPulses", 0, kNoMemoryForIndexes,
         [](auto& w, auto& r, auto level) {
             return detectUnknownPulses(w, r.alphabet, kCandidates, 20, 40, level, r.chains.get(), *r.series);
         }},
        {"recognizeUnknownPulses", 0, kNoMemoryForIndexes,
         [](auto& w, auto& r, auto level) {
             return recognizeUnknownPulses(w, r.alphabet, kCandidates, 20, 40, level, r.chains.get(), *r.series);
         }},
        {"detectUnknownTuples", 0, kNoMemoryForLayers,
         [](auto& w, auto& r, auto level) {
             return detectUnknownTuples(w, r.alphabet, kTuple, 1, 20, 40, level, r.chains.get(), *r.series, trace);
         }},
        {"detectUnknownTuplesOld", 0, kNoMemoryForLayers,
         [](auto& w, auto& r, auto level) {
             return detectUnknownTuplesOld(w, r.alphabet, kTuple, 1, 20, 40, level, r.chains.get(), *r.series, trace);
         }},
        {"recognizeUnknownTuples", 0, kNoMemoryForLayers,
         [](auto& w, auto& r, auto level) {
             return recognizeUnknownTuples(w, r.alphabet, kSizes, kTuples, 2, 1, 20, 40, level, r.chains.get(),
                                           *r.series, trace);
         }},
    };
}

TEST(ProgrammeGuard, EveryProgrammeRefusesAProcessingLevelAboveOneHundred) {
    // For etalon 1 the levels 29827 and 40000 wrapped to thresholds that cut pulses.
    for (const Programme& p : everyProgramme()) {
        for (std::uint16_t level : {std::uint16_t{101}, std::uint16_t{29827}, std::uint16_t{40000}}) {
            Records r;
            // Copies taken before the run are what both records must still equal afterwards.
            const SeriesHeader series = *r.series;
            const ChainsHeader chains = *r.chains;
            RecordingWindow w;
            EXPECT_EQ(p.run(w, r, level), p.failure) << p.name;
            ASSERT_EQ(w.boxes.size(), 1u) << p.name;
            EXPECT_EQ(w.boxes[0].text, "The processing level must be 0..100 (it is " + std::to_string(level) + ").");
            EXPECT_EQ(w.boxes[0].style, platform::MbIconWarning);
            EXPECT_EQ(*r.series, series) << p.name;
            EXPECT_EQ(*r.chains, chains) << p.name;
        }
    }
}

void expectEveryFailedAllocationReported(bool narrowRows) {
    for (const Programme& p : everyProgramme()) {
        std::size_t reached = 0, byGuard = 0;
        testing::failEachAllocation([&](std::size_t n) {
            // The records and their copies are made before failAllocation(n) arms the failure, so
            // the failing allocation falls within the programme run.
            Records r(narrowRows);
            const SeriesHeader series = *r.series;
            const ChainsHeader chains = *r.chains;
            RecordingWindow w;
            testing::failAllocation(n);
            // Starting from the failure value, an escaping bad_alloc is reported once by
            // ADD_FAILURE and not again as a wrong result.
            long result = p.failure;
            try {
                result = p.run(w, r, 90);
            } catch (const std::bad_alloc&) {
                ADD_FAILURE() << p.name << " let allocation " << n << " escape";
            }
            // The armed allocation was never reached, so the run went through undisturbed; it must
            // then have changed the series record, which keeps the unchanged-record checks below
            // meaningful, and the callback answers false.
            if (!testing::allocationFailed()) {
                EXPECT_NE(*r.series, series) << p.name << " writes its findings when nothing fails";
                return false;
            }
            ++reached;
            EXPECT_EQ(result, p.failure) << p.name << " allocation " << n;
            // The last box tells the lack of memory (a programme may have shown what it found before).
            EXPECT_FALSE(w.boxes.empty()) << p.name << " allocation " << n;
            // With no box there is no last text to check.
            if (w.boxes.empty()) return true;
            EXPECT_TRUE(kLackOfMemoryTexts.contains(w.boxes.back().text))
                << p.name << " allocation " << n << ": " << w.boxes.back().text;
            // Counts failures reported with the guard's own text rather than with a text the
            // programme showed itself.
            if (w.boxes.back().text == p.outOfMemory) ++byGuard;
            EXPECT_EQ(*r.series, series) << p.name << " allocation " << n;
            EXPECT_EQ(*r.chains, chains) << p.name << " allocation " << n;
            return true;
        });
        // At least three failed allocations must have been reached, and at least one reported by
        // the guard.
        EXPECT_GT(reached, 2u) << p.name;
        EXPECT_GT(byGuard, 0u) << p.name << " never reached its guard";
    }
}

TEST(ProgrammeGuard, EveryFailedAllocationIsReportedWithBothRecordsAsTheyWere) {
    expectEveryFailedAllocationReported(false);
}

// A chain dropped because its rows could not widen would leave the ranking
// without it under a run that reports success.
TEST(ProgrammeGuard, AFailedWideningOfTheChainRowsIsReportedAsAnyLackOfMemory) {
    expectEveryFailedAllocationReported(true);
}

} // namespace
} // namespace halvern
