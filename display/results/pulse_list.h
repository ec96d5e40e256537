#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/series_header.h"

namespace halvern {

// The pulses of one placement: starts, etalons and kept ranges, count of them
// stated (the arrays may hold fewer).
struct Placement {
    const std::vector<std::int16_t>& positions;
    const std::vector<std::int16_t>& etalons;
    const std::vector<std::int16_t>& cutFrom;
    const std::vector<std::int16_t>& cutTo;
    long long count;
};

// The series' own (true) pulses.
Placement truePlacement(const SeriesHeader& series);

// How a list writes each pulse: the blanks before its start, before and
// after its kept range "[from..to]", and what stands in place of the pulses
// past the first `listed`.
struct PulseListForm {
    const char* beforeStart;
    const char* beforeRange;
    const char* afterRange;
    const char* beyond;
    long long listed;
};

// Each held pulse as its start, then its etalon's letter when asked for, then
// its kept range for cut-off series; the list ends at the first pulse past
// the listed ones with form.beyond.
std::string pulseListText(const Placement& p, bool withLetters, bool cutOff, const PulseListForm& form);

} // namespace halvern
