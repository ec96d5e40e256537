#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/pulse_window.h"
#include "processing/searches/cost_rows.h"

namespace halvern::bench {

// The register width the search floor runs at: 128 bits (the plain path),
// 256 (AVX2) or 512 (AVX-512), as the searches choose it.
using FloorWidth = cost_rows::Width;

// The widest width this processor has, held to Plain when the kernel path is.
FloorWidth floorWidth();
const char* floorWidthName(FloorWidth width);

// The least work an exact known-count search must do, and nothing more: for
// pulse b = 1..M-1 and every start t of its window,
//   cost[b][t] = fit[t] + min(kNoPredecessor, least cost[b-1][t'] over
//                t' in [t - Tmax, t - Tmin] within the previous window),
// cost[0][t] = fit[t], with 32-bit wrapping sums, for K = 1 or 8 candidates
// side by side (fit and cost start-major: fit[t K + c]). A range's minimum is
// the smaller of a block suffix and a block prefix minimum (blocks of
// Tmax - Tmin + 1 positions); only two rows are kept and the result is each
// candidate's least cost in the last window: no links, no trace.
class SearchFloor {
public:
    // Windows within 0..starts-1, lengths in any order; K 1 or 8; 1 <= Tmin <= Tmax.
    void reserve(std::span<const PulseWindow> windows, std::size_t K, std::size_t starts, std::int64_t Tmin,
                 std::int64_t Tmax);

    // Runs at `width` (or the widest the processor has), writing K end minima
    // (INT32_MAX for a candidate when the last window is empty).
    void run(std::span<const std::int32_t> fit, std::span<std::int32_t> ends);
    void run(FloorWidth width, std::span<const std::int32_t> fit, std::span<std::int32_t> ends);

private:
    template <int V, std::size_t K>
    void runAt(const std::int32_t* fit, std::int32_t* ends);
    void runPlain(const std::int32_t* fit, std::int32_t* ends);
    void runWide(const std::int32_t* fit, std::int32_t* ends);
    void runWidest(const std::int32_t* fit, std::int32_t* ends);

    std::vector<PulseWindow> windows_;
    std::size_t K_ = 1, starts_ = 0;
    std::int64_t Tmax_ = 1, width_ = 1;
    std::vector<std::int32_t> rowA_, rowB_; // the previous and the current row, from their windows' first starts
    cost_rows::Minima minima_;
};

} // namespace halvern::bench
