/*
 * Maps series type and processing mode codes to the English names printed in views and dumps.
 * Codes without a name return nullptr, and printableName turns a null name into "(null)".
 */
#include "processing/programmes/printed_names.h"

#include "model/series_codes.h"

namespace halvern {

const char* seriesTypeName(std::uint16_t seriesType) {
    switch (seriesType) {
    case kSeriesFixedWhole: return "known number of whole pulses";
    case kSeriesFixedCutOff: return "known number of cut-off pulses";
    case kSeriesUnfixedWhole: return "unknown number of whole pulses";
    case kSeriesUnfixedCutOff: return "unknown number of cut-off pulses";
    case kSeriesFixedTuples: return "known number of whole pulses tuples";
    case kSeriesUnfixedTuples: return "unknown number of whole pulses tuples";
    default: return nullptr;
    }
}

const char* processingModeName(std::uint16_t processingMode) {
    switch (processingMode) {
    // Three mode codes share "detection" and two share "recognition", so a printed name does not
    // identify a single mode code.
    case kTaskDetection:
    case kModeBlindDetection:
    case kModeTupleDetection: return "detection";
    case kTaskRecognition:
    case kModeTupleRecognition: return "recognition";
    case kTaskJointDetection: return "joint detection and identification";
    default: return nullptr;
    }
}

const char* printableName(const char* name) { return name ? name : "(null)"; }

} // namespace halvern
