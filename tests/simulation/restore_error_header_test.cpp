/*
 * Checks the restore error record. getRestErrHeader makes or resizes it for V pulse values and Lv
 * noise levels. initRestErrHeader fills both axes and clears the first table, addInitRestErrHeader
 * labels it, and aboutRestErrHeader and restErrHeaderText dump it. freeRestErrHeader releases it
 * and nulls the pointer. Each refusal returns 0 or false and shows one message box, which
 * RecordingWindow collects. Tables are indexed by level then pulse, with reserved sizes that may
 * exceed the counts in use.
 */
#include <gtest/gtest.h>

#include <set>

#include "simulation/restore_error_header.h"
#include "tests/support/recording_window.h"

namespace halvern {
namespace {

using testing::RecordingWindow;

// Makes a fresh record with 100 repeats, expecting success and no message box.
std::unique_ptr<RestoreErrorHeader> madeFor(std::uint16_t V, std::uint16_t Lv) {
    RecordingWindow w;
    std::unique_ptr<RestoreErrorHeader> record;
    EXPECT_TRUE(getRestErrHeader(w, V, Lv, 100, record));
    EXPECT_TRUE(w.boxes.empty());
    return record;
}

// Writes the value into every cell of every table, reserved ones included, so a test can see which
// cells a later call resets.
void fillCells(RestoreErrorHeader& r, std::int32_t value) {
    for (std::size_t t = 0; t < kErrorTables; ++t)
        for (auto& row : errorTable(r, t)) std::fill(row.begin(), row.end(), value);
}

struct Layouts {
    std::uint16_t V1, Lv1, V2, Lv2;
    std::uint16_t reservedPulses, reservedLevels; // after the second call
};

class RestErrHeaderLayout : public ::testing::TestWithParam<Layouts> {};

// A second call reuses a record that covers it, keeping its stride, and lays
// out anew for the new counts otherwise; either way the cells in use start at 0.
TEST_P(RestErrHeaderLayout, ReusesOrLaysOutAnew) {
    const Layouts c = GetParam();
    // The record is filled with 7s and its flags are set, to show that the flags survive and the
    // cells in use are reset.
    std::unique_ptr<RestoreErrorHeader> record = madeFor(c.V1, c.Lv1);
    fillCells(*record, 7);
    record->ifComplete = 1;
    record->wKind = 2;
    RestoreErrorHeader* before = record.get();
    RecordingWindow w;
    ASSERT_TRUE(getRestErrHeader(w, c.V2, c.Lv2, 30, record));
    // The record object itself is kept, even when its tables are laid out anew.
    EXPECT_EQ(record.get(), before);
    EXPECT_EQ(record->wReservedPulses, c.reservedPulses);
    EXPECT_EQ(record->wReservedLevels, c.reservedLevels);
    EXPECT_EQ(record->wVariousPulses, c.V2);
    EXPECT_EQ(record->wNoiseLevels, c.Lv2);
    EXPECT_EQ(record->repeats, 30);
    EXPECT_EQ(record->ifComplete, 1);
    EXPECT_EQ(record->wKind, 2);
    // Collecting addresses checks that no two cells in use share storage.
    std::set<const std::int32_t*> cells;
    for (std::size_t t = 0; t < kErrorTables; ++t) {
        const ErrorTable& table = errorTable(*record, t);
        ASSERT_EQ(table.size(), c.reservedLevels);
        for (std::size_t i = 0; i < table.size(); ++i) {
            ASSERT_EQ(table[i].size(), c.reservedPulses);
            // Only rows and columns within the new counts are checked; reserved cells beyond them
            // are not.
            for (std::size_t j = 0; j < c.V2 && i < c.Lv2; ++j) {
                EXPECT_EQ(table[i][j], 0);
                cells.insert(&table[i][j]);
            }
        }
    }
    EXPECT_EQ(cells.size(), kErrorTables * c.V2 * c.Lv2);
    EXPECT_EQ(initRestErrHeader(w, c.V2, 6, 1, c.Lv2, 0, 5, 30, record.get()), 1);
}

// Going from 5 by 10 to 8 by 6 lays out anew, although 48 cells would fit in the 50 reserved,
// because pulses grew past 5. Going from 10 by 10 to 4 by 3 fits and keeps the 10 by 10 stride.
INSTANTIATE_TEST_SUITE_P(Cases, RestErrHeaderLayout,
                         ::testing::Values(Layouts{5, 10, 8, 6, 8, 6}, Layouts{10, 10, 20, 5, 20, 5},
                                           Layouts{10, 10, 4, 3, 10, 10}, Layouts{3, 3, 3, 3, 3, 3}));

TEST(RestErrHeader, RefusesMoreCellsThanItMayHoldAndKeepsTheRecord) {
    std::unique_ptr<RestoreErrorHeader> record = madeFor(4, 3);
    RestoreErrorHeader* before = record.get();
    RecordingWindow w;
    // A refused request leaves the existing record with its counts and its 100 repeats.
    EXPECT_FALSE(getRestErrHeader(w, 65535, 65535, 10, record));
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_EQ(w.boxes[0].text, "Нет памяти для newRestErrorHeader->lpErrors[]!");
    EXPECT_EQ(w.boxes[0].caption, " getRestErrHeader ");
    EXPECT_EQ(record.get(), before);
    EXPECT_EQ(record->wReservedPulses, 4);
    EXPECT_EQ(record->wVariousPulses, 4);
    EXPECT_EQ(record->repeats, 100);

    std::unique_ptr<RestoreErrorHeader> none;
    EXPECT_FALSE(getRestErrHeader(w, 65535, 65535, 10, none));
    EXPECT_EQ(none, nullptr);
    // freeRestErrHeader returns 1 and nulls the pointer, and it returns 1 for a null pointer as
    // well.
    EXPECT_EQ(freeRestErrHeader(record), 1);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(freeRestErrHeader(none), 1);
}

TEST(InitRestErrHeader, FillsTheAxesTruncatedTo16BitsAndClearsTableZero) {
    std::unique_ptr<RestoreErrorHeader> record = madeFor(10, 10);
    fillCells(*record, 9);
    record->ifComplete = 1;
    RecordingWindow w;
    // The arguments are V, first pulse value, pulse step, Lv, first level, level step, repeats and
    // the record. So 6 in steps of 2 gives 6, 8, 10, 12, and 20 in steps of 15 gives 20, 35, 50.
    ASSERT_EQ(initRestErrHeader(w, 4, 6, 2, 3, 20, 15, 50, record.get()), 1);
    EXPECT_TRUE(w.boxes.empty());
    EXPECT_EQ(std::vector<std::int16_t>(record->wPulseValues.begin(), record->wPulseValues.begin() + 4),
              (std::vector<std::int16_t>{6, 8, 10, 12}));
    EXPECT_EQ(std::vector<std::int16_t>(record->lpNoiseLevels.begin(), record->lpNoiseLevels.begin() + 3),
              (std::vector<std::int16_t>{20, 35, 50}));
    EXPECT_EQ(record->ifComplete, 0);
    EXPECT_EQ(record->repeats, 50);
    // Every reserved row of the first table is cleared in its first V columns only, so column 4
    // keeps 9, and the detection table is untouched.
    for (const auto& row : record->lpErrors) {
        for (std::size_t j = 0; j < 4; ++j) EXPECT_EQ(row[j], 0);
        EXPECT_EQ(row[4], 9);
    }
    EXPECT_EQ(record->lpDetectionErrors[0][0], 9);

    // Axis values are cut to 16 bits: 66000 becomes 464, and 32767 + 1 wraps to -32768.
    ASSERT_EQ(initRestErrHeader(w, 2, 65000, 1000, 2, 32767, 1, 1, record.get()), 1);
    EXPECT_EQ(record->wPulseValues[1], static_cast<std::int16_t>(464));
    EXPECT_EQ(record->lpNoiseLevels[1], -32768);
}

TEST(InitRestErrHeader, RefusesWithoutChangingAnything) {
    struct Case {
        bool record;
        std::uint16_t V, Lv;
        const char* text;
    };
    // A missing record, V above the 10 reserved pulses, and Lv above the 10 reserved levels are
    // each refused. The record keeps its counts, repeats and flag.
    const Case cases[] = {{false, 1, 1, "Не определен lpErrorHeader!"},
                          {true, 11, 3, "Неверно задан wVariousPulsesNumber!"},
                          {true, 4, 11, "Неверно задан wNoiseLevels!"}};
    for (const Case& c : cases) {
        std::unique_ptr<RestoreErrorHeader> record = madeFor(10, 10);
        record->ifComplete = 1;
        RecordingWindow w;
        EXPECT_EQ(initRestErrHeader(w, c.V, 6, 1, c.Lv, 0, 5, 7, c.record ? record.get() : nullptr), 0);
        ASSERT_EQ(w.boxes.size(), 1u);
        EXPECT_EQ(w.boxes[0].text, c.text);
        EXPECT_EQ(w.boxes[0].caption, " initRestErrHeader ");
        EXPECT_EQ(w.boxes[0].style, platform::MbOk);
        EXPECT_EQ(record->wVariousPulses, 10);
        EXPECT_EQ(record->repeats, 100);
        EXPECT_EQ(record->ifComplete, 1);
    }
}

TEST(AddInitRestErrHeader, LabelsWithCodesNamesAndLevels) {
    struct Case {
        std::uint16_t type, mode;
        const char* typeName;
        const char* taskName;
    };
    // Type 16 and mode 64 have no name and leave both names null. Modes 36 and 40 share the names
    // of modes 1 and 2.
    const Case cases[] = {
        {1, 1, "known number of whole pulses", "detection"},
        {2, 2, "known number of cut-off pulses", "recognition"},
        {4, 4, "unknown number of whole pulses", "joint detection and identification"},
        {8, 8, "unknown number of cut-off pulses", "joint detection and estimation"},
        {36, 16, "known number of whole pulses tuples", "joint detection and estimation"},
        {40, 32, "unknown number of whole pulses tuples", "blind detection"},
        {40, 36, "unknown number of whole pulses tuples", "detection"},
        {36, 40, "known number of whole pulses tuples", "recognition"},
        {16, 64, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        std::unique_ptr<RestoreErrorHeader> record = madeFor(1, 1);
        RecordingWindow w;
        ASSERT_EQ(addInitRestErrHeader(w, c.type, c.mode, 75, 60, record.get()), 1);
        // Every call here sets kind 2 and stores both levels as given.
        EXPECT_EQ(record->wKind, 2);
        EXPECT_EQ(record->wSeriesType, c.type);
        EXPECT_EQ(record->wProcessingMode, c.mode);
        EXPECT_EQ(record->wMakingLevel, 75);
        EXPECT_EQ(record->wProcessingLevel, 60);
        EXPECT_EQ(record->lpSeriesTypeName ? std::string(record->lpSeriesTypeName) : "none",
                  c.typeName ? c.typeName : "none");
        EXPECT_EQ(record->lpTaskName ? std::string(record->lpTaskName) : "none", c.taskName ? c.taskName : "none");
    }
    RecordingWindow w;
    EXPECT_EQ(addInitRestErrHeader(w, 1, 1, 100, 100, nullptr), 0);
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_EQ(w.boxes[0].text, "Не определен lpErrorHeader!");
    EXPECT_EQ(w.boxes[0].caption, " addInitRestErrHeader ");
}

TEST(AboutRestErrHeader, DumpsCountsAxesAndTablesZeroAndOne) {
    std::unique_ptr<RestoreErrorHeader> record = madeFor(3, 3);
    RecordingWindow w;
    ASSERT_EQ(initRestErrHeader(w, 2, 6, 1, 2, 0, 20, 10, record.get()), 1);
    // Each dump line is one pulse across the levels, so the line for pulse 1 reads lpErrors[0][0]
    // = 11 and lpErrors[1][0] = 21. Only the 2 by 2 cells in use are printed, and the recognition
    // table, holding 99, is not.
    record->lpErrors = {{11, 12, 0}, {21, 22, 0}, {0, 0, 0}};
    record->lpDetectionErrors = {{-1, 2, 0}, {3, 4, 0}, {0, 0, 0}};
    record->lpRecognitionErrors[0][0] = 99;
    aboutRestErrHeader(w, *record);
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_EQ(w.boxes[0].caption, "aboutRestErrHeader Info");
    EXPECT_EQ(w.boxes[0].style, platform::MbOk);
    EXPECT_EQ(w.boxes[0].text, "lpRestErrorHeader:\n"
                               "wReservedPulses: 3\n"
                               "wVariousPulses: 2\n"
                               "wReservedLevels: 3\n"
                               "wNoiseLevels: 2\n"
                               "repeats: 10\n"
                               "ifComplete: 0\n"
                               "lpNoiseLevels:  0 20\n"
                               "wPulseValues:  6 7\n"
                               "Restoring Errors: \n"
                               " 1 [6]:  11 21\n"
                               " 2 [7]:  12 22\n"
                               "\n"
                               "Detection Errors: \n"
                               " 1 [6]:  -1 3\n"
                               " 2 [7]:  2 4\n"
                               "\n");
}

// A record of the default simulation's size dumps far more than 1500
// characters, and every cell is in the text.
TEST(AboutRestErrHeader, DumpsALargeRecordWhole) {
    std::unique_ptr<RestoreErrorHeader> record = madeFor(25, 29);
    RecordingWindow w;
    ASSERT_EQ(initRestErrHeader(w, 25, 6, 1, 29, 0, 5, 100, record.get()), 1);
    // Cell [i][j] holds 1000 i + j, so pulse 25, with value 30, reads 24, 1024, 2024 and so on up
    // to 28024.
    for (std::size_t i = 0; i < 29; ++i)
        for (std::size_t j = 0; j < 25; ++j) record->lpDetectionErrors[i][j] = static_cast<std::int32_t>(1000 * i + j);
    // restErrHeaderText returns the dump as a string, so its whole length can be checked.
    const std::string text = restErrHeaderText(*record);
    EXPECT_GT(text.size(), 1500u);
    const std::string last = " 25 [30]: ";
    const std::size_t at = text.rfind(last);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.substr(at + last.size(), 16), " 24 1024 2024 30");
    EXPECT_EQ(text.substr(text.size() - 14), " 27024 28024\n\n");
}

} // namespace
} // namespace halvern
