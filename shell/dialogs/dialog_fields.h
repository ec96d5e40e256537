#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/api/dialog.h"

namespace halvern {

// The whole number in edit `id` when its text begins with one (see
// startsWithInteger) that lies in lo..hi. Otherwise the dialog shows, under
// `caption`, which field is wrong and its range, and gives nothing; the
// dialog stays open with what the user typed.
std::optional<std::int32_t> readField(platform::DialogContext& dialog, int id, const std::string& label,
                                      std::int32_t lo, std::int32_t hi, const std::string& caption);

// The real number in edit `id` when its text begins with one (see
// startsWithDecimal) that lies in lo..hi; otherwise, as readField does, the
// field is named with its range and nothing given.
std::optional<double> readRealField(platform::DialogContext& dialog, int id, const std::string& label, double lo,
                                    double hi, const std::string& caption);

// Shows, under `caption`, that `label` must lie in lo..hi and what was typed.
void refuseField(platform::DialogContext& dialog, const std::string& label, std::int32_t typed, std::int32_t lo,
                 std::int32_t hi, const std::string& caption);

// Checks or unchecks a check box or radio button.
inline void setChecked(platform::DialogContext& dialog, int id, bool checked) {
    dialog.checkButton(id, checked ? platform::BstChecked : platform::BstUnchecked);
}

// 1 when the box reports itself checked (any state above 0), else 0.
inline std::uint32_t checkedFlag(const platform::DialogContext& dialog, int id) {
    return dialog.isButtonChecked(id) > 0 ? 1 : 0;
}

// A click on control `id`: a command from it with notification code 0 (an
// edit's change notification matches nothing).
inline bool isClickOn(int id, int commandId, int notificationCode) {
    return commandId == id && notificationCode == platform::kBnClicked;
}

} // namespace halvern
