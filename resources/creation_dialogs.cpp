/*
 * Builds the templates of the three dialogs used to create a series: its parameters, its structure
 * and the list of required etalons. Each is a centred modal dialog whose controls are listed with
 * the short constructors of dialog_controls.h, each control given a rectangle. Only
 * creationDialogs is visible outside the file, and it returns all three templates together.
 */
#include "resources/dialog_controls.h"
#include "resources/dialog_ids.h"
#include "resources/resource_ids.h"
#include "resources/resource_parts.h"

namespace halvern::resources {

using platform::CsGroup;
using platform::DialogTemplate;

namespace {

// Series length, distance bounds, etalon number and saved-energy levels.
DialogTemplate createParamsDialog() {
    using namespace dialog_ids::create_params;
    // 209 by 168. The OK and Cancel buttons stand in a column to the right of both group boxes,
    // which end at x 141.
    DialogTemplate d = centredDialog(kCreateParamsDialogId, "Create Series", 209, 168);
    // The first saved-energy label runs from x 26 over 105 to 131, past the edit column at 100.
    // Its edit therefore sits below it at y 89 instead of beside it.
    d.controls = {
        okButton({148, 122, 50, 14}),
        cancelButton({148, 141, 50, 14}),
        groupBox("Parameters for creating series", {13, 7, 128, 101}, CsGroup),
        leftText("Samples Length", {27, 19, 50, 8}),
        edit(kIdSeriesSize, {100, 18, 25, 12}, CsGroup),
        leftText("Min Length of Interval", {27, 34, 63, 8}),
        edit(kIdTmin, {100, 33, 25, 12}),
        leftText("Max Length of Interval", {27, 49, 65, 8}),
        edit(kIdTmax, {100, 48, 25, 12}),
        leftText("Etalon Number", {27, 64, 46, 8}),
        edit(kIdEtalonNumber, {100, 63, 25, 12}),
        leftText("Saved Energy Level (from 0 to 100)", {26, 78, 105, 8}),
        edit(kIdSavedEnergyCreate, {100, 89, 25, 12}),
        groupBox("Parameters for processing series", {13, 112, 128, 44}),
        leftText("Saved Energy Level (from 0 to 100)", {25, 124, 105, 8}),
        edit(kIdSavedEnergyProc, {99, 136, 26, 13}),
    };
    return d;
}

// Pulse count, etalon sequence and noise level.
DialogTemplate seriesStructureDialog() {
    using namespace dialog_ids::series_structure;
    DialogTemplate d = centredDialog(kSeriesStructureDialogId, "Create Series", 192, 138);
    // The two captions with ids can be reached by the dialog's code. Their 'XX' ranges are the
    // text shown unless that text is set.
    d.controls = {
        okButton({41, 113, 50, 14}),
        cancelButton({105, 113, 50, 14}),
        groupBox(" Series structure ", {7, 5, 178, 72}),
        leftText(kIdPulsesCaption, "Number of Pulses in Series (from XX to XX)          ", {15, 16, 141, 8}),
        edit(kIdPulsesNumber, {105, 27, 34, 12}, CsGroup),
        leftText(kIdSequenceCaption, "Sequence of Etalons in Series (values from XX to XX)", {15, 45, 157, 8}),
        edit(kIdSequence, {60, 58, 109, 12}),
        leftText("Noise Level", {16, 91, 37, 8}),
        edit(kIdNoiseLevel, {60, 90, 34, 12}),
    };
    return d;
}

DialogTemplate requiredEtalonsDialog() {
    using namespace dialog_ids::required_etalons;
    DialogTemplate d = centredDialog(kRequiredEtalonsDialogId, "List of Required Etalons", 137, 95);
    // The count edit sits beside its label at the top, yet it is listed last, after the list edit.
    d.controls = {
        okButton({15, 71, 50, 14}),
        cancelButton({71, 71, 50, 14}),
        leftText("Number of Required Etalons", {13, 16, 86, 8}),
        leftText(kIdListCaption, "List of Required Etalons (from 1 to     )", {13, 32, 110, 8}),
        edit(kIdRequiredList, {33, 44, 89, 12}),
        edit(kIdRequiredCount, {101, 15, 21, 12}),
    };
    return d;
}

} // namespace

std::vector<DialogTemplate> creationDialogs() {
    // Returned in the order parameters, structure, required etalons, and built afresh on every
    // call.
    return {createParamsDialog(), seriesStructureDialog(), requiredEtalonsDialog()};
}

} // namespace halvern::resources
