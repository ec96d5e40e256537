/*
 * Validates settings before they are used. Each check returns true when the values pass; otherwise
 * it shows a warning box that names the fault with the values involved, and returns false. Only
 * the first failing rule is reported.
 */
#include "shell/dialogs/settings_checks.h"

#include <string>

#include "shell/commands/memory_texts.h"

namespace halvern {
namespace {

// Returning false lets each check return this call's result directly as its own outcome.
bool refuse(platform::MessageSink& window, const std::string& text) {
    window.messageBox(text, kInfoCaption, platform::MbOk | platform::MbIconWarning);
    return false;
}

} // namespace

bool checkPulseCountSettings(platform::MessageSink& window, std::uint32_t N, std::uint16_t L, std::uint16_t Tmin,
                             std::uint16_t Tmax) {
    // The zero test comes before N < L, so Tmin 0 together with N below L reports only the
    // interval message.
    if (Tmin == 0 || Tmax == 0)
        return refuse(window, "Min Length of Interval and Max Length of Interval must be at least 1 (they are " +
                                  std::to_string(Tmin) + " and " + std::to_string(Tmax) + ").");
    if (N < L)
        return refuse(window, "Samples Length must be at least the etalon length, " + std::to_string(L) + " (it is " +
                                  std::to_string(N) + ").");
    return true;
}

bool checkEtalonNumber(platform::MessageSink& window, std::uint32_t number, std::uint16_t count) {
    // With count 0 every number fails. With count 20, the number 20 passes and 21 is refused.
    if (number >= 1 && number <= count) return true;
    return refuse(window, "Etalon Number must be from 1 to " + std::to_string(count) + " (it is " +
                              std::to_string(number) + ").");
}

} // namespace halvern
