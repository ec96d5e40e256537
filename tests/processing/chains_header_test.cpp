/*
 * Tests the ChainsHeader record: sizing, reuse and refusal by getChainsHeader, cost-ordered
 * insertion into a fixed number of slots by offerChain, clearing by openChainsHeader, labels from
 * addToChainsHeader, freeing, and the text dump. Failures and dumps are shown through message
 * boxes, which RecordingWindow captures, so tests check both return values and box text.
 * taggedChain marks each chain's positions with a tag, which lets the stored order be read back
 * from positions[i][0].
 */
#include "processing/records/chains_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "processing/programmes/printed_names.h"
#include "processing/records/chain.h"
#include "tests/support/recording_window.h"

namespace halvern {
namespace {

// Uses EXPECT rather than ASSERT, so a failure still returns whatever record exists, possibly
// null; callers that need one assert it themselves.
std::unique_ptr<ChainsHeader> makeRecord(std::uint16_t S, std::uint16_t P) {
    testing::RecordingWindow window;
    std::unique_ptr<ChainsHeader> record;
    EXPECT_TRUE(getChainsHeader(window, S, P, record));
    EXPECT_TRUE(window.boxes.empty());
    return record;
}

// A chain whose pulses all carry `tag` as their start, so that tests can tell chains apart.
Chain taggedChain(std::int32_t cost, std::int16_t tag, std::size_t pulses = 2) {
    // resize is expected to size every per-pulse row to `pulses`; all entries are fixed apart from
    // the cost and the tag.
    Chain chain;
    chain.distance = cost;
    chain.resize(pulses);
    for (std::size_t k = 0; k < pulses; ++k) {
        chain.pulsesList[k] = 3;
        chain.positions[k] = tag;
        chain.cutFrom[k] = 1;
        chain.cutTo[k] = 18;
    }
    return chain;
}

// Puts a nonzero value into every cost, length and per-pulse entry, so later checks can tell which
// entries a call cleared.
void fillEveryEntry(ChainsHeader& record, std::int16_t value) {
    std::fill(record.distance.begin(), record.distance.end(), value);
    std::fill(record.lengths.begin(), record.lengths.end(), value);
    for (auto* rows : {&record.pulsesList, &record.positions, &record.cutFrom, &record.cutTo})
        for (auto& row : *rows) std::fill(row.begin(), row.end(), value);
}

TEST(ChainsHeader, NewRecordIsSizedAndCleared) {
    auto record = makeRecord(10, 30);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->wMaxSize, 10);
    EXPECT_EQ(record->wMaxPulses, 30);
    EXPECT_EQ(record->wPretenders, 0);
    EXPECT_EQ(record->wKind, 0);
    EXPECT_EQ(record->lpTaskName, nullptr);
    ASSERT_EQ(record->distance.size(), 10u);
    ASSERT_EQ(record->cutTo.size(), 10u);
    EXPECT_EQ(record->cutTo[9], std::vector<std::int16_t>(30, 0));
}

// The request of 10 x 18 fits the existing 10 x 30 storage, so width 30 and wKind stay while the
// counters reset. 4 x 10 x 18 = 720 entries cleared in storage order are 24 rows of 30: all 10
// pulsesList rows, all 10 positions rows, then cutFrom rows 0–3.
TEST(ChainsHeader, SmallerRequestKeepsStorageAndClearsTheEntriesInStorageOrder) {
    auto record = makeRecord(10, 30);
    record->wPretenders = 4;
    record->wQuanPulses = record->wSeekingPulsesQuantity = 7;
    record->wKind = 2;
    fillEveryEntry(*record, 9);
    testing::RecordingWindow window;
    ASSERT_TRUE(getChainsHeader(window, 10, 18, record));
    EXPECT_EQ(record->wMaxSize, 10);
    EXPECT_EQ(record->wMaxPulses, 30);
    EXPECT_EQ(record->wPretenders, 0);
    EXPECT_EQ(record->wQuanPulses, 0);
    EXPECT_EQ(record->wSeekingPulsesQuantity, 0);
    EXPECT_EQ(record->wKind, 2);
    EXPECT_EQ(record->distance, std::vector<std::int32_t>(10, 0));
    EXPECT_EQ(record->lengths, std::vector<std::int32_t>(10, 0));
    // 4 x 10 x 18 = 720 entries of rows of 30: the etalon and start rows, then 4 cut-from rows.
    const std::vector<std::int16_t> cleared(30, 0), kept(30, 9);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(record->pulsesList[i], cleared);
        EXPECT_EQ(record->positions[i], cleared);
        EXPECT_EQ(record->cutFrom[i], i < 4 ? cleared : kept) << i;
        EXPECT_EQ(record->cutTo[i], kept);
    }
}

