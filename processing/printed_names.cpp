/*
 * Maps numeric series-type and processing-mode codes to printable English names and returns null
 * for any code not listed. printableName turns such a null into "(null)" for output.
 */
#include "processing/printed_names.h"

namespace halvern {

const char* seriesTypeName(std::uint16_t seriesType) {
    switch (seriesType) {
    case 1: return "known number of whole pulses";
    case 2: return "known number of cut-off pulses";
    case 4: return "unknown number of whole pulses";
    case 8: return "unknown number of cut-off pulses";
    case 36: return "known number of whole pulses tuples";
    case 40: return "unknown number of whole pulses tuples";
    default: return nullptr;
    }
}

const char* processingModeName(std::uint16_t processingMode) {
    switch (processingMode) {
    // Several mode codes share one name: 1, 32 and 36 all print as detection.
    case 1:
    case 32:
    case 36: return "detection";
    case 2:
    case 40: return "recognition";
    case 4: return "joint detection and identification";
    default: return nullptr;
    }
}

const char* printableName(const char* name) {
    return name ? name : "(null)";
}

} // namespace halvern
