/*
 * Checks settings before they are used, and for each refusal shows a warning box with the info
 * caption and returns false. A passing check returns true without any message.
 */
#include "shell/settings_checks.h"

#include <string>

namespace halvern {
namespace {

constexpr const char* kCaption = "CM_INFO";

bool refuse(platform::MessageSink& window, const std::string& text) {
    window.messageBox(text, kCaption, platform::MbOk | platform::MbIconWarning);
    return false;
}

} // namespace

bool checkPulseCountSettings(platform::MessageSink& window, std::uint32_t N, std::uint16_t L, std::uint16_t Tmin,
                             std::uint16_t Tmax) {
    // A zero distance is refused before the length check, so one call reports at most one problem.
    if (Tmin == 0 || Tmax == 0)
        return refuse(window, "Tmin и Tmax должны быть не меньше 1 (Tmin = " + std::to_string(Tmin) +
                                  ", Tmax = " + std::to_string(Tmax) + ")!");
    // N equal to L passes; only a series shorter than the etalon is refused.
    if (N < L)
        return refuse(window, "Длина ряда " + std::to_string(N) + " меньше длины эталона " + std::to_string(L) + "!");
    return true;
}

bool checkEtalonNumber(platform::MessageSink& window, std::uint32_t number, std::uint16_t count) {
    // Etalon numbers count from 1, so 0 and anything above count are refused; with count 0, every
    // number is refused.
    if (number >= 1 && number <= count) return true;
    return refuse(window, "Номер эталона " + std::to_string(number) + " вне диапазона 1.." + std::to_string(count) + "!");
}

} // namespace halvern
