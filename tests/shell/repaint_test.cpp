/*
 * Checks which client rectangles each redraw command invalidates, and whether it erases them,
 * against a fixed layout. The Laid fixture creates the window, writes a full set of layout
 * rectangles and clears the event log, so log() shows only the invalidations of the test's own
 * command. Several commands widen the graph area to (10, 0, 1116, 989) or grow the buttons area by
 * one pixel at right and bottom. Tests also check that the stored layout and the dirty flags end
 * as expected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "tests/shell/workbench_fixture.h"

namespace halvern {
namespace {

using platform::Rect;

// One invalidation reduced to its rectangle and erase flag, with defaulted equality so that whole
// logs compare in one step.
struct Inv {
    Rect rect;
    bool erase;
    bool operator==(const Inv&) const = default;
};

// The layout a paint of a 1280 by 1000 client area leaves behind.
struct Laid : testing::Workbench {
    // The window is created first, so its own invalidations are cleared at the end, after the
    // layout has been overwritten.
    Laid() {
        EXPECT_TRUE(host.create());
        Layout& l = state().layout;
        l.graphAreaRect = {10, 10, 1114, 987};
        l.buttonsAreaRect = {1126, 790, 1269, 905};
        l.selectAllButtonRect = {1126, 874, 1269, 905};
        for (int i = 0; i < 20; ++i) {
            // Cells sit in a five by four grid with a 219 by 242 pitch; index 6 lands at x = 20 +
            // 219 = 239, y = 20 + 242 = 262.
            int x = 20 + (i % 5) * 219, y = 20 + (i / 5) * 242;
            l.etalonCellRect[i] = {x, y, x + 208, y + 231};
        }
        l.seriesLengthPanelRect = {1124, 10, 1270, 100};
        l.noiseLevelPanelRect = {1124, 115, 1270, 205};
        l.lostDataLevelPanelRect = {1124, 220, 1270, 310};
        state().subsets.subsetRowRect = {15, 300, 1100, 420};
        for (int i = 0; i < 10; ++i)
            state().subsets.possibleSubsetArrayRect[i][10] = {20, 500 + 40 * i, 540, 530 + 40 * i};
        host.clearEvents();
    }
    std::vector<Inv> log() const {
        std::vector<Inv> out;
        for (const auto& e : invalidations()) out.push_back({e.rect, e.erase});
        return out;
    }
};

// The graph area (10, 10, 1114, 987) with its top raised to 0 and its right and bottom grown by 2.
const Rect kGraphUp{10, 0, 1116, 989};

TEST(Repaint, GraphAreaAndWholeWindow) {
    struct Case {
        int id;
        std::vector<Inv> expected;
    };
    // The whole window is the full 1280 by 1000 client area, and the subset row is invalidated
    // exactly as stored.
    const Case cases[] = {
        {CM_REDRAW_ALL, {{{0, 0, 1280, 1000}, true}}},  {CM_REDRAW_GRAPH, {{kGraphUp, true}}},
        {CM_REDRAW_GRAPH_NOERASE, {{kGraphUp, false}}}, {CM_SELECT_SET_OF_PULSES, {{kGraphUp, true}}},
        {CM_REDRAW_RESULTS, {{kGraphUp, true}}},        {CM_REDRAW_SUBSET, {{{15, 300, 1100, 420}, true}}},
    };
    for (const Case& c : cases) {
        Laid wb;
        wb.host.sendCommand(c.id);
        EXPECT_EQ(wb.log(), c.expected) << c.id;
        EXPECT_EQ(wb.state().layout.graphAreaRect, (Rect{10, 10, 1114, 987})); // left as it was
    }
}

TEST(Repaint, ResultsRepaintTheChangedPanelsAndTheButtonSlots) {
    Laid wb;
    Flags& f = wb.state().flags;
    f.dwSeriesLengthChanged = 1;
    f.dwLostDataLevelChanged = 1;
    f.dwButtonsAreaDirty = 1;
    wb.host.sendCommand(CM_REDRAW_RESULTS);
    // The graph comes first, then the changed series-length and lost-data panels as stored, then
    // the buttons area (1126, 790, 1269, 905) grown by 1 at right and bottom. The noise panel is
    // left out because its flag was not set.
    EXPECT_EQ(wb.log(), (std::vector<Inv>{{kGraphUp, true},
                                          {{1124, 10, 1270, 100}, true},
                                          {{1124, 220, 1270, 310}, true},
                                          {{1126, 790, 1270, 906}, true}}));
    // The repaint clears all four change flags.
    EXPECT_EQ(f.dwSeriesLengthChanged + f.dwNoiseLevelChanged + f.dwLostDataLevelChanged + f.dwButtonsAreaDirty, 0u);
}

TEST(Repaint, TypeMoreDetailsDrawsOverTheOldPictureOnce) {
    Laid wb;
    wb.state().codes.dwViewState = 6;
    wb.settle();
    wb.host.sendCommand(CM_TYPE_MORE_DETAILS);
    // The command invalidates the graph without erasing it and sets the one-shot flag.
    EXPECT_EQ(wb.log(), (std::vector<Inv>{{kGraphUp, false}}));
    EXPECT_EQ(wb.state().flags.dwTypeMoreDetails, 1u);
    wb.host.paint(); // the paint of view 6 ends the one-shot
    EXPECT_EQ(wb.state().flags.dwTypeMoreDetails, 0u);
    wb.host.clearEvents();
    wb.host.sendCommand(CM_REDRAW_RESULTS);
    // Once the flag is spent, a results repaint erases again.
    EXPECT_EQ(wb.log(), (std::vector<Inv>{{kGraphUp, true}}));
}

TEST(Repaint, EtalonCells) {
    struct Case {
        std::uint16_t mode;
        std::uint32_t current, previous;
        std::vector<Inv> expected;
    };
    const Case cases[] = {
        // Mode 1: the current and the previous cell, each 1 pixel more at left and top and 3 at right and bottom.
        {1, 5, 2, {{{895, 19, 1107, 254}, true}, {{238, 19, 450, 254}, true}}},
        // Other modes: the current cell and the third button.
        {4, 5, 2, {{{895, 19, 1107, 254}, true}, {{1126, 874, 1269, 905}, true}}},
        // No previous etalon yet: only the current cell.
        {1, 20, 0, {{{895, 745, 1107, 980}, true}}},
    };
    // Cell 5 (index 4) is (896, 20, 1104, 251) and grows to (895, 19, 1107, 254). Cell 2 gives
    // (238, 19, 450, 254), and cell 20 (index 19, at y = 746) gives (895, 745, 1107, 980).
    for (const Case& c : cases) {
        Laid wb;
        wb.state().codes.wProcessingMode = c.mode;
        wb.state().lists.dwCurrentEtalon = c.current;
        wb.state().lists.dwPreviousEtalon = c.previous;
        wb.settle();
        wb.host.sendCommand(CM_REDRAW_ETALON);
        EXPECT_EQ(wb.log(), c.expected) << c.mode << " " << c.current;
        EXPECT_EQ(wb.state().layout.etalonCellRect[4], (Rect{896, 20, 1104, 251})); // put back
    }
}

TEST(Repaint, Alphabet) {
    struct Case {
        std::uint16_t mode;
        std::uint32_t dirty;
        std::vector<Inv> expected;
    };
    // Modes other than 1 add the select-all button as stored, and a set dirty flag adds the
    // widened buttons area; the flag ends cleared either way.
    const Case cases[] = {
        {4, 1, {{kGraphUp, true}, {{1126, 874, 1269, 905}, true}, {{1126, 790, 1270, 906}, true}}},
        {1, 1, {{kGraphUp, true}, {{1126, 790, 1270, 906}, true}}},
        {64, 0, {{kGraphUp, true}, {{1126, 874, 1269, 905}, true}}},
    };
    for (const Case& c : cases) {
        Laid wb;
        wb.state().codes.wProcessingMode = c.mode;
        wb.state().flags.dwButtonsAreaDirty = c.dirty;
        wb.settle();
        wb.host.sendCommand(CM_REDRAW_ALPHABET);
        EXPECT_EQ(wb.log(), c.expected) << c.mode;
        EXPECT_EQ(wb.state().flags.dwButtonsAreaDirty, 0u);
    }
}

TEST(Repaint, ReserveRowsThenTheCurrentSubsetRow) {
    Laid wb;
    wb.host.sendCommand(CM_REDRAW_RESERVE);
    std::vector<Inv> expected;
    // Ten reserve rows, each 30 high at a 40 pitch, followed by the current subset row.
    for (int i = 0; i < 10; ++i) expected.push_back({{20, 500 + 40 * i, 540, 530 + 40 * i}, true});
    expected.push_back({{15, 300, 1100, 420}, true});
    EXPECT_EQ(wb.log(), expected);
    // 224 continues into 221 without sending it.
    EXPECT_EQ(wb.commands(), (std::vector<std::pair<int, int>>{{CM_REDRAW_RESERVE, 0}}));
}

} // namespace
} // namespace halvern