// Twelve rows exceed the ten held, so the storage is rebuilt at the new width of 5, even though
// that is narrower than before.
TEST(ChainsHeader, LargerRequestRemakesTheStorage) {
    auto record = makeRecord(10, 30);
    fillEveryEntry(*record, 9);
    testing::RecordingWindow window;
    ASSERT_TRUE(getChainsHeader(window, 12, 5, record));
    EXPECT_EQ(record->wMaxSize, 12);
    EXPECT_EQ(record->wMaxPulses, 5);
    ASSERT_EQ(record->positions.size(), 12u);
    EXPECT_EQ(record->positions[11], std::vector<std::int16_t>(5, 0));
    EXPECT_EQ(record->distance, std::vector<std::int32_t>(12, 0));
}

struct OfferStep {
    std::int32_t cost;
    // -1 means the chain was not stored.
    int slot;                        // expected result
    std::vector<std::int16_t> order; // tags of the stored chains afterwards
};

TEST(ChainsHeader, ARequestPastTheCellCapIsRefusedAtOnceWithTheRecordKept) {
    // 65535 chains of 65535 pulses would ask for about 34 GB.
    const std::pair<std::uint16_t, std::uint16_t> requests[] = {{65535, 65535}, {128, 32769}, {2048, 2049}};
    // Each product exceeds kMaxChainCells, so the request fails with a single box naming
    // pulsesList[0]. The record must compare equal to its copy, and an absent record stays null.
    for (const auto& [S, P] : requests) {
        ASSERT_GT(std::size_t{S} * P, kMaxChainCells);
        auto record = makeRecord(2, 3);
        fillEveryEntry(*record, 7);
        const ChainsHeader before = *record;
        testing::RecordingWindow window;
        EXPECT_FALSE(getChainsHeader(window, S, P, record));
        ASSERT_EQ(window.boxes.size(), 1u);
        EXPECT_EQ(window.boxes[0].text, "Нет памяти для newChainsHeader->pulsesList[0]!");
        EXPECT_EQ(*record, before);
        std::unique_ptr<ChainsHeader> none;
        EXPECT_FALSE(getChainsHeader(window, S, P, none));
        EXPECT_EQ(none, nullptr);
    }
    // The largest legal run, ten chains of 32767 pulses, stays within the cap.
    EXPECT_TRUE(makeRecord(10, 32767));
}

TEST(ChainsHeader, InsertionKeepsCostOrderAndEarlierEqualCosts) {
    auto record = makeRecord(3, 2);
    const std::vector<OfferStep> steps = {
        {5, 0, {1}},        {3, 0, {2, 1}},    {5, 2, {2, 1, 3}}, // equal cost goes behind
        {5, -1, {2, 1, 3}},                                       // full, equal to the last: not stored
        {9, -1, {2, 1, 3}}, {4, 1, {2, 6, 1}},                    // the last chain is lost
        {-1, 0, {7, 2, 6}},
    };
    // Offer k carries tag k + 1. Trace: the last 5 ranks behind the earlier 5; 4 takes slot 1 and
    // pushes out tag 3; -1 takes slot 0 and pushes out tag 1.
    std::int16_t tag = 1;
    for (const auto& step : steps) {
        EXPECT_EQ(offerChain(*record, taggedChain(step.cost, tag)), step.slot) << "cost " << step.cost;
        ++tag;
        std::vector<std::int16_t> order;
        for (int i = 0; i < record->wPretenders; ++i) order.push_back(record->positions[i][0]);
        EXPECT_EQ(order, step.order) << "cost " << step.cost;
    }
    // Lengths are 2 because each tagged chain has two pulses; cutTo is 18 for every entry that
    // taggedChain writes.
    EXPECT_EQ(record->distance, (std::vector<std::int32_t>{-1, 3, 4}));
    EXPECT_EQ(record->lengths, (std::vector<std::int32_t>{2, 2, 2}));
    EXPECT_EQ(record->cutTo[1], (std::vector<std::int16_t>{18, 18}));
}

