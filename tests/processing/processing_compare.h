#pragma once

// What one processing run wrote, and the field-by-field comparison of two
// such runs: an empty text when they agree, else the first difference.

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/series_header.h"
#include "processing/records/chains_header.h"
#include "tests/support/recording_window.h"

namespace halvern::testing {

// What one programme run wrote: its result, the series record, the chains
// record (none when the run had none), its message boxes and, for the tuple
// programmes, the trace flag as the run left it.
template <typename Result>
struct ProgrammeRun {
    Result result{};
    SeriesHeader series;
    std::unique_ptr<ChainsHeader> chains;
    std::vector<RecordingWindow::Box> boxes;
    std::uint32_t flag = 0;
};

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

// The first difference between two runs: result, trace flag, message boxes,
// found fields, then the chains records when both runs had one.
template <typename Result>
std::string runsDifference(const ProgrammeRun<Result>& a, const ProgrammeRun<Result>& b) {
    if (a.result != b.result) {
        std::ostringstream out;
        out << "result differs: " << a.result << " against " << b.result;
        return out.str();
    }
    if (a.flag != b.flag) return "trace flag differs";
    if (a.boxes.size() != b.boxes.size()) return "message count differs";
    for (std::size_t i = 0; i < a.boxes.size(); ++i)
        if (a.boxes[i].text != b.boxes[i].text || a.boxes[i].caption != b.boxes[i].caption ||
            a.boxes[i].style != b.boxes[i].style)
            return "message " + std::to_string(i) + " differs";
    std::string d = foundDifference(a.series, b.series);
    if (d.empty() && a.chains && b.chains) d = chainsDifference(*a.chains, *b.chains);
    return d;
}

} // namespace halvern::testing
