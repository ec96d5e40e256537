/*
 * Classifies series types, maps a task and series type to a processing mode, and combines the
 * statistics settings into one view code.
 */
#include "shell/state/codes.h"

namespace halvern {

bool isRandomCountType(std::uint16_t t) {
    return t == kSeriesUnfixedWhole || t == kSeriesUnfixedCutOff || t == kSeriesUnfixedTuples;
}

bool isUnknownCountSingleType(std::uint16_t t) { return t == kSeriesUnfixedWhole || t == kSeriesUnfixedCutOff; }

// Every random-count type is also an unknown-count tuple type, which includes the two unfixed
// single types as well as unfixed tuples.
bool isUnknownCountTupleType(std::uint16_t t) { return isRandomCountType(t); }

bool isCutOffType(std::uint16_t t) { return t == kSeriesFixedCutOff || t == kSeriesUnfixedCutOff; }

bool isTupleType(std::uint16_t t) { return t == kSeriesFixedTuples || t == kSeriesUnfixedTuples; }

std::uint16_t processingModeFor(std::uint16_t taskType, std::uint16_t seriesType) {
    if (isTupleType(seriesType)) {
        // Tuple series turn detection and recognition into their tuple modes; any other task or
        // series type passes the task through unchanged.
        if (taskType == kTaskDetection) return kModeTupleDetection;
        if (taskType == kTaskRecognition) return kModeTupleRecognition;
    }
    return taskType;
}

std::uint32_t statViewFor(std::uint32_t statHandling, std::uint32_t statViewCase, std::uint32_t boundsIncl) {
    // Example: handling 3, view case 2 and bounds included give 4 + 1 + 8 = 13, while handling 1
    // with view case 1 gives 0.
    std::uint32_t summary = statViewCase == 1 ? 0 : 1;
    if (statHandling == 2) return 2 + summary;
    if (statHandling == 3) return 4 + summary + (boundsIncl ? 8 : 0);
    return summary;
}

} // namespace halvern
