#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "display/results/results_layout.h"
#include "display/statistics/statistics_layout.h"
#include "platform/testing/test_host.h"
#include "resources/dialog_ids.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "shell/commands/command_ids.h"
#include "shell/window/main_window.h"
#include "state/codes.h"
#include "state/subset_apply.h"
#include "tests/support/layout_checks.h"

namespace halvern::testing {

// The views the layout sweep paints, and the settings that shape them.
enum class SweepView { SubsetSelection, EtalonGrid, Results, Statistics, ParamsEditor };
enum class UpperBoundCase { Automatic, BelowData, AboveData };

struct ViewCase {
    SweepView view = SweepView::Results;
    int seriesItem = CM_SERIES_FIXED_TUPLES;
    int taskItem = CM_TASK_DETECTION;
    int lengthIndex = 2;  // of the selector panels: 200, 600, 1200
    int noiseIndex = 0;   // 20, 35, 50
    int lostIndex = 1;    // 0, 25, 50, for cut-off series
    int storedTuples = 0; // reserve rows of tuple recognition, 0 to 10
    int tupleLength = 3;  // entries of the longest stored tuple, 1 to 20
    int rowEntries = 0;   // etalons pressed into the row of subset selection
    int toggles = 0;      // cells of the etalon grid pressed
    std::uint32_t picture = 0;
    UpperBoundCase bound = UpperBoundCase::Automatic;
    int drags = 0; // handles of the parameter editor dragged
};

inline const char* itemName(int item) {
    switch (item) {
    case CM_SERIES_FIXED_WHOLE: return "fixed whole";
    case CM_SERIES_UNFIXED_WHOLE: return "unfixed whole";
    case CM_SERIES_FIXED_CUTOFFS: return "fixed cut-off";
    case CM_SERIES_UNFIXED_CUTOFFS: return "unfixed cut-off";
    case CM_SERIES_FIXED_TUPLES: return "fixed tuples";
    case CM_SERIES_UNFIXED_TUPLES: return "unfixed tuples";
    case CM_TASK_DETECTION: return "detection";
    case CM_TASK_RECOGNITION: return "recognition";
    case CM_TASK_JOINT_DETECTION: return "joint detection";
    case CM_TASK_SERIES_PROCESSING: return "series processing";
    default: return "?";
    }
}

inline bool isTupleItem(int seriesItem) {
    return seriesItem == CM_SERIES_FIXED_TUPLES || seriesItem == CM_SERIES_UNFIXED_TUPLES;
}
inline bool isCutOffItem(int seriesItem) {
    return seriesItem == CM_SERIES_FIXED_CUTOFFS || seriesItem == CM_SERIES_UNFIXED_CUTOFFS;
}

// The tuples of a tuple run: the stored ones in recognition, else the one searched for.
inline std::string tuples(const ViewCase& c) {
    std::ostringstream s;
    if (c.taskItem == CM_TASK_RECOGNITION)
        s << ", " << c.storedTuples << " stored tuples of up to " << c.tupleLength << " etalons";
    else
        s << ", a tuple of " << std::min(c.tupleLength, static_cast<int>(SubsetArrays::kSubsetCapacity)) << " etalons";
    return s.str();
}

// The case as a developer reads it in a failure.
inline std::string describe(const ViewCase& c) {
    static const int lengths[] = {200, 600, 1200}, noises[] = {20, 35, 50}, lost[] = {0, 25, 50};
    std::ostringstream s;
    const std::string run = std::string(itemName(c.taskItem)) + " on " + itemName(c.seriesItem);
    switch (c.view) {
    case SweepView::SubsetSelection:
        s << "subset selection, " << run << ", " << c.rowEntries << " in the row, " << c.storedTuples
          << " reserve rows of up to " << c.tupleLength;
        break;
    case SweepView::EtalonGrid: s << "etalon grid, " << run << ", " << c.toggles << " cells pressed"; break;
    case SweepView::Results:
        s << "results, " << run << ", length " << lengths[c.lengthIndex] << ", noise " << noises[c.noiseIndex];
        if (isCutOffItem(c.seriesItem)) s << ", lost " << lost[c.lostIndex];
        if (isTupleItem(c.seriesItem)) s << tuples(c);
        break;
    case SweepView::Statistics:
        s << "statistics picture " << c.picture << ", simulated " << run;
        if (isTupleItem(c.seriesItem)) s << tuples(c);
        s << (c.bound == UpperBoundCase::Automatic   ? ", automatic scale"
              : c.bound == UpperBoundCase::BelowData ? ", fixed bound below the data"
                                                     : ", fixed bound above the data");
        break;
    case SweepView::ParamsEditor:
        s << "parameter editor on " << itemName(c.seriesItem) << ", " << c.drags << " drags";
        break;
    }
    return s.str();
}

// Etalon k of stored tuple `row`, spread so that neighbouring rows differ.
inline std::int32_t tupleEntry(int row, int k) { return (row * 7 + k * 3) % 20 + 1; }

// The real main window over the scripted host, driven to one view of the
// sweep through its menus, presses and dialogs, then painted again onto a
// canvas that keeps what the view draws.
class ViewDriver {
public:
    // The window is brought to its view at a small size, where paints are quick.
    ViewDriver() : procedure(programResources()), host(procedure, programResources(), 640, 480) {}

