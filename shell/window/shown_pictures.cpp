#include "shell/window/shown_pictures.h"

#include <algorithm>

#include "shell/commands/repaint_commands.h"
#include "shell/window/window_layout.h"
#include "state/codes.h"

namespace halvern {
namespace {

bool showsButtonColumn(std::uint32_t view) {
    return view == kViewEtalonGrid || view == kViewResults || view == kViewSubsetSelection || view == kViewSeriesParams;
}

// The noise and lost-data levels in force are signed 16-bit values, compared
// with the table's values as sign-extended 32-bit ones.
std::uint32_t signExtended(std::int16_t v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(v)); }

// The frames the panels have at the next paint, the lost-data one included
// even when it is not shown, from the last paint's graph area.
std::array<platform::Rect, kSelectorPanels> panelFrames(const Layout& last, const platform::Rect& client) {
    Layout next = last;
    placeSelectorPanels(next, client, true);
    return {next.seriesLengthPanelRect, next.noiseLevelPanelRect, next.lostDataLevelPanelRect};
}

// Whether one rectangle of the region holds the whole of r.
bool coveredWhole(const platform::Region& region, const platform::Rect& r) {
    return std::any_of(region.rects().begin(), region.rects().end(), [&](const platform::Rect& p) {
        return p.left <= r.left && p.top <= r.top && p.right >= r.right && p.bottom >= r.bottom;
    });
}

} // namespace

ButtonsPicture buttonsPicture(const WorkbenchState& state) {
    ButtonsPicture p;
    const std::uint32_t view = state.codes.dwViewState;
    if (!showsButtonColumn(view)) return p;
    p.nextAndExit = true;
    p.restart = view == kViewResults;
    p.thirdButton = showsThirdButton(state.codes.wProcessingMode);
    if (p.thirdButton) {
        const auto& selected = state.lists.wEtalonSelected;
        const auto count = std::count(selected.begin(), selected.end(), std::uint16_t{1});
        p.selectAll = 2 * count <= WorkbenchState::wEtalonsNumber;
    }
    return p;
}

std::array<PanelPicture, kSelectorPanels> panelPictures(const WorkbenchState& state) {
    const ChoiceTables& c = state.choices;
    const SeriesChoice& s = state.settings.inForce;
    // A panel that is not shown shows no values either.
    PanelPicture lostData;
    if (isCutOffType(state.codes.wSeriesType)) lostData = {true, c.lostDataLevelChoice, signExtended(s.wLostLevel)};
    return {PanelPicture{true, c.seriesLengthChoice, s.dwSeriesSize},
            PanelPicture{true, c.noiseLevelChoice, signExtended(s.wNoiseLevel)}, lostData};
}

void invalidateChangedPictures(platform::Window& window, WorkbenchState& state) {
    ShownPictures& shown = state.shown;
    const ButtonsPicture buttons = buttonsPicture(state);
    if (shown.buttons != buttons) {
        // Only the area above "Next" can change: every view the shell enters
        // shows "Next" and "Exit", so they stay as the first whole paint drew them.
        window.invalidateRect(grownBy1(state.layout.buttonsAreaRect), true);
        shown.buttons = buttons;
    }
    const auto panels = panelPictures(state);
    const auto frames = panelFrames(state.layout, window.clientRect());
    for (std::size_t k = 0; k < panels.size(); ++k) {
        if (shown.panels[k] == panels[k]) continue;
        window.invalidateRect(selectorPanelArea(frames[k], state.layout.dwLineHeight), true);
        shown.panels[k] = panels[k];
    }
}

void recordPaintedPictures(WorkbenchState& state, const platform::Region& painted, const platform::Rect& client) {
    if (!coveredWhole(painted, client)) return;
    state.shown.buttons = buttonsPicture(state);
    const auto panels = panelPictures(state);
    std::copy(panels.begin(), panels.end(), state.shown.panels.begin());
}

} // namespace halvern
