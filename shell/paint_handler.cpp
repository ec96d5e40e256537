#include "shell/paint_handler.h"

#include <algorithm>
#include <optional>

#include "display/etalon_grid.h"
#include "display/results_view.h"
#include "display/statistics_view.h"
#include "display/value_selector.h"
#include "resources/button_faces.h"
#include "state/codes.h"
#include "shell/subset_selection.h"
#include "shell/window_layout.h"

namespace halvern {
namespace {

// A button is a plain copy of its bitmap to the slot's top-left corner.
void copyButton(platform::Canvas& canvas, const std::optional<platform::Surface>& bitmap, const platform::Rect& slot) {
    if (bitmap) canvas.blit(slot.left, slot.top, resources::kButtonWidth, resources::kButtonHeight, *bitmap, 0, 0);
}

// "Select All" while at most half of the etalons are selected, else "Unselect All".
void copyThirdButton(platform::Canvas& canvas, WorkbenchState& state) {
    if (!showsThirdButton(state.codes.wProcessingMode)) return;
    const auto& selected = state.lists.wEtalonSelected;
    const auto count = std::count(selected.begin(), selected.end(), std::uint16_t{1});
    state.flags.dwSelectAllShown = 2 * count <= WorkbenchState::wEtalonsNumber ? 1 : 0;
    const Handles& h = state.handles;
    copyButton(canvas, state.flags.dwSelectAllShown == 1 ? h.hButtonSelectAll : h.hButtonUnselectAll,
               state.layout.selectAllButtonRect);
}

void copyViewButtons(platform::Canvas& canvas, WorkbenchState& state, bool withRestart) {
    const Handles& h = state.handles;
    const Layout& l = state.layout;
    if (withRestart) copyButton(canvas, h.hButtonStart, l.startButtonRect);
    copyButton(canvas, h.hButtonNext, l.nextButtonRect);
    copyButton(canvas, h.hButtonExit, l.exitButtonRect);
    copyThirdButton(canvas, state);
}

// The arrays come into being at the first paint of this view; the panel is
// drawn only where the layout leaves room for it.
void drawSubsetSelectionView(platform::Window& window, platform::Canvas& canvas, WorkbenchState& state) {
    allocSelectedSubsetArrays(window, state.subsets, state.subsetSettings.dwReservedSubsetsMax);
    if (!viewsFit(state.layout)) {
        state.subsets.dwButtonsDrawn = 0;
        return;
    }
    if (showsTuplePanel(state)) drawTuplesSubsetSelection(window, canvas, state);
    else drawSubsetSelection(window, canvas, state);
}

// The statistics of the last simulation, drawn only from a record that a run
// completed: a refused or stopped run leaves its tables cleared or half
// filled, and the graph area then stays empty.
void drawStatisticsView(platform::Window& window, platform::Canvas& canvas, WorkbenchState& state) {
    const RestoreErrorHeader* errors = state.records.lpRestErrorHeader.get();
    if (errors == nullptr || errors->ifComplete != 1) return;
    const EtalonLists& l = state.lists;
    DrawDetectionArrayZ(window, canvas, state, WorkbenchState::wAmplitude, state.codes.dwStatView, l.wRequiredCount,
                        l.lpRequiredList, *errors, state.records.lpSeriesHeader.get());
}

// View 6 shows the results of the last processing run unless it shows the
// statistics of the last simulation; under series processing (mode 64) only
// for the single-etalon series types 1, 2, 4 and 8.
void drawResultsView(platform::Window& window, platform::Canvas& canvas, WorkbenchState& state) {
    if (!viewsFit(state.layout)) return;
    if (state.codes.wResultsKind == kResultsStatistics) {
        drawStatisticsView(window, canvas, state);
        return;
    }
    const std::uint16_t type = state.codes.wSeriesType;
    const bool singleEtalonType = type == kSeriesFixedWhole || type == kSeriesFixedCutOff ||
                                  type == kSeriesUnfixedWhole || type == kSeriesUnfixedCutOff;
    if (state.codes.wProcessingMode == kTaskSeriesProcessing && !singleEtalonType) return;
    state.subsets.dwPatternTuplesShown =
        drawProcessingResults(canvas, resultsViewInputOf(state), state.subsets.patternTuplesRect);
}

void drawView(platform::Window& window, platform::Canvas& canvas, WorkbenchState& state) {
    switch (state.codes.dwViewState) {
    case kViewEtalonGrid:
        if (viewsFit(state.layout)) drawEtalons(canvas, state);
        copyViewButtons(canvas, state, false);
        break;
    case kViewResults:
        drawResultsView(window, canvas, state);
        // The one-shot "draw over the old picture" ends with this paint.
        state.flags.dwTypeMoreDetails = 0;
        copyViewButtons(canvas, state, true);
        break;
    case kViewSubsetSelection:
        drawSubsetSelectionView(window, canvas, state);
        copyViewButtons(canvas, state, false);
        break;
    case kViewSeriesParams: copyViewButtons(canvas, state, false); break;
    default: break;
    }
}

void drawSelector(platform::Canvas& canvas, const Layout& layout, const platform::Rect& panel,
                  std::array<platform::Rect, 3>& options, const char* title, const ChoiceTable& table,
                  std::uint32_t inForce) {
    drawValueSelector(canvas, panel, options, title, table.dwCount, table.dwValue, table.dwIndex, inForce,
                      layout.dwLineHeight);
}

// The noise and lost-data levels in force are signed 16-bit values, compared
// with the table's values as sign-extended 32-bit ones.
std::uint32_t signExtended(std::int16_t v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(v)); }

void drawSelectorPanels(platform::Canvas& canvas, WorkbenchState& state, const platform::Rect& client) {
    Layout& l = state.layout;
    const ChoiceTables& c = state.choices;
    const bool lostData = isCutOffType(state.codes.wSeriesType);
    placeSelectorPanels(l, client, lostData);
    drawSelector(canvas, l, l.seriesLengthPanelRect, l.seriesLengthItemRect, " series length: ", c.seriesLengthChoice,
                 state.settings.dwSeriesSize);
    drawSelector(canvas, l, l.noiseLevelPanelRect, l.noiseLevelItemRect, " noise level: ", c.noiseLevelChoice,
                 signExtended(state.settings.wNoiseLevel));
    if (lostData)
        drawSelector(canvas, l, l.lostDataLevelPanelRect, l.lostDataLevelItemRect, " lost data level: ",
                     c.lostDataLevelChoice, signExtended(state.settings.wLostLevel));
}

} // namespace

void onPaint(platform::Window& window, WorkbenchState& state, platform::Canvas& canvas,
             const platform::Region& /*updateRegion*/) {
    state.handles.hOldFont = canvas.selectFont(state.handles.hFont.value_or(platform::Font::stock()));
    const platform::Rect client = window.clientRect();
    layOutWindow(state.layout, client, canvas.textMetrics(), state.codes.wProcessingMode,
                 WorkbenchState::wEtalonsNumber);
    // Rows of the pattern tuple box count as drawn only when this paint draws them.
    state.subsets.dwPatternTuplesShown = 0;
    drawView(window, canvas, state);
    drawSelectorPanels(canvas, state, client);
    canvas.selectFont(state.handles.hOldFont);
}

} // namespace halvern
