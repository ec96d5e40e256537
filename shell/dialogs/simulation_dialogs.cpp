/*
 * Dialog procedures for the simulation's location parameters and for the statistics display. The
 * location dialog runs one ordered field walk twice: at init it clamps and shows each value, and
 * at OK it reads and checks each field, storing values only when every field passes. The
 * statistics dialogs keep working and saved copies of the display record. The recognition flag
 * adds two controls and a third handling case, and selects the caption of the upper-bound message.
 */
#include "shell/dialogs/simulation_dialogs.h"

#include <algorithm>
#include <optional>

#include "formats/dialog_numbers.h"
#include "model/noise.h"
#include "resources/dialog_ids.h"
#include "shell/dialogs/dialog_fields.h"

namespace halvern {
namespace {

using namespace dialog_ids::location_params;
using namespace dialog_ids::show_stat;

// Captions of the warning boxes; the statistics dialogs choose theirs by recognition.
constexpr const char* kLocationCaption = " Location Parameters";
constexpr const char* kShowParamsCaption = " Show Statistical Simulation parameters";
constexpr const char* kShowStatCaption = "Show Statistical Simulation";
// A fixed upper bound of the error axis: at least a thousandth, the unit the
// axis's scale counts in, and at most 1000.
constexpr double kSmallestUpperBound = 0.001;
constexpr double kLargestUpperBound = 1000.0;
constexpr std::int32_t kLargest16 = 0xFFFF;
constexpr std::int32_t kLargestLevel = kLargestExactNoiseLevel;

// The seven values of dialog 110, all 16-bit, in the same order the walk takes them.
struct Location {
    std::uint16_t from, to, increment, initial, steps, levelIncrement, repeats;
};

// The fields of dialog 110 in their order, each with its range, which follows
// from the feasible pulse counts and the fields before it. take(id, label,
// lo, hi, member) gives the field's value, or none to stop there.
template <class Take>
std::optional<Location> walkLocation(const PulseCountBounds& b, Take take) {
    // "from" starts at 1 even when the smallest feasible count is 0.
    const std::int32_t smallest = std::max<std::int32_t>(1, b.wMinPulses);
    const auto from = take(kIdFrom, "from", smallest, b.wMaxPulses, &Location::from);
    if (!from) return std::nullopt;
    // The lower bound of "to" is the value just taken for "from", so to >= from.
    const auto to = take(kIdTo, "to", *from, b.wMaxPulses, &Location::to);
    if (!to) return std::nullopt;
    const auto increment = take(kIdIncrement, "incr.", 0, kLargest16, &Location::increment);
    if (!increment) return std::nullopt;
    const auto initial = take(kIdNoiseInitial, "Initial Level", 0, kLargestLevel, &Location::initial);
    if (!initial) return std::nullopt;
    const auto steps = take(kIdNoiseSteps, "Number of Steps in Simulation", 1, kLargest16, &Location::steps);
    if (!steps) return std::nullopt;
    // The last level, initial + (steps - 1) * increment, must stay a level.
    const std::int32_t room = *steps > 1 ? (kLargestLevel - *initial) / (*steps - 1) : kLargestLevel;
    const auto levelIncrement = take(kIdNoiseIncrement, "Noise Increment per Step", 0, std::min(room, kLargestLevel),
                                     &Location::levelIncrement);
    if (!levelIncrement) return std::nullopt;
    const auto repeats = take(kIdRepeats, "Number of Repeats", 1, kLargest16, &Location::repeats);
    if (!repeats) return std::nullopt;
    const auto u16 = [](std::int32_t v) { return static_cast<std::uint16_t>(v); };
    return Location{u16(*from),           u16(*to),     u16(*increment), u16(*initial), u16(*steps),
                    u16(*levelIncrement), u16(*repeats)};
}

using Member = std::uint16_t Location::*;

} // namespace

// Each field opens with its value brought into the range its check allows,
// so that an untouched OK is accepted (a range left empty by the series
// settings cannot be).
bool locationParamsDlgProc::onInitDialog(platform::DialogContext& dialog) {
    // The pulse range comes from the chosen series settings; the other values come from the
    // simulation record.
    const SimulationParams& p = state.simulation;
    const Location current{state.settings.chosen.wMinPulses,
                           state.settings.chosen.wMaxPulses,
                           p.wPulsesIncrement,
                           p.wNoiseInitial,
                           p.wNoiseSteps,
                           p.wNoiseIncrement,
                           p.wRepeats};
    // Clamps each value as max(lo, min(value, hi)). With lo 3 and hi 40, a value of 50 opens as 40
    // and a value of 0 opens as 3. Later ranges are built from these clamped values, and the
    // lambda always returns a value, so every field is filled.
    walkLocation(bounds, [&](int id, const char*, std::int32_t lo, std::int32_t hi, Member member) {
        const std::int32_t value = std::max(lo, std::min<std::int32_t>(current.*member, hi));
        dialog.setItemText(id, decimalText(value));
        return std::optional<std::int32_t>(value);
    });
    return true;
}

bool locationParamsDlgProc::onCommand(platform::DialogContext& dialog, int id, int notificationCode) {
    if (isClickOn(platform::kIdOkButton, id, notificationCode)) {
        // The walk stops at the first field that readField refuses, so later fields are neither
        // checked nor reported.
        const std::optional<Location> l =
            walkLocation(bounds, [&](int field, const char* label, std::int32_t lo, std::int32_t hi, Member) {
                return readField(dialog, field, label, lo, hi, kLocationCaption);
            });
        // Returning true keeps the dialog open with nothing stored.
        if (!l) return true;
        SimulationParams& p = state.simulation;
        state.settings.chosen.wMinPulses = l->from;
        state.settings.chosen.wMaxPulses = l->to;
        p.wPulsesIncrement = l->increment;
        p.wNoiseInitial = l->initial;
        p.wNoiseSteps = l->steps;
        p.wNoiseIncrement = l->levelIncrement;
        p.wRepeats = l->repeats;
        // dwDialogResult is 1 after OK and 0 after Cancel.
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
    // saved serves both Cancel and the OK path when the bound is not fixed.
    working = saved = state.stat;
    // Only case 2 is summary; any other value shows componentwise.
    setChecked(dialog, kIdSummary, working.dwStatViewCase == 2);
    setChecked(dialog, kIdComponentwise, working.dwStatViewCase != 2);
    const bool detection = working.dwStatHandling == 2;
    // Handling 3 counts only in dialog 114. In 113 a stored 3 is neither detection nor recognised,
    // so it shows as restoring.
    const bool recognised = recognition && working.dwStatHandling == 3;
    setChecked(dialog, kIdDetection, detection);
    if (recognition) setChecked(dialog, kIdRecognition, recognised);
    setChecked(dialog, kIdRestoring, !detection && !recognised);
    setChecked(dialog, kIdFixedBound, working.dwFixedUpperBound != 0);
    if (recognition) setChecked(dialog, kIdBoundsIncl, working.dwBoundsIncl != 0);
    // The bound is shown even while it is not fixed.
    dialog.setItemText(kIdUpperBound, significantText(working.dUpperBound));
    return true;
}

bool StatDisplayDlgProc::onCommand(platform::DialogContext& dialog, int id, int notificationCode) {
    if (notificationCode != platform::kBnClicked) return false;
    switch (id) {
    case kIdComponentwise: working.dwStatViewCase = 1; return true;
    case kIdSummary: working.dwStatViewCase = 2; return true;
    case kIdRestoring: working.dwStatHandling = 1; return true;
    case kIdDetection: working.dwStatHandling = 2; return true;
    case kIdFixedBound: working.dwFixedUpperBound = checkedFlag(dialog, id); return true;
    case platform::kIdOkButton: {
        // The edit counts only while the bound is fixed.
        double bound = saved.dUpperBound;
        if (working.dwFixedUpperBound != 0) {
            // A refused value returns true, which leaves the dialog open with nothing stored.
            const auto typed = readRealField(dialog, kIdUpperBound, "upper bound", kSmallestUpperBound,
                                             kLargestUpperBound, recognition ? kShowStatCaption : kShowParamsCaption);
            if (!typed) return true;
            bound = *typed;
        }
        StatDisplay& s = state.stat;
        // Dialog 113 has no bounds-incl. control, so its OK leaves the stored dwBoundsIncl
        // unchanged.
        s.dwStatHandling = working.dwStatHandling;
        s.dwStatViewCase = working.dwStatViewCase;
        s.dwFixedUpperBound = working.dwFixedUpperBound;
        s.dUpperBound = bound;
        if (recognition) s.dwBoundsIncl = working.dwBoundsIncl;
        dialog.endDialog(1);
        return true;
    }
    case platform::kIdCancelButton:
        // Cancel writes back the whole record as it was when the dialog opened.
        state.stat = saved;
        dialog.endDialog(1);
        return true;
    // Falls through to the ids that only dialog 114 handles; dialog 113 returns false for them.
    default: break;
    }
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
