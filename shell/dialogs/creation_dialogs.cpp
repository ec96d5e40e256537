/*
 * Runs the OK and Cancel buttons of the three series-creation dialogs. Each onInitDialog fills the
 * edits from the workbench state. On OK, onCommand reads the fields in a fixed order through
 * readField and readEtalonList and stops at the first refusal, leaving the dialog open and the
 * state untouched; only when all pass are they written. Both buttons end through endWith, which
 * records 1 or 0 in dwDialogResult.
 */
#include "shell/dialogs/creation_dialogs.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "formats/dialog_numbers.h"
#include "model/noise.h"
#include "model/series_settings.h"
#include "resources/dialog_ids.h"
#include "shell/dialogs/dialog_fields.h"
#include "state/pulse_count_rule.h"

namespace halvern {
namespace {

using namespace dialog_ids::create_params;
using namespace dialog_ids::series_structure;
using namespace dialog_ids::required_etalons;

constexpr const char* kCreateCaption = "Create Series";
constexpr const char* kRequiredCaption = "List of Required Etalons";
// The largest value a 16-bit field holds, so a Tmin or Tmax that passes its range survives the
// uint16_t casts unchanged.
constexpr std::int32_t kLargest16 = 0xFFFF;

// Takes a 64-bit value so that 32-bit unsigned settings such as dwSeriesSize are shown without
// wrapping.
void setNumber(platform::DialogContext& dialog, int id, std::int64_t value) {
    dialog.setItemText(id, decimalText(value));
}

// The fields of dialog 105 once all of them are sound.
struct CreateParams {
    std::uint32_t N;
    std::uint16_t Tmin, Tmax, savedCreate, etalon, savedProc;
};

// Fields are checked in dialog order, and the first refusal ends the read. N and Tmax must be at
// least the etalon length L, and the narrowing casts below are exact because each range fits its
// target type.
std::optional<CreateParams> readCreateParams(platform::DialogContext& d) {
    const std::int32_t L = WorkbenchState::wEtalonLength;
    const auto N = readField(d, kIdSeriesSize, "Samples Length", L, kMaxSeriesSize, kCreateCaption);
    if (!N) return std::nullopt;
    const auto Tmin = readField(d, kIdTmin, "Min Length of Interval", 1, kLargest16, kCreateCaption);
    if (!Tmin) return std::nullopt;
    const auto Tmax = readField(d, kIdTmax, "Max Length of Interval", L, kLargest16, kCreateCaption);
    if (!Tmax) return std::nullopt;
    // What synthesis refuses, the dialog refuses: the same rules, one place.
    const SeriesSettings series{WorkbenchState::wEtalonsNumber, WorkbenchState::wEtalonLength,
                                static_cast<std::uint16_t>(*Tmin), static_cast<std::uint16_t>(*Tmax),
                                static_cast<std::uint32_t>(*N)};
    // checkSeriesSettings runs before the etalon and energy fields are read, so its message comes
    // first when both are wrong.
    if (!checkSeriesSettings(d, kCreateCaption, series)) return std::nullopt;
    const auto etalon =
        readField(d, kIdEtalonNumber, "Etalon Number", 1, WorkbenchState::wEtalonsNumber, kCreateCaption);
    if (!etalon) return std::nullopt;
    const auto savedCreate =
        readField(d, kIdSavedEnergyCreate, "Saved Energy Level for creating series", 0, 100, kCreateCaption);
    if (!savedCreate) return std::nullopt;
    const auto savedProc =
        readField(d, kIdSavedEnergyProc, "Saved Energy Level for processing series", 0, 100, kCreateCaption);
    if (!savedProc) return std::nullopt;
    return CreateParams{series.N,
                        series.Tmin,
                        series.Tmax,
                        static_cast<std::uint16_t>(*savedCreate),
                        static_cast<std::uint16_t>(*etalon),
                        static_cast<std::uint16_t>(*savedProc)};
}

// The first `count` entries of the number list in edit `id`, every one an
// etalon of the alphabet. A list with fewer entries is refused naming
// `counted` (what asks for the count), an entry outside the alphabet naming
// its position; the dialog then stays open and nothing is given.
std::optional<std::vector<std::int32_t>> readEtalonList(platform::DialogContext& d, int id, const std::string& label,
                                                        std::size_t count, const std::string& counted,
                                                        const std::string& caption) {
    // The entries are counted first, so a short list is refused before any entry is judged: a
    // count of 4 and "2 5 1" give "... has 3 entries, fewer than " followed by `counted`.
    const std::string list = d.itemText(id);
    if (const std::size_t listed = numberListLength(list); listed < count) {
        d.messageBox(label + " has " + decimalText(static_cast<std::int64_t>(listed)) + " entries, fewer than " +
                         counted + ".",
                     caption, platform::MbOk | platform::MbIconWarning);
        return std::nullopt;
    }
    std::vector<std::int32_t> entries = readNumberList(list, count);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] >= 1 && entries[i] <= WorkbenchState::wEtalonsNumber) continue;
        // Positions are 1-based in the message, so a bad third entry is named "entry 3".
        refuseField(d, label + ", entry " + decimalText(static_cast<std::int64_t>(i) + 1), entries[i], 1,
                    WorkbenchState::wEtalonsNumber, caption);
        return std::nullopt;
    }
    return entries;
}

