/*
 * Two dialog procedures that edit a working copy of settings while the dialog is open.
 * onInitDialog takes both the working and saved copies from the workbench state and sets the
 * controls from them. onCommand reacts only to button clicks: each radio or check click changes
 * the working copy. OK writes the working copy to the state and Cancel writes back the saved one,
 * and either way the dialog ends with 1.
 */
#include "shell/dialogs/settings_dialogs.h"

#include "formats/dialog_numbers.h"
#include "resources/dialog_ids.h"
#include "shell/dialogs/dialog_fields.h"

namespace halvern {
namespace {

using namespace dialog_ids::subset_settings;
using namespace dialog_ids::drawing_settings;

// Employment 1..5 maps onto consecutive radio ids, so 3 gives kIdEmploymentFirst + 2. A value of 0
// or above 5 checks kIdEmploymentComplete.
int employmentRadio(std::uint16_t employment) {
    if (employment >= 1 && employment <= 5) return kIdEmploymentFirst + employment - 1;
    return kIdEmploymentComplete;
}

// Any value above 1 is shown as coloured.
int tuplesRadio(std::uint16_t highlight) {
    if (highlight == 0) return kIdTuplesNone;
    if (highlight == 1) return kIdTuplesDotted;
    return kIdTuplesColoured;
}

// Any nonzero setting shows as checked.
void check(platform::DialogContext& dialog, int id, std::uint32_t setting) { setChecked(dialog, id, setting != 0); }

} // namespace

bool subsetSettingsDlgProc::onInitDialog(platform::DialogContext& dialog) {
    // saved keeps the values from opening time so that Cancel can put them back.
    working = saved = state.subsetSettings;
    dialog.checkRadioButton(kIdEmploymentFirst, kIdEmploymentLast, employmentRadio(working.wSubsetEmployment));
    dialog.setItemText(kIdInitPosition, decimalText(working.wSubsetInitPosition));
    // Only proceeding 2 shows as shifted; any other value shows complete.
    dialog.checkRadioButton(kIdProceedingComplete, kIdProceedingShifted,
                            working.wSubsetProceeding == 2 ? kIdProceedingShifted : kIdProceedingComplete);
    return true;
}

bool subsetSettingsDlgProc::onCommand(platform::DialogContext& dialog, int id, int notificationCode) {
    // Other notifications are returned as unhandled.
    if (notificationCode != platform::kBnClicked) return false;
    SubsetSettings& s = state.subsetSettings;
    if (id >= kIdEmploymentFirst && id <= kIdEmploymentLast) {
        // Inverse of employmentRadio: a click on kIdEmploymentFirst + 2 stores 3.
        working.wSubsetEmployment = static_cast<std::uint16_t>(id - kIdEmploymentFirst + 1);
    } else if (id == kIdProceedingComplete || id == kIdProceedingShifted) {
        working.wSubsetProceeding = id == kIdProceedingShifted ? 2 : 1;
    } else if (id == platform::kIdOkButton) {
        // OK copies only employment and proceeding from the working copy; the initial position is
        // taken from its edit instead.
        s.wSubsetEmployment = working.wSubsetEmployment;
        s.wSubsetProceeding = working.wSubsetProceeding;
        // The edit's integer is narrowed by low16 to fit the 16-bit field.
        s.wSubsetInitPosition = low16(readInteger(dialog.itemText(kIdInitPosition)));
        dialog.endDialog(1);
    } else if (id == platform::kIdCancelButton) {
        // Cancel writes back only the two fields that OK copies from the working copy.
        s.wSubsetEmployment = saved.wSubsetEmployment;
        s.wSubsetProceeding = saved.wSubsetProceeding;
        dialog.endDialog(1);
    } else {
        // Ids that are not buttons of this dialog are left unhandled.
        return false;
    }
    return true;
}

bool drawingSettingsDlgProc::onInitDialog(platform::DialogContext& dialog) {
    working = saved = state.drawing;
    check(dialog, kIdHighlightDetected, working.dwHighlightDetected);
    check(dialog, kIdShadedOriginal, working.dwShadedOriginal);
    check(dialog, kIdSpecialGraphSize, working.dwSpecialGraphSize);
    check(dialog, kIdFrameGraphFields, working.dwFrameGraphFields);
    // The tuples radio group spans kIdTuplesDotted..kIdTuplesNone.
    dialog.checkRadioButton(kIdTuplesDotted, kIdTuplesNone, tuplesRadio(working.wTuplesHighlight));
    return true;
}

bool drawingSettingsDlgProc::onCommand(platform::DialogContext& dialog, int id, int notificationCode) {
    if (notificationCode != platform::kBnClicked) return false;
    switch (id) {
    // checkedFlag reads the box's state after the click has toggled it.
    case kIdHighlightDetected: working.dwHighlightDetected = checkedFlag(dialog, id); return true;
    case kIdShadedOriginal: working.dwShadedOriginal = checkedFlag(dialog, id); return true;
    case kIdSpecialGraphSize: working.dwSpecialGraphSize = checkedFlag(dialog, id); return true;
    case kIdFrameGraphFields: working.dwFrameGraphFields = checkedFlag(dialog, id); return true;
    case kIdTuplesNone: working.wTuplesHighlight = 0; return true;
    case kIdTuplesDotted: working.wTuplesHighlight = 1; return true;
    case kIdTuplesColoured: working.wTuplesHighlight = 2; return true;
    case platform::kIdOkButton:
        // OK writes the whole working record, including fields that this dialog never shows.
        state.drawing = working;
        dialog.endDialog(1);
        return true;
    case platform::kIdCancelButton:
        // Cancel restores the whole record as it was at opening.
        state.drawing = saved;
        dialog.endDialog(1);
        return true;
    default: return false;
    }
}

} // namespace halvern
