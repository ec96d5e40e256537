/*
 * Reads bounded whole and real numbers from dialog edits and shows one warning form for every
 * refusal. Bounds reach showRange as text, so decimalText serves the whole-number fields and
 * significantText the real ones.
 */
#include "shell/dialogs/dialog_fields.h"

#include "formats/dialog_numbers.h"

namespace halvern {
namespace {

void showRange(platform::DialogContext& dialog, const std::string& label, const std::string& lo, const std::string& hi,
               const std::string& typed, const std::string& caption) {
    dialog.messageBox(label + " must be from " + lo + " to " + hi + " (" + typed + ").", caption,
                      platform::MbOk | platform::MbIconWarning);
}

// An empty text is blank too, since find_first_not_of finds no character at all.
bool isBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// What the message says was typed: the text, or that there is none.
std::string typedText(const std::string& text) { return isBlank(text) ? "nothing typed" : "typed: " + text; }

} // namespace

void refuseField(platform::DialogContext& dialog, const std::string& label, std::int32_t typed, std::int32_t lo,
                 std::int32_t hi, const std::string& caption) {
    showRange(dialog, label, decimalText(lo), decimalText(hi), "typed: " + decimalText(typed), caption);
}

std::optional<std::int32_t> readField(platform::DialogContext& dialog, int id, const std::string& label,
                                      std::int32_t lo, std::int32_t hi, const std::string& caption) {
    const std::string text = dialog.itemText(id);
    // A text without a number is refused even where 0 is in the range.
    if (!startsWithInteger(text)) {
        showRange(dialog, label, decimalText(lo), decimalText(hi), typedText(text), caption);
        return std::nullopt;
    }
    const std::int32_t value = readInteger(text);
    // The bounds are inclusive: with 0..100, "100" is returned and "250" is refused as typed: 250,
    // which is the number read rather than the text.
    if (value >= lo && value <= hi) return value;
    refuseField(dialog, label, value, lo, hi, caption);
    return std::nullopt;
}

std::optional<double> readRealField(platform::DialogContext& dialog, int id, const std::string& label, double lo,
                                    double hi, const std::string& caption) {
    const std::string text = dialog.itemText(id);
    const double value = readDecimal(text);
    // A text that does not begin with a decimal is refused whatever readDecimal gave. Any refusal
    // here quotes the text as typed rather than the number read, so "1e9" in a 0..1 field is shown
    // as typed: 1e9.
    if (startsWithDecimal(text) && value >= lo && value <= hi) return value;
    showRange(dialog, label, significantText(lo), significantText(hi), typedText(text), caption);
    return std::nullopt;
}

} // namespace halvern
