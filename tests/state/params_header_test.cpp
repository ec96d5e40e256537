/*
 * Tests getParamsHeader and freeParamsHeader against a test window host. The host carries an edit
 * control that receives the series' Tmin. Each test feeds a series record built by seriesOf, then
 * checks the derived pulse-count bounds, the start positions, the block of selected areas and the
 * message boxes. A second call on an existing record reuses the block, and a refused call leaves
 * the record untouched.
 */
#include <gtest/gtest.h>

#include "platform/testing/test_host.h"
#include "state/params_header.h"

namespace halvern {
namespace {

using platform::Rect;

// A window procedure that accepts creation and draws nothing, so the host runs without any view
// logic.
struct NoProcedure : platform::WindowProcedure {
    bool onCreate(platform::Window&) override { return true; }
    void onPaint(platform::Window&, platform::Canvas&, const platform::Region&) override {}
};

// Sets only the fields getParamsHeader reads. L is fixed at 20, and pulses defaults to 18.
SeriesHeader seriesOf(std::uint32_t N, std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t pulses = 18) {
    SeriesHeader s;
    s.dwSeriesSize = N;
    s.wImpulseSize = 20;
    s.wTmin = Tmin;
    s.wTmax = Tmax;
    s.wImpulseQuantity = pulses;
    return s;
}

// The procedure is declared before the host, so it is built first and is alive when the host binds
// to it. The edit control 225 is created in the constructor, which is where the Tmin text ends up.
struct RecordWindow {
    RecordWindow() { host.createEditControl(225, "Tmin Text"); }
    NoProcedure procedure;
    platform::TestHost host{procedure};
    std::unique_ptr<ParamsHeader> record;
};

TEST(ParamsHeader, StartUpSeriesGivesItsBoundsAndPositions) {
    RecordWindow w;
    const SeriesHeader series = seriesOf(1200, 40, 181);
    ASSERT_TRUE(getParamsHeader(w.host, &series, w.record));
    const ParamsHeader& r = *w.record;
    // The minimum is (N + L - 1) / Tmax = 1219 / 181 = 6, the maximum is (N + L) / Tmin = 1220 /
    // 40 = 30, and that leaves 30 - 6 + 1 = 25 areas.
    EXPECT_EQ(r.dwMinPulses, 6);  // 1219 / 181
    EXPECT_EQ(r.dwMaxPulses, 30); // 1220 / 40
    EXPECT_EQ(r.dwAreasQuantity, 25);
    EXPECT_EQ(r.dwReservedAreas, 25);
    EXPECT_EQ(r.pulsesSelectedAreas.size(), 25u);
    EXPECT_EQ(r.dwAllocSeriesSize, 1200);
    EXPECT_EQ(r.dwSeriesSize, 1200);
    EXPECT_EQ(r.dwImpulseSize, 20);
    EXPECT_EQ(r.dwTmin, 40);
    EXPECT_EQ(r.dwTmax, 181);
    EXPECT_EQ(r.dwA, 0);
    // These are the start positions for N 1200, L 20 and Tmax 181: 161 = 181 - 20, 1019 = 1200 -
    // 181 and 1180 = 1200 - 20.
    EXPECT_EQ(r.dwAPlus, 161);
    EXPECT_EQ(r.dwBMinus, 1019);
    EXPECT_EQ(r.dwB, 1180);
    EXPECT_EQ(r.dwPulses, 18);
    EXPECT_EQ(w.host.editControl().text, "40");
    // The previous-drawing values equal the current ones; the rest is zero.
    EXPECT_EQ(r.dwPrevPulses, 18);
    EXPECT_EQ(r.dwPrevAPlus, 161);
    EXPECT_EQ(r.dwPrevBMinus, 1019);
    EXPECT_EQ(r.dwPrevTmin, 40);
    EXPECT_EQ(r.dwPrevTmax, 181);
    EXPECT_EQ(r.dwPrevMinPulses, 6);
    EXPECT_EQ(r.dwPrevMaxPulses, 30);
    EXPECT_EQ(r.ifChanged, 0);
    EXPECT_EQ(r.ifHoverTmax, 0);
    EXPECT_EQ(r.ifScaleDrawn, 0);
    EXPECT_EQ(r.rcScale, Rect{});
    for (const Rect& area : r.pulsesSelectedAreas) EXPECT_EQ(area, Rect{});
    EXPECT_TRUE(w.host.messageBoxes().empty());
}

TEST(ParamsHeader, BoundsAtTheirEdges) {
    struct Case {
        SeriesHeader series;
        std::int32_t Mmin, Mmax, areas;
    };
    // Worked through the same formulas: 1219 / 1220 = 0 gives 31 areas, 1219 / 1219 = 1 gives 30,
    // and 1219 / 200 = 6 against 1220 / 300 = 4 gives none.
    const Case cases[] = {
        {seriesOf(1200, 40, 1220), 0, 30, 31}, // Tmax above N + L - 1: Mmin stays 0
        {seriesOf(1200, 40, 1219), 1, 30, 30},
        {seriesOf(1200, 300, 200), 6, 4, 0}, // Tmin above Tmax: no feasible count
        {seriesOf(1200, 1190, 1195), 1, 1, 1},
    };
    for (const Case& c : cases) {
        RecordWindow w;
        ASSERT_TRUE(getParamsHeader(w.host, &c.series, w.record));
        EXPECT_EQ(w.record->dwMinPulses, c.Mmin) << c.series.wTmax;
        EXPECT_EQ(w.record->dwMaxPulses, c.Mmax) << c.series.wTmax;
        EXPECT_EQ(w.record->dwAreasQuantity, c.areas) << c.series.wTmax;
        EXPECT_EQ(w.record->dwReservedAreas, c.areas) << c.series.wTmax;
    }
}

TEST(ParamsHeader, ReopeningStartsAgainFromTheSeriesAndKeepsTheLargerBlock) {
    RecordWindow w;
    const SeriesHeader first = seriesOf(1200, 40, 181);
    ASSERT_TRUE(getParamsHeader(w.host, &first, w.record));
    ParamsHeader* made = w.record.get();
    ParamsHeader& r = *w.record;
    // What a visit leaves: drawn areas, dragged values, geometry and flags.
    for (Rect& area : r.pulsesSelectedAreas) area = Rect{1, 2, 3, 4};
    r.dwAPlus = 500;
    r.dwTmax = 300;
    r.dwPulses = 7;
    r.ptTmaxFrom = {11, 12};
    r.ifHoverTmax = 1;
    r.ifScaleDrawn = 1;

    // (600 + 19) / 181 = 3 and 620 / 40 = 15, so there are 15 - 3 + 1 = 13 areas.
    const SeriesHeader second = seriesOf(600, 40, 181, 9); // counts 3..15: 13 areas
    ASSERT_TRUE(getParamsHeader(w.host, &second, w.record));
    EXPECT_EQ(w.record.get(), made);
    // The block holds 25 areas, which is more than the 13 now needed, so it is kept along with the
    // allocated series size. Only the first 13 areas are cleared.
    EXPECT_EQ(r.dwReservedAreas, 25);
    EXPECT_EQ(r.pulsesSelectedAreas.size(), 25u);
    EXPECT_EQ(r.dwAllocSeriesSize, 1200);
    EXPECT_EQ(r.dwSeriesSize, 600);
    EXPECT_EQ(r.dwAreasQuantity, 13);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(r.pulsesSelectedAreas[i], i < 13 ? Rect{} : (Rect{1, 2, 3, 4})) << i;
    // The positions and counts are derived again from the new series, while the drag origin and
    // the hover flag survive the reopen.
    EXPECT_EQ(r.dwAPlus, 161);
    EXPECT_EQ(r.dwTmax, 181);
    EXPECT_EQ(r.dwPulses, 9);
    EXPECT_EQ(r.dwPrevAPlus, 161);
    EXPECT_EQ(r.ptTmaxFrom, (platform::Point{11, 12}));
    EXPECT_EQ(r.ifHoverTmax, 1);
    // The zeroed areas are not on the screen any more.
    EXPECT_EQ(r.ifScaleDrawn, 0);
}

TEST(ParamsHeader, RefusalsKeepTheRecordAsItWas) {
    struct Case {
        const char* name;
        SeriesHeader series;
        std::string text; // the message, empty for none
    };
    const Case cases[] = {
        {"Tmin 0", seriesOf(1200, 0, 181),
         "The series' Min Length of Interval and Max Length of Interval must be at least 1 (they are 0 and 181)."},
        {"Tmax 0", seriesOf(1200, 40, 0),
         "The series' Min Length of Interval and Max Length of Interval must be at least 1 (they are 40 and 0)."},
        // 99,981 feasible counts: more areas than a 16-bit count can choose
        // among, refused like a block that cannot be made.
        {"too many areas", seriesOf(100000, 1, 60000), "Нет памяти для newParamsHeader->pulsesSelectedAreas!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordWindow w;
        const SeriesHeader startUp = seriesOf(1200, 40, 181);
        // A successful start-up first, so each refusal can be shown to leave the existing block,
        // the changed values and the edit text as they were.
        ASSERT_TRUE(getParamsHeader(w.host, &startUp, w.record));
        ParamsHeader* kept = w.record.get();
        w.record->dwAPlus = 500;
        w.record->pulsesSelectedAreas[3] = Rect{5, 6, 7, 8};
        EXPECT_FALSE(getParamsHeader(w.host, &c.series, w.record));
        ASSERT_EQ(w.host.messageBoxes().size(), 1u);
        EXPECT_EQ(w.host.messageBoxes()[0].text, c.text);
        EXPECT_EQ(w.host.messageBoxes()[0].caption, " getParamsHeader ");
        ASSERT_EQ(w.record.get(), kept);
        EXPECT_EQ(w.record->dwAPlus, 500);
        EXPECT_EQ(w.record->dwReservedAreas, 25);
        EXPECT_EQ(w.record->pulsesSelectedAreas.size(), 25u);
        EXPECT_EQ(w.record->pulsesSelectedAreas[3], (Rect{5, 6, 7, 8}));
        EXPECT_EQ(w.host.editControl().text, "40");

        // Without a record none stays none.
        std::unique_ptr<ParamsHeader> none;
        // With no record to start from, a refusal must not create one either.
        EXPECT_FALSE(getParamsHeader(w.host, &c.series, none));
        EXPECT_EQ(none, nullptr);
    }
}

TEST(ParamsHeader, WithoutASeriesNothingHappens) {
    RecordWindow w;
    // A null series is refused without a message box, whether a record exists or not.
    EXPECT_FALSE(getParamsHeader(w.host, nullptr, w.record));
    EXPECT_EQ(w.record, nullptr);
    const SeriesHeader series = seriesOf(1200, 40, 181);
    ASSERT_TRUE(getParamsHeader(w.host, &series, w.record));
    ParamsHeader* kept = w.record.get();
    w.record->dwPulses = 3;
    EXPECT_FALSE(getParamsHeader(w.host, nullptr, w.record));
    EXPECT_EQ(w.record.get(), kept);
    EXPECT_EQ(w.record->dwPulses, 3);
    EXPECT_TRUE(w.host.messageBoxes().empty());

    // freeParamsHeader clears the pointer, and returns 1 again when called on an already empty
    // record.
    EXPECT_EQ(freeParamsHeader(w.record), 1);
    EXPECT_EQ(w.record, nullptr);
    EXPECT_EQ(freeParamsHeader(w.record), 1);
}

} // namespace
} // namespace halvern
