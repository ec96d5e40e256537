/*
 * Runs two dialogs: one for the pulse-count range and noise schedule of a simulation, one for how
 * statistics are shown. The location dialog fills its fields from the chosen settings and the
 * simulation parameters, reads them back with range checks on OK, and writes the state only when
 * every field passed, recording the outcome in dwDialogResult. The statistics dialog edits a
 * working copy on each click and copies it into state.stat only on OK, restoring the copy from
 * opening on Cancel.
 */
#include "shell/simulation_dialogs.h"

#include <optional>

#include "formats/dialog_numbers.h"
#include "model/noise.h"
#include "resources/dialog_ids.h"
#include "shell/dialog_fields.h"

namespace halvern {
namespace {

using namespace dialog_ids::location_params;
using namespace dialog_ids::show_stat;

constexpr const char* kLocationCaption = " Location Parameters";
// Upper limit for the fields kept as 16-bit counts.
constexpr std::int32_t kLargest16 = 0xFFFF;
constexpr std::int32_t kLargestLevel = kLargestExactNoiseLevel;

struct Location {
    std::uint16_t from, to, increment, initial, steps, levelIncrement, repeats;
};

std::optional<Location> readLocation(platform::DialogContext& d, const PulseCountBounds& b) {
    // The lowest allowed 'from' is the bounds' minimum, raised to 1 when that minimum is zero or
    // less.
    const std::int32_t smallest = std::max<std::int32_t>(1, b.wMinPulses);
    const auto from = readField(d, kIdFrom, "from", smallest, b.wMaxPulses, kLocationCaption);
    // Fields are read in order, and the first one that fails ends the read with nothing returned.
    if (!from) return std::nullopt;
    // 'to' may not be below the 'from' just read, so the range is never reversed.
    const auto to = readField(d, kIdTo, "to", *from, b.wMaxPulses, kLocationCaption);
    if (!to) return std::nullopt;
    const auto increment = readField(d, kIdIncrement, "incr.", 0, kLargest16, kLocationCaption);
    if (!increment) return std::nullopt;
    const auto initial = readField(d, kIdNoiseInitial, "Initial Level", 0, kLargestLevel, kLocationCaption);
    if (!initial) return std::nullopt;
    const auto steps = readField(d, kIdNoiseSteps, "Number of Steps in Simulation", 1, kLargest16, kLocationCaption);
    if (!steps) return std::nullopt;
    // The last level, initial + (steps - 1) * increment, must stay a level.
    const std::int32_t room = *steps > 1 ? (kLargestLevel - *initial) / (*steps - 1) : kLargestLevel;
    const auto levelIncrement =
        readField(d, kIdNoiseIncrement, "Noise Increment per Step", 0, std::min(room, kLargestLevel), kLocationCaption);
    if (!levelIncrement) return std::nullopt;
    const auto repeats = readField(d, kIdRepeats, "Number of Repeats", 1, kLargest16, kLocationCaption);
    if (!repeats) return std::nullopt;
    // The pulse and count fields are capped at 0xFFFF or wMaxPulses before this narrowing to 16
    // bits.
    const auto u16 = [](std::int32_t v) { return static_cast<std::uint16_t>(v); };
    return Location{u16(*from),           u16(*to),     u16(*increment), u16(*initial), u16(*steps),
                    u16(*levelIncrement), u16(*repeats)};
}

} // namespace

bool locationParamsDlgProc::onInitDialog(platform::DialogContext& dialog) {
    const SeriesChoice& chosen = state.settings.chosen;
    const SimulationParams& p = state.simulation;
    // The fields start from the chosen settings, not those in force, and OK writes back to the
    // same chosen settings.
    dialog.setItemText(kIdFrom, decimalText(chosen.wMinPulses));
    dialog.setItemText(kIdTo, decimalText(chosen.wMaxPulses));
    dialog.setItemText(kIdIncrement, decimalText(p.wPulsesIncrement));
    dialog.setItemText(kIdNoiseInitial, decimalText(p.wNoiseInitial));
    dialog.setItemText(kIdNoiseSteps, decimalText(p.wNoiseSteps));
    dialog.setItemText(kIdNoiseIncrement, decimalText(p.wNoiseIncrement));
    dialog.setItemText(kIdRepeats, decimalText(p.wRepeats));
    return true;
}

bool locationParamsDlgProc::onCommand(platform::DialogContext& dialog, int id, int notificationCode) {
    if (isClickOn(platform::kIdOkButton, id, notificationCode)) {
        const std::optional<Location> l = readLocation(dialog, bounds);
        // A refused field keeps the dialog open with nothing changed.
        if (!l) return true;
        SimulationParams& p = state.simulation;
        state.settings.chosen.wMinPulses = l->from;
        state.settings.chosen.wMaxPulses = l->to;
        p.wPulsesIncrement = l->increment;
        p.wNoiseInitial = l->initial;
        p.wNoiseSteps = l->steps;
        p.wNoiseIncrement = l->levelIncrement;
        p.wRepeats = l->repeats;
        // dwDialogResult 1 marks OK and Cancel sets 0; both close with endDialog(1), so callers
        // must read this flag rather than the dialog's return value.
        state.flags.dwDialogResult = 1;
        dialog.endDialog(1);
        return true;
    }
    if (isClickOn(platform::kIdCancelButton, id, notificationCode)) {
        state.flags.dwDialogResult = 0;
        dialog.endDialog(1);
        return true;
    }
    return false;
}

bool StatDisplayDlgProc::onInitDialog(platform::DialogContext& dialog) {
    // saved holds the record from opening, used by Cancel and as the bound when the bound is not
    // fixed.
    working = saved = state.stat;
    // View case 2 means summary; any other value checks componentwise.
    setChecked(dialog, kIdSummary, working.dwStatViewCase == 2);
    setChecked(dialog, kIdComponentwise, working.dwStatViewCase != 2);
    const bool detection = working.dwStatHandling == 2;
    // Handling 3 counts only in the recognition variant; elsewhere it checks restoring, like every
    // value except 2.
    const bool recognised = recognition && working.dwStatHandling == 3;
    setChecked(dialog, kIdDetection, detection);
    if (recognition) setChecked(dialog, kIdRecognition, recognised);
    setChecked(dialog, kIdRestoring, !detection && !recognised);
    setChecked(dialog, kIdFixedBound, working.dwFixedUpperBound != 0);
    if (recognition) setChecked(dialog, kIdBoundsIncl, working.dwBoundsIncl != 0);
    dialog.setItemText(kIdUpperBound, significantText(working.dUpperBound));
    return true;
}

bool StatDisplayDlgProc::onCommand(platform::DialogContext& dialog, int id, int notificationCode) {
    // Only button clicks are handled; any other notification returns false.
    if (notificationCode != platform::kBnClicked) return false;
    switch (id) {
    case kIdComponentwise: working.dwStatViewCase = 1; return true;
    case kIdSummary: working.dwStatViewCase = 2; return true;
    case kIdRestoring: working.dwStatHandling = 1; return true;
    case kIdDetection: working.dwStatHandling = 2; return true;
    // The fixed-bound flag is read from the check box itself rather than toggled.
    case kIdFixedBound: working.dwFixedUpperBound = checkedFlag(dialog, id); return true;
    case platform::kIdOkButton: {
        StatDisplay& s = state.stat;
        s.dwStatHandling = working.dwStatHandling;
        s.dwStatViewCase = working.dwStatViewCase;
        s.dwFixedUpperBound = working.dwFixedUpperBound;
        // The typed bound is read only when the bound is fixed; otherwise the bound from opening
        // is kept.
        s.dUpperBound = s.dwFixedUpperBound != 0 ? readDecimal(dialog.itemText(kIdUpperBound)) : saved.dUpperBound;
        if (recognition) s.dwBoundsIncl = working.dwBoundsIncl;
        dialog.endDialog(1);
        return true;
    }
    case platform::kIdCancelButton:
        // Cancel restores the whole record from opening.
        state.stat = saved;
        dialog.endDialog(1);
        return true;
    default: break;
    }
    // The recognition-only controls are tested after the switch, so without recognition their
    // clicks return false.
    if (recognition && id == kIdRecognition) {
        working.dwStatHandling = 3;
        return true;
    }
    if (recognition && id == kIdBoundsIncl) {
        working.dwBoundsIncl = checkedFlag(dialog, id);
        return true;
    }
    return false;
}

} // namespace halvern