// The pulse count of dialog 106 and the words that name it in a message.
struct PulseCount {
    std::uint16_t value;
    std::string named;
};

// The count typed when it lies in the chosen range (judged by the whole
// number, not its low 16 bits), else the range's middle.
PulseCount typedPulseCount(const std::string& typed, const SeriesChoice& chosen) {
    // asked keeps the full 32-bit number, so a typed 65537 never equals a 16-bit count and is not
    // mistaken for 1.
    const std::int32_t asked = readInteger(typed);
    const std::uint16_t smallest = chosen.wMinPulses, largest = chosen.wMaxPulses;
    const std::uint16_t used = clampPulseCount(asked, smallest, largest);
    std::string named = "the Number of Pulses in Series (";
    // An empty range (smallest > largest) gives its middle even when that was typed.
    if (used == asked && smallest <= largest) return {used, named + decimalText(asked) + ")"};
    return {used, named + decimalText(used) + ", the middle of " + decimalText(smallest) + " to " +
                      decimalText(largest) + ", taken for \"" + typed + "\")"};
}

// endDialog always gets 1; the OK or Cancel outcome reaches the caller only through dwDialogResult
// in the state.
void endWith(platform::DialogContext& dialog, WorkbenchState& state, std::uint32_t result) {
    state.flags.dwDialogResult = result;
    dialog.endDialog(1);
}

} // namespace

// The settings shown are those in force, while OK writes the typed settings. The etalon shown is
// dwCurrentEtalon, but the one stored is dwDefaultEtalon.
bool createParamsDlgProc::onInitDialog(platform::DialogContext& dialog) {
    const SeriesChoice& s = state.settings.inForce;
    setNumber(dialog, kIdSeriesSize, s.dwSeriesSize);
    setNumber(dialog, kIdTmin, s.wTmin);
    setNumber(dialog, kIdTmax, s.wTmax);
    setNumber(dialog, kIdSavedEnergyCreate, s.wSavedEnergyCreate);
    setNumber(dialog, kIdSavedEnergyProc, s.wSavedEnergyProc);
    setNumber(dialog, kIdEtalonNumber, state.lists.dwCurrentEtalon);
    return true;
}

bool createParamsDlgProc::onCommand(platform::DialogContext& dialog, int id, int notificationCode) {
    if (isClickOn(platform::kIdOkButton, id, notificationCode)) {
        const std::optional<CreateParams> p = readCreateParams(dialog);
        // A refused field leaves the state as it was and returns true, so the dialog stays open
        // with what was typed.
        if (!p) return true;
        // No field is written until all have passed, so a partial set is never stored.
        SeriesChoice& s = state.settings.typed;
        s.dwSeriesSize = p->N;
        s.wTmin = p->Tmin;
        s.wTmax = p->Tmax;
        s.wSavedEnergyCreate = p->savedCreate;
        state.lists.dwDefaultEtalon = p->etalon;
        s.wSavedEnergyProc = p->savedProc;
        endWith(dialog, state, 1);
        return true;
    }
    if (isClickOn(platform::kIdCancelButton, id, notificationCode)) {
        endWith(dialog, state, 0);
        return true;
    }
    return false;
}

