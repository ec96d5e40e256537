/*
 * Builds the three simulation templates: location parameters (110), statistics parameters (113)
 * and statistics view (114). 113 and 114 use the same show_stat ids, so a given id names the same
 * control in both. 114 adds the recognition-error radio and the "bounds incl." box and is taller
 * to fit them. simulationDialogs returns the three in id order.
 */
#include "resources/dialog_controls.h"
#include "resources/dialog_ids.h"
#include "resources/resource_ids.h"
#include "resources/resource_parts.h"

namespace halvern::resources {

using platform::CsGroup;
using platform::DialogTemplate;

namespace {

// Ranges of a simulation run: pulse counts, noise levels and repeats.
DialogTemplate locationParamsDialog() {
    using namespace dialog_ids::location_params;
    // The dialog is 240 by 109. Its caption keeps the leading space used in dialog_ids.
    DialogTemplate d = centredDialog(kLocationParamsDialogId, " Location Parameters", 240, 109);
    // After centredDialog, the position is set outright to (60, 50), replacing whatever x and y it
    // had filled in.
    d.rect.x = 60;
    d.rect.y = 50;
    // The from, to and increment edits sit inside the "Number of Pulses in Series" box, which is
    // listed after them. The noise edits are listed steps first, although on screen initial (y 20)
    // is on top and steps (y 36) below. The repeats edit stands outside both boxes.
    d.controls = {
        okButton({115, 85, 50, 14}),
        cancelButton({182, 85, 50, 14}),
        leftText("from", {13, 21, 14, 8}),
        edit(kIdFrom, {28, 20, 16, 12}),
        leftText("to", {46, 21, 8, 8}),
        edit(kIdTo, {54, 20, 16, 12}),
        leftText("incr.", {73, 21, 13, 8}),
        edit(kIdIncrement, {86, 20, 16, 12}),
        groupBox(" Number of Pulses in Series ", {7, 7, 102, 32}, CsGroup),
        groupBox(" Noise parameters ", {114, 7, 119, 62}, CsGroup),
        rightText("Initial Level", {118, 21, 90, 8}),
        rightText("Number of Steps in Simulation", {118, 37, 90, 8}),
        rightText("Noise Increment per Step", {118, 53, 90, 8}),
        edit(kIdNoiseSteps, {210, 36, 18, 12}),
        edit(kIdNoiseInitial, {210, 20, 18, 12}),
        edit(kIdNoiseIncrement, {210, 52, 18, 12}),
        rightText("Number of Repeats", {14, 53, 66, 8}),
        edit(kIdRepeats, {84, 52, 18, 12}),
    };
    return d;
}

// What the statistics view plots, without the recognition error.
DialogTemplate showStatParamsDialog() {
    using namespace dialog_ids::show_stat;
    // The dialog is 190 by 91, with no recognition radio and no bounds box. It offers two handling
    // cases instead of three.
    DialogTemplate d = centredDialog(kShowStatParamsDialogId, " Show Statistical Simulation parameters", 190, 91);
    // The "upper bound" caption and its edit lie inside the upper-bound box, at x 96 to 183, to
    // the right of the fixed-bound check box.
    d.controls = {
        okButton({133, 51, 50, 14}),
        cancelButton({133, 70, 50, 14}),
        groupBox(" Handling case ", {7, 0, 75, 41}, CsGroup),
        radioButton(kIdRestoring, "restoring error", {13, 13, 58, 10}),
        radioButton(kIdDetection, "detection error", {13, 25, 59, 10}),
        groupBox(" View case ", {7, 44, 75, 40}, CsGroup),
        radioButton(kIdComponentwise, "componentwise", {13, 57, 63, 10}),
        radioButton(kIdSummary, "summary view", {13, 69, 59, 10}),
        groupBox(" Upper bound case ", {96, 0, 87, 40}, CsGroup),
        checkBox(kIdFixedBound, "fixed upper bound", {100, 13, 70, 10}),
        leftText("upper bound", {110, 25, 39, 8}),
        edit(kIdUpperBound, {152, 24, 25, 12}),
    };
    return d;
}

// What the statistics view plots, with the recognition error and its bounds.
DialogTemplate showStatDialog() {
    using namespace dialog_ids::show_stat;
    // The dialog is 186 by 113. The Handling case box grows to a height of 63 to hold the third
    // radio.
    DialogTemplate d = centredDialog(kShowStatDialogId, "Show Statistical Simulation", 186, 113);
    // "bounds incl." at (24, 49) to (76, 59) lies inside the Handling case box, which spans x 7 to
    // 84 and y 0 to 63, just below the recognition radio. The upper-bound edit is 27 wide here
    // against 25 in 113.
    d.controls = {
        okButton({129, 69, 50, 14}),
        cancelButton({129, 90, 50, 14}),
        groupBox(" Handling case ", {7, 0, 77, 63}, CsGroup),
        radioButton(kIdRestoring, "restoring error", {13, 13, 58, 10}),
        radioButton(kIdDetection, "detection error", {13, 25, 59, 10}),
        radioButton(kIdRecognition, "recognition error", {13, 37, 65, 10}),
        groupBox(" View case ", {7, 66, 77, 39}, CsGroup),
        radioButton(kIdComponentwise, "componentwise", {13, 77, 63, 10}),
        radioButton(kIdSummary, "summary view", {13, 90, 59, 10}),
        groupBox(" Upper bound case ", {90, 0, 89, 45}, CsGroup),
        checkBox(kIdFixedBound, "fixed upper bound", {95, 14, 70, 10}),
        leftText("upper bound", {105, 28, 39, 8}),
        edit(kIdUpperBound, {146, 27, 27, 12}),
        checkBox(kIdBoundsIncl, "bounds incl.", {24, 49, 52, 10}),
    };
    return d;
}

} // namespace

// The order is location parameters, then statistics parameters, then statistics view.
std::vector<DialogTemplate> simulationDialogs() {
    return {locationParamsDialog(), showStatParamsDialog(), showStatDialog()};
}

} // namespace halvern::resources
