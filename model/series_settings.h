#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/pulse_header.h"
#include "platform/api/message_box.h"

namespace halvern {

// Longest series: starts and windows are stored as signed 16-bit values.
constexpr std::uint32_t kMaxSeriesSize = 32767;

// The settings a series is sized and placed by.
struct SeriesSettings {
    std::uint16_t count = 0; // alphabet entries in use
    std::uint16_t L = 0;     // etalon length
    std::uint16_t Tmin = 0;
    std::uint16_t Tmax = 0;
    std::uint32_t N = 0; // series length
};

// Checks 1 <= Tmin <= Tmax, 1 <= L <= Tmax and L <= N <= kMaxSeriesSize;
// on a violation shows a short warning under `caption` and returns false.
bool checkSeriesSettings(platform::MessageSink& w, std::string_view caption, const SeriesSettings& settings);

// checkSeriesSettings, and also that count is 1..alphabet.size() and that
// each of those etalons has at least L samples.
bool checkSynthesisSettings(platform::MessageSink& w, std::string_view caption, const SeriesSettings& settings,
                            std::span<const PulseHeader> alphabet);

// A saved-energy level is a percentage: 0..100 (100 keeps whole pulses).
constexpr std::uint16_t kMaxSavedEnergyLevel = 100;

// Checks that `level` (the making or the processing level, as `name` says)
// is 0..kMaxSavedEnergyLevel; otherwise shows a warning naming it under
// `caption` and returns false.
bool checkSavedEnergyLevel(platform::MessageSink& w, std::string_view caption, std::string_view name,
                           std::uint16_t level);

} // namespace halvern
