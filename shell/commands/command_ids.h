#pragma once

namespace halvern {

// Commands the main window sends itself to chain the steps of a run and to
// ask for partial repaints. Menu command ids are in resources/resource_ids.h.
constexpr int CM_EXIT = 204;
constexpr int CM_PROCESS_NEXT = 205;
constexpr int CM_REDRAW_ALL = 206;
constexpr int CM_NO_ACTION = 207;
constexpr int CM_COMMIT_PARAMS = 208;
constexpr int CM_ADD_NOISE = 209;
constexpr int CM_PROCESS_SERIES = 210;
constexpr int CM_APPLY_CHOICES = 211;
constexpr int CM_REDRAW_ETALON = 212;
constexpr int CM_REDRAW_ALPHABET = 213;
constexpr int CM_SIMULATION_PARAMS = 214;
constexpr int CM_CREATE_PARAMS = 215;
constexpr int CM_BUILD_SERIES = 216;
constexpr int CM_REDRAW_RESULTS = 218;
constexpr int CM_REDRAW_SUBSET = 221;
constexpr int CM_REDRAW_GRAPH = 222;
constexpr int CM_REDRAW_GRAPH_NOERASE = 223;
constexpr int CM_REDRAW_RESERVE = 224;

// The in-place Tmin editor of the series-parameter view.
constexpr int IDC_TMIN_TEXT = 225;

} // namespace halvern
