/*
 * Describes menu 104 as data: four popups, File, Processing, Settings and Else One, each a list of
 * command items and separators, with Settings holding two nested popups of its own. Every command
 * item pairs a CM_ id from resource_ids.h with its caption, and the id, not the caption, is what
 * the shell acts on. mainMenu places the four popups on the bar in that left-to-right order under
 * kMainMenuId, and programResources adds the result to the program's menus.
 */
#include "resources/resource_ids.h"
#include "resources/resource_parts.h"

namespace halvern::resources {

using platform::MenuItem;

namespace {

// The File popup: series creation and viewing, pulse selection, image saving and exit, split into
// groups by separators.
MenuItem fileMenu() {
    // Captions keep their leading and trailing spaces exactly as written. A separator carries no
    // id, so it sends nothing. The items appear top to bottom in the order listed, whatever their
    // id values.
    return MenuItem::popup(" File", {
                                        MenuItem::command(CM_NEW_PULSES, " New pulses... "),
                                        MenuItem::command(CM_CREATE_SERIES, " Create series... "),
                                        MenuItem::separator(),
                                        MenuItem::command(CM_VIEW_SERIES_PARAMS, " View series parameters..."),
                                        MenuItem::separator(),
                                        MenuItem::command(CM_SELECT_SET_OF_PULSES, " Select set of pulses"),
                                        MenuItem::separator(),
                                        MenuItem::command(CM_SAVE_IMAGE_AS, " Save image as..."),
                                        MenuItem::separator(),
                                        MenuItem::command(CM_FILE_EXIT, " Exit"),
                                    });
}

// The Processing popup: re-running on the same or the next data, detail views, the fixed and
// unfixed case, statistical simulation, and the four repeat commands.
MenuItem processingMenu() {
    // The four repeat items take the consecutive ids 40023 to 40026, in the same order as the four
    // task items of Settings.
    return MenuItem::popup(
        " Processing", {
                           MenuItem::command(CM_PROCESSING_SAME_DATA, " Processing Same Data"),
                           MenuItem::command(CM_PROCESSING_NEXT_DATA, " Processing Next Data "),
                           MenuItem::separator(),
                           MenuItem::command(CM_MORE_DETAILS, " More details"),
                           MenuItem::command(CM_TYPE_MORE_DETAILS, " Type more detales"),
                           MenuItem::separator(),
                           MenuItem::command(CM_FIXED_CASE, " Fixed case"),
                           MenuItem::command(CM_UNFIXED_CASE, " Unfixed case"),
                           MenuItem::separator(),
                           MenuItem::command(CM_STATISTICAL_SIMULATION, " Statistical Simulation"),
                           MenuItem::command(CM_SHOW_STATISTICAL_SIMULATION, " Show Statistical Simulation"),
                           MenuItem::separator(),
                           MenuItem::command(CM_REPEAT_DETECTION, " Repeat Detection"),
                           MenuItem::command(CM_REPEAT_RECOGNITION, " Repeat Recognition"),
                           MenuItem::command(CM_REPEAT_JOINT_DETECTION, " Repeat Joint Detection and Discrimination"),
                           MenuItem::command(CM_REPEAT_SERIES_PROCESSING, " Repeat Series Processing"),
                       });
}

// The Settings popup: two nested choice lists followed by the two settings dialogs.
MenuItem settingsMenu() {
    // The task items (40005 to 40007 and 40027) and the series-type items (40008 to 40011, 40028
    // and 40032) do not form unbroken id runs. Code that recognises them must list each id rather
    // than test a range.
    return MenuItem::popup(
        " Settings",
        {
            MenuItem::popup(" Select Task Type",
                            {
                                MenuItem::command(CM_TASK_DETECTION, " Detection"),
                                MenuItem::command(CM_TASK_RECOGNITION, " Recognition"),
                                MenuItem::command(CM_TASK_JOINT_DETECTION, " Joint Detection and Discrimination"),
                                MenuItem::command(CM_TASK_SERIES_PROCESSING, " Series Processing"),
                            }),
            MenuItem::popup(" Select Series Type",
                            {
                                MenuItem::command(CM_SERIES_FIXED_WHOLE, " Fixed Number of Whole Pulses"),
                                MenuItem::command(CM_SERIES_UNFIXED_WHOLE, " Unfixed Number of Whole Pulses"),
                                MenuItem::command(CM_SERIES_FIXED_CUTOFFS, " Fixed Number of Cutoffs Pulses"),
                                MenuItem::command(CM_SERIES_UNFIXED_CUTOFFS, " Unfuxed Number of Cutoffs Pulses"),
                                MenuItem::command(CM_SERIES_FIXED_TUPLES, " Fixed Number of Whole Pulses Tuples "),
                                MenuItem::command(CM_SERIES_UNFIXED_TUPLES, " Unfixed Number of Whole Pulses Tuples "),
                            }),
            MenuItem::separator(),
            MenuItem::command(CM_SUBSET_SETTINGS, " Subset settings ..."),
            MenuItem::separator(),
            MenuItem::command(CM_DRAWING_SETTINGS, " Drawing settings ..."),
        });
}

// The Else One popup has its own Create Series item. Its id, CM_ELSE_CREATE_SERIES (40014), is
// distinct from the File menu's CM_CREATE_SERIES (40001), so the shell can tell the two apart.
MenuItem elseOneMenu() {
    // "Debugging repeat" sends CM_DEBUGGING_REPEAT (40033), the highest menu id.
    return MenuItem::popup(" Else One", {
                                            MenuItem::command(CM_ELSE_CREATE_SERIES, " Create Series..."),
                                            MenuItem::separator(),
                                            MenuItem::command(CM_DEBUGGING_REPEAT, " Debugging repeat "),
                                        });
}

} // namespace

// Menu 104, the main window's menu bar. No item is checked or greyed here;
// the shell sets the check marks.
platform::Menu mainMenu() { return {kMainMenuId, {fileMenu(), processingMenu(), settingsMenu(), elseOneMenu()}}; }

} // namespace halvern::resources
