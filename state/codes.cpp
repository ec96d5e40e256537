/*
 * Maps the statistics dialogs' handling, view case and bounds settings to a picture code.
 */
#include "state/codes.h"

namespace halvern {

StatisticsPicture statViewFor(std::uint32_t statHandling, std::uint32_t statViewCase, std::uint32_t boundsIncl) {
    // Handling other than 2 or 3 gives restoring; for example, handling 3, case 1 and bounds on
    // give 12.
    const bool summary = statViewCase != 1;
    if (statHandling == 2) return summary ? kDetectionSummary : kDetectionComponentwise;
    if (statHandling == 3 && boundsIncl)
        return summary ? kRecognitionSummaryWithBounds : kRecognitionComponentwiseWithBounds;
    if (statHandling == 3) return summary ? kRecognitionSummary : kRecognitionComponentwise;
    return summary ? kRestoringSummary : kRestoringComponentwise;
}

} // namespace halvern
