#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "display/results/results_view.h"
#include "platform/testing/dialog_script.h"
#include "resources/dialog_ids.h"
#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/pipeline/processing_dispatch.h"
#include "state/codes.h"
#include "tests/display/results_fixture.h"
#include "tests/shell/views_fixture.h"

namespace halvern {
namespace {

using platform::Rect;
using testing::centreOf;
using testing::DrawnText;
using testing::PaintedWorkbench;
using testing::RecordedSurface;

enum SubsetButton { kDeleteAll, kDelete, kCancel, kOk, kAccept, kClearAll };

// What the results view writes in its alphabet and pattern tuple boxes: the
// alphabet's caption and the letters of its icons, and the letters of each
// tuple row, read from the texts of a drawing of the view as a paint draws it.
struct DrawnBoxes {
    std::string alphabetCaption;
    std::string alphabet;
    std::vector<std::string> tupleRows;
    bool operator==(const DrawnBoxes&) const = default;
};

// An icon's caption: a blank and the etalon's letter, and a blank after it
// where the icon is drawn plain.
bool isIconLetter(const DrawnText& t) {
    const std::string& c = t.text;
    return (c.size() == 2 || (c.size() == 3 && c[2] == ' ')) && c[0] == ' ' && c[1] >= 'a' && c[1] <= 'z';
}

DrawnBoxes drawnBoxes(PaintedWorkbench& w) {
    WorkbenchState& s = w.state();
    RecordedSurface p(w.host.surface().width(), w.host.surface().height());
    drawProcessingResults(p.canvas, resultsViewInputOf(s), s.subsets.patternTuplesRect);
    const std::vector<DrawnText>& texts = p.canvas.texts;
    DrawnBoxes boxes;
    // The alphabet box writes its caption, then its icons' letters row by
    // row; the list runs down the first column, then down the second.
    std::size_t i = 0;
    while (i < texts.size() && texts[i].text.rfind(" Alph", 0) != 0) ++i;
    if (i < texts.size()) boxes.alphabetCaption = texts[i++].text;
    std::vector<DrawnText> icons;
    for (; i < texts.size() && isIconLetter(texts[i]); ++i) icons.push_back(texts[i]);
    std::stable_sort(icons.begin(), icons.end(), [](const DrawnText& a, const DrawnText& b) { return a.x < b.x; });
    for (const DrawnText& t : icons) boxes.alphabet += t.text[1];
    // The tuple box is drawn last: its rows' letters, row by row, then its caption.
    std::size_t end = texts.size();
    while (end > 0 && texts[end - 1].text.find("pattern tuple") == std::string::npos) --end;
    if (end == 0) return boxes;
    std::size_t first = end - 1;
    while (first > 0 && isIconLetter(texts[first - 1])) --first;
    for (std::size_t k = first; k + 1 < end; ++k) {
        if (k == first || texts[k].y != texts[k - 1].y) boxes.tupleRows.emplace_back();
        boxes.tupleRows.back() += texts[k].text[1];
    }
    return boxes;
}

std::string lettersOf(const std::vector<std::int32_t>& row, std::size_t n) {
    std::string letters;
    for (std::size_t m = 0; m < n; ++m) letters += static_cast<char>('a' + row[m] - 1);
    return letters;
}

// The stored tuples a tuple-recognition programme is handed in this state.
std::vector<std::string> handedTuples(WorkbenchState& s) {
    const ProgrammeInput in = programmeInputOf(s);
    std::vector<std::string> rows;
    for (std::int32_t t = 0; t < in.reserveCount; ++t)
        rows.push_back(lettersOf(in.reserveRows[t], static_cast<std::size_t>(in.reserveSizes[t])));
    return rows;
}

// The letters of the etalons the last run found.
std::string foundLetters(const SeriesHeader& series) {
    std::string letters;
    for (std::size_t k = 0; k < series.wFoundQuantity; ++k)
        letters += static_cast<char>('a' + series.lpFoundEtalons[k] - 1);
    return letters;
}

// Tuple recognition on the start-up series type, driven by presses: the
// reserve a c e, b d f, g h accepted and run by " OK ", then in subset
// selection again the reserve replaced by k l, accepted and left without " OK ".
struct ReserveEditedAfterARun : PaintedWorkbench {
    ReserveEditedAfterARun() {
        host.sendCommand(CM_TASK_RECOGNITION);
        repaint();
        accept({0, 2, 4});
        accept({1, 3, 5});
        accept({6, 7});
        pressButton(kOk);
        EXPECT_EQ(state().codes.dwViewState, kViewResults);
        EXPECT_EQ(drawnBoxes(*this).tupleRows, (std::vector<std::string>{"ace", "bdf", "gh"}));
        host.sendCommand(CM_SELECT_SET_OF_PULSES);
        host.paint();
        pressButton(kClearAll);
        accept({10, 11});
    }
    void pressAt(const Rect& r) {
        const platform::Point c = centreOf(r);
        press(c.x, c.y);
        host.paint();
    }
    void pressButton(SubsetButton b) { pressAt(state().subsets.ButtonsWhileSelectedSubsetRect[b]); }
    void accept(std::initializer_list<int> candidates) {
        for (int i : candidates) pressAt(state().subsets.candidateCellRect[i]);
        pressButton(kAccept);
    }
};

// Every way a run starts after the reserve was edited without " OK ": the
// tuples the programme is handed are the rows the box draws, the recognised
// row among them holds what was found, and a repaint draws the same box.
TEST(TupleRecognitionRun, ComparesWithTheTuplesItsBoxDraws) {
    struct Case {
        const char* name;
        void (*start)(ReserveEditedAfterARun&);
    };
    const Case cases[] = {
        {"more details", [](ReserveEditedAfterARun& w) { w.host.sendCommand(CM_MORE_DETAILS); }},
        {"processing same data", [](ReserveEditedAfterARun& w) { w.host.sendCommand(CM_PROCESSING_SAME_DATA); }},
        {"debugging repeat", [](ReserveEditedAfterARun& w) { w.host.sendCommand(CM_DEBUGGING_REPEAT); }},
        {"next on an unknown number of tuples",
         [](ReserveEditedAfterARun& w) {
             // "Next" where it stores nothing: in the series-parameter view.
             w.host.sendCommand(CM_SERIES_UNFIXED_TUPLES);
             w.host.sendCommand(CM_VIEW_SERIES_PARAMS);
             w.host.paint();
             w.pressAt(w.state().layout.nextButtonRect);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReserveEditedAfterARun w;
        c.start(w);
        w.host.paint();
        WorkbenchState& s = w.state();
        ASSERT_EQ(s.codes.dwViewState, kViewResults);
        ASSERT_EQ(s.records.lpChainsHeader->wProcessingMode, kModeTupleRecognition);
        const DrawnBoxes drawn = drawnBoxes(w);
        EXPECT_EQ(drawn.tupleRows, (std::vector<std::string>{"kl"}));
        EXPECT_EQ(handedTuples(s), drawn.tupleRows);
        const SeriesHeader& series = *s.records.lpSeriesHeader;
        EXPECT_EQ(series.wRecognizedSubset, 1);
        const std::string found = foundLetters(series);
        EXPECT_FALSE(found.empty());
        EXPECT_EQ(found.find_first_not_of("kl"), std::string::npos) << found;
        w.repaint();
        EXPECT_EQ(drawnBoxes(w), drawn);
    }
}

// A press on a row of the box takes the tuple that row shows, even when the
// reserve was changed since the run.
TEST(TupleRecognitionRun, ARowPressTakesTheTupleTheRowShows) {
    ReserveEditedAfterARun w;
    WorkbenchState& s = w.state();
    w.host.sendCommand(CM_PROCESSING_SAME_DATA);
    w.repaint();
    ASSERT_EQ(drawnBoxes(w).tupleRows, (std::vector<std::string>{"kl"}));
    // The reserve gains a row after the run, outside subset selection's " OK ".
    for (std::int32_t m = 0; m < 3; ++m) s.subsets.selectedSubsetArray[1][m] = m + 1;
    s.subsets.selectedSubsetArraySize[1] = 3;
    s.subsets.dwReserveCount = 2;
    s.subsets.dwChosenReserved = 2;
    w.pressAt(s.subsets.patternTuplesRect[0]);
    EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_PROCESS_NEXT});
    EXPECT_EQ(handedTuples(s), (std::vector<std::string>{"kl"}));
    EXPECT_EQ(s.subsets.dwChosenReserved, 1);
    EXPECT_EQ(foundLetters(*s.records.lpSeriesHeader).find_first_not_of("kl"), std::string::npos);
}

// After a run the results view shows the list that run searched: a settings
// change that starts no run leaves its alphabet box as the run drew it, and
// the next run shows the new list.
TEST(ResultsBetweenRuns, TheAlphabetBoxShowsTheListTheRunSearched) {
    struct Case {
        const char* name;
        void (*change)(PaintedWorkbench&);
        const char* nextAlphabet; // the list in force after the change
    };
    const Case cases[] = {
        {"task detection", [](PaintedWorkbench& w) { w.host.sendCommand(CM_TASK_DETECTION); }, "a"},
        {"new pulses",
         [](PaintedWorkbench& w) {
             w.host.dialogScripts.push_back(platform::DialogScript()
                                                .type(dialog_ids::required_etalons::kIdRequiredCount, "3")
                                                .type(dialog_ids::required_etalons::kIdRequiredList, "2,5,9")
                                                .ok());
             w.host.sendCommand(CM_NEW_PULSES);
         },
         "bei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintedWorkbench w;
        WorkbenchState& s = w.state();
        w.host.sendCommand(CM_SERIES_FIXED_WHOLE);
        w.host.sendCommand(CM_TASK_RECOGNITION);
        w.host.sendCommand(CM_PROCESSING_NEXT_DATA);
        w.repaint();
        ASSERT_EQ(s.codes.dwViewState, kViewResults);
        const DrawnBoxes ran = drawnBoxes(w);
        EXPECT_EQ(ran.alphabetCaption, " Alphabet, 20 items ");
        EXPECT_EQ(ran.alphabet, "abcdefghijklmnopqrst");

        c.change(w);
        EXPECT_EQ(s.lists.wRequiredCount, std::string(c.nextAlphabet).size());
        w.repaint();
        EXPECT_EQ(drawnBoxes(w), ran);

        w.host.sendCommand(CM_PROCESSING_NEXT_DATA);
        w.repaint();
        EXPECT_EQ(drawnBoxes(w).alphabet, c.nextAlphabet);
    }
}

} // namespace
} // namespace halvern