    WorkbenchState& state() { return procedure.state(); }

    // Brings the window to the case's view; false (with why) when it did not get there.
    bool show(const ViewCase& c, std::string& why) {
        if (!host.create()) return (why = "the window did not open"), false;
        WorkbenchState& s = state();
        host.sendCommand(c.seriesItem);
        host.sendCommand(c.taskItem);
        switch (c.view) {
        case SweepView::SubsetSelection: showSubsetSelection(c); break;
        case SweepView::EtalonGrid: showEtalonGrid(c); break;
        case SweepView::Results: runToResults(c); break;
        case SweepView::Statistics: simulate(c); break;
        case SweepView::ParamsEditor:
            host.sendCommand(CM_VIEW_SERIES_PARAMS);
            host.paint();
            break;
        }
        const std::uint32_t views[] = {kViewSubsetSelection, kViewEtalonGrid, kViewResults, kViewResults,
                                       kViewSeriesParams};
        if (s.codes.dwViewState != views[static_cast<int>(c.view)]) {
            why = "the window shows view " + std::to_string(s.codes.dwViewState);
            if (!host.messageBoxes().empty()) why += ", the last message: " + host.messageBoxes().back().text;
            for (const auto& d : host.dialogs())
                why += ", dialog " + std::to_string(d.templateId) + " -> " + std::to_string(d.result);
            return false;
        }
        if (c.view == SweepView::Results &&
            (s.codes.wResultsKind != kResultsProcessing || !s.records.lpChainsHeader || !s.records.lpSeriesHeader))
            return (why = "no processing results"), false;
        if (c.view == SweepView::Statistics) {
            const RestoreErrorHeader* e = s.records.lpRestErrorHeader.get();
            if (s.codes.wResultsKind != kResultsStatistics || !e || e->ifComplete != 1 || !s.records.lpStatisticsCopy)
                return (why = "no completed simulation"), false;
        }
        if (c.view == SweepView::ParamsEditor && !s.records.lpParamsHeader) return (why = "no editor record"), false;
        return true;
    }

