#include "shell/window/paint_handler.h"

#include <algorithm>
#include <optional>

#include "display/common/drawing_conventions.h"
#include "display/common/etalon_grid.h"
#include "display/common/value_selector.h"
#include "display/params_editor/params_view.h"
#include "display/results/results_view.h"
#include "display/statistics/statistics_view.h"
#include "resources/button_faces.h"
#include "shell/mouse/subset_selection.h"
#include "shell/window/shown_pictures.h"
#include "shell/window/window_layout.h"
#include "state/codes.h"

namespace halvern {
namespace {

// A button is a plain copy of its bitmap to the slot's top-left corner.
void copyButton(platform::Canvas& canvas, const std::optional<platform::Surface>& bitmap, const platform::Rect& slot) {
    if (bitmap) canvas.blit(slot.left, slot.top, resources::kButtonWidth, resources::kButtonHeight, *bitmap, 0, 0);
}

// The buttons of the view, as buttonsPicture says: "Next" and "Exit" in
// every view but an unknown one, "Restart" in the results
// view, the third button ("Select All" while at most half of the etalons are
// selected, else "Unselect All") in the modes that show it.
void copyViewButtons(platform::Canvas& canvas, WorkbenchState& state) {
    const ButtonsPicture picture = buttonsPicture(state);
    const Handles& h = state.handles;
    const Layout& l = state.layout;
    if (picture.restart) copyButton(canvas, h.hButtonStart, l.startButtonRect);
    if (picture.nextAndExit) {
        copyButton(canvas, h.hButtonNext, l.nextButtonRect);
        copyButton(canvas, h.hButtonExit, l.exitButtonRect);
    }
    if (!picture.thirdButton) return;
    state.flags.dwSelectAllShown = picture.selectAll ? 1 : 0;
    copyButton(canvas, picture.selectAll ? h.hButtonSelectAll : h.hButtonUnselectAll, l.selectAllButtonRect);
}

// The arrays come into being at the first paint of this view; the panel is
// drawn only where the layout leaves room for it.
void drawSubsetSelectionView(platform::Window& window, platform::Canvas& canvas, WorkbenchState& state) {
    allocSelectedSubsetArrays(window, state.subsets, state.subsetSettings.dwReservedSubsetsMax);
    if (!viewsFit(state.layout)) {
        state.subsets.dwButtonsDrawn = 0;
        return;
    }
    if (showsTuplePanel(state))
        drawTuplesSubsetSelection(window, canvas, state);
    else
        drawSubsetSelection(window, canvas, state);
}

// The statistics of the last completed simulation, drawn from its error
// record and the copy taken of the other records when it completed, so that
// later runs and choices do not change it. Without a completed record and
// its copy the graph area stays empty.
void drawStatisticsView(platform::Window& window, platform::Canvas& canvas, WorkbenchState& state) {
    const RestoreErrorHeader* errors = state.records.lpRestErrorHeader.get();
    const RunCopy* copy = state.records.lpStatisticsCopy.get();
    if (errors == nullptr || errors->ifComplete != 1 || copy == nullptr) return;
    const std::vector<std::uint16_t>& list = copy->requiredList;
    DrawDetectionArrayZ(window, canvas, state, copy->amplitude, state.codes.dwStatView,
                        static_cast<std::uint16_t>(list.size()), list, *errors, copy->viewSeries());
}

// View 6 shows the results of the last processing run unless it shows the
// statistics of the last simulation. A series-processing run (mode 64) on a
// tuple or created series is shown like any other: it completed and wrote
// its findings, and an empty area would say that it found nothing.
void drawResultsView(platform::Window& window, platform::Canvas& canvas, WorkbenchState& state) {
    if (!viewsFit(state.layout)) return;
    if (state.codes.wResultsKind == kResultsStatistics) {
        drawStatisticsView(window, canvas, state);
        return;
    }
    state.subsets.dwPatternTuplesShown =
        drawProcessingResults(canvas, resultsViewInputOf(state), state.subsets.patternTuplesRect);
}

// The editor is drawn where the layout leaves room; otherwise nothing of it
// counts as drawn and its edit control is hidden.
void drawParamsView(platform::Window& window, platform::Canvas& canvas, WorkbenchState& state) {
    ParamsHeader* record = state.records.lpParamsHeader.get();
    if (record == nullptr) return;
    if (!viewsFit(state.layout)) {
        forgetDrawnScale(*record);
        placeEditControl(window, state.shown.editTmin, platform::Rect{});
        return;
    }
    drawParamsHeader(window, canvas, state.layout, *record, state.shown.editTmin);
}

// Each view draws clipped to the area it owns, so that nothing it draws, a
// long text line say, lands on the buttons or the selector panels.
void drawViewInItsArea(platform::Window& window, platform::Canvas& canvas, WorkbenchState& state) {
    ClipScope clip(canvas, viewArea(state.layout));
    switch (state.codes.dwViewState) {
    case kViewEtalonGrid:
        if (viewsFit(state.layout)) drawEtalons(canvas, state);
        break;
    case kViewResults: drawResultsView(window, canvas, state); break;
    case kViewSubsetSelection: drawSubsetSelectionView(window, canvas, state); break;
    case kViewSeriesParams: drawParamsView(window, canvas, state); break;
    default: break;
    }
}

void drawView(platform::Window& window, platform::Canvas& canvas, WorkbenchState& state) {
    drawViewInItsArea(window, canvas, state);
    // The one-shot "draw over the old picture" ends with a paint of the results view.
    if (state.codes.dwViewState == kViewResults) state.flags.dwTypeMoreDetails = 0;
    copyViewButtons(canvas, state);
}

void drawSelector(platform::Canvas& canvas, const Layout& layout, const platform::Rect& panel,
                  std::array<platform::Rect, 3>& options, const char* title, const PanelPicture& picture) {
    const ChoiceTable& t = picture.table;
    drawValueSelector(canvas, panel, options, title, t.dwCount, t.dwValue, t.dwIndex, picture.inForce,
                      layout.dwLineHeight);
}

// The panels as panelPictures says; the lost-data one only for cut-off series.
void drawSelectorPanels(platform::Canvas& canvas, WorkbenchState& state, const platform::Rect& client) {
    Layout& l = state.layout;
    const auto pictures = panelPictures(state);
    const PanelPicture& lostData = pictures[panelIndex(SelectorPanel::LostData)];
    placeSelectorPanels(l, client, lostData.shown);
    drawSelector(canvas, l, l.seriesLengthPanelRect, l.seriesLengthItemRect,
                 " series length: ", pictures[panelIndex(SelectorPanel::Length)]);
    drawSelector(canvas, l, l.noiseLevelPanelRect, l.noiseLevelItemRect,
                 " noise level: ", pictures[panelIndex(SelectorPanel::Noise)]);
    if (lostData.shown)
        drawSelector(canvas, l, l.lostDataLevelPanelRect, l.lostDataLevelItemRect, " lost data level: ", lostData);
}

} // namespace

void onPaint(platform::Window& window, WorkbenchState& state, platform::Canvas& canvas,
             const platform::Region& updateRegion) {
    state.handles.hOldFont = canvas.selectFont(state.handles.hFont.value_or(platform::Font::stock()));
    const platform::Rect client = window.clientRect();
    layOutWindow(state.layout, client, canvas.textMetrics(), state.codes.wProcessingMode,
                 WorkbenchState::wEtalonsNumber);
    // Rows of the pattern tuple box count as drawn only when this paint draws them.
    state.subsets.dwPatternTuplesShown = 0;
    drawView(window, canvas, state);
    drawSelectorPanels(canvas, state, client);
    canvas.selectFont(state.handles.hOldFont);
    recordPaintedPictures(state, updateRegion, client);
}

} // namespace halvern
