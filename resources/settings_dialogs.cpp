#include "resources/dialog_controls.h"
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
    DialogTemplate d = centredDialog(kSubsetSettingsDialogId, "Subset settings", 223, 113);
    d.controls = {
        okButton({111, 92, 50, 14}),
        cancelButton({166, 92, 50, 14}),
        groupBox(" Subset employment ", {7, 7, 100, 77}, CsGroup),
        radioButton(1015, "Single random ", {14, 20, 61, 10}),
        radioButton(1016, "Single fixed", {14, 32, 51, 10}),
        radioButton(1017, "Multiple random", {14, 44, 64, 10}),
        radioButton(1018, "Complete ", {14, 57, 47, 10}),
        radioButton(1019, "Shifted complete", {14, 69, 66, 10}),
        leftText("Subset init position", {14, 90, 57, 8}, CsDisabled | CsGroup),
        edit(1020, {73, 89, 29, 12}, CsDisabled),
        groupBox(" Subset proceeding ", {112, 7, 104, 42}, CsGroup),
        radioButton(1021, "Complete ", {119, 21, 47, 10}),
        radioButton(1022, "Probably shifted complete", {119, 32, 94, 10}),
    };
    return d;
}

// The optional parts of the results view.
DialogTemplate drawingSettingsDialog() {
    DialogTemplate d = centredDialog(kDrawingSettingsDialogId, "Drawing settings", 175, 122);
    d.controls = {
        okButton({118, 80, 50, 14}),
        cancelButton({118, 101, 50, 14}),
        checkBox(1023, "highlight detected pulses", {13, 87, 90, 10}, CsTabStop),
        checkBox(1024, "shaded original pulses", {13, 73, 84, 10}, CsTabStop),
        groupBox(" Highlight detected tuples ", {7, 2, 102, 52}, CsGroup),
        radioButton(1025, "dotted frame", {13, 14, 54, 10}),
        radioButton(1026, "coloured background", {13, 26, 80, 10}),
        radioButton(1027, "none", {13, 38, 31, 10}),
        checkBox(1043, "special graph size", {13, 102, 71, 10}, CsTabStop),
        checkBox(1044, "frame graph fields", {13, 59, 70, 10}, CsTabStop),
    };
    return d;
}

} // namespace

std::vector<DialogTemplate> settingsDialogs() {
    return {subsetSettingsDialog(), drawingSettingsDialog()};
}

} // namespace halvern::resources
