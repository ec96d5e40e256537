/*
 * Numbers the menu, the dialog templates, the button bitmaps and the menu commands in one place.
 * The resource builders file their templates under these ids, and each menu item carries one of
 * the command ids.
 */
#pragma once

namespace halvern {

// Ids of the resources the program carries.

constexpr int kMainMenuId = 104;

// Dialog templates.
constexpr int kCreateParamsDialogId = 105;
constexpr int kSeriesStructureDialogId = 106;
constexpr int kRequiredEtalonsDialogId = 107;
// Dialog ids skip 108 and 109, which are taken by two of the button bitmaps.
constexpr int kLocationParamsDialogId = 110;
constexpr int kSubsetSettingsDialogId = 111;
constexpr int kDrawingSettingsDialogId = 112;
// Both statistics templates, 113 and 114, use the control ids of dialog_ids::show_stat.
constexpr int kShowStatParamsDialogId = 113;
constexpr int kShowStatDialogId = 114;

// Button bitmaps, each known by an id and a name.
constexpr int kButtonNextBitmapId = 101;        // "IDB_BITMAP1"
constexpr int kButtonExitBitmapId = 102;        // "ButtonExit"
constexpr int kButtonStartBitmapId = 103;       // "ButtonStart"
constexpr int kButtonUnselectAllBitmapId = 108; // "IDB_BITMAP4"
constexpr int kButtonSelectAllBitmapId = 109;   // "IDB_BITMAP5"

// Commands of menu 104; each item sends its id to the window procedure.
constexpr int CM_CREATE_SERIES = 40001;
constexpr int CM_NEW_PULSES = 40002;
constexpr int CM_SAVE_IMAGE_AS = 40003;
constexpr int CM_FILE_EXIT = 40004;
constexpr int CM_TASK_DETECTION = 40005;
constexpr int CM_TASK_RECOGNITION = 40006;
constexpr int CM_TASK_JOINT_DETECTION = 40007;
constexpr int CM_SERIES_FIXED_WHOLE = 40008;
constexpr int CM_SERIES_UNFIXED_WHOLE = 40009;
constexpr int CM_SERIES_FIXED_CUTOFFS = 40010;
constexpr int CM_SERIES_UNFIXED_CUTOFFS = 40011;
constexpr int CM_STATISTICAL_SIMULATION = 40012;
// This id belongs to the Else One menu's Create Series item, separate from File's 40001.
constexpr int CM_ELSE_CREATE_SERIES = 40014;
constexpr int CM_SHOW_STATISTICAL_SIMULATION = 40015;
constexpr int CM_SELECT_SET_OF_PULSES = 40016;
constexpr int CM_PROCESSING_SAME_DATA = 40017;
constexpr int CM_PROCESSING_NEXT_DATA = 40018;
constexpr int CM_MORE_DETAILS = 40019;
constexpr int CM_TYPE_MORE_DETAILS = 40020;
constexpr int CM_FIXED_CASE = 40021;
constexpr int CM_UNFIXED_CASE = 40022;
constexpr int CM_REPEAT_DETECTION = 40023;
constexpr int CM_REPEAT_RECOGNITION = 40024;
constexpr int CM_REPEAT_JOINT_DETECTION = 40025;
constexpr int CM_REPEAT_SERIES_PROCESSING = 40026;
// The series-processing task was given 40027, outside the 40005 to 40007 run of the other task
// commands.
constexpr int CM_TASK_SERIES_PROCESSING = 40027;
constexpr int CM_SERIES_FIXED_TUPLES = 40028;
constexpr int CM_SUBSET_SETTINGS = 40029;
constexpr int CM_DRAWING_SETTINGS = 40030;
constexpr int CM_VIEW_SERIES_PARAMS = 40031;
// The unfixed-tuples series type stands at 40032, apart from its fixed partner at 40028.
constexpr int CM_SERIES_UNFIXED_TUPLES = 40032;
constexpr int CM_DEBUGGING_REPEAT = 40033;

} // namespace halvern
