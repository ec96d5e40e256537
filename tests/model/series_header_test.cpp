/*
 * Tests the series record's life cycle. getCutOffSeriesHeader derives the pulse-count bounds and
 * sizes a record's sample and per-pulse arrays: it reuses a block that is large enough, regrows a
 * smaller one, clears it and carries the subset over, and refuses unusable settings with one box
 * while keeping the record. freeSeriesHeader releases a record, and the two subset setters store
 * either a single subset or a table of rows, one of which becomes current. dataEntries checks
 * every per-pulse array against wReservedImpulses, so a sizing change that misses one array fails.
 */
#include "model/series_header.h"
#include <cstdint>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/recording_window.h"

namespace halvern {
namespace {

using testing::RecordingWindow;

// Every sample the record holds in its data arrays.
std::size_t dataEntries(const SeriesHeader& r) {
    // Two sample arrays of dwReservedSize plus 13 per-pulse arrays; the defaults give 2·1200 +
    // 13·30 = 2790.
    std::size_t total = r.lpPureData.size() + r.lpNoisyData.size();
    for (const std::vector<std::int16_t>* a :
         {&r.lpEtalonNumbers, &r.lpFoundEtalons, &r.lpPositions, &r.lpFoundPositions, &r.lpWindowFrom, &r.lpWindowTo,
          &r.lpCutFrom, &r.lpCutTo, &r.lpFoundCutFrom, &r.lpFoundCutTo, &r.lpSubset, &r.lpGroupFirst, &r.lpGroupLast}) {
        EXPECT_EQ(a->size(), r.wReservedImpulses);
        total += a->size();
    }
    return total;
}

std::unique_ptr<SeriesHeader> defaultRecord(RecordingWindow& w) {
    std::unique_ptr<SeriesHeader> record;
    // Arguments are count 20, L 20, Tmin 40, Tmax 181, N 1200, the default settings.
    EXPECT_TRUE(getCutOffSeriesHeader(w, 20, 20, 40, 181, 1200, record));
    return record;
}

TEST(GetCutOffSeriesHeader, MakesARecordForTheDefaults) {
    RecordingWindow w;
    std::unique_ptr<SeriesHeader> record = defaultRecord(w);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->wMinPulses, 6);
    EXPECT_EQ(record->wMaxPulses, 30);
    // A fresh record reserves exactly the requested length and the maximum pulse count.
    EXPECT_EQ(record->dwReservedSize, 1200u);
    EXPECT_EQ(record->dwSeriesSize, 1200u);
    EXPECT_EQ(record->wReservedImpulses, 30);
    EXPECT_EQ(dataEntries(*record), 2790u);
    EXPECT_EQ(record->wTmin, 40);
    EXPECT_EQ(record->wTmax, 181);
    EXPECT_EQ(record->wPulsesQuantity, 20);
    EXPECT_EQ(record->wReservedList, 20);
    ASSERT_EQ(record->lpPulsesList.size(), 20u);
    // The pulses list is sized to count, but it holds no etalon until a synthesis fills it.
    EXPECT_TRUE(std::all_of(record->lpPulsesList.begin(), record->lpPulsesList.end(),
                            [](const PulseHeader* p) { return p == nullptr; }));
    EXPECT_TRUE(
        std::all_of(record->lpPureData.begin(), record->lpPureData.end(), [](std::int16_t s) { return s == 0; }));
    EXPECT_TRUE(w.boxes.empty());
}

TEST(GetCutOffSeriesHeader, PulseCountBounds) {
    struct Case {
        std::uint32_t N;
        std::uint16_t L, Tmin, Tmax;
        std::uint16_t minPulses, maxPulses;
    };
    // Every row fits max = floor((N − L)/Tmin) + 1 and min = ceil((N + L)/Tmax) − 1, raised to 1.
    // For the defaults this gives 1180/40 + 1 = 30 and 1220/181 − 1 → 6, while N 20, L 10, Tmax 40
    // gives 0, raised to 1. Tmin = Tmax = 21 gives min 58 above max 57, and the record is still
    // made.
    const Case cases[] = {
        {1200, 20, 40, 181, 6, 30}, {100, 10, 20, 30, 3, 5}, {1200, 20, 100, 100, 12, 12},
        {1200, 20, 21, 21, 58, 57}, {20, 10, 5, 40, 1, 3},   {600, 20, 40, 181, 3, 15},
    };
    for (const Case& c : cases) {
        RecordingWindow w;
        std::unique_ptr<SeriesHeader> record;
        ASSERT_TRUE(getCutOffSeriesHeader(w, 20, c.L, c.Tmin, c.Tmax, c.N, record));
        EXPECT_EQ(record->wMinPulses, c.minPulses) << c.N << " " << c.L << " " << c.Tmin << " " << c.Tmax;
        EXPECT_EQ(record->wMaxPulses, c.maxPulses) << c.N << " " << c.L << " " << c.Tmin << " " << c.Tmax;
    }
}

TEST(GetCutOffSeriesHeader, ReusesALargerBlockWithoutClearingIt) {
    RecordingWindow w;
    std::unique_ptr<SeriesHeader> record = defaultRecord(w);
    // Marks inside the old block show whether the reuse below clears it.
    record->lpPureData[700] = 33;
    // Any non-null pointer will do; it is only checked for being reset.
    record->lpPulsesList[3] = reinterpret_cast<const PulseHeader*>(record.get());
    const SeriesHeader* address = record.get();
    // N 600 fits the 1200-sample block, so the block is reused: the reserved sizes stay and only
    // the series size and bounds change.
    ASSERT_TRUE(getCutOffSeriesHeader(w, 20, 20, 40, 181, 600, record));
    EXPECT_EQ(record.get(), address);
    EXPECT_EQ(record->dwReservedSize, 1200u);
    EXPECT_EQ(record->dwSeriesSize, 600u);
    EXPECT_EQ(record->wMaxPulses, 15);
    EXPECT_EQ(record->wReservedImpulses, 30);
    EXPECT_EQ(record->lpPureData[700], 33);
    // Samples survive a reuse, but the pulses list is reset.
    EXPECT_EQ(record->lpPulsesList[3], nullptr);
}

TEST(GetCutOffSeriesHeader, RegrowsClearsAndCarriesTheSubsetOver) {
    RecordingWindow w;
    std::unique_ptr<SeriesHeader> record = defaultRecord(w);
    const std::vector<std::int32_t> subset = {3, 5, 7, 9};
    // A subset of 4 entries with mode 3 and position 2, to be carried across the regrowth.
    addSelectedSubsetToSeriesHeader(w, subset, 4, 3, 2, record.get());
    record->lpPureData[5] = 9;
    record->lpPositions[2] = 44;
    ASSERT_TRUE(getCutOffSeriesHeader(w, 20, 20, 40, 181, 2400, record));
    EXPECT_EQ(record->dwReservedSize, 2400u);
    // Doubling N raises the pulse capacity to 2380/40 + 1 = 60.
    EXPECT_EQ(record->wReservedImpulses, 60);
    EXPECT_EQ(dataEntries(*record), 2u * 2400 + 13 * 60);
    // A regrown block starts cleared, so both earlier marks read zero.
    EXPECT_EQ(record->lpPureData[5], 0);
    EXPECT_EQ(record->lpPositions[2], 0);
    EXPECT_EQ(record->wSubsetSize, 4);
    EXPECT_EQ(record->wSubsetMode, 3);
    EXPECT_EQ(record->wSubsetPosition, 2);
    EXPECT_EQ(std::vector<std::int16_t>(record->lpSubset.begin(), record->lpSubset.begin() + 4),
              (std::vector<std::int16_t>{3, 5, 7, 9}));
}

TEST(GetCutOffSeriesHeader, NeverShrinksEitherDimensionOfTheBlock) {
    // A longer series with fewer feasible pulses keeps the pulse capacity, so
    // the counts the record holds stay within its arrays.
    RecordingWindow w;
    std::unique_ptr<SeriesHeader> record = defaultRecord(w);
    record->wImpulseQuantity = 30;
    record->wFoundQuantity = 30;
    // The maximum falls to 2380/181 + 1 = 14, but the capacity stays 30, so counts of 30 still fit
    // the arrays.
    ASSERT_TRUE(getCutOffSeriesHeader(w, 20, 20, 181, 181, 2400, record));
    EXPECT_EQ(record->wMaxPulses, 14);
    EXPECT_EQ(record->dwReservedSize, 2400u);
    EXPECT_EQ(record->wReservedImpulses, 30);
    EXPECT_EQ(record->lpFoundPositions.size(), 30u);
}

TEST(GetCutOffSeriesHeader, DropsASubsetThatNoLongerFitsARegrowth) {
    RecordingWindow w;
    std::unique_ptr<SeriesHeader> record;
    ASSERT_TRUE(getCutOffSeriesHeader(w, 20, 20, 40, 181, 600, record)); // Mmax 15
    const std::vector<std::int32_t> subset(12, 2);
    addSelectedSubsetToSeriesHeader(w, subset, 12, 4, 1, record.get());
    // N 1300 exceeds the 600-sample block and forces a regrowth; the maximum falls to 1280/181 + 1
    // = 8, below the subset's 12 entries, and the subset is dropped.
    ASSERT_TRUE(getCutOffSeriesHeader(w, 20, 20, 181, 181, 1300, record)); // Mmax 8, N grows
    EXPECT_EQ(record->wSubsetSize, 0);
    EXPECT_LE(record->wSubsetSize, record->wReservedImpulses);
}

TEST(GetCutOffSeriesHeader, RefusesUnusableSettingsAndKeepsTheRecord) {
    struct Case {
        std::uint16_t L, Tmin, Tmax;
        std::uint32_t N;
    };
    // The cases are Tmin or Tmax zero, Tmin above Tmax, L above Tmax, L zero, N below L, and N
    // 40000, beyond the 16-bit positions.
    const Case cases[] = {
        {20, 0, 181, 1200},   {20, 40, 0, 1200},  {20, 0, 0, 1200},  {20, 190, 181, 1200},
        {200, 40, 181, 1200}, {0, 40, 181, 1200}, {20, 40, 181, 19}, {20, 40, 181, 40000},
    };
    for (const Case& c : cases) {
        RecordingWindow w;
        std::unique_ptr<SeriesHeader> record = defaultRecord(w);
        // A mark showing that the refusal leaves the sample data untouched.
        record->lpPureData[3] = 77;
        const SeriesHeader before = *record;
        EXPECT_FALSE(getCutOffSeriesHeader(w, 20, c.L, c.Tmin, c.Tmax, c.N, record));
        ASSERT_EQ(w.boxes.size(), 1u);
        EXPECT_EQ(w.boxes[0].caption, " getCutOffSeriesHeader ");
        EXPECT_FALSE(w.boxes[0].text.empty());
        EXPECT_EQ(record->dwSeriesSize, before.dwSeriesSize);
        EXPECT_EQ(record->wTmin, before.wTmin);
        EXPECT_EQ(record->wTmax, before.wTmax);
        EXPECT_EQ(record->wMaxPulses, before.wMaxPulses);
        EXPECT_EQ(record->lpPureData, before.lpPureData);

        // A refusal for an absent record must not create one.
        std::unique_ptr<SeriesHeader> none;
        EXPECT_FALSE(getCutOffSeriesHeader(w, 20, c.L, c.Tmin, c.Tmax, c.N, none));
        EXPECT_EQ(none, nullptr);
    }
}

TEST(FreeSeriesHeader, ReleasesAndAcceptsNone) {
    RecordingWindow w;
    std::unique_ptr<SeriesHeader> record = defaultRecord(w);
    freeSeriesHeader(record);
    EXPECT_EQ(record, nullptr);
    // A second release, made on an already released record, must be accepted.
    freeSeriesHeader(record);
}

TEST(AddSelectedSubset, StoresAtMostMaxPulsesEntries) {
    RecordingWindow w;
    std::unique_ptr<SeriesHeader> record;
    // 90/20 + 1 = 5 pulses at most, which caps the stored subset.
    ASSERT_TRUE(getCutOffSeriesHeader(w, 20, 10, 20, 30, 100, record)); // Mmax 5
    const std::vector<std::int32_t> list = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The count of 10 is clipped to the five entries the pulse maximum allows.
    EXPECT_TRUE(addSelectedSubsetToSeriesHeader(w, list, 10, 2, 1, record.get()));
    EXPECT_EQ(record->wSubsetSize, 5);
    EXPECT_EQ(std::vector<std::int16_t>(record->lpSubset.begin(), record->lpSubset.begin() + 5),
              (std::vector<std::int16_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(record->wSubsetMode, 2);
    EXPECT_EQ(record->wSubsetPosition, 1);

    // The low 16 bits are stored; a count past the list reads only the list.
    const std::vector<std::int32_t> wide = {0x10003, -1};
    EXPECT_TRUE(addSelectedSubsetToSeriesHeader(w, wide, 4, 5, 3, record.get()));
    EXPECT_EQ(record->wSubsetSize, 2);
    EXPECT_EQ(record->lpSubset[0], 3);
    EXPECT_EQ(record->lpSubset[1], -1);
    // A null record is accepted, with success and no box.
    EXPECT_TRUE(addSelectedSubsetToSeriesHeader(w, list, 3, 1, 1, nullptr));
    EXPECT_TRUE(w.boxes.empty());
}

// Three rows of lengths 2, 3 and 1, with their sizes listed separately.
struct Reserve {
    std::vector<std::int32_t> sizes = {2, 3, 1};
    std::vector<std::vector<std::int32_t>> rows = {{4, 5}, {6, 7, 8}, {9}};
};

TEST(AddSomeSelectedSubset, StoresTheRowsAndMakesOneCurrent) {
    struct Case {
        std::int32_t which;
        std::vector<std::int16_t> current;
    };
    // which selects a row one-based; 0, 4 and any other value outside 1..3 leave the last row
    // current.
    const Case cases[] = {{1, {4, 5}}, {2, {6, 7, 8}}, {3, {9}},         {0, {9}},
                          {4, {9}},    {-2, {9}},      {INT32_MIN, {9}}, {INT32_MAX, {9}}};
    for (const Case& c : cases) {
        RecordingWindow w;
        std::unique_ptr<SeriesHeader> record = defaultRecord(w);
        Reserve reserve;
        EXPECT_TRUE(
            addSomeSelectedSubsetToSeriesHeader(w, reserve.sizes, reserve.rows, 3, 5, 4, c.which, 4, 1, record.get()));
        EXPECT_EQ(record->wSubsetsQuantity, 3);
        EXPECT_EQ(record->wReservedSubsets, 5);
        EXPECT_EQ(record->wReservedSubsetSize, 4);
        // Sizes are padded with zeros to the row capacity, and each row to the length capacity.
        EXPECT_EQ(record->selectedSubsetSize, (std::vector<std::int16_t>{2, 3, 1, 0, 0}));
        EXPECT_EQ(record->selectedSubsetList[1], (std::vector<std::int16_t>{6, 7, 8, 0}));
        EXPECT_EQ(std::vector<std::int16_t>(record->lpSubset.begin(), record->lpSubset.begin() + record->wSubsetSize),
                  c.current);
        EXPECT_EQ(record->wSubsetMode, 4);
        EXPECT_TRUE(w.boxes.empty());
    }
}

TEST(AddSomeSelectedSubset, KeepsLargeEnoughBlocksAndRegrowsSmallOnes) {
    RecordingWindow w;
    std::unique_ptr<SeriesHeader> record = defaultRecord(w);
    Reserve reserve;
    ASSERT_TRUE(addSomeSelectedSubsetToSeriesHeader(w, reserve.sizes, reserve.rows, 3, 5, 4, 1, 1, 1, record.get()));
    const std::vector<std::int32_t> oneSize = {1};
    const std::vector<std::vector<std::int32_t>> oneRow = {{2}};
    // The smaller capacities 2 and 2 reuse the 5×4 block without clearing it: row 0 gets 2 over
    // its old 4 and keeps 5, and row 1 stays as it was.
    ASSERT_TRUE(addSomeSelectedSubsetToSeriesHeader(w, oneSize, oneRow, 1, 2, 2, 1, 1, 1, record.get()));
    EXPECT_EQ(record->wReservedSubsets, 5);
    EXPECT_EQ(record->selectedSubsetList[0], (std::vector<std::int16_t>{2, 5, 0, 0}));
    EXPECT_EQ(record->selectedSubsetList[1], (std::vector<std::int16_t>{6, 7, 8, 0}));
    // A length capacity of 6 exceeds the block's 4, so the block regrows to exactly the requested
    // 2×6 and starts cleared.
    ASSERT_TRUE(addSomeSelectedSubsetToSeriesHeader(w, oneSize, oneRow, 1, 2, 6, 1, 1, 1, record.get()));
    EXPECT_EQ(record->wReservedSubsets, 2);
    EXPECT_EQ(record->wReservedSubsetSize, 6);
    EXPECT_EQ(record->selectedSubsetList[0], (std::vector<std::int16_t>{2, 0, 0, 0, 0, 0}));
}

TEST(AddSomeSelectedSubset, RefusesWhatDoesNotFitAndChangesNothing) {
    struct Case {
        std::int32_t n, rowsCap, lenCap;
        bool refusedWithBox;
    };
    const Case cases[] = {
        {0, 5, 4, false},    {-1, 5, 4, false}, // nothing to store
        {3, 2, 4, true},                        // more rows than their capacity
        {3, 5, 2, true},                        // a row longer than its capacity
        {4, 5, 4, true},                        // more rows than given
        {3, 40000, 4, true},                    // capacities past 16 bits
    };
    for (const Case& c : cases) {
        RecordingWindow w;
        std::unique_ptr<SeriesHeader> record = defaultRecord(w);
        Reserve reserve;
        EXPECT_FALSE(addSomeSelectedSubsetToSeriesHeader(w, reserve.sizes, reserve.rows, c.n, c.rowsCap, c.lenCap, 1, 1,
                                                         1, record.get()));
        // Non-positive counts are refused silently; every other refusal shows one box.
        EXPECT_EQ(w.boxes.size(), c.refusedWithBox ? 1u : 0u);
        if (c.refusedWithBox) {
            EXPECT_EQ(w.boxes[0].caption, " addSomeSelectedSubsetToSeriesHeader ");
        }
        // A refusal stores nothing, not even a current subset.
        EXPECT_EQ(record->wSubsetsQuantity, 0);
        EXPECT_EQ(record->wSubsetSize, 0);
        EXPECT_TRUE(record->selectedSubsetSize.empty());
    }
    RecordingWindow w;
    Reserve reserve;
    // With no record, acceptable arguments still succeed.
    EXPECT_TRUE(addSomeSelectedSubsetToSeriesHeader(w, reserve.sizes, reserve.rows, 3, 5, 4, 1, 1, 1, nullptr));
}

} // namespace
} // namespace halvern
