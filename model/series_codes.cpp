/*
 * Classifies series type codes by testing equality with the named constants, and maps a task to
 * the processing mode it runs as; a value equal to none of the listed codes is in no class.
 */
#include "model/series_codes.h"

namespace halvern {

bool isRandomCountType(std::uint16_t t) {
    return t == kSeriesUnfixedWhole || t == kSeriesUnfixedCutOff || t == kSeriesUnfixedTuples;
}

bool isUnknownCountSingleType(std::uint16_t t) { return t == kSeriesUnfixedWhole || t == kSeriesUnfixedCutOff; }

// Same set as isRandomCountType.
bool isUnknownCountTupleType(std::uint16_t t) { return isRandomCountType(t); }

bool isCutOffType(std::uint16_t t) { return t == kSeriesFixedCutOff || t == kSeriesUnfixedCutOff; }

bool isTupleType(std::uint16_t t) { return t == kSeriesFixedTuples || t == kSeriesUnfixedTuples; }

std::uint16_t processingModeFor(std::uint16_t taskType, std::uint16_t seriesType) {
    if (isTupleType(seriesType)) {
        if (taskType == kTaskDetection) return kModeTupleDetection;
        if (taskType == kTaskRecognition) return kModeTupleRecognition;
    }
    // Any other pair passes the task through; e.g. task 1 with type 36 gives 36, with type 2 gives
    // 1.
    return taskType;
}

} // namespace halvern
