/*
 * Checks the per-thread Workspace that the four single-pulse programmes keep their scratch areas
 * in. programmes() pairs each programme with a predicate naming the areas it should hold and a
 * lambda running it with fixed candidates and bounds. The first test releases the workspace, runs,
 * releases again and reruns, and the records must match. The second warms the areas, then arms a
 * failing allocation to show a repeat run allocates nothing. Both release the shared workspace at
 * the end, so later tests start empty.
 */
#include "processing/workspace.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "model/noise.h"
#include "model/series_synthesis.h"
#include "processing/programmes/known_detection.h"
#include "processing/programmes/known_recognition.h"
#include "processing/programmes/unknown_detection.h"
#include "processing/programmes/unknown_recognition.h"
#include "processing/records/chains_header.h"
#include "tests/model/model_test_support.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/recording_window.h"

namespace halvern {
namespace {

using testing::RecordingWindow;
using testing::TestRequest;

// A programme, the area of its own it keeps, and how it is run on a series.
struct Case {
    const char* name;
    // Known detection is expected to hold its foundChain area as well; the other three programmes
    // are checked for their own area only.
    std::function<bool(const Workspace&)> ownArea;
    std::function<int(RecordingWindow&, ChainsHeader*, SeriesHeader&)> run;
};

const std::vector<std::uint16_t> kCandidates = {1, 2, 3};

// What a programme leaves in both records and what it returns.
struct Outcome {
    // Compared whole with ==, so a rerun must reproduce every field of both records.
    int result = 0;
    SeriesHeader series;
    ChainsHeader chains;
};

const std::vector<Case>& programmes() {
    // Built once on first call; all four runs use the same candidates and bounds, so they differ
    // only in the programme.
    static const std::vector<Case> cases = {
        {"detectKnownPulses", [](const Workspace& ws) { return ws.knownDetection.held() && ws.foundChain.held(); },
         [](RecordingWindow& w, ChainsHeader* c, SeriesHeader& s) {
             return detectKnownPulses(w, testing::sharedAlphabet(), kCandidates, 40, 181, 90, c, s);
         }},
        {"recognizeKnownPulses", [](const Workspace& ws) { return ws.knownRecognition.held(); },
         [](RecordingWindow& w, ChainsHeader* c, SeriesHeader& s) {
             return recognizeKnownPulses(w, testing::sharedAlphabet(), kCandidates, 40, 181, 90, c, s);
         }},
        {"detectUnknownPulses", [](const Workspace& ws) { return ws.unknownDetection.held(); },
         [](RecordingWindow& w, ChainsHeader* c, SeriesHeader& s) {
             return detectUnknownPulses(w, testing::sharedAlphabet(), kCandidates, 40, 181, 90, c, s);
         }},
        {"recognizeUnknownPulses", [](const Workspace& ws) { return ws.unknownRecognition.held(); },
         [](RecordingWindow& w, ChainsHeader* c, SeriesHeader& s) {
             return recognizeUnknownPulses(w, testing::sharedAlphabet(), kCandidates, 40, 181, 90, c, s);
         }},
    };
    return cases;
}

// A noisy series of 18 pulses and a record of 10 chains for it.
void makeRecords(RecordingWindow& w, std::unique_ptr<SeriesHeader>& series, std::unique_ptr<ChainsHeader>& chains) {
    ModelSeeds seeds;
    std::vector<std::uint16_t> sequence(18, 2);
    ASSERT_TRUE(getCutOffSeries(w, seeds, TestRequest(sequence).withE(80), series));
    addNoise(w, 20, 128, *series, seeds.wSeedNoise);
    ASSERT_TRUE(getChainsHeader(w, 10, series->wMaxPulses, chains));
}

// Each programme keeps its areas after a run; release() gives every area
// back, and a run after it, which makes them again, gives the same records.
TEST(Workspace, ReleaseGivesEveryAreaBackAndARunAfterItGivesTheSameResult) {
    // threadWorkspace() is shared by every test on this thread, so it is released before each
    // case.
    Workspace& workspace = threadWorkspace();
    for (const Case& c : programmes()) {
        RecordingWindow w;
        ModelSeeds seeds;
        workspace.release();
        ASSERT_TRUE(workspace.holdsNone());
        std::unique_ptr<SeriesHeader> series;
        std::vector<std::uint16_t> sequence(18, 2);
        ASSERT_TRUE(getCutOffSeries(w, seeds, TestRequest(sequence).withE(80), series));
        // Series synthesis takes the model's synthesis area, so the workspace is no longer empty
        // before the programme runs.
        EXPECT_TRUE(workspace.model.synthesis.held());
        addNoise(w, 20, 128, *series, seeds.wSeedNoise);
        std::unique_ptr<ChainsHeader> chains;
        ASSERT_TRUE(getChainsHeader(w, 10, series->wMaxPulses, chains));
        // given and empty are kept so that each run starts from identical records.
        const SeriesHeader given = *series;
        const ChainsHeader empty = *chains;

        auto runOnce = [&] {
            Outcome o{0, given, empty};
            o.result = c.run(w, &o.chains, o.series);
            return o;
        };
        const Outcome first = runOnce();
        EXPECT_TRUE(c.ownArea(workspace)) << c.name;
        // Every programme is expected to keep its saved-records area as well as its own.
        EXPECT_TRUE(workspace.savedRecords.held()) << c.name;
        workspace.release();
        EXPECT_TRUE(workspace.holdsNone()) << c.name;
        const Outcome again = runOnce();
        EXPECT_TRUE(c.ownArea(workspace)) << c.name;
        EXPECT_EQ(again.result, first.result) << c.name;
        EXPECT_EQ(again.series, first.series) << c.name;
        EXPECT_EQ(again.chains, first.chains) << c.name;
        // A nonzero find count keeps the before-and-after comparison from passing on empty
        // records.
        EXPECT_GT(first.series.wFoundQuantity, 0) << c.name;
        EXPECT_TRUE(w.boxes.empty()) << c.name;
    }
    workspace.release();
}

// Once a programme's areas are warm, a run on records of the same shape
// allocates nothing.
TEST(Workspace, ARunAfterTheFirstAllocatesNothing) {
    for (const Case& c : programmes()) {
        RecordingWindow w;
        std::unique_ptr<SeriesHeader> series;
        std::unique_ptr<ChainsHeader> chains;
        makeRecords(w, series, chains);
        ASSERT_GT(c.run(w, chains.get(), *series), 0) << c.name;
        // Arms the failing-allocation hook after a warming run; allocationFailed() then tells
        // whether the second run tried to allocate.
        testing::failAllocation(1);
        const int result = c.run(w, chains.get(), *series);
        EXPECT_FALSE(testing::allocationFailed()) << c.name;
        EXPECT_GT(result, 0) << c.name;
        EXPECT_TRUE(w.boxes.empty()) << c.name;
    }
    // Releases the areas the warm runs left, so later tests see an empty workspace.
    threadWorkspace().release();
}

} // namespace
} // namespace halvern
