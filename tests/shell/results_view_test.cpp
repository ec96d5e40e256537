/*
 * Drives a workbench through real processing runs and checks the results view they leave behind.
 * RealRun picks a series type and a task through menu commands, sets a lost-data level or reserve
 * tuples where the series type needs them, runs the next processing step with the view set to
 * results, and repaints. The tests then read its window pixels, redraw the same view onto a canvas
 * that keeps its texts, or press on the window. textBlockLines finds each text line by recomputing
 * the layout from the shared workbench state, and drawnOrEndedEarly compares those lines with
 * kTextBlocks, which is paired index by index with kRuns. The press tests rely on the
 * pattern-tuple row rectangles that the most recent paint recorded in the state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/results/results_layout.h"
#include "display/results/results_view.h"
#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "state/codes.h"
#include "state/subset_apply.h"
#include "tests/display/results_fixture.h"
#include "tests/shell/views_fixture.h"

namespace halvern {
namespace {

using platform::kBlack;
using platform::kWhite;
using platform::Rect;
using testing::PaintedWorkbench;
using testing::RecordedSurface;

// Rightmost pixel column the comparisons include: the loops run x from 0 through this value
// inclusive, so 1115 columns are compared on each of the 1000 rows.
constexpr int kGraphRight = 1114;

// The tuples that the tuple runs look for: the current one and a reserve of three.
void chooseTuples(WorkbenchState& s) {
    // Writes into the shared workbench state, so the tuples are still in force when RealRun starts
    // its run.
    SubsetArrays& a = s.subsets;
    // The three reserve tuples hold 3, 2 and 4 members. The press test checks these sizes against
    // wSubsetSize, so changing a tuple changes what it expects.
    const std::vector<std::vector<std::int32_t>> reserve{{3, 7, 12}, {1, 2}, {5, 9, 14, 20}};
    for (std::size_t r = 0; r < reserve.size(); ++r) {
        // std::copy does not grow its target, so each reserve row must already have room for its
        // tuple; the longest tuple here needs four slots.
        std::copy(reserve[r].begin(), reserve[r].end(), a.selectedSubsetArray[r].begin());
        // The stored size, not the row's capacity, tells how many leading members of the row
        // belong to the tuple.
        a.selectedSubsetArraySize[r] = static_cast<std::int32_t>(reserve[r].size());
    }
    a.dwReserveCount = 3;
    // The chosen reserve number counts from 1: here 1 names row 0. The press tests read the chosen
    // row as selectedSubsetArray[chosen - 1].
    a.dwChosenReserved = 1;
    // The current tuple starts as a copy of reserve row 0, matching the chosen number 1 set just
    // above.
    std::copy(reserve[0].begin(), reserve[0].end(), a.selectedSubset.begin());
    // Equals the member count of {3, 7, 12}, the tuple just copied.
    a.dwSubsetCount = 3;
}

// A real run after start-up: the series type and the task chosen in the
// menu, a lost-data level of 25 for cut-off series, the tuples above for
// tuple series; the window repainted afterwards.
struct RunCase {
    // Menu command that picks the series type.
    int seriesItem;
    // The wSeriesType value the run's chains header must report, which the first test checks.
    std::uint16_t seriesType;
    // Menu command that picks the task.
    int taskItem;
    // The wProcessingMode value the run must report. It depends on the series type as well as on
    // the task: on tuple series, detection reports 36 and recognition reports 40, while joint
    // detection still reports 4.
    std::uint16_t mode;
};

// Each construction performs a complete run, so each test case builds a fresh RealRun and no state
// carries over between runs.
struct RealRun : PaintedWorkbench {
    explicit RealRun(const RunCase& c) {
        WorkbenchState& s = state();
        // The series command goes first and the task command second, as a user would choose them
        // in the menu.
        host.sendCommand(c.seriesItem);
        host.sendCommand(c.taskItem);
        // The lost-data level and the saved-energy values are written after both menu commands and
        // before CM_PROCESS_NEXT, so the run reads them.
        if (isCutOffType(c.seriesType)) {
            s.settings.chosen.wLostLevel = 25;
            s.settings.chosen.wSavedEnergyCreate = s.settings.chosen.wSavedEnergyProc = 75;
        }
        if (isTupleType(c.seriesType)) {
            chooseTuples(s);
            // Puts the chosen tuple into the series records before the run, so that tuple series
            // are processed with it.
            applySelectedSubset(host, s); // as "Next" in subset selection does
        }
        // The view state must say results before CM_PROCESS_NEXT. The first test asserts it is
        // still kViewResults after the run.
        s.codes.dwViewState = kViewResults;
        host.sendCommand(CM_PROCESS_NEXT);
        // Paints the window surface that at() reads, so the pixel tests compare against what the
        // paint handler drew.
        repaint();
    }

    // The view drawn again onto a canvas that keeps its texts.
    RecordedSurface drawnAgain() {
        WorkbenchState& s = state();
        // The 1000-pixel height matches the y range of the pixel comparisons. Texts drawn here
        // stay readable through textAt and the texts list.
        RecordedSurface p(1280, 1000);
        // Passes the state's pattern-tuple rectangles as well, so this redraw uses the same inputs
        // the window's paint had.
        drawProcessingResults(p.canvas, resultsViewInputOf(s), s.subsets.patternTuplesRect);
        return p;
    }

    // Rebuilt from the state on each call. textBlockLines takes the text origin x0 and the top
    // line T from it.
    ResultsLayout layout() {
        const WorkbenchState& s = state();
        // The last argument is true only when a special graph size is set.
        return layOutResults(s.layout.graphAreaRect, s.layout.dwLineHeight, s.lists.wRequiredCount,
                             s.drawing.dwSpecialGraphSize != 0);
    }
};

// Eighteen runs: four on the fixed whole series, three on each of fixed cut-offs, unfixed whole,
// unfixed cut-offs and fixed tuples, and two on unfixed tuples. kTextBlocks must list their text
// blocks in the same order.
const RunCase kRuns[] = {
    {CM_SERIES_FIXED_WHOLE, 1, CM_TASK_DETECTION, 1},
    {CM_SERIES_FIXED_WHOLE, 1, CM_TASK_RECOGNITION, 2},
    {CM_SERIES_FIXED_WHOLE, 1, CM_TASK_JOINT_DETECTION, 4},
    {CM_SERIES_FIXED_WHOLE, 1, CM_TASK_SERIES_PROCESSING, 64},
    {CM_SERIES_FIXED_CUTOFFS, 2, CM_TASK_DETECTION, 1},
    {CM_SERIES_FIXED_CUTOFFS, 2, CM_TASK_RECOGNITION, 2},
    {CM_SERIES_FIXED_CUTOFFS, 2, CM_TASK_JOINT_DETECTION, 4},
    {CM_SERIES_UNFIXED_WHOLE, 4, CM_TASK_DETECTION, 1},
    {CM_SERIES_UNFIXED_WHOLE, 4, CM_TASK_RECOGNITION, 2},
    {CM_SERIES_UNFIXED_WHOLE, 4, CM_TASK_JOINT_DETECTION, 4},
    {CM_SERIES_UNFIXED_CUTOFFS, 8, CM_TASK_DETECTION, 1},
    {CM_SERIES_UNFIXED_CUTOFFS, 8, CM_TASK_RECOGNITION, 2},
    {CM_SERIES_UNFIXED_CUTOFFS, 8, CM_TASK_SERIES_PROCESSING, 64},
    {CM_SERIES_FIXED_TUPLES, 36, CM_TASK_DETECTION, 36},
    {CM_SERIES_FIXED_TUPLES, 36, CM_TASK_RECOGNITION, 40},
    {CM_SERIES_FIXED_TUPLES, 36, CM_TASK_JOINT_DETECTION, 4},
    {CM_SERIES_UNFIXED_TUPLES, 40, CM_TASK_DETECTION, 36},
    {CM_SERIES_UNFIXED_TUPLES, 40, CM_TASK_RECOGNITION, 40},
};

// The lines of the text block in drawing order: found list, restoring error,
// the two header parts, each shown chain row's two parts, the true row's two parts.
std::vector<std::string> textBlockLines(RealRun& w) {
    // Reads the chains header through its pointer. The first test asserts the run produced at
    // least one pretender before this is called.
    const WorkbenchState& s = w.state();
    const ChainsHeader& chains = *s.records.lpChainsHeader;
    const ResultsLayout g = w.layout();
    const int lh = s.layout.dwLineHeight;
    // Redraws the view rather than reading the window, because only the recorded canvas keeps its
    // texts by position.
    const RecordedSurface p = w.drawnAgain();
    // A position with no text yields a marker that matches no expected line, so a misplaced row
    // fails the comparison instead of throwing.
    const auto text = [&](int x, int y) { return p.canvas.textAt(x, y).value_or("(no text here)"); };
    // The right column stands at x0 + 100, or past the widest left cell.
    int right = g.x0 + 100;
    // Every text on the header row to the right of x0 overwrites the column, so the last such text
    // in drawing order sets where the right parts of all rows are read.
    for (const testing::DrawnText& t : p.canvas.texts)
        if (t.y == g.T + 2 * lh && t.x > g.x0) right = t.x;
    // The first four lines are the found list on row T, the restoring error on T + lh, and the
    // left and right header parts on T + 2 * lh.
    std::vector<std::string> lines{text(g.x0, g.T), text(g.x0, g.T + lh), text(g.x0, g.T + 2 * lh),
                                   text(right, g.T + 2 * lh)};
    // At most six chain rows are read, so a block holds 4 + 2 * shown + 2 lines: 8 for one
    // pretender and 18 for six.
    const int shown = std::min<int>(chains.wPretenders, 6);
    for (int r = 0; r < shown; ++r) {
        // Chain rows begin one pixel below the third line; row r sits r line heights lower.
        const int y = g.T + 3 * lh + 1 + r * lh;
        lines.push_back(text(g.x0, y));
        lines.push_back(text(right, y));
    }
    // The true row adds a gap of a quarter line height, rounded up. For example, with lh = 16 and
    // T = 100 the gap is (16 + 3) >> 2 = 4. The sixth chain row then sits at 100 + 48 + 1 + 80 =
    // 229, and the true row at 100 + 48 + 1 + 96 + 4 = 249.
    const int trueY = g.T + 3 * lh + 1 + shown * lh + ((lh + 3) >> 2);
    lines.push_back(text(g.x0, trueY));
    lines.push_back(text(right, trueY));
    return lines;
}

// Whether each line is drawn as it is built, or, too long for the window
// even in the smallest readable font, ends early after a whole entry with " ... ".
::testing::AssertionResult drawnOrEndedEarly(const std::vector<std::string>& drawn,
                                             const std::vector<std::string>& built) {
    // A different line count fails at once, before any line is compared.
    if (drawn.size() != built.size()) return ::testing::AssertionFailure() << "line counts differ";
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const std::string& d = drawn[i];
        const std::string& b = built[i];
        // kept is the drawn line without a trailing five-character " ... ", or the whole line when
        // it has none.
        const std::string kept = d.ends_with(" ... ") ? d.substr(0, d.size() - 5) : d;
        // A drawn line passes as cut only when the built line starts with kept and continues with
        // a space, so the cut falls between entries. For example, with built "  56  236  326", the
        // drawn line "  56  236 ... " keeps 9 characters, and built[9] is a space, so it passes.
        // The drawn line "  56  23 ... " keeps 8 characters, and built[8] is '6', so it fails.
        const bool cut =
            d != b && d.ends_with(" ... ") && b.starts_with(kept) && b.size() > kept.size() && (b[kept.size()] == ' ');
        // Exact equality always passes. Found-list lines that the view itself ends with " ... "
        // after nine pulses therefore match by equality.
        if (d != b && !cut)
            return ::testing::AssertionFailure() << "line " << i << ": \"" << d << "\" for \"" << b << "\"";
    }
    return ::testing::AssertionSuccess();
}

// The whole text block each run of kRuns draws, line by line as textBlockLines reads it.
const std::vector<std::string> kTextBlocks[] = {
    // {CM_SERIES_FIXED_WHOLE, 1, CM_TASK_DETECTION, 1}
    {
        "Detected 18 pulses:  56 236 326 424 532 694 738 779 820 ... ",
        "Restore Error 0. ",
        " n  measure ",
        "  positions of etalons in series",
        " 1.   -1246200",
        "  56  236  326  424  532  694  738  779  820  860  900  940  980  1020  1060  1100  1140  1180",
        " 0.   -1246200",
        "  56  236  326  424  532  694  738  779  820  860  900  940  980  1020  1060  1100  1140  1180",
    },
    // {CM_SERIES_FIXED_WHOLE, 1, CM_TASK_RECOGNITION, 2}
    {
        "Detected 18 pulses:  56f 236f 326f 424f 532f 694f 739f 779f 820f ... ",
        "Restore Error 6476. ",
        " n et  measure ",
        "  positions of etalons in series",
        " 1.  f   -1328342",
        "  56  236  326  424  532  694  739  779  820  860  900  940  980  1020  1060  1100  1140  1180",
        " 2.  i   -362704",
        "  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0",
        " 3.  j   -339868",
        "  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0",
        " 4.  d   -197722",
        "  49  229  319  417  525  688  731  772  813  853  893  933  973  1013  1053  1093  1133  1174",
        " 5.  e    -77778",
        "  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0",
        " 6.  c    -42156",
        "  63  244  332  432  492  539  702  745  787  827  867  907  947  987  1027  1067  1107  1147",
        " 0.  f   -1327386",
        "  56  236  326  424  532  694  738  779  820  860  900  940  980  1020  1060  1100  1140  1180",
    },
    // {CM_SERIES_FIXED_WHOLE, 1, CM_TASK_JOINT_DETECTION, 4}
    {
        "Detected 18 pulses:  56f 236i 326l 424m 532q 694f 738o 779j 820k ... ",
        "Restore Error 0. ",
        " n  measure ",
        "  positions and names of etalons in series",
        " 1.   -1512681",
        "  56f  236i  326l  424m  532q  694f  738o  779j  820k  860s  900n  940s  980k  1020d  1060f  1100b  1140o  "
        "1180m",
        " 0.   -1512681",
        "  56f  236i  326l  424m  532q  694f  738o  779j  820k  860s  900n  940s  980k  1020d  1060f  1100b  1140o  "
        "1180m",
    },
    // {CM_SERIES_FIXED_WHOLE, 1, CM_TASK_SERIES_PROCESSING, 64}
    {
        "Detected 18 pulses:  56f 236i 326l 424m 532q 694f 738o 779j 820k ... ",
        "Restore Error 0. ",
        " n  measure ",
        "  positions of etalons in series",
        " 1.   -1512681",
        "  56  236  326  424  532  694  738  779  820  860  900  940  980  1020  1060  1100  1140  1180",
        " 0.   -1512681",
        "  56  236  326  424  532  694  738  779  820  860  900  940  980  1020  1060  1100  1140  1180",
    },
    // {CM_SERIES_FIXED_CUTOFFS, 2, CM_TASK_DETECTION, 1}
    {
        "Detected 18 pulses:  56[4..19] 232[4..19] 326[2..19] 423[4..19] 532[4..19] 693[3..19] 738[4..19] 778[2..17] "
        "818[3..19] ... ",
        "Restore Error 18000. ",
        " n  measure ",
        "  positions of etalons in series",
        " 1.   -1043520",
        "  56 [4..19]   232 [4..19]   326 [2..19]   423 [4..19]   532 [4..19]   693 [3..19]   738 [4..19]   778 "
        "[2..17]   818 [3..19]   860 [4..19]   900 [2..19]   940 [1..18]   980 [1..17]   1020 [4..19]   1060 [2..18]   "
        "1100 [1..16]   1140 [1..16]   1180 [0..19] ",
        " 0.   -1038840",
        "  56 [4..19]   236 [0..15]   326 [3..19]   424 [3..18]   532 [4..19]   694 [3..18]   738 [4..19]   779 "
        "[1..16]   820 [1..17]   860 [4..19]   900 [2..19]   940 [2..19]   980 [1..17]   1020 [4..19]   1060 [2..18]   "
        "1100 [1..16]   1140 [1..17]   1180 [0..19] ",
    },
    // {CM_SERIES_FIXED_CUTOFFS, 2, CM_TASK_RECOGNITION, 2}
    {
        "Detected 18 pulses:  56f[4..19] 236f[0..15] 326f[3..19] 425f[2..15] 532f[4..19] 694f[3..18] 739f[3..19] "
        "779f[2..18] 820f[1..16] ... ",
        "Restore Error 15096. ",
        " n et  measure ",
        "  positions of etalons in series",
        " 1.  f   -1189167",
        "  56 [4..19]   236 [0..15]   326 [3..19]   425 [2..15]   532 [4..19]   694 [3..18]   739 [3..19]   779 "
        "[2..18]   820 [1..16]   860 [4..18]   900 [2..19]   940 [2..18]   980 [0..19]   1020 [4..19]   1060 [2..15]   "
        "1100 [1..16]   1140 [0..19]   1180 [0..19] ",
        " 2.  j   -488383",
        "  0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0] "
        "  0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0] ",
        " 3.  i   -410047",
        "  0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0] "
        "  0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0] ",
        " 4.  d   -361958",
        "  52 [2..12]   232 [4..13]   322 [1..12]   419 [6..15]   528 [2..12]   691 [4..13]   733 [2..12]   774 "
        "[6..15]   815 [4..13]   855 [1..12]   895 [6..15]   935 [5..14]   975 [3..13]   1015 [4..13]   1055 [2..12]   "
        "1095 [6..15]   1136 [2..12]   1176 [4..13] ",
        " 5.  c   -360452",
        "  62 [4..13]   240 [7..17]   332 [4..13]   428 [7..18]   488 [7..18]   539 [2..12]   698 [7..17]   744 "
        "[6..15]   784 [6..15]   824 [6..15]   865 [4..13]   905 [5..14]   945 [5..14]   985 [5..14]   1025 [5..14]   "
        "1065 [6..15]   1105 [6..15]   1147 [2..12] ",
        " 6.  e   -267330",
        "  0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0] "
        "  0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0]   0 [0..0] ",
        " 0.  f   -1181843",
        "  56 [4..18]   236 [0..15]   326 [3..19]   424 [3..16]   532 [4..19]   694 [3..18]   738 [4..18]   779 "
        "[1..18]   820 [1..16]   860 [4..19]   900 [2..19]   940 [2..19]   980 [1..19]   1020 [4..19]   1060 [2..15]   "
        "1100 [1..16]   1140 [1..19]   1180 [0..19] ",
    },
    // {CM_SERIES_FIXED_CUTOFFS, 2, CM_TASK_JOINT_DETECTION, 4}
    {
        "Detected 18 pulses:  56f[4..19] 236i[0..7] 326l[2..19] 424m[5..19] 532q[3..17] 694f[3..18] 738o[1..18] "
        "779j[0..13] 820k[1..19] ... ",
        "Restore Error 13880. ",
        " n  measure ",
        "  positions and names of etalons in series",
        " 1.   -1267837",
        "  56f [4..19]   236i [0..7]   326l [2..19]   424m [5..19]   532q [3..17]   694f [3..18]   738o [1..18]   779j "
        "[0..13]   820k [1..19]   860s [3..19]   900n [3..18]   940s [2..19]   980k [3..19]   1020d [6..15]   1060f "
        "[2..15]   1100b [1..16]   1140o [1..18]   1180m [2..19] ",
        " 0.   -1257925",
        "  56f [4..18]   236i [0..10]   326l [3..19]   424m [5..18]   532q [3..17]   694f [3..18]   738o [1..19]   "
        "779j [1..13]   820k [1..17]   860s [4..19]   900n [3..18]   940s [2..19]   980k [5..19]   1020d [6..15]   "
        "1060f [2..15]   1100b [1..16]   1140o [1..19]   1180m [2..19] ",
    },
    // {CM_SERIES_UNFIXED_WHOLE, 4, CM_TASK_DETECTION, 1}
    {
        "Detected 14 pulses:  2 122 230 301 411 549 594 656 711 ... ",
        "Restore Error 0. ",
        " n  measure ",
        "  positions of etalons in series",
        " 1.   -924360",
        "  2  122  230  301  411  549  594  656  711  830  976  1042  1140  1180",
        " 2.   -906000",
        "  2  122  230  301  411  549  594  656  711  830  976  1042  1139  1179",
        " 3.   -891840",
        "  2  122  230  301  411  549  594  656  711  830  976  1042  1138  1178",
        " 4.   -882120",
        "  2  122  230  301  411  549  594  656  711  830  976  1042  1137  1177",
        " 5.   -869520",
        "  2  122  230  301  411  549  594  656  711  830  976  1042  1136  1176",
        " 6.   -866880",
        "  2  122  230  301  411  549  594  656  711  830  976  1042  1140",
        " 0.   -924360",
        "  2  122  230  301  411  549  594  656  711  830  976  1042  1140  1180",
    },
    // {CM_SERIES_UNFIXED_WHOLE, 4, CM_TASK_RECOGNITION, 2}
    {
        "Detected 14 pulses:  2f 122f 230f 301f 411f 550f 594f 656f 711f ... ",
        "Restore Error 6476. ",
        " n et  measure ",
        "  positions of etalons in series",
        " 1.  f   -1008140",
        "  2  122  230  301  411  550  594  656  711  830  976  1042  1140  1180",
        " 2.  f   -995300",
        "  2  122  230  301  411  550  594  656  711  830  976  1042  1139  1179",
        " 3.  f   -963504",
        "  2  122  230  301  411  550  594  656  711  830  976  1042  1138  1178",
        " 4.  f   -933886",
        "  2  122  230  301  411  550  594  656  711  830  976  1042  1140",
        " 5.  f   -928160",
        "  2  122  230  301  411  550  594  656  711  830  976  1042  1141",
        " 6.  f   -927620",
        "  2  122  230  301  411  550  594  656  711  830  976  1042  1139",
        " 0.  f   -1007438",
        "  2  122  230  301  411  549  594  656  711  830  976  1042  1140  1180",
    },
    // {CM_SERIES_UNFIXED_WHOLE, 4, CM_TASK_JOINT_DETECTION, 4}
    {
        "Detected 14 pulses:  2f 122i 230l 301m 411q 550f 594o 656j 711k ... ",
        "Restore Error 6476. ",
        " n  measure ",
        "  positions and names of etalons in series",
        " 1.   -1232443",
        "  2f  122i  230l  301m  411q  550f  594o  656j  711k  830s  976n  1042s  1140k  1180d",
        " 2.   -1145763",
        "  2f  122i  230l  301m  411q  550f  594o  656j  711k  830s  976n  1042s  1140k",
        " 3.   -1142280",
        "  2f  122i  230l  301m  411q  550f  594o  656j  711k  830s  976n  1042s  1139t  1179d",
        " 4.   -1118370",
        "  2f  122i  230l  301m  411q  550f  594o  656j  711k  830s  976n  1042s  1137n  1178d",
        " 5.   -1111278",
        "  2f  122i  230l  301m  411q  550f  594o  656j  711k  830s  976n  1042s  1137n  1177d",
        " 6.   -1099846",
        "  2f  122i  230l  301m  411q  550f  594o  656j  711k  830s  976n  1042s  1134t  1176d",
        " 0.   -1231741",
        "  2f  122i  230l  301m  411q  549f  594o  656j  711k  830s  976n  1042s  1140k  1180d",
    },
    // {CM_SERIES_UNFIXED_CUTOFFS, 8, CM_TASK_DETECTION, 1}
    {
        "Detected 14 pulses:  0[3..19] 121[4..19] 231[3..19] 300[4..19] 411[4..19] 546[4..19] 592[3..19] 656[4..19] "
        "709[4..19] ... ",
        "Restore Error 25200. ",
        " n  measure ",
        "  positions of etalons in series",
        " 1.   -744840",
        "  0 [3..19]   121 [4..19]   231 [3..19]   300 [4..19]   411 [4..19]   546 [4..19]   592 [3..19]   656 [4..19] "
        "  709 [4..19]   830 [2..19]   973 [4..19]   1042 [4..19]   1137 [4..19]   1177 [4..19] ",
        " 2.   -744840",
        "  0 [3..19]   121 [4..19]   231 [3..19]   300 [4..19]   411 [4..19]   546 [4..19]   592 [3..19]   656 [4..19] "
        "  709 [4..19]   830 [2..19]   973 [4..19]   1042 [4..19]   1137 [4..19]   1178 [3..18] ",
        " 3.   -744840",
        "  0 [3..19]   121 [4..19]   231 [3..19]   300 [4..19]   411 [4..19]   546 [4..19]   592 [3..19]   656 [4..19] "
        "  709 [4..19]   830 [2..19]   973 [4..19]   1042 [4..19]   1137 [4..19]   1179 [2..17] ",
        " 4.   -744840",
        "  0 [3..19]   121 [4..19]   231 [3..19]   300 [4..19]   411 [4..19]   546 [4..19]   592 [3..19]   656 [4..19] "
        "  709 [4..19]   830 [2..19]   973 [4..19]   1042 [4..19]   1137 [4..19]   1180 [1..16] ",
        " 5.   -722520",
        "  0 [3..19]   121 [4..19]   231 [3..19]   300 [4..19]   411 [4..19]   546 [4..19]   592 [3..19]   656 [4..19] "
        "  709 [4..19]   830 [2..19]   973 [4..19]   1042 [4..19]   1136 [4..19]   1176 [4..19] ",
        " 6.   -710520",
        "  0 [3..19]   121 [4..19]   231 [3..19]   300 [4..19]   411 [4..19]   546 [4..19]   592 [3..19]   656 [4..19] "
        "  709 [4..19]   830 [2..19]   973 [4..19]   1042 [4..19]   1135 [4..19]   1175 [4..19] ",
        " 0.   -743520",
        "  2 [1..17]   122 [3..18]   230 [4..19]   301 [3..18]   411 [4..19]   549 [1..16]   594 [1..17]   656 [4..19] "
        "  711 [2..19]   830 [2..19]   976 [1..17]   1042 [4..19]   1140 [2..18]   1180 [1..16] ",
    },
    // {CM_SERIES_UNFIXED_CUTOFFS, 8, CM_TASK_RECOGNITION, 2}
    {
        "Detected 14 pulses:  2f[1..19] 122f[3..16] 230f[4..19] 301f[3..18] 411f[4..18] 549f[1..18] 594f[0..16] "
        "656f[4..19] 711f[2..17] ... ",
        "Restore Error 4513. ",
        " n et  measure ",
        "  positions of etalons in series",
        " 1.  f   -886362",
        "  2 [1..19]   122 [3..16]   230 [4..19]   301 [3..18]   411 [4..18]   549 [1..18]   594 [0..16]   656 [4..19] "
        "  711 [2..17]   830 [2..18]   976 [1..19]   1042 [4..19]   1140 [2..15]   1180 [0..16] ",
        " 2.  f   -877257",
        "  2 [1..19]   122 [3..16]   230 [4..19]   301 [3..18]   411 [4..18]   549 [1..18]   594 [0..16]   656 [4..19] "
        "  711 [2..17]   830 [2..18]   976 [1..19]   1042 [4..19]   1139 [3..16]   1179 [2..17] ",
        " 3.  f   -855401",
        "  2 [1..19]   122 [3..16]   230 [4..19]   301 [3..18]   411 [4..18]   549 [1..18]   594 [0..16]   656 [4..19] "
        "  711 [2..17]   830 [2..18]   976 [1..19]   1042 [4..19]   1138 [4..18]   1178 [3..18] ",
        " 4.  f   -821726",
        "  2 [1..19]   122 [3..16]   230 [4..19]   301 [3..18]   411 [4..18]   549 [1..18]   594 [0..16]   656 [4..19] "
        "  711 [2..17]   830 [2..18]   976 [1..19]   1042 [4..19]   1140 [2..15] ",
        " 5.  f   -817447",
        "  2 [1..19]   122 [3..16]   230 [4..19]   301 [3..18]   411 [4..18]   549 [1..18]   594 [0..16]   656 [4..19] "
        "  711 [2..17]   830 [2..18]   976 [1..19]   1042 [4..19]   1139 [3..16] ",
        " 6.  f   -815999",
        "  2 [1..19]   122 [3..16]   230 [4..19]   301 [3..18]   411 [4..18]   549 [1..18]   594 [0..16]   656 [4..19] "
        "  711 [2..17]   830 [2..18]   976 [1..19]   1042 [4..19]   1141 [1..15] ",
        " 0.  f   -882229",
        "  2 [1..19]   122 [3..16]   230 [4..19]   301 [3..18]   411 [4..18]   549 [1..18]   594 [1..16]   656 [4..19] "
        "  711 [2..19]   830 [2..19]   976 [1..19]   1042 [4..19]   1140 [2..15]   1180 [1..16] ",
    },
    // {CM_SERIES_UNFIXED_CUTOFFS, 8, CM_TASK_SERIES_PROCESSING, 64}
    {
        "Detected 14 pulses:  2f[1..19] 122i[0..5] 230l[4..17] 301m[3..18] 411q[3..19] 549f[1..18] 594o[1..18] "
        "656j[0..14] 711k[7..19] ... ",
        "Restore Error 3820. ",
        " n  measure ",
        "  positions of etalons in series",
        " 1.   -1057610",
        "  2 [1..19]   122 [0..5]   230 [4..17]   301 [3..18]   411 [3..19]   549 [1..18]   594 [1..18]   656 [0..14]  "
        " 711 [7..19]   830 [2..19]   976 [3..16]   1042 [4..19]   1140 [3..17]   1180 [3..18] ",
        " 2.   -1003369",
        "  2 [1..19]   122 [0..5]   230 [4..17]   301 [3..18]   411 [3..19]   549 [1..18]   594 [1..18]   656 [0..14]  "
        " 711 [7..19]   830 [2..19]   976 [3..16]   1042 [4..19]   1138 [4..16]   1179 [5..19] ",
        " 3.   -999886",
        "  2 [1..19]   122 [0..5]   230 [4..17]   301 [3..18]   411 [3..19]   549 [1..18]   594 [1..18]   656 [0..14]  "
        " 711 [7..19]   830 [2..19]   976 [3..16]   1042 [4..19]   1138 [4..16]   1178 [6..19] ",
        " 4.   -978180",
        "  2 [1..19]   122 [0..5]   230 [4..17]   301 [3..18]   411 [3..19]   549 [1..18]   594 [1..18]   656 [0..14]  "
        " 711 [7..19]   830 [2..19]   976 [3..16]   1042 [4..19]   1140 [3..17] ",
        " 5.   -972738",
        "  2 [1..19]   122 [0..5]   230 [4..17]   301 [3..18]   411 [3..19]   549 [1..18]   594 [1..18]   656 [0..14]  "
        " 711 [7..19]   830 [2..19]   976 [3..16]   1042 [4..19]   1134 [1..19]   1177 [7..19] ",
        " 6.   -966175",
        "  2 [1..19]   122 [0..5]   230 [4..17]   301 [3..18]   411 [3..19]   549 [1..18]   594 [1..18]   656 [0..14]  "
        " 711 [7..19]   830 [2..19]   976 [3..16]   1042 [4..19]   1134 [1..19]   1176 [4..19] ",
        " 0.   -1053838",
        "  2 [1..19]   122 [1..5]   230 [4..17]   301 [3..18]   411 [3..19]   549 [1..18]   594 [1..19]   656 [0..10]  "
        " 711 [7..19]   830 [2..19]   976 [3..15]   1042 [4..19]   1140 [3..18]   1180 [4..18] ",
    },
    // {CM_SERIES_FIXED_TUPLES, 36, CM_TASK_DETECTION, 36}
    {
        "Detected 18 pulses:  {56c 236g 326l}  {424c 532g 694l}  {738c 779g 820l}  {860c 900g 940l}  {980c 1020g "
        "1060l}  {1100c 1140g 1180l} ",
        "Restore Error 0. ",
        " n  measure ",
        "  positions of etalons in series",
        " 1.   -1237552",
        "  56  236  326  424  532  694  738  779  820  860  900  940  980  1020  1060  1100  1140  1180",
        " 0.   -1237552",
        "  56  236  326  424  532  694  738  779  820  860  900  940  980  1020  1060  1100  1140  1180",
    },
    // {CM_SERIES_FIXED_TUPLES, 36, CM_TASK_RECOGNITION, 40}
    {
        "Detected 18 pulses:  {56c 236g 326l}  {424c 532g 694l}  {738c 779g 820l}  {860c 900g 940l}  {980c 1020g "
        "1060l}  {1100c 1140g 1180l} ",
        "Restore Error 0. ",
        " n  measure ",
        "  positions of etalons in series",
        " 1.   -1237552",
        "  56  236  326  424  532  694  738  779  820  860  900  940  980  1020  1060  1100  1140  1180",
        " 2.    104970",
        "  19  61  234  335  381  429  530  615  691  737  777  821  866  984  1025  1069  1109  1180",
        " 3.    254880",
        "  56  102  163  239  328  369  427  475  515  666  739  782  859  903  981  1035  1100  1143",
        " 0.   -1237552",
        "  56  236  326  424  532  694  738  779  820  860  900  940  980  1020  1060  1100  1140  1180",
    },
    // {CM_SERIES_FIXED_TUPLES, 36, CM_TASK_JOINT_DETECTION, 4}
    {
        "Detected 18 pulses:  56c 236g 326l 424c 532g 694l 738c 779g 820l ... ",
        "Restore Error 0. ",
        " n  measure ",
        "  positions and names of etalons in series",
        " 1.   -1237552",
        "  56c  236g  326l  424c  532g  694l  738c  779g  820l  860c  900g  940l  980c  1020g  1060l  1100c  1140g  "
        "1180l",
        " 0.   -1237552",
        "  56c  236g  326l  424c  532g  694l  738c  779g  820l  860c  900g  940l  980c  1020g  1060l  1100c  1140g  "
        "1180l",
    },
    // {CM_SERIES_UNFIXED_TUPLES, 40, CM_TASK_DETECTION, 36}
    {
        "Detected 14 pulses:  {2c 122g 230l}  {301c 411g 549l}  {594c 656g 711l}  {829c 976g 1042l}  {1140c 1180g} ",
        "Restore Error 1630. ",
        " n  measure ",
        "  positions of etalons in series",
        " 1.   -982765",
        "  2  122  230  301  411  549  594  656  711  829  976  1042  1140  1180",
        " 0.   -982585",
        "  2  122  230  301  411  549  594  656  711  830  976  1042  1140  1180",
    },
    // {CM_SERIES_UNFIXED_TUPLES, 40, CM_TASK_RECOGNITION, 40}
    {
        "Detected 14 pulses:  {2c 122g 230l}  {301c 411g 549l}  {594c 656g 711l}  {829c 976g 1042l}  {1140c 1180g} ",
        "Restore Error 1630. ",
        " n  measure ",
        "  positions of etalons in series",
        " 1.   -982765",
        "  2  122  230  301  411  549  594  656  711  829  976  1042  1140  1180",
        " 2.   -120000",
        "  2  135  303  414  593  659  829  979  1141",
        " 3.    -24484",
        "  161  307  409  558  720  835  974  1051  1147",
        " 0.   -982585",
        "  2  122  230  301  411  549  594  656  711  830  976  1042  1140  1180",
    },
};
// Keeps the two tables the same length. It cannot catch a block that is listed out of order.
static_assert(std::size(kTextBlocks) == std::size(kRuns));

TEST(ResultsViewAfterARun, TextBlockOfEverySeriesTypeAndMode) {
    // An ASSERT failure inside the loop ends the whole test, so runs after the failing one are not
    // checked.
    for (std::size_t i = 0; i < std::size(kRuns); ++i) {
        const RunCase& c = kRuns[i];
        RealRun w(c);
        const WorkbenchState& s = w.state();
        // Each message carries the series type and mode, which identify the failing row of kRuns.
        ASSERT_EQ(s.codes.dwViewState, kViewResults) << c.seriesType << " " << c.mode;
        ASSERT_EQ(s.records.lpChainsHeader->wProcessingMode, c.mode);
        ASSERT_EQ(s.records.lpChainsHeader->wSeriesType, c.seriesType);
        // A run that found no pulses or no pretenders would leave a text block with nothing under
        // test, so both counts must be positive.
        EXPECT_GT(s.records.lpSeriesHeader->wFoundQuantity, 0) << c.seriesType << " " << c.mode;
        EXPECT_GT(s.records.lpChainsHeader->wPretenders, 0) << c.seriesType << " " << c.mode;
        // Compares against the block at the same index, as the static_assert pairing requires.
        EXPECT_TRUE(drawnOrEndedEarly(textBlockLines(w), kTextBlocks[i])) << c.seriesType << " " << c.mode;
    }
}

TEST(ResultsViewAfterARun, PaintHandlerDrawsTheViewFromTheShellsRecords) {
    // Samples one run per kind of row text: plain positions on a whole series, cut-off ranges with
    // recognition, and tuples with recognition.
    for (const RunCase& c : {kRuns[0], kRuns[5], kRuns[14]}) {
        RealRun w(c);
        const RecordedSurface p = w.drawnAgain();
        int differing = 0, drawn = 0;
        for (int y = 0; y < 1000; ++y)
            for (int x = 0; x <= kGraphRight; ++x) {
                // Compares the paint handler's pixels with the standalone redraw over every
                // compared pixel, including blank ones.
                differing += w.at(x, y) != p.at(x, y);
                // Counts non-white pixels of the redraw. The threshold below keeps two equally
                // empty pictures from passing as equal.
                drawn += p.at(x, y) != kWhite;
            }
        EXPECT_EQ(differing, 0) << c.seriesType << " " << c.mode;
        EXPECT_GT(drawn, 10000) << c.seriesType << " " << c.mode;
    }
}

// Series processing has no printed task name; on a tuple series, too, the
// view shows what the run found.
TEST(ResultsViewAfterARun, SeriesProcessingShowsItsResultsUnderAnUnnamedTask) {
    // Each case pairs a run with the exact heading text expected at the top of the view.
    const struct {
        RunCase run;
        const char* heading;
    } cases[] = {
        {kRuns[3], " (null) for series with known number of whole pulses "},
        {{CM_SERIES_FIXED_TUPLES, 36, CM_TASK_SERIES_PROCESSING, 64},
         " (null) for series with known number of whole pulses tuples "},
    };
    for (const auto& c : cases) {
        RealRun w(c.run);
        ASSERT_EQ(w.state().records.lpChainsHeader->wProcessingMode, 64);
        const RecordedSurface p = w.drawnAgain();
        // The heading is read at x0 and y = 10 - 7, that is 3. The expected strings include their
        // leading and trailing spaces.
        EXPECT_EQ(p.canvas.textAt(w.layout().x0, 10 - 7), c.heading);
        int differing = 0;
        for (int y = 0; y < 1000; ++y)
            for (int x = 0; x <= kGraphRight; ++x) differing += w.at(x, y) != p.at(x, y);
        EXPECT_EQ(differing, 0) << c.heading;
        EXPECT_EQ(w.at(10, 500), kBlack); // the graph area's border
    }
}

TEST(ResultsViewAfterARun, AClientAreaTooSmallForTheLayoutDrawsNoResults) {
    // The run's records stay in place after the resize; only the window gets smaller.
    RealRun w(kRuns[0]);
    w.host.resize(200, 120);
    // Paints with the new 200 by 120 client size, which is too small for the results layout.
    w.host.paint();
    // The checked rectangle touches the left edge and reaches down to row 119, the last row of a
    // 120-pixel-high client area.
    EXPECT_TRUE(testing::isBlank(w.host.surface(), Rect{0, 0, 45, 119}));
    EXPECT_EQ(w.at(79, 50), kBlack); // the selector panels are still drawn
}

TEST(ResultsViewAfterARun, APatternTupleRowChoosesTheTupleForTheNextRun) {
    // Recognition on a fixed tuple series draws one pattern-tuple row per reserve tuple that
    // chooseTuples stored, three in all.
    RealRun w({CM_SERIES_FIXED_TUPLES, 36, CM_TASK_RECOGNITION, 40});
    WorkbenchState& s = w.state();
    ASSERT_EQ(s.subsets.dwPatternTuplesShown, 3);
    // Copies the rectangles of the three drawn rows before any press changes the state.
    const std::vector<Rect> rows(s.subsets.patternTuplesRect.begin(), s.subsets.patternTuplesRect.begin() + 3);
    struct Press {
        int x, y;
        std::int32_t chosen; // 0: no row hit
    };
    // The presses check the edges: a point on the right and bottom edges of a row counts as
    // inside, while one pixel left of a row or below its bottom misses. Each press expects the
    // 1-based number of the row it hits.
    const Press presses[] = {{rows[1].left, rows[1].top + 5, 2},
                             {rows[2].right, rows[2].bottom, 3},
                             {rows[0].right, rows[0].bottom, 1},
                             {rows[0].left - 1, rows[0].top + 5, 0},
                             {rows[2].left + 5, rows[2].bottom + 1, 0}};
    for (const Press& p : presses) {
        // 9 names no reserve row, so a miss must leave this value untouched for the check below to
        // pass.
        s.subsets.dwChosenReserved = 9;
        // Repaints before each press, because a hit starts a new run and the press uses the
        // rectangles recorded by the latest paint.
        w.repaint();
        w.press(p.x, p.y);
        if (p.chosen == 0) {
            // A miss still sends exactly one command, CM_NO_ACTION, and starts no run.
            EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_NO_ACTION}) << p.x << "," << p.y;
            EXPECT_EQ(s.subsets.dwChosenReserved, 9);
            continue;
        }
        // A hit sends CM_PROCESS_NEXT, so the chosen tuple is processed at once.
        EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_PROCESS_NEXT}) << p.x << "," << p.y;
        EXPECT_EQ(s.subsets.dwChosenReserved, p.chosen);
        const SeriesHeader& series = *s.records.lpSeriesHeader;
        // The chosen row counts from 1. Pressing the second row expects wSubsetSize 2 and lpSubset
        // {1, 2}; pressing the third row expects 4 members, {5, 9, 14, 20}.
        const std::vector<std::int32_t>& row = s.subsets.selectedSubsetArray[p.chosen - 1];
        ASSERT_EQ(series.wSubsetSize, s.subsets.selectedSubsetArraySize[p.chosen - 1]);
        for (int m = 0; m < series.wSubsetSize; ++m) EXPECT_EQ(series.lpSubset[m], row[m]);
        // The follow-up run stays tuple recognition, mode 40.
        EXPECT_EQ(s.records.lpChainsHeader->wProcessingMode, 40);
    }
}

TEST(ResultsViewAfterARun, OnlyTheRowsTheLastPaintDrewAreHit) {
    RealRun w({CM_SERIES_UNFIXED_TUPLES, 40, CM_TASK_RECOGNITION, 40});
    WorkbenchState& s = w.state();
    ASSERT_EQ(s.subsets.dwPatternTuplesShown, 3);
    // Saves two row rectangles from the paint after the run, before the changes below make the
    // view draw fewer rows.
    const Rect lastRow = s.subsets.patternTuplesRect[2];
    const Rect firstRow = s.subsets.patternTuplesRect[0];
    // The run's copy now holds two stored tuples: the third row keeps its stale rectangle.
    s.records.lpResultsCopy->series.wSubsetsQuantity = 2;
    w.repaint();
    // The number of drawn rows follows the stored tuple count of the run's copy.
    EXPECT_EQ(s.subsets.dwPatternTuplesShown, 2);
    // The point lies inside the saved third-row rectangle, which still sits in the state but lies
    // beyond the two drawn rows.
    w.press(lastRow.left + 5, lastRow.bottom - 2);
    EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_NO_ACTION});
    // Under any other view or results kind no row is drawn, so none is hit.
    s.codes.wResultsKind = kResultsStatistics;
    w.repaint();
    // The statistics results kind draws no pattern-tuple rows at all.
    EXPECT_EQ(s.subsets.dwPatternTuplesShown, 0);
    // The press lands inside the old first-row rectangle, yet misses because no row was drawn.
    w.press(firstRow.left + 5, firstRow.top + 5);
    EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_NO_ACTION});
    // A reserve cut down since the run: every drawn row is still hit, and
    // its press puts the run's tuples back in force before it chooses one.
    s.codes.wResultsKind = kResultsProcessing;
    s.records.lpResultsCopy->series.wSubsetsQuantity = 3;
    // Repaints while the reserve still matches, so three rows are drawn and their rectangles
    // recorded before the reserve is cut.
    w.repaint();
    // Cut after the paint, so the press finds a drawn row whose tuple lies beyond the current
    // reserve count.
    s.subsets.dwReserveCount = 1;
    w.press(lastRow.left + 5, lastRow.bottom - 2);
    EXPECT_EQ(w.sentCommands(), std::vector<int>{CM_PROCESS_NEXT});
    // The reserve count is back to 3, matching the copy's stored tuple count set above, and the
    // third row can be chosen.
    EXPECT_EQ(s.subsets.dwReserveCount, 3);
    EXPECT_EQ(s.subsets.dwChosenReserved, 3);
}

} // namespace
} // namespace halvern
