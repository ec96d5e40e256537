#pragma once

#include <cstdint>

#include "model/series_codes.h"

namespace halvern {

// View states.
constexpr std::uint32_t kViewEtalonGrid = 5;
constexpr std::uint32_t kViewResults = 6;
constexpr std::uint32_t kViewSubsetSelection = 9;
constexpr std::uint32_t kViewSeriesParams = 10;

// Results kinds of view 6.
constexpr std::uint16_t kResultsProcessing = 1;
constexpr std::uint16_t kResultsStatistics = 2;

// The statistics picture for the display settings of dialogs 113 and 114.
std::uint32_t statViewFor(std::uint32_t statHandling, std::uint32_t statViewCase, std::uint32_t boundsIncl);

} // namespace halvern