bool seriesStructureDlgProc::onInitDialog(platform::DialogContext& dialog) {
    const Settings& s = state.settings;
    dialog.setItemText(kIdPulsesCaption, "Number of Pulses in Series (from " + decimalText(s.chosen.wMinPulses) +
                                             " to " + decimalText(s.chosen.wMaxPulses) + ")");
    setNumber(dialog, kIdPulsesNumber, s.chosen.wPulsesNumber);
    dialog.setItemText(kIdSequenceCaption, "Sequence of Etalons in Series (values from 1 to " +
                                               decimalText(WorkbenchState::wEtalonsNumber) + ")");
    const std::vector<std::uint16_t>& user = state.lists.lpUserSequence;
    // The count is capped at the sequence's size, so span::first never reaches past its end. The
    // noise level shown is the one in force, not the chosen one.
    const std::size_t shown = std::min<std::size_t>(s.chosen.wPulsesNumber, user.size());
    dialog.setItemText(kIdSequence, numberListText(std::span(user).first(shown)));
    setNumber(dialog, kIdNoiseLevel, s.inForce.wNoiseLevel);
    return true;
}

bool seriesStructureDlgProc::onCommand(platform::DialogContext& dialog, int id, int notificationCode) {
    if (isClickOn(platform::kIdOkButton, id, notificationCode)) {
        Settings& s = state.settings;
        std::vector<std::uint16_t>& user = state.lists.lpUserSequence;
        // The count itself is never refused: a number outside the range is replaced, and
        // count.named says so if the list is later refused.
        const PulseCount count = typedPulseCount(dialog.itemText(kIdPulsesNumber), s.chosen);
        const auto entries =
            readEtalonList(dialog, kIdSequence, "Sequence of Etalons in Series",
                           std::min<std::size_t>(count.value, user.size()), count.named, kCreateCaption);
        if (!entries) return true;
        const auto noise = readField(dialog, kIdNoiseLevel, "Noise Level", 0, kLargestExactNoiseLevel, kCreateCaption);
        if (!noise) return true;
        // The count, entries and noise level are stored together after the noise check, so a
        // refused noise level leaves the sequence untouched.
        s.typed.wPulsesNumber = count.value;
        // Only the first entries->size() slots are overwritten; later ones keep their values.
        for (std::size_t i = 0; i < entries->size(); ++i) user[i] = static_cast<std::uint16_t>((*entries)[i]);
        s.typed.wNoiseLevel = static_cast<std::int16_t>(*noise);
        endWith(dialog, state, 1);
        return true;
    }
    if (isClickOn(platform::kIdCancelButton, id, notificationCode)) {
        endWith(dialog, state, 0);
        return true;
    }
    return false;
}

bool requiredEtalonsDlgProc::onInitDialog(platform::DialogContext& dialog) {
    const EtalonLists& lists = state.lists;
    setNumber(dialog, kIdRequiredCount, lists.wRequiredCount);
    dialog.setItemText(kIdListCaption,
                       "List of Required Etalons (from 1 to " + decimalText(WorkbenchState::wEtalonsNumber) + ")");
    // This is capped as in dialog 106, so a count larger than the list shows only the entries the
    // list holds.
    const std::size_t count = std::min<std::size_t>(lists.wRequiredCount, lists.lpRequiredList.size());
    dialog.setItemText(kIdRequiredList, numberListText(std::span(lists.lpRequiredList).first(count)));
    return true;
}

bool requiredEtalonsDlgProc::onCommand(platform::DialogContext& dialog, int id, int notificationCode) {
    if (isClickOn(platform::kIdOkButton, id, notificationCode)) {
        EtalonLists& lists = state.lists;
        // The count is checked before the list so that the list's needed length is known; a count
        // of 0 is refused.
        const auto n = readField(dialog, kIdRequiredCount, "Number of Required Etalons", 1, lists.wRequiredListSize(),
                                 kRequiredCaption);
        if (!n) return true;
        const auto entries =
            readEtalonList(dialog, kIdRequiredList, "List of Required Etalons", static_cast<std::size_t>(*n),
                           "the Number of Required Etalons (" + decimalText(*n) + ")", kRequiredCaption);
        if (!entries) return true;
        // Only the entries read are written; the slots after them keep their old values.
        lists.wRequiredCount = static_cast<std::uint16_t>(*n);
        for (std::size_t i = 0; i < entries->size(); ++i) lists.lpRequiredList[i] = low16((*entries)[i]);
        endWith(dialog, state, 1);
        return true;
    }
    if (isClickOn(platform::kIdCancelButton, id, notificationCode)) {
        endWith(dialog, state, 0);
        return true;
    }
    return false;
}

} // namespace halvern
