/*
 * Reads whole numbers from dialog edits within a range; every refusal, whether no number or one
 * out of range, ends in showRange's single warning form under the caller's caption.
 */
#include "shell/dialog_fields.h"

#include "formats/dialog_numbers.h"

namespace halvern {
namespace {

void showRange(platform::DialogContext& dialog, const std::string& label, std::int32_t lo, std::int32_t hi,
               const std::string& typed, const std::string& caption) {
    dialog.messageBox(label + " must be from " + decimalText(lo) + " to " + decimalText(hi) + " (" + typed + ").",
                      caption, platform::MbOk | platform::MbIconWarning);
}

} // namespace

void refuseField(platform::DialogContext& dialog, const std::string& label, std::int32_t typed, std::int32_t lo,
                 std::int32_t hi, const std::string& caption) {
    showRange(dialog, label, lo, hi, "typed: " + decimalText(typed), caption);
}

std::optional<std::int32_t> readField(platform::DialogContext& dialog, int id, const std::string& label,
                                      std::int32_t lo, std::int32_t hi, const std::string& caption) {
    const std::string text = dialog.itemText(id);
    // A text without a number is refused even where 0 is in the range.
    if (!startsWithInteger(text)) {
        // Only spaces and tabs count as blank, so an empty or all-space field reads "nothing
        // typed" and any other text is quoted as typed.
        const bool blank = text.find_first_not_of(" \t") == std::string::npos;
        showRange(dialog, label, lo, hi, blank ? "nothing typed" : "typed: " + text, caption);
        return std::nullopt;
    }
    const std::int32_t value = readInteger(text);
    // Both bounds are inclusive: with 1..100, "100" is returned and "101" goes to refuseField as
    // typed: 101.
    if (value >= lo && value <= hi) return value;
    refuseField(dialog, label, value, lo, hi, caption);
    return std::nullopt;
}

} // namespace halvern
