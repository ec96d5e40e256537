/*
 * Validates series and synthesis settings. The fault helpers return the text of the first broken
 * rule, or an empty text when every rule holds. report turns a non-empty text into a warning and
 * false. checkSynthesisSettings checks the alphabet only after the series settings pass, so at
 * most one warning shows.
 */
#include "model/series_settings.h"

namespace halvern {
namespace {

// The first rule the settings break, or an empty text when they keep all.
std::string seriesSettingsFault(const SeriesSettings& s) {
    // Zero bounds are caught first, so the later checks can rely on Tmax >= Tmin >= 1.
    if (s.Tmin == 0 || s.Tmax == 0) return "Tmin and Tmax must be at least 1.";
    if (s.Tmin > s.Tmax)
        return "Min Length of Interval (" + std::to_string(s.Tmin) + ") must not exceed Max Length of Interval (" +
               std::to_string(s.Tmax) + ").";
    if (s.L == 0 || s.L > s.Tmax) return "The etalon length must be 1..Tmax.";
    // With L >= 1 this also forces N >= 1; e.g. L 50 with N 40 is refused.
    if (s.N < s.L || s.N > kMaxSeriesSize) return "The series length must be from the etalon length to 32767.";
    return {};
}

std::string alphabetFault(const SeriesSettings& s, std::span<const PulseHeader> alphabet) {
    // A count above the alphabet size is refused before the loop reads alphabet[i].
    if (s.count == 0 || s.count > alphabet.size())
        return "The etalon count must be 1.." + std::to_string(alphabet.size()) + ".";
    for (std::size_t i = 0; i < s.count; ++i)
        if (alphabet[i].wSize < s.L || alphabet[i].lpData.size() < s.L)
            return "Etalon " + std::to_string(i + 1) + " is shorter than the etalon length.";
    return {};
}

bool report(platform::MessageSink& w, std::string_view caption, const std::string& fault) {
    if (fault.empty()) return true;
    w.messageBox(fault, std::string(caption), platform::MbIconWarning);
    return false;
}

} // namespace

bool checkSeriesSettings(platform::MessageSink& w, std::string_view caption, const SeriesSettings& settings) {
    return report(w, caption, seriesSettingsFault(settings));
}

bool checkSynthesisSettings(platform::MessageSink& w, std::string_view caption, const SeriesSettings& settings,
                            std::span<const PulseHeader> alphabet) {
    std::string fault = seriesSettingsFault(settings);
    if (fault.empty()) fault = alphabetFault(settings, alphabet);
    return report(w, caption, fault);
}

bool checkSavedEnergyLevel(platform::MessageSink& w, std::string_view caption, std::string_view name,
                           std::uint16_t level) {
    // A level in range returns without a message.
    if (level <= kMaxSavedEnergyLevel) return true;
    return report(w, caption,
                  "The " + std::string(name) + " must be 0.." + std::to_string(kMaxSavedEnergyLevel) + " (it is " +
                      std::to_string(level) + ").");
}

} // namespace halvern
