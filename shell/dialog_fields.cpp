#include "shell/dialog_fields.h"

#include "formats/dialog_numbers.h"

namespace halvern {

void refuseField(platform::DialogContext& dialog, const std::string& label, std::int32_t typed, std::int32_t lo,
                 std::int32_t hi, const std::string& caption) {
    dialog.messageBox(label + " must be from " + decimalText(lo) + " to " + decimalText(hi) + " (typed: " +
                          decimalText(typed) + ").",
                      caption, platform::MbOk | platform::MbIconWarning);
}

std::optional<std::int32_t> readField(platform::DialogContext& dialog, int id, const std::string& label,
                                      std::int32_t lo, std::int32_t hi, const std::string& caption) {
    const std::int32_t value = readInteger(dialog.itemText(id));
    if (value >= lo && value <= hi) return value;
    refuseField(dialog, label, value, lo, hi, caption);
    return std::nullopt;
}

} // namespace halvern
