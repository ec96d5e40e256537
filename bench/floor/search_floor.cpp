/*
 * Computes the search floor for the benchmarks. reserve copies the windows and settings and sizes
 * two cache-line-aligned rows and the range-minimum helper, so it must come before any run. run
 * checks the spans, narrows the requested width to floorWidth(), and calls one of three
 * kernel-attributed entry points, each instantiating runAt with its lane count V (4, 8 or 16) and
 * K. runAt alternates the two rows through firstRow and nextRow, then folds the last window's row
 * into each candidate's minimum.
 */
#include "bench/floor/search_floor.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "processing/kernels/kernel_path.h"
#include "processing/searches/cost_rows.h"
#include "processing/searches/known_chain.h"

#pragma GCC diagnostic ignored "-Wpsabi" // see cost_rows.h

namespace halvern::bench {

FloorWidth floorWidth() { return cost_rows::widestWidth(); }

const char* floorWidthName(FloorWidth width) {
    switch (width) {
    case FloorWidth::Plain: return "128-bit";
    case FloorWidth::Wide: return "AVX2 256-bit";
    case FloorWidth::Widest: return "AVX-512 512-bit";
    }
    return "";
}

void SearchFloor::reserve(std::span<const PulseWindow> windows, std::size_t K, std::size_t starts, std::int64_t Tmin,
                          std::int64_t Tmax) {
    // Only K 1 and 8 have runAt instantiations; for Tmin 40 and Tmax 181, width_ is 142, the block
    // width of the range minima.
    if ((K != 1 && K != 8) || Tmin < 1 || Tmax < Tmin) throw std::invalid_argument("search floor settings");
    windows_.assign(windows.begin(), windows.end());
    K_ = K;
    starts_ = starts;
    Tmax_ = Tmax;
    width_ = Tmax - Tmin + 1;
    minima_.reserve(windows, K, Tmax, width_);
    std::int64_t longest = 0;
    for (const PulseWindow& w : windows) longest = std::max(longest, cost_rows::rowLength(w.length(), width_));
    // The rows start at a cache line, as the searches' own rows do.
    rowA_.assign(static_cast<std::size_t>(cost_rows::kMargin + longest) * K + kLineSlack, cost_rows::kLargest);
    rowB_.assign(rowA_.size(), cost_rows::kLargest);
}

template <int V, std::size_t K>
void SearchFloor::runAt(const std::int32_t* fit, std::int32_t* ends) {
    constexpr std::int64_t k = K;
    std::int32_t* prev = lineStart(rowA_) + cost_rows::kMargin * k;
    std::int32_t* cur = lineStart(rowB_) + cost_rows::kMargin * k;
    const std::size_t M = windows_.size();
    if (M > 0 && !windows_[0].empty())
        cost_rows::firstRow<K>(fit + windows_[0].lo * k, windows_[0].length(), width_, cur);
    for (std::size_t b = 1; b < M; ++b) {
        // The row just written becomes the previous one, so two rows serve every pulse.
        std::swap(prev, cur);
        const PulseWindow& w = windows_[b];
        if (!w.empty())
            cost_rows::nextRow<V, K>(prev, windows_[b - 1], w, fit + w.lo * k, Tmax_, width_, kNoPredecessor, minima_,
                                     cur);
    }
    std::fill(ends, ends + K, cost_rows::kLargest);
    if (M == 0 || windows_[M - 1].empty()) return;
    const std::int64_t all = windows_[M - 1].length() * k;
    // R registers cover whole entries when an entry is wider than one.
    constexpr int R = V < static_cast<int>(K) ? static_cast<int>(K) / V : 1;
    cost_rows::Vec<V> acc[R];
    for (int r = 0; r < R; ++r) acc[r] = cost_rows::splat<V>(cost_rows::kLargest);
    std::int64_t e = 0;
    // For V 4 and K 8, R is 2 and each step loads one whole start's eight candidates, lane j of
    // register r holding candidate r*V+j.
    for (; e + R * V <= all; e += R * V)
        for (int r = 0; r < R; ++r) acc[r] = cost_rows::least<V>(acc[r], cost_rows::load<V>(cur + e + r * V));
    // i % K maps each lane to its candidate: for V 16 and K 8, one register holds two starts, and
    // for K 1 every lane folds into ends[0].
    for (int i = 0; i < R * V; ++i) ends[i % K] = std::min(ends[i % K], acc[i / V][i % V]);
    // Entries past the last whole step are taken one by one; start-major order makes e % k their
    // candidate.
    for (; e < all; ++e) ends[e % k] = std::min(ends[e % k], cur[e]);
}

HALVERN_PLAIN_KERNEL void SearchFloor::runPlain(const std::int32_t* fit, std::int32_t* ends) {
    K_ == 1 ? runAt<4, 1>(fit, ends) : runAt<4, 8>(fit, ends);
}

HALVERN_WIDE_KERNEL void SearchFloor::runWide(const std::int32_t* fit, std::int32_t* ends) {
    K_ == 1 ? runAt<8, 1>(fit, ends) : runAt<8, 8>(fit, ends);
}

HALVERN_WIDEST_KERNEL void SearchFloor::runWidest(const std::int32_t* fit, std::int32_t* ends) {
    K_ == 1 ? runAt<16, 1>(fit, ends) : runAt<16, 8>(fit, ends);
}

// The widest width, which the run narrows to what this processor and path allow.
void SearchFloor::run(std::span<const std::int32_t> fit, std::span<std::int32_t> ends) {
    run(FloorWidth::Widest, fit, ends);
}

void SearchFloor::run(FloorWidth width, std::span<const std::int32_t> fit, std::span<std::int32_t> ends) {
    if (fit.size() < starts_ * K_ || ends.size() < K_) throw std::invalid_argument("search floor rows");
    // Asking for Widest on a processor with only AVX2 runs Wide.
    width = std::min(width, floorWidth());
    switch (width) {
    case FloorWidth::Plain: runPlain(fit.data(), ends.data()); break;
    case FloorWidth::Wide: runWide(fit.data(), ends.data()); break;
    case FloorWidth::Widest: runWidest(fit.data(), ends.data()); break;
    }
}

} // namespace halvern::bench
