#pragma once

#include <ctime>

namespace halvern {

// When the last simulation started and ended; equal while it runs.
struct SimulationTimes {
    std::time_t tSimulationStart = 0;
    std::time_t tSimulationEnd = 0;

    bool operator==(const SimulationTimes&) const = default;
};

} // namespace halvern
