#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"

namespace halvern {

// Checks of what a processing programme reads before it uses it as a size or
// an index. Each shows a short warning under `caption` and returns false on
// the first fault it finds.

// Shows `fault` as a warning under `caption`; returns false, for the checks to return.
bool refuseInput(platform::MessageSink& window, std::string_view caption, const std::string& fault);

// 1 <= L <= N <= 32767 (starts are stored in 16 bits) and N observed samples present.
bool checkProcessedSeries(platform::MessageSink& window, std::string_view caption, const SeriesHeader& series);

// Every candidate is an etalon number of the alphabet whose etalon has at least L samples.
bool checkCandidates(platform::MessageSink& window, std::string_view caption, std::span<const PulseHeader> etalons,
                     std::span<const std::uint16_t> candidates, std::uint16_t L);

// `pulses` entries fit every per-pulse array of the record that a programme reads or writes.
bool checkPulseArrays(platform::MessageSink& window, std::string_view caption, const SeriesHeader& series,
                      std::size_t pulses);

} // namespace halvern