TEST(ChainsHeader, TenFullSlotsLoseTheLastOnlyForACheaperChain) {
    auto record = makeRecord(10, 30);
    // Rising costs 100..109 each go to the end, so chain i lands in slot i.
    for (std::int16_t i = 0; i < 10; ++i) ASSERT_EQ(offerChain(*record, taggedChain(100 + i, i)), i);
    // Cost 109 equals the last stored cost, so it is refused; cost 0 then takes slot 0 and pushes
    // out tag 9, leaving tag 8 at cost 108 last.
    EXPECT_EQ(offerChain(*record, taggedChain(109, 50)), -1);
    EXPECT_EQ(record->wPretenders, 10);
    EXPECT_EQ(offerChain(*record, taggedChain(0, 60)), 0);
    EXPECT_EQ(record->positions[0][0], 60);
    EXPECT_EQ(record->positions[9][0], 8);
    EXPECT_EQ(record->distance[9], 108);
}

TEST(ChainsHeader, ChainLongerThanTheRowsWidensThemInsteadOfWritingPast) {
    auto record = makeRecord(3, 2);
    // The six-pulse chain widens every row to 6; the earlier chain moves to slot 1 with its two
    // entries followed by zeros.
    ASSERT_EQ(offerChain(*record, taggedChain(7, 1, 2)), 0);
    ASSERT_EQ(offerChain(*record, taggedChain(5, 2, 6)), 0);
    EXPECT_EQ(record->wMaxPulses, 6);
    EXPECT_EQ(record->lengths[0], 6);
    EXPECT_EQ(record->positions[0], std::vector<std::int16_t>(6, 2));
    EXPECT_EQ(record->positions[1], (std::vector<std::int16_t>{1, 1, 0, 0, 0, 0}));
    for (const auto& row : record->cutTo) EXPECT_EQ(row.size(), 6u);
}

TEST(ChainsHeader, RecordWithoutSlotsStoresNothing) {
    // With no slots, any offer returns -1, even a negative cost.
    auto record = makeRecord(0, 0);
    EXPECT_EQ(offerChain(*record, taggedChain(-5, 1)), -1);
    EXPECT_EQ(record->wPretenders, 0);
}

TEST(ChainsHeader, OpeningClearsCostsAndTheFirstRowEntries) {
    auto record = makeRecord(4, 5);
    fillEveryEntry(*record, 9);
    record->wPretenders = 4;
    // wPretenders is reset, the two counts are stored, and every cost is cleared, but lengths keep
    // their 9s; each cutFrom row has only its first 3 entries cleared.
    openChainsHeader(*record, 3, 2, 3);
    EXPECT_EQ(record->wPretenders, 0);
    EXPECT_EQ(record->wQuanPulses, 3);
    EXPECT_EQ(record->wSeekingPulsesQuantity, 2);
    EXPECT_EQ(record->distance, std::vector<std::int32_t>(4, 0));
    EXPECT_EQ(record->lengths, std::vector<std::int32_t>(4, 9));
    EXPECT_EQ(record->cutFrom[3], (std::vector<std::int16_t>{0, 0, 0, 9, 9}));
    // A count of 60 beyond the width of 5 clears the rows only to their width.
    openChainsHeader(*record, 0, 0, 60, false);
    EXPECT_EQ(record->positions[2], std::vector<std::int16_t>(5, 0));
    fillEveryEntry(*record, 9);
    // With 0 and false, the costs keep the 9s they were filled with.
    openChainsHeader(*record, 0, 0, 0, false);
    EXPECT_EQ(record->distance, std::vector<std::int32_t>(4, 9));
}

struct LabelCase {
    std::uint16_t seriesType, mode;
    const char* seriesName;
    const char* taskName;
};