    // Resizes the window, paints it (after the editor's drags), then paints
    // it again over a fresh surface and returns every layout fault of the
    // view. With partFont every text that fits in the window's own font must be drawn in it.
    std::vector<std::string> layoutFaults(const ViewCase& c, int width, int height, bool partFont) {
        host.resize(width, height);
        // The editor is painted step by step while dragged at its first size;
        // every view is checked on the one paint below.
        if (c.view == SweepView::ParamsEditor && !dragged_) {
            host.paint();
            drag(c.drags);
        }
        platform::Surface fresh(width, height);
        ViewCanvas canvas(fresh);
        procedure.onPaint(host, canvas, platform::Region(host.clientRect()));

        WorkbenchState& s = state();
        const platform::Rect& g = s.layout.graphAreaRect;
        const int lh = s.layout.dwLineHeight;
        const platform::Rect border{g.left, g.top, g.right + 2, g.bottom + 2};
        std::vector<platform::Rect> frames = canvas.frames;
        frames.push_back(border);
        std::sort(frames.begin(), frames.end(), [](const platform::Rect& a, const platform::Rect& b) {
            return std::tie(a.left, a.top, a.right, a.bottom) < std::tie(b.left, b.top, b.right, b.bottom);
        });
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        std::vector<std::string> out = textClashes(canvas.texts, frames, {TextBoxPart::Glyphs, nullptr});
        const auto add = [&](std::vector<std::string> more) { out.insert(out.end(), more.begin(), more.end()); };
        add(textsOutside(canvas.texts, border));
        add(unreadableTexts(canvas.texts));
        add(lowPlots(canvas.plots, lh));
        add(tracesOutside(canvas.polylines, panels(c), canvas.plots));
        if (partFont)
            add(shrunkTextsThatFit(canvas.texts, frames, border, s.handles.hFont.value_or(platform::Font::stock())));
        if (c.view == SweepView::ParamsEditor && !dragged_) add(stalePixels(fresh, border));
        dragged_ = true;
        if (canvas.texts.empty()) out.push_back("the view drew no text");
        // A stroke drawn twice (a whole pulse and its kept part) is one fault.
        std::vector<std::string> once;
        for (std::string& f : out)
            if (std::find(once.begin(), once.end(), f) == once.end()) once.push_back(std::move(f));
        return once;
    }

    // The statistics picture and upper bound of the case, as the choice
    // dialog after a simulation sets them.
    void choosePicture(const ViewCase& c) {
        WorkbenchState& s = state();
        s.codes.dwStatView = c.picture;
        s.stat.dwFixedUpperBound = c.bound == UpperBoundCase::Automatic ? 0 : 1;
        s.stat.dUpperBound = c.bound == UpperBoundCase::BelowData ? 0.001 : 1000.0;
    }

    MainWindow procedure;
    platform::TestHost host;

private:
    void repaint() {
        host.invalidateAll(true);
        host.paint();
    }

