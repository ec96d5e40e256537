/*
 * Tests takeRunCopy, which copies from a run what a view needs into a RunCopy that the caller
 * owns. Source builds a series record whose pulses all point at one etalon, so the test can change
 * the source afterwards and show that the copy does not change with it. A second test fails each
 * allocation in turn and checks that the previous copy survives, with one message box that names
 * the view.
 */
#include "state/run_copy.h"

#include <gtest/gtest.h>

#include <vector>

#include "state/memory_texts.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/recording_window.h"

namespace halvern {
namespace {

// A series record with every field the statistics view reads set, and
// samples it does not read.
struct Source {
    // The single etalon that every pulse-list entry and the first-pulse pointer refer to. Changing
    // its data later tests whether the copy holds its own first pulse.
    PulseHeader etalon{20, 20, 3, std::vector<std::int16_t>(20, 7)};
    SeriesHeader series;
    std::vector<std::uint16_t> required{4, 9, 2, 11};
    Source() {
        series.dwSeriesSize = 600;
        series.wTmin = 40;
        series.wTmax = 181;
        series.wImpulseSize = 20;
        series.wMinPulses = 3;
        series.wMaxPulses = 14;
        series.wPulsesQuantity = 20;
        series.lpPulsesList.assign(20, &etalon);
        series.lpFirstPulse = &etalon;
        series.lpSubset = {3, 7};
        series.wSubsetSize = 2;
        series.wSubsetsQuantity = 1;
        series.selectedSubsetSize = {2};
        series.selectedSubsetList = {{3, 7}};
        series.wRecognizedSubset = 1;
        series.lpNoisyData.assign(600, 5);
    }
};

TEST(RunCopy, KeepsWhatTheViewReadsWhateverChangesLater) {
    Source source;
    testing::RecordingWindow w;
    std::unique_ptr<RunCopy> copy;
    // Asks for 3 of the 4 required entries, with amplitude 128.
    ASSERT_TRUE(takeRunCopy(w, CopiedView::Statistics, &source.series, source.required, 3, 128, copy));
    const SeriesHeader before = source.series;
    // Clears the source and its etalon after copying, so every check below reads values held only
    // by the copy.
    source.series = SeriesHeader{};
    source.etalon.lpData.assign(20, -1);
    source.required.assign(4, 1);

    const SeriesHeader& s = copy->series;
    EXPECT_EQ(copy->viewSeries(), &s);
    EXPECT_EQ(s.dwSeriesSize, before.dwSeriesSize);
    EXPECT_EQ(s.wTmin, before.wTmin);
    EXPECT_EQ(s.wTmax, before.wTmax);
    EXPECT_EQ(s.wImpulseSize, before.wImpulseSize);
    EXPECT_EQ(s.wMinPulses, before.wMinPulses);
    EXPECT_EQ(s.wMaxPulses, before.wMaxPulses);
    EXPECT_EQ(s.wPulsesQuantity, before.wPulsesQuantity);
    // The pulse list compares equal to the source's list, while the first pulse is checked below
    // against the copy's own firstPulse.
    EXPECT_EQ(s.lpPulsesList, before.lpPulsesList);
    EXPECT_EQ(s.lpSubset, before.lpSubset);
    EXPECT_EQ(s.wSubsetSize, before.wSubsetSize);
    EXPECT_EQ(s.wSubsetsQuantity, before.wSubsetsQuantity);
    EXPECT_EQ(s.selectedSubsetSize, before.selectedSubsetSize);
    EXPECT_EQ(s.selectedSubsetList, before.selectedSubsetList);
    EXPECT_EQ(s.wRecognizedSubset, before.wRecognizedSubset);
    EXPECT_TRUE(s.lpNoisyData.empty()); // samples are not the view's
    ASSERT_EQ(s.lpFirstPulse, &copy->firstPulse);
    EXPECT_EQ(copy->firstPulse.wNumber, 3);
    EXPECT_EQ(copy->firstPulse.lpData, std::vector<std::int16_t>(20, 7));
    // Only the first 3 entries are kept: {4, 9, 2} out of {4, 9, 2, 11}.
    EXPECT_EQ(copy->requiredList, (std::vector<std::uint16_t>{4, 9, 2}));
    EXPECT_EQ(copy->amplitude, 128);
    EXPECT_TRUE(w.boxes.empty());

    // A run without a series record: no series fields, the list kept.
    ASSERT_TRUE(takeRunCopy(w, CopiedView::Statistics, nullptr, source.required, 9, 64, copy));
    EXPECT_EQ(copy->viewSeries(), nullptr);
    // Asking for 9 entries of a 4-entry list keeps all 4.
    EXPECT_EQ(copy->requiredList.size(), 4u);
}

// For either view: the box names what is lost, and the copy before stays.
TEST(RunCopy, ALackOfMemoryIsReportedAndThePreviousCopyKept) {
    struct Case {
        CopiedView view;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {CopiedView::Statistics, kStatisticsCopyCaption, kNoMemoryForStatisticsCopy},
        {CopiedView::Results, kResultsCopyCaption, kNoMemoryForResultsCopy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Source source;
        testing::RecordingWindow w;
        std::unique_ptr<RunCopy> copy;
        ASSERT_TRUE(takeRunCopy(w, c.view, &source.series, source.required, 4, 128, copy));
        // The first successful copy, which every failed attempt below must leave in place.
        const RunCopy* previous = copy.get();
        std::size_t failures = 0;
        // The lambda returns false when the call got through without an allocation failing, and
        // true after a checked failure.
        testing::failEachAllocation([&](std::size_t n) {
            // Clears the boxes from the last attempt, so each failure is checked for exactly one
            // box of its own.
            w.boxes.clear();
            testing::failAllocation(n);
            const bool made = takeRunCopy(w, c.view, &source.series, source.required, 2, 64, copy);
            const bool failed = testing::allocationFailed();
            if (!failed) {
                EXPECT_TRUE(made);
                return false;
            }
            ++failures;
            EXPECT_FALSE(made) << n;
            EXPECT_EQ(copy.get(), previous) << n;
            EXPECT_EQ(copy->requiredList.size(), 4u) << n;
            EXPECT_EQ(copy->amplitude, 128) << n;
            EXPECT_EQ(w.boxes.size(), 1u) << n;
            // Returns early so that boxes[0] is never read when no box was raised.
            if (w.boxes.empty()) return true;
            EXPECT_EQ(w.boxes[0].caption, c.caption) << n;
            EXPECT_EQ(w.boxes[0].text, c.text) << n;
            return true;
        });
        EXPECT_GE(failures, 3u); // the copy, the list, the tuple rows at least
        // The last attempt succeeded with a count of 2, so it replaced the copy that every failed
        // attempt had kept.
        EXPECT_EQ(copy->requiredList.size(), 2u);
    }
}

} // namespace
} // namespace halvern
