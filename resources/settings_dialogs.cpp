/*
 * Builds the two settings templates, subset settings (111) and drawing settings (112), as centred
 * dialogs whose controls use the ids of dialog_ids. settingsDialogs hands them to programResources
 * in that order.
 */
#include "resources/dialog_controls.h"
#include "resources/dialog_ids.h"
#include "resources/resource_ids.h"
#include "resources/resource_parts.h"

namespace halvern::resources {

using platform::CsDisabled;
using platform::CsGroup;
using platform::CsTabStop;
using platform::DialogTemplate;

namespace {

// How the current subset is placed into series and how tuples are processed.
DialogTemplate subsetSettingsDialog() {
    using namespace dialog_ids::subset_settings;
    // The dialog is 223 wide and 113 high. The OK and Cancel buttons below, at y 92 with height
    // 14, end at 106 and so fit inside.
    DialogTemplate d = centredDialog(kSubsetSettingsDialogId, "Subset settings", 223, 113);
    // The five employment radios are listed in id order, 1015 to 1019, matching the
    // kIdEmploymentFirst to kIdEmploymentLast range. The init-position caption and edit start
    // disabled, and the caption carries CsGroup right after the fifth radio.
    d.controls = {
        okButton({111, 92, 50, 14}),
        cancelButton({166, 92, 50, 14}),
        groupBox(" Subset employment ", {7, 7, 100, 77}, CsGroup),
        radioButton(kIdEmploymentSingleRandom, "Single random ", {14, 20, 61, 10}),
        radioButton(kIdEmploymentSingleFixed, "Single fixed", {14, 32, 51, 10}),
        radioButton(kIdEmploymentMultipleRandom, "Multiple random", {14, 44, 64, 10}),
        radioButton(kIdEmploymentComplete, "Complete ", {14, 57, 47, 10}),
        radioButton(kIdEmploymentShiftedComplete, "Shifted complete", {14, 69, 66, 10}),
        leftText("Subset init position", {14, 90, 57, 8}, CsDisabled | CsGroup),
        edit(kIdInitPosition, {73, 89, 29, 12}, CsDisabled),
        groupBox(" Subset proceeding ", {112, 7, 104, 42}, CsGroup),
        radioButton(kIdProceedingComplete, "Complete ", {119, 21, 47, 10}),
        radioButton(kIdProceedingShifted, "Probably shifted complete", {119, 32, 94, 10}),
    };
    return d;
}

// The optional parts of the results view.
DialogTemplate drawingSettingsDialog() {
    using namespace dialog_ids::drawing_settings;
    // The dialog is 175 by 122. Its OK and Cancel buttons are stacked on the right rather than
    // placed side by side.
    DialogTemplate d = centredDialog(kDrawingSettingsDialogId, "Drawing settings", 175, 122);
    // List order differs from screen order. The four check boxes stand in the left column at y 59,
    // 73, 87 and 102 (frame, shaded, highlight, special size), below the tuple radio group at the
    // top.
    d.controls = {
        okButton({118, 80, 50, 14}),
        cancelButton({118, 101, 50, 14}),
        checkBox(kIdHighlightDetected, "highlight detected pulses", {13, 87, 90, 10}, CsTabStop),
        checkBox(kIdShadedOriginal, "shaded original pulses", {13, 73, 84, 10}, CsTabStop),
        groupBox(" Highlight detected tuples ", {7, 2, 102, 52}, CsGroup),
        radioButton(kIdTuplesDotted, "dotted frame", {13, 14, 54, 10}),
        radioButton(kIdTuplesColoured, "coloured background", {13, 26, 80, 10}),
        radioButton(kIdTuplesNone, "none", {13, 38, 31, 10}),
        checkBox(kIdSpecialGraphSize, "special graph size", {13, 102, 71, 10}, CsTabStop),
        checkBox(kIdFrameGraphFields, "frame graph fields", {13, 59, 70, 10}, CsTabStop),
    };
    return d;
}

} // namespace

// The order is subset settings, then drawing settings.
std::vector<DialogTemplate> settingsDialogs() { return {subsetSettingsDialog(), drawingSettingsDialog()}; }

} // namespace halvern::resources
