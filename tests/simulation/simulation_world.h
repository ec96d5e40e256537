/*
 * Builds and compares simulation runs for tests. RunSettings gathers the run parameters through
 * chained setters. SimulationWorld's constructor turns them into a cut-off series record,
 * optionally with tuples, and an error record, and checks that setup raised no message box. run()
 * then passes the world's window, seeds, debug counter and times to statCutoffMorvath. The tie
 * helpers and boxContents turn records and windows into comparable values, so expectSameRun can
 * check two worlds field by field after each has run.
 */
#pragma once

// A workbench's worth of state for running simulations in tests: settings,
// generators, the series and error records, and ways to compare two runs.

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <tuple>
#include <utility>
#include <vector>

#include "model/series_header.h"
#include "simulation/restore_error_header.h"
#include "simulation/simulation_driver.h"
#include "tests/model/model_test_support.h"
#include "tests/support/recording_window.h"

namespace halvern::testing {

// Parameters for one world, read once when a SimulationWorld is built and again on each run().
// Changing a RunSettings after the world exists has no effect, because the world holds its own
// copy.
struct RunSettings {
    std::uint32_t N = 300;
    std::uint16_t L = 20, Tmin = 40, Tmax = 80; // pulse counts 3..8
    std::uint16_t seriesType = 1, mode = 1, making = 100, processing = 100;
    std::uint16_t V = 2, valueStart = 3, valueStep = 2;
    std::uint16_t Lv = 2, levelStart = 0, levelStep = 40;
    std::int32_t repeats = 5;
    std::vector<std::uint16_t> required{1, 3, 6, 12};
    std::vector<std::int32_t> subset;                 // the current tuple, placed back to back
    std::vector<std::vector<std::int32_t>> stored;    // stored tuples; the first becomes current
    std::uint16_t subsetMode = 4, subsetPosition = 1; // how the tuples are placed
    std::uint16_t proceeding = 1;
    // Seeds the world's dwDebugRepeat. Each run receives that counter through SimulationShared,
    // and expectSameRun compares it afterwards.
    std::uint32_t debugRepeat = 0;

    // The builder: each call sets one group of the defaults above by name.
    RunSettings& withSeries(std::uint32_t n, std::uint16_t l, std::uint16_t tmin, std::uint16_t tmax) {
        // The comma operator assigns all four fields in one statement. Each setter returns *this,
        // so calls chain, as in RunSettings{}.withSeries(600, 20, 40, 80).withRepeats(2).
        N = n, L = l, Tmin = tmin, Tmax = tmax;
        return *this;
    }
    RunSettings& withValues(std::uint16_t count, std::uint16_t start, std::uint16_t step = 2) {
        V = count, valueStart = start, valueStep = step;
        return *this;
    }
    RunSettings& withLevels(std::uint16_t count, std::uint16_t start, std::uint16_t step = 40) {
        Lv = count, levelStart = start, levelStep = step;
        return *this;
    }
    RunSettings& withRepeats(std::int32_t n) {
        repeats = n;
        return *this;
    }
    RunSettings& withMakingLevel(std::uint16_t level) {
        making = level;
        return *this;
    }
    RunSettings& withRequired(std::vector<std::uint16_t> list) {
        required = std::move(list);
        return *this;
    }
};

// Returns every etalon number from 1 to kEtalonsNumber in order. A count of 3 gives {1, 2, 3}, and
// a count of zero gives an empty list.
inline std::vector<std::uint16_t> allEtalons() {
    std::vector<std::uint16_t> list(kEtalonsNumber);
    std::iota(list.begin(), list.end(), std::uint16_t{1});
    return list;
}

struct SimulationWorld {
    // Keeps a copy of the settings, so the caller's object may change or go away after
    // construction.
    explicit SimulationWorld(const RunSettings& s) : settings(s), dwDebugRepeat(s.debugRepeat) {
        RecordingWindow setup;
        // The series record has to exist first, because both tuple paths below write into
        // series.get().
        EXPECT_TRUE(getCutOffSeriesHeader(setup, kEtalonsNumber, s.L, s.Tmin, s.Tmax, s.N, series));
        // Stored tuples take precedence over a single subset. When both are empty, the series
        // keeps no selected tuple.
        if (!s.stored.empty())
            storeTuples();
        else if (!s.subset.empty())
            addSelectedSubsetToSeriesHeader(setup, s.subset, static_cast<std::uint16_t>(s.subset.size()), s.subsetMode,
                                            s.subsetPosition, series.get());
        // Making the error record and then initialising it is an ordered pair: initRestErrHeader
        // writes into the block that getRestErrHeader has just made, and 1 is its success value.
        EXPECT_TRUE(getRestErrHeader(setup, s.V, s.Lv, s.repeats, record));
        EXPECT_EQ(initRestErrHeader(setup, s.V, s.valueStart, s.valueStep, s.Lv, s.levelStart, s.levelStep, s.repeats,
                                    record.get()),
                  1);
        // Setup uses its own RecordingWindow, so any box raised while building fails here and
        // never mixes with the boxes of the run in window.
        EXPECT_TRUE(setup.boxes.empty());
    }

