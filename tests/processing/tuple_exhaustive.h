#pragma once

// Exhaustive search of every placement on tiny series: the least summed cost
// over every sequence of starts that obeys the placement rules (the first
// pulse ends by Tmax, consecutive starts Tmin..Tmax apart, the last start
// within Tmax of the end and at most N - L).

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "model/pulse_header.h"
#include "processing/kernels/energy_row.h"
#include "reference/literal_fit.h"

namespace halvern::testing {

struct PlacementRules {
    std::int64_t N = 0, L = 0, Tmin = 0, Tmax = 0;
    std::size_t pulses = 0;       // exactly this many pulses; 0 for any count
    std::int64_t prefixLimit = 0; // a chain is continued only below this cost
    std::int64_t totalLimit = 0;  // and counts only below this one
};

// cost(k, t): the cost of pulse k starting at t.
using PulseCost = std::function<std::int64_t(std::size_t, std::int64_t)>;

class ExhaustivePlacements {
public:
    ExhaustivePlacements(const PlacementRules& rules, PulseCost cost) : rules_(rules), cost_(std::move(cost)) {}

    // The least cost over every admissible placement, or none.
    std::optional<std::int64_t> least() {
        best_.reset();
        for (std::int64_t t = 0; t <= rules_.Tmax - rules_.L && t <= rules_.N - rules_.L; ++t) extend(0, t, 0);
        return best_;
    }

private:
    void extend(std::size_t k, std::int64_t t, std::int64_t sum) {
        sum += cost_(k, t);
        const std::size_t pulses = k + 1;
        const bool last = t >= rules_.N - rules_.Tmax && (rules_.pulses == 0 || pulses == rules_.pulses);
        if (last && sum < rules_.totalLimit && (!best_ || sum < *best_)) best_ = sum;
        if (rules_.pulses != 0 && pulses >= rules_.pulses) return;
        if (sum >= rules_.prefixLimit) return;
        for (std::int64_t next = t + rules_.Tmin; next <= t + rules_.Tmax && next <= rules_.N - rules_.L; ++next)
            extend(k + 1, next, sum);
    }

    PlacementRules rules_;
    PulseCost cost_;
    std::optional<std::int64_t> best_;
};

// The local best fit cost of one etalon at every start, the plain way.
inline std::vector<std::int64_t> literalFits(std::span<const PulseHeader> etalons, std::uint16_t number,
                                             std::uint16_t level, std::span<const std::int16_t> x, std::size_t L) {
    const std::uint16_t list[] = {number};
    const EnergyRow row = reference::energyRow({etalons[number - 1u].lpData.data(), L}, level);
    std::vector<std::int64_t> fits;
    for (std::size_t m = 0; m + L <= x.size(); ++m)
        fits.push_back(reference::localBestFit(etalons, list, std::span(&row, 1), x, m, L).cost);
    return fits;
}

} // namespace halvern::testing
