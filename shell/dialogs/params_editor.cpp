#include "shell/dialogs/params_editor.h"

#include <algorithm>
#include <string>

#include "display/params_editor/params_hit_tests.h"
#include "display/params_editor/params_view.h"
#include "formats/dialog_numbers.h"
#include "shell/commands/command_ids.h"
#include "shell/commands/memory_texts.h"
#include "shell/commands/repaint_commands.h"
#include "shell/mouse/mouse_handler_targets.h"
#include "shell/pipeline/pulse_capacity.h"
#include "state/codes.h"
#include "state/params_arithmetic.h"

namespace halvern {
namespace {

// The edit control's text is read with at most 99 characters.
constexpr std::size_t kEditTextLimit = 99;

// Both buttons end in a run, which shows the results view once it
// completes, or in subset selection for a tuple series without a current
// subset.
void leaveForRun(platform::Window& window, WorkbenchState& state) {
    if (isTupleType(state.codes.wSeriesType) && currentSubsetIsEmpty(state)) {
        showSubsetSelection(window, state);
        return;
    }
    window.sendCommand(CM_PROCESS_NEXT);
}

// The edit control goes with the view: a run that completes leaves view 10
// and letParamsEditorGo hides it; a refused run leaves the editor whole.
void pressCancel(platform::Window& window, WorkbenchState& state) {
    state.flags.dwSeriesLengthChanged = 0;
    state.flags.dwNoiseLevelChanged = 0;
    state.flags.dwLostDataLevelChanged = 0;
    leaveForRun(window, state);
}

// The typed Tmin, when it is a whole number from 1 to the Tmax in force and
// the sequences and the chains record can hold the most pulses it allows.
// Anything else is reported, and nothing is changed.
bool acceptTypedTmin(platform::Window& window, WorkbenchState& state) {
    Settings& s = state.settings;
    const std::string text = window.editControlText().substr(0, kEditTextLimit);
    const std::int32_t typed = readInteger(text);
    if (typed < 1 || typed > s.inForce.wTmax) {
        window.messageBox("Tmin, the Min Length of Interval, must be a whole number from 1 to " +
                              std::to_string(s.inForce.wTmax) + ", the Max Length of Interval (typed: \"" + text +
                              "\").",
                          kInfoCaption, platform::MbOk | platform::MbIconWarning);
        return false;
    }
    const auto Tmin = static_cast<std::uint16_t>(typed);
    SeriesChoice distances = s.inForce;
    distances.wTmin = Tmin;
    const auto bounds = pulseCountBoundsFor(window, s.chosen.dwSeriesSize, distances);
    if (!bounds || !reservePulseCapacity(window, state, bounds->wMaxPulses)) return false;
    s.inForce.wTmin = Tmin;
    return true;
}

void pressOk(platform::Window& window, WorkbenchState& state) {
    if (!acceptTypedTmin(window, state)) return;
    state.flags.dwButtonsAreaDirty = 1;
    state.flags.dwLostDataLevelChanged = 0;
    leaveForRun(window, state);
}

// The editor's plot changed: the next drawing draws only what changed.
void redrawChanged(platform::Window& window, ParamsHeader& r) {
    r.ifChanged = 1;
    window.sendCommand(CM_REDRAW_GRAPH_NOERASE);
}

// Presses on what the last drawing drew: a count column, the a+ and b-
// markers, the Tmin and Tmax lines, in this order.
bool pressPlot(platform::Window& window, ParamsHeader& r, int x, int y) {
    if (!r.ifScaleDrawn) return false;
    const auto inUse = static_cast<std::size_t>(std::max(r.dwAreasQuantity, 0));
    for (std::size_t i = 0; i < inUse && i < r.pulsesSelectedAreas.size(); ++i)
        if (hitsInclusive(r.pulsesSelectedAreas[i], x, y)) {
            r.dwPulses = clampedToInt32(WideInt{r.dwMinPulses} + static_cast<WideInt>(i));
            redrawChanged(window, r);
            return true;
        }
    std::int32_t* drag = nullptr;
    if (hitsInclusive(r.rcAPlusMarker, x, y))
        drag = &r.ifDragAPlus;
    else if (hitsInclusive(r.rcBMinusMarker, x, y))
        drag = &r.ifDragBMinus;
    else if (isNearTminLine(x, y, r))
        drag = &r.ifDragTmin;
    else if (isNearTmaxLine(x, y, r))
        drag = &r.ifDragTmax;
    if (drag == nullptr) return false;
    *drag = 1;
    return true;
}

// The position a pointer row stands for on the scale, not clamped to a..b.
std::int32_t markerValue(const ParamsHeader& r, int y, std::int32_t current) {
    const WideInt h = WideInt{r.rcScale.bottom} - r.rcScale.top + 1;
    if (h <= 0) return current;
    return clampedToInt32(r.dwA + ((WideInt{r.rcScale.bottom} - y) * (WideInt{r.dwB} - r.dwA)) / h);
}

bool anyHover(const ParamsHeader& r) { return r.ifHoverAPlus || r.ifHoverBMinus || r.ifHoverTmin || r.ifHoverTmax; }

// The cursor of the handle a press would take among those hovered.
platform::Cursor hoverCursor(const ParamsHeader& r) {
    return r.ifHoverAPlus || r.ifHoverBMinus ? platform::Cursor::SizeNS : platform::Cursor::SizeNWSE;
}

// The four handles share one capture and one saved cursor: the first hover
// to begin captures the mouse and saves the cursor it replaces, the last to
// end puts that cursor back and releases the capture.
void hoverHandles(platform::Window& window, WorkbenchState& state, ParamsHeader& r, int x, int y) {
    const bool wasHovering = anyHover(r);
    r.ifHoverAPlus = hitsInclusive(r.rcAPlusMarker, x, y) && r.ifScaleDrawn ? 1 : 0;
    r.ifHoverBMinus = hitsInclusive(r.rcBMinusMarker, x, y) && r.ifScaleDrawn ? 1 : 0;
    r.ifHoverTmin = isNearTminLine(x, y, r);
    r.ifHoverTmax = isNearTmaxLine(x, y, r);
    const bool hovering = anyHover(r);
    if (hovering && !wasHovering) {
        state.handles.hOldCursor = window.setCursor(hoverCursor(r));
        window.setCapture();
    } else if (hovering) {
        window.setCursor(hoverCursor(r));
    } else if (wasHovering) {
        window.setCursor(state.handles.hOldCursor);
        window.releaseCapture();
    }
}

// A dragged line follows the pointer while the value it gives is admissible;
// the first refused value ends the drag, the line keeping its last value.
void dragLine(platform::Window& window, ParamsHeader& r, std::int32_t& value, std::int32_t& dragging,
              std::int32_t candidate, bool allowed) {
    if (allowed)
        value = candidate;
    else
        dragging = 0;
    redrawChanged(window, r);
}

// The Tmin field shows the Tmin a drag draws, so that " OK ", which takes
// the field, runs with the Tmin the picture shows.
void showDraggedTmin(platform::Window& window, std::int32_t before, std::int32_t after) {
    if (after != before) window.setEditControlText(std::to_string(after));
}

ParamsHeader* editedRecord(WorkbenchState& state) {
    if (state.codes.dwViewState != kViewSeriesParams) return nullptr;
    return state.records.lpParamsHeader.get();
}

} // namespace

void onMouseMove(platform::Window& window, WorkbenchState& state, int x, int y) {
    ParamsHeader* record = editedRecord(state);
    if (record == nullptr) return;
    ParamsHeader& r = *record;
    if (r.ifDragAPlus) {
        r.dwAPlus = markerValue(r, y, r.dwAPlus);
        redrawChanged(window, r);
    } else if (r.ifDragBMinus) {
        r.dwBMinus = markerValue(r, y, r.dwBMinus);
        redrawChanged(window, r);
    } else if (r.ifDragTmin) {
        const std::int32_t before = r.dwTmin;
        const std::int32_t t = getTminFromPoint(x, y, r);
        dragLine(window, r, r.dwTmin, r.ifDragTmin, t, isTminAllowed(t, r));
        showDraggedTmin(window, before, r.dwTmin);
    } else if (r.ifDragTmax) {
        const std::int32_t t = getTmaxFromPoint(x, y, r);
        dragLine(window, r, r.dwTmax, r.ifDragTmax, t, isTmaxAllowed(t, r));
    } else {
        hoverHandles(window, state, r, x, y);
    }
}

void onLButtonUp(platform::Window& window, WorkbenchState& state, int x, int y) {
    ParamsHeader* record = editedRecord(state);
    if (record == nullptr) return;
    ParamsHeader& r = *record;
    if (r.ifDragAPlus) {
        r.ifDragAPlus = 0;
        r.dwAPlus = markerValue(r, y, r.dwAPlus);
    } else if (r.ifDragBMinus) {
        r.ifDragBMinus = 0;
        r.dwBMinus = markerValue(r, y, r.dwBMinus);
    } else if (r.ifDragTmin) {
        r.ifDragTmin = 0;
        const std::int32_t t = getTminFromPoint(x, y, r);
        if (isTminAllowed(t, r)) {
            showDraggedTmin(window, r.dwTmin, t);
            r.dwTmin = t;
        }
    } else if (r.ifDragTmax) {
        r.ifDragTmax = 0;
        const std::int32_t t = getTmaxFromPoint(x, y, r);
        if (isTmaxAllowed(t, r)) r.dwTmax = t;
    } else {
        return;
    }
    redrawChanged(window, r);
}

void viewSeriesParams(platform::Window& window, WorkbenchState& state) {
    Records& r = state.records;
    if (!getParamsHeader(window, r.lpSeriesHeader.get(), r.lpParamsHeader)) return;
    state.codes.dwViewState = kViewSeriesParams;
    redrawGraph(window, state, true);
}

bool pressParamsEditor(platform::Window& window, WorkbenchState& state, int x, int y) {
    const Layout& layout = state.layout;
    if (hitsInclusive(layout.cancelButtonRect, x, y)) {
        pressCancel(window, state);
        return true;
    }
    if (hitsInclusive(layout.okButtonRect, x, y)) {
        pressOk(window, state);
        return true;
    }
    ParamsHeader* record = state.records.lpParamsHeader.get();
    return record != nullptr && pressPlot(window, *record, x, y);
}

void letParamsEditorGo(platform::Window& window, WorkbenchState& state) {
    if (state.codes.dwViewState == kViewSeriesParams) return;
    placeEditControl(window, state.shown.editTmin, platform::Rect{});
    ParamsHeader* r = state.records.lpParamsHeader.get();
    if (r == nullptr) return;
    if (anyHover(*r)) {
        window.setCursor(state.handles.hOldCursor);
        window.releaseCapture();
    }
    r->ifHoverAPlus = r->ifHoverBMinus = r->ifHoverTmin = r->ifHoverTmax = 0;
    r->ifDragAPlus = r->ifDragBMinus = r->ifDragTmin = r->ifDragTmax = 0;
}

} // namespace halvern