TEST(ChainsHeader, LabelsCarryTheCodesAndTheirPrintedNames) {
    // Mode 32 with series 8 still yields a task name; the unknown codes 16/64 and 32/3 give null
    // names, which printableName shows as "(null)".
    const std::vector<LabelCase> cases = {
        {1, 1, "known number of whole pulses", "detection"},
        {2, 2, "known number of cut-off pulses", "recognition"},
        {4, 4, "unknown number of whole pulses", "joint detection and identification"},
        {8, 32, "unknown number of cut-off pulses", "detection"},
        {36, 36, "known number of whole pulses tuples", "detection"},
        {40, 40, "unknown number of whole pulses tuples", "recognition"},
        {16, 64, nullptr, nullptr},
        {32, 3, nullptr, nullptr},
    };
    auto record = makeRecord(2, 2);
    for (const auto& c : cases) {
        testing::RecordingWindow window;
        // Each call returns 1, sets wKind to 2, and stores both levels, without any box.
        EXPECT_EQ(addToChainsHeader(window, c.seriesType, c.mode, 75, 60, record.get()), 1);
        EXPECT_EQ(record->wKind, 2);
        EXPECT_EQ(record->wSeriesType, c.seriesType);
        EXPECT_EQ(record->wProcessingMode, c.mode);
        EXPECT_EQ(record->wMakingLevel, 75);
        EXPECT_EQ(record->wProcessingLevel, 60);
        EXPECT_STREQ(printableName(record->lpSeriesTypeName), c.seriesName ? c.seriesName : "(null)");
        EXPECT_STREQ(printableName(record->lpTaskName), c.taskName ? c.taskName : "(null)");
        EXPECT_EQ(record->lpSeriesTypeName == nullptr, c.seriesName == nullptr);
        EXPECT_TRUE(window.boxes.empty());
    }
}

TEST(ChainsHeader, LabellingWithoutARecordIsReported) {
    testing::RecordingWindow window;
    // With no record, the call returns 0 and shows one OK box whose caption names the function.
    EXPECT_EQ(addToChainsHeader(window, 1, 1, 100, 100, nullptr), 0);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "Не определен lpChainsHeader!");
    EXPECT_EQ(window.boxes[0].caption, " addToChainsHeader ");
    EXPECT_EQ(window.boxes[0].style, platform::MbOk);
}

TEST(ChainsHeader, FreeAcceptsAnAbsentRecord) {
    std::unique_ptr<ChainsHeader> none;
    // Both the absent and the present record return 1, and the present one is reset to null.
    EXPECT_EQ(freeChainsHeader(none), 1);
    auto record = makeRecord(2, 2);
    EXPECT_EQ(freeChainsHeader(record), 1);
    EXPECT_FALSE(record);
}

TEST(ChainsHeader, DumpShowsTheFieldsAndEveryChain) {
    auto record = makeRecord(10, 30);
    openChainsHeader(*record, 2, 2, 2);
    Chain chain;
    chain.distance = -2500;
    chain.pulsesList = {3, 3};
    chain.positions = {35, 120};
    chain.cutFrom = {0, 2};
    chain.cutTo = {19, 17};
    ASSERT_EQ(offerChain(*record, chain), 0);
    testing::RecordingWindow window;
    // The dump box returns the queued IdCancel. Each chain line is its rank and cost, then, for
    // each pulse, the position, (etalon) and [cutFrom cutTo].
    window.answers = {platform::IdCancel};
    EXPECT_EQ(aboutChainsHeader(window, *record), platform::IdCancel);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "ChainsHeader:\nwMaxSize: 10\nwPretenders: 1\nwMaxPulses: 30\nwQuanPulses: 2\n"
                                    "wSeekingPulsesQuantity: 2\n 1. -2500 35 (3) [0 19] 120 (3) [2 17]\n");
    EXPECT_EQ(window.boxes[0].caption, "aboutChainsHeader Info");
    EXPECT_EQ(window.boxes[0].style, platform::MbOk);
}

TEST(ChainsHeader, DumpOfAFullRecordIsWholeBeyondAnyFixedBuffer) {
    auto record = makeRecord(10, 30);
    // Ten chains of 30 pulses, offered in rising cost order, so tag 1009 at -100000 + 9 = -99991
    // ends up in slot 10. The text must exceed 2500 characters and end with that chain's last
    // pulse.
    for (std::int16_t i = 0; i < 10; ++i) offerChain(*record, taggedChain(-100000 + i, 1000 + i, 30));
    testing::RecordingWindow window;
    aboutChainsHeader(window, *record);
    const std::string& text = window.boxes.at(0).text;
    EXPECT_GT(text.size(), 2500u);
    EXPECT_NE(text.find(" 10. -99991 1009 (3) [1 18]"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 16), "1009 (3) [1 18]\n");
}

} // namespace
} // namespace halvern