    // A press where the last paint drew the target; the paint it asks for
    // waits, as the targets stay where they are.
    void press(const platform::Rect& r) { host.lButtonDown((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

    // Up to ten rows of etalons, the first the longest (as far as a row
    // holds), and that row the chosen one.
    void storeReserve(int rows, int longest) {
        SubsetArrays& a = state().subsets;
        rows = std::min<int>(rows, static_cast<int>(a.selectedSubsetArray.size()));
        longest = std::max(longest, 1);
        for (int r = 0; r < rows; ++r) {
            auto& row = a.selectedSubsetArray[static_cast<std::size_t>(r)];
            const int n =
                std::min<int>({r == 0 ? longest : 1 + (r * 3 + longest) % longest,
                               static_cast<int>(SubsetArrays::kSubsetCapacity), static_cast<int>(row.size())});
            for (int k = 0; k < n; ++k) row[static_cast<std::size_t>(k)] = tupleEntry(r, k);
            a.selectedSubsetArraySize[static_cast<std::size_t>(r)] = n;
        }
        a.dwReserveCount = rows;
        a.dwChosenReserved = rows > 0 ? 1 : 0;
    }

    // The current tuple: the first stored one, or a tuple of its own.
    void chooseTuple(const ViewCase& c) {
        WorkbenchState& s = state();
        SubsetArrays& a = s.subsets;
        const int n = std::min<int>({c.tupleLength, static_cast<int>(SubsetArrays::kSubsetCapacity),
                                     static_cast<int>(a.selectedSubset.size())});
        for (int k = 0; k < n; ++k) a.selectedSubset[static_cast<std::size_t>(k)] = tupleEntry(0, k);
        a.dwSubsetCount = n;
        if (s.codes.wProcessingMode == kModeTupleRecognition) storeReserve(c.storedTuples, c.tupleLength);
        applySelectedSubset(host, s);
    }

    // A stored tuple longer than the reserve rows hold, written into the
    // series record the view reads.
    static void lengthenStoredTuple(SeriesHeader& series, int length) {
        if (series.wSubsetsQuantity == 0 || series.selectedSubsetList.empty() || series.selectedSubsetSize.empty())
            return;
        auto& row = series.selectedSubsetList.front();
        if (static_cast<int>(row.size()) < length) row.resize(static_cast<std::size_t>(length));
        for (int k = 0; k < length; ++k) row[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(tupleEntry(0, k));
        series.selectedSubsetSize.front() = static_cast<std::int16_t>(length);
    }

    void showSubsetSelection(const ViewCase& c) {
        host.sendCommand(CM_SELECT_SET_OF_PULSES);
        host.paint();
        SubsetArrays& a = state().subsets;
        if (state().codes.wProcessingMode == kModeTupleRecognition && c.storedTuples > 0)
            storeReserve(c.storedTuples - 1, c.tupleLength);
        for (int k = 0; k < c.rowEntries; ++k)
            press(a.candidateCellRect[static_cast<std::size_t>(tupleEntry(1, k) - 1)]);
        host.paint();
        // The last reserve row accepted from the row with the button, as a user does.
        if (state().codes.wProcessingMode == kModeTupleRecognition && c.storedTuples > 0 && c.rowEntries > 0 &&
            a.ButtonsWhileSelectedSubsetRect.size() > 4)
            press(a.ButtonsWhileSelectedSubsetRect[4]);
    }

    void showEtalonGrid(const ViewCase& c) {
        WorkbenchState& s = state();
        repaint();
        press(s.layout.selectAllButtonRect);
        host.paint();
        for (int k = 0; k < c.toggles; ++k) press(s.layout.etalonCellRect[static_cast<std::size_t>((k * 7) % 20)]);
        host.paint();
    }

    void runToResults(const ViewCase& c) {
        WorkbenchState& s = state();
        if (isTupleItem(c.seriesItem)) chooseTuple(c);
        s.codes.dwViewState = kViewResults;
        // The lost-data panel is placed when it is first drawn.
        if (isCutOffItem(c.seriesItem)) repaint();
        // Each press on an option starts a run; the last one's results stay.
        const ChoiceTables& t = s.choices;
        bool ran = false;
        const auto choose = [&](const ChoiceTable& table, const std::array<platform::Rect, 3>& options, int i) {
            if (table.dwIndex == static_cast<std::uint32_t>(i + 1)) return;
            press(options[static_cast<std::size_t>(i)]);
            ran = true;
        };
        if (isCutOffItem(c.seriesItem)) choose(t.lostDataLevelChoice, s.layout.lostDataLevelItemRect, c.lostIndex);
        choose(t.noiseLevelChoice, s.layout.noiseLevelItemRect, c.noiseIndex);
        choose(t.seriesLengthChoice, s.layout.seriesLengthItemRect, c.lengthIndex);
        if (!ran) host.sendCommand(CM_PROCESS_NEXT);
        if (c.tupleLength > static_cast<int>(SubsetArrays::kSubsetCapacity) && s.records.lpSeriesHeader)
            lengthenStoredTuple(*s.records.lpSeriesHeader, c.tupleLength);
    }

    // A tiny simulation through the menu: two pulse counts, four noise
    // levels, two repeats, then the picture and bound of the case.
    void simulate(const ViewCase& c) {
        WorkbenchState& s = state();
        const bool tuples = isTupleItem(c.seriesItem);
        if (tuples) chooseTuple(c);
        namespace create = dialog_ids::create_params;
        using namespace dialog_ids::location_params;
        host.dialogScripts.push_back(
            std::move(platform::DialogScript().type(create::kIdSeriesSize, tuples ? "1200" : "200").ok()));
        host.dialogScripts.push_back(std::move(platform::DialogScript()
                                                   .type(kIdFrom, tuples ? "10" : "2")
                                                   .type(kIdTo, tuples ? "20" : "4")
                                                   .type(kIdIncrement, tuples ? "10" : "2")
                                                   .type(kIdNoiseSteps, "4")
                                                   .type(kIdNoiseInitial, "5")
                                                   .type(kIdNoiseIncrement, "15")
                                                   .type(kIdRepeats, "2")
                                                   .ok()));
        host.dialogScripts.push_back(std::move(platform::DialogScript().ok()));
        host.sendCommand(CM_STATISTICAL_SIMULATION);
        host.dialogScripts.clear();
        host.paint();
        if (c.tupleLength > static_cast<int>(SubsetArrays::kSubsetCapacity) && s.records.lpStatisticsCopy)
            lengthenStoredTuple(s.records.lpStatisticsCopy->series, c.tupleLength);
        choosePicture(c);
    }

    // Each drag takes one handle of the editor and moves it in steps, a
    // paint after each, as the window paints while the mouse moves.
    void drag(int drags) {
        WorkbenchState& s = state();
        struct PaintAtEnd {
            platform::TestHost& host;
            ~PaintAtEnd() { host.paint(); }
        } atEnd{host};
        for (int d = 0; d < drags; ++d) {
            ParamsHeader* r = s.records.lpParamsHeader.get();
            if (!r) return;
            platform::Point from;
            switch (d % 4) {
            case 0: from = centre(r->rcAPlusMarker); break;
            case 1: from = centre(r->rcBMinusMarker); break;
            case 2: from = {(r->ptTminFrom.x + r->ptTminTo.x) / 2, (r->ptTminFrom.y + r->ptTminTo.y) / 2}; break;
            default: from = {(r->ptTmaxFrom.x + r->ptTmaxTo.x) / 2, (r->ptTmaxFrom.y + r->ptTmaxTo.y) / 2}; break;
            }
            host.mouseMove(from.x, from.y);
            host.lButtonDown(from.x, from.y);
            const int step = (d % 2 == 0 ? 1 : -1) * (12 + 9 * d);
            for (int k = 1; k <= 2; ++k) {
                host.mouseMove(from.x, from.y + k * step);
                host.paint();
            }
            host.lButtonUp(from.x, from.y + 2 * step);
            host.paint();
            if (r->pulsesSelectedAreas.size() > static_cast<std::size_t>(d % 5)) {
                const platform::Point p = centre(r->pulsesSelectedAreas[static_cast<std::size_t>(d % 5)]);
                host.lButtonDown(p.x, p.y); // painted with the next drag's first step, or at the end
            }
        }
    }
    static platform::Point centre(const platform::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    // What a fresh paint of the graph area draws where the window, painted
    // step by step, shows something else.
    std::vector<std::string> stalePixels(const platform::Surface& fresh, const platform::Rect& area) const {
        const platform::Surface& shown = host.surface();
        int stale = 0;
        platform::Point first;
        platform::Rect bounds{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (shown.contains(x, y) && shown.pixel(x, y) != fresh.pixel(x, y)) {
                    if (stale++ == 0) first = {x, y};
                    bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                              std::max(bounds.bottom, y + 1)};
                }
        if (stale == 0) return {};
        std::ostringstream s;
        s << stale << " pixels within " << bounds << " show what a fresh paint does not, first at (" << first.x << ", "
          << first.y << "): " << std::hex << shown.pixel(first.x, first.y).toPixel() << " where it paints "
          << fresh.pixel(first.x, first.y).toPixel();
        return {s.str()};
    }

    // The panels the traces keep to: the results view's three, the statistics plot.
    std::vector<platform::Rect> panels(const ViewCase& c) {
        WorkbenchState& s = state();
        const platform::Rect& g = s.layout.graphAreaRect;
        const int lh = s.layout.dwLineHeight;
        std::vector<platform::Rect> out;
        if (c.view == SweepView::Results) {
            const ResultsLayout l = layOutResults(g, lh, s.lists.wRequiredCount, s.drawing.dwSpecialGraphSize != 0);
            for (int k = 1; k <= 3; ++k) {
                const platform::Rect p = l.panel(k);
                out.push_back({p.left, p.top, p.right + 1, p.bottom + 1});
            }
        }
        if (c.view == SweepView::Statistics && s.records.lpStatisticsCopy && s.records.lpRestErrorHeader) {
            const auto count = static_cast<std::uint16_t>(s.records.lpStatisticsCopy->requiredList.size());
            const StatisticsLayout l = layOutStatistics(g, lh, count, s.records.lpRestErrorHeader->wNoiseLevels);
            if (l.hasPlot) out.push_back(plotArea(l));
        }
        return out;
    }

    bool dragged_ = false; // the editor's drags are done
};

} // namespace halvern::testing