    // Returns statCutoffMorvath's own result. The series, record, seeds, times and window are left
    // in whatever state the run leaves them, for later comparison.
    int run(const SimulationOptions& options) {
        const SimulationShared shared{seeds, 128, settings.proceeding, dwDebugRepeat, times};
        // The required list's length goes to the run as a 16-bit count, next to the list itself.
        const auto n = static_cast<std::uint16_t>(settings.required.size());
        return statCutoffMorvath(window, record.get(), kEtalonsNumber, sharedAlphabet(), n, settings.required,
                                 settings.seriesType, settings.mode, settings.making, settings.processing, series,
                                 shared, options);
    }

    // Collects each stored row's length and the longest length. Rows of {2, 3} and {5} give sizes
    // {2, 1}, a row count of 2 and a longest of 2, and all the rows go to the series in one call.
    void storeTuples() {
        std::vector<std::int32_t> sizes;
        std::size_t longest = 0;
        for (const auto& row : settings.stored) {
            sizes.push_back(static_cast<std::int32_t>(row.size()));
            longest = std::max(longest, row.size());
        }
        const auto rows = static_cast<std::int32_t>(sizes.size());
        RecordingWindow setup;
        addSomeSelectedSubsetToSeriesHeader(setup, sizes, settings.stored, rows, rows,
                                            static_cast<std::int32_t>(longest), 1, settings.subsetMode,
                                            settings.subsetPosition, series.get());
    }

    RunSettings settings;
    // Collects only the boxes that run() raises, which boxContents later turns into comparable
    // values.
    RecordingWindow window;
    ModelSeeds seeds;
    std::unique_ptr<SeriesHeader> series;
    std::unique_ptr<RestoreErrorHeader> record;
    std::uint32_t dwDebugRepeat = 0;
    SimulationTimes times;
};

// Every field of an error record.
inline auto recordContents(const RestoreErrorHeader& r) {
    // std::tie returns a tuple of references, so == compares every field in this order without
    // copying the tables.
    return std::tie(r.wReservedPulses, r.wVariousPulses, r.wReservedLevels, r.wNoiseLevels, r.repeats, r.wPulseValues,
                    r.lpNoiseLevels, r.lpErrors, r.lpDetectionErrors, r.lpErrorsTable2, r.lpRecognitionErrors,
                    r.lpErrorsTable4, r.lpErrorsTable5, r.wKind, r.wSeriesType, r.wProcessingMode, r.lpTaskName,
                    r.lpSeriesTypeName, r.wMakingLevel, r.wProcessingLevel, r.ifComplete);
}

// The fields of a series record that seriesContents leaves out.
inline auto seriesFindings(const SeriesHeader& r) {
    // Like recordContents, this compares in place and relies on each field's operator==.
    return std::tie(r.wReservedList, r.wFoundQuantity, r.wDefFirst, r.wDefLast, r.wTupleGroups, r.lpGroupFirst,
                    r.lpGroupLast, r.wReservedSubsets, r.wSubsetsQuantity, r.wReservedSubsetSize, r.wRecognizedSubset,
                    r.selectedSubsetSize, r.selectedSubsetList);
}

// Turns each box into a (text, caption, style) tuple, so two windows compare with EXPECT_EQ and a
// mismatch prints readably.
inline auto boxContents(const RecordingWindow& w) {
    std::vector<std::tuple<std::string, std::string, unsigned>> boxes;
    for (const auto& box : w.boxes) boxes.emplace_back(box.text, box.caption, box.style);
    return boxes;
}

// Two runs left the same tables, records, generators, boxes and trace flag.
inline void expectSameRun(const SimulationWorld& a, const SimulationWorld& b) {
    // ASSERT rather than EXPECT, so the test stops before the null records are dereferenced below.
    ASSERT_TRUE(a.record && b.record);
    EXPECT_TRUE(recordContents(*a.record) == recordContents(*b.record));
    // The error tables are checked again one by one, so a failure names the table that differs
    // instead of the whole tuple.
    EXPECT_EQ(a.record->lpErrors, b.record->lpErrors);
    EXPECT_EQ(a.record->lpDetectionErrors, b.record->lpDetectionErrors);
    EXPECT_EQ(a.record->lpRecognitionErrors, b.record->lpRecognitionErrors);
    ASSERT_TRUE(a.series && b.series);
    // sameSeries covers the series fields, seriesFindings covers the findings, and the found
    // positions are checked on their own line below.
    EXPECT_TRUE(sameSeries(*a.series, *b.series));
    EXPECT_TRUE(seriesFindings(*a.series) == seriesFindings(*b.series));
    EXPECT_EQ(a.series->lpFoundPositions, b.series->lpFoundPositions);
    EXPECT_TRUE(sameSeeds(a.seeds, b.seeds));
    EXPECT_EQ(boxContents(a.window), boxContents(b.window));
    EXPECT_EQ(a.dwDebugRepeat, b.dwDebugRepeat);
}

} // namespace halvern::testing
