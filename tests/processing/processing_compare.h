#pragma once

// Field-by-field comparison of what two processing runs wrote: an empty text
// when they agree, else the first difference.

#include <sstream>
#include <string>
#include <vector>

#include "model/series_header.h"
#include "processing/chains_header.h"

namespace halvern::testing {

template <typename T>
void compareField(std::ostringstream& out, const char* name, const T& a, const T& b) {
    if (out.tellp() == 0 && !(a == b)) out << name << " differs";
}

inline std::string foundDifference(const SeriesHeader& a, const SeriesHeader& b) {
    std::ostringstream out;
    compareField(out, "wFoundQuantity", a.wFoundQuantity, b.wFoundQuantity);
    compareField(out, "lpFoundPositions", a.lpFoundPositions, b.lpFoundPositions);
    compareField(out, "lpFoundEtalons", a.lpFoundEtalons, b.lpFoundEtalons);
    compareField(out, "lpFoundCutFrom", a.lpFoundCutFrom, b.lpFoundCutFrom);
    compareField(out, "lpFoundCutTo", a.lpFoundCutTo, b.lpFoundCutTo);
    compareField(out, "wTupleGroups", a.wTupleGroups, b.wTupleGroups);
    compareField(out, "lpGroupFirst", a.lpGroupFirst, b.lpGroupFirst);
    compareField(out, "lpGroupLast", a.lpGroupLast, b.lpGroupLast);
    compareField(out, "wRecognizedSubset", a.wRecognizedSubset, b.wRecognizedSubset);
    return out.str();
}

inline std::string chainsDifference(const ChainsHeader& a, const ChainsHeader& b) {
    std::ostringstream out;
    compareField(out, "wMaxSize", a.wMaxSize, b.wMaxSize);
    compareField(out, "wPretenders", a.wPretenders, b.wPretenders);
    compareField(out, "wMaxPulses", a.wMaxPulses, b.wMaxPulses);
    compareField(out, "wQuanPulses", a.wQuanPulses, b.wQuanPulses);
    compareField(out, "wSeekingPulsesQuantity", a.wSeekingPulsesQuantity, b.wSeekingPulsesQuantity);
    compareField(out, "distance", a.distance, b.distance);
    compareField(out, "lengths", a.lengths, b.lengths);
    compareField(out, "pulsesList", a.pulsesList, b.pulsesList);
    compareField(out, "positions", a.positions, b.positions);
    compareField(out, "cutFrom", a.cutFrom, b.cutFrom);
    compareField(out, "cutTo", a.cutTo, b.cutTo);
    compareField(out, "wKind", a.wKind, b.wKind);
    compareField(out, "lpTaskName", a.lpTaskName, b.lpTaskName);
    compareField(out, "lpSeriesTypeName", a.lpSeriesTypeName, b.lpSeriesTypeName);
    return out.str();
}

} // namespace halvern::testing
