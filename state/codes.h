#pragma once

#include <cstdint>

#include "model/series_codes.h"

namespace halvern {

// View states.
constexpr std::uint32_t kViewEtalonGrid = 5;
constexpr std::uint32_t kViewResults = 6;
constexpr std::uint32_t kViewSubsetSelection = 9;
constexpr std::uint32_t kViewSeriesParams = 10;

// Results kinds of kViewResults.
constexpr std::uint16_t kResultsProcessing = 1;
constexpr std::uint16_t kResultsStatistics = 2;

// The statistics pictures dwStatView holds: which error the view plots, per
// pulse value (componentwise) or summed over them, and for the recognition
// error whether the bound curves are drawn with it.
enum StatisticsPicture : std::uint32_t {
    kRestoringComponentwise = 0,
    kRestoringSummary = 1,
    kDetectionComponentwise = 2,
    kDetectionSummary = 3,
    kRecognitionComponentwise = 4,
    kRecognitionSummary = 5,
    kRecognitionComponentwiseWithBounds = 12,
    kRecognitionSummaryWithBounds = 13,
};

// The statistics picture for the display settings of the dialogs
// kShowStatParamsDialogId and kShowStatDialogId.
StatisticsPicture statViewFor(std::uint32_t statHandling, std::uint32_t statViewCase, std::uint32_t boundsIncl);

} // namespace halvern
