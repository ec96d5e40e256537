#include "processing/searches/candidate_chains.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "processing/kernels/branch_free.h"
#include "processing/kernels/kernel_path.h"
#include "processing/kernels/wrapping.h"
#include "processing/searches/first_entries.h"
#include "processing/searches/known_chain.h"

#pragma GCC diagnostic ignored "-Wpsabi" // see cost_rows.h

namespace halvern {

namespace {

// A position that only grows, with its block and its offset in it, kept
// without a division per step.
struct BlockCursor {
    std::int64_t width, position, block, offset;

    BlockCursor(std::int64_t w, std::int64_t start) : width(w), position(start), block(start / w), offset(start % w) {}
    void advanceTo(std::int64_t target) {
        for (; position < target; ++position) {
            if (++offset == width) offset = 0, ++block;
        }
    }
};

// out = the smaller of (a, pa) and (b, pb) per candidate, a winning a tie.
void pickLeast(const std::int32_t* __restrict a, const std::int32_t* __restrict pa, const std::int32_t* __restrict b,
               const std::int32_t* __restrict pb, std::size_t K, std::int32_t* __restrict out,
               std::int32_t* __restrict pout) {
    for (std::size_t c = 0; c < K; ++c) {
        const std::int32_t takeA = maskOf(a[c] <= b[c]);
        out[c] = select(takeA, a[c], b[c]);
        pout[c] = select(takeA, pa[c], pb[c]);
    }
}

// (outVal, outPos) = (row, p) where row is below prev (or equal, when
// `orEqual`), else prev, for each of K candidates.
template <bool orEqual>
void extendMinima(const std::int32_t* __restrict row, std::int32_t p, const std::int32_t* __restrict prevVal,
                  const std::int32_t* __restrict prevPos, std::size_t K, std::int32_t* __restrict outVal,
                  std::int32_t* __restrict outPos) {
    for (std::size_t c = 0; c < K; ++c) {
        const std::int32_t take = maskOf(orEqual ? row[c] <= prevVal[c] : row[c] < prevVal[c]);
        outVal[c] = select(take, row[c], prevVal[c]);
        outPos[c] = select(take, p, prevPos[c]);
    }
}

// cost = W + D with W the range minimum when it is below kNoPredecessor
// (back its position) and kNoPredecessor otherwise (back -1).
void linkRow(const std::int32_t* __restrict value, const std::int32_t* __restrict position,
             const std::int32_t* __restrict D, std::size_t K, std::int32_t* __restrict cost,
             std::int32_t* __restrict back) {
    for (std::size_t c = 0; c < K; ++c) {
        const std::int32_t linked = maskOf(value[c] < kNoPredecessor);
        const std::int32_t W = select(linked, value[c], kNoPredecessor);
        cost[c] = static_cast<std::int32_t>(static_cast<std::uint32_t>(W) + static_cast<std::uint32_t>(D[c]));
        back[c] = select(linked, position[c], -1);
    }
}

} // namespace

// A block's first minimum is the row's own entry.
void CandidateChains::startRow(const std::int32_t* row, std::int64_t i, std::int64_t position, std::int32_t* value,
                               std::int32_t* at) const {
    const std::size_t offset = static_cast<std::size_t>(i) * K_;
    std::copy_n(row + offset, K_, value + offset);
    std::fill_n(at + offset, K_, static_cast<std::int32_t>(position));
}

void CandidateChains::reserve(std::span<const PulseWindow> windows, std::size_t K, std::size_t starts,
                              std::size_t wholeLimit) {
    if (K > kLanes) throw std::invalid_argument("candidate chains: too many candidates");
    K_ = kLanes;
    windows_.assign(windows.begin(), windows.end());
    far_ = cost_rows::farthestReach(windows);
    std::size_t widest = 0, all = 0;
    for (const PulseWindow& w : windows) {
        widest = std::max(widest, w.size());
        all += w.size();
    }
    const std::size_t M = std::max<std::size_t>(windows.size(), 1);
    widest_ = widest;
    // Whole, each row is followed by the largest value as far as the next
    // pulse's blocks read, at most far_ entries, and a margin.
    const auto margin = static_cast<std::size_t>(cost_rows::kMargin);
    const std::size_t kept =
        margin + all + windows.size() * (static_cast<std::size_t>(std::max<std::int64_t>(far_, 0)) + 2 * margin);
    segment_ = kept * K_ > wholeLimit ? static_cast<std::size_t>(std::ceil(std::sqrt(double(M)))) : M;
    const bool allRows = segment_ >= M;
    const std::size_t backRows = allRows ? kept : segment_ * widest;
    const std::size_t entryRows = allRows ? 0 : ((M + segment_ - 1) / segment_) * widest;
    const std::size_t linkRows = allRows ? 0 : 6 * widest + 2;
    // One block for every table: a call that allocates and frees many blocks
    // of this size can make the heap hand its top back and fault it in anew on
    // the next call, which costs more than the search.
    arena_.resize((starts + linkRows + backRows + entryRows) * K_);
    std::size_t used = 0;
    auto carve = [&](std::size_t n) {
        const std::span<std::int32_t> part(arena_.data() + used, n);
        used += n;
        return part;
    };
    D_ = carve(starts * K_);
    const std::size_t linkRow = allRows ? 0 : widest * K_;
    for (auto* r : {&prevCost_, &cost_, &preVal_, &prePos_, &sufVal_, &sufPos_}) *r = carve(linkRow);
    least_ = carve(allRows ? 0 : K_);
    leastPos_ = carve(allRows ? 0 : K_);
    back_ = carve(backRows * K_);
    entries_ = carve(entryRows * K_);
    // Whole, the rows are laid out by each search for its bounds.
    backOffset_.resize(windows.size());
    for (std::size_t b = 0; b < windows.size(); ++b) backOffset_[b] = allRows ? 0 : (b % segment_) * widest;
    if (allRows) minima_.reserveUpTo(windows, K_, far_);
    endCost_.resize(K_);
    end_.resize(K_);
    if (!allRows) {
        starts_.resize(windows.size() * K_);
        traceBroken_.resize(K_);
    }
}

void CandidateChains::search(std::uint16_t Tmin, std::uint16_t Tmax, std::span<const FitTable> fits,
                             cost_rows::Width widest) {
    switch (std::min(widest, cost_rows::widestWidth())) {
    case cost_rows::Width::Plain: searchPlain(Tmin, Tmax, fits); break;
    case cost_rows::Width::Wide: searchWide(Tmin, Tmax, fits); break;
    case cost_rows::Width::Widest: searchWidest(Tmin, Tmax, fits); break;
    }
}

HALVERN_PLAIN_KERNEL void CandidateChains::searchPlain(std::uint16_t Tmin, std::uint16_t Tmax,
                                                       std::span<const FitTable> fits) {
    searchAt<4>(Tmin, Tmax, fits);
}

HALVERN_WIDE_KERNEL void CandidateChains::searchWide(std::uint16_t Tmin, std::uint16_t Tmax,
                                                     std::span<const FitTable> fits) {
    searchAt<8>(Tmin, Tmax, fits);
}

HALVERN_WIDEST_KERNEL void CandidateChains::searchWidest(std::uint16_t Tmin, std::uint16_t Tmax,
                                                         std::span<const FitTable> fits) {
    searchAt<16>(Tmin, Tmax, fits);
}

template <int V>
void CandidateChains::searchAt(std::uint16_t Tmin, std::uint16_t Tmax, std::span<const FitTable> fits) {
    Tmin_ = Tmin;
    Tmax_ = Tmax;
    traced_ = false;
    std::fill(end_.begin(), end_.end(), -1);
    if (fits.size() > kLanes) throw std::invalid_argument("candidate chains: too many candidates");
    if (fits.empty() || windows_.empty()) return;
    // Lanes never mix, so a short batch fills its lanes with copies; a batch
    // of at most kNarrowLanes takes that many lanes.
    K_ = fits.size() > kNarrowLanes ? kLanes : kNarrowLanes;
    takeFits(fits);
    const bool narrow = K_ == kNarrowLanes;
    if (whole() && narrow)
        forwardRows<V, kNarrowLanes>();
    else if (whole())
        forwardRows<V, kLanes>();
    else
        forward(0, windows_.size());
    if (narrow)
        findEnds<kNarrowLanes>();
    else
        findEnds<kLanes>();
}

// The fit costs start-major, lane c from candidate c (or the last one):
// as many starts of every candidate at a time as there are lanes, transposed
// in registers.
void CandidateChains::takeFits(std::span<const FitTable> fits) {
    static_assert(kLanes == 8 && kNarrowLanes == 4, "the transposes are of eight by eight and four by four");
    using cost_rows::load;
    using cost_rows::store;
    const std::int32_t* from[kLanes];
    for (std::size_t c = 0; c < K_; ++c) from[c] = fits[std::min(c, fits.size() - 1)].cost.data();
    const std::size_t starts = fits[0].starts();
    std::int32_t* D = D_.data();
    std::size_t m = 0;
    using Narrow = cost_rows::Vec<kNarrowLanes>;
    for (; K_ == kNarrowLanes && m + kNarrowLanes <= starts; m += kNarrowLanes) {
        Narrow r[kNarrowLanes];
        for (std::size_t c = 0; c < kNarrowLanes; ++c) r[c] = load<kNarrowLanes>(from[c] + m);
        const Narrow s0 = __builtin_shufflevector(r[0], r[1], 0, 4, 1, 5), // starts 0 and 1 of candidates 0-1
            s1 = __builtin_shufflevector(r[0], r[1], 2, 6, 3, 7),          // starts 2 and 3
            s2 = __builtin_shufflevector(r[2], r[3], 0, 4, 1, 5),          // likewise of candidates 2-3
            s3 = __builtin_shufflevector(r[2], r[3], 2, 6, 3, 7);
        store<kNarrowLanes>(D + m * K_, __builtin_shufflevector(s0, s2, 0, 1, 4, 5));
        store<kNarrowLanes>(D + (m + 1) * K_, __builtin_shufflevector(s0, s2, 2, 3, 6, 7));
        store<kNarrowLanes>(D + (m + 2) * K_, __builtin_shufflevector(s1, s3, 0, 1, 4, 5));
        store<kNarrowLanes>(D + (m + 3) * K_, __builtin_shufflevector(s1, s3, 2, 3, 6, 7));
    }
    using Lanes = cost_rows::Vec<kLanes>;
    for (; K_ == kLanes && m + kLanes <= starts; m += kLanes) {
        Lanes r[kLanes], s[kLanes], u[kLanes];
        for (std::size_t c = 0; c < kLanes; ++c) r[c] = load<kLanes>(from[c] + m);
        for (std::size_t c = 0; c < kLanes; c += 2) { // pairs of candidates, start by start
            s[c] = __builtin_shufflevector(r[c], r[c + 1], 0, 8, 1, 9, 4, 12, 5, 13);
            s[c + 1] = __builtin_shufflevector(r[c], r[c + 1], 2, 10, 3, 11, 6, 14, 7, 15);
        }
        for (std::size_t c = 0; c < kLanes; c += 4) { // fours
            u[c] = __builtin_shufflevector(s[c], s[c + 2], 0, 1, 8, 9, 4, 5, 12, 13);
            u[c + 1] = __builtin_shufflevector(s[c], s[c + 2], 2, 3, 10, 11, 6, 7, 14, 15);
            u[c + 2] = __builtin_shufflevector(s[c + 1], s[c + 3], 0, 1, 8, 9, 4, 5, 12, 13);
            u[c + 3] = __builtin_shufflevector(s[c + 1], s[c + 3], 2, 3, 10, 11, 6, 7, 14, 15);
        }
        for (std::size_t i = 0; i < 4; ++i) { // u[i] holds starts i and i + 4 of candidates 0-3, u[i + 4] of 4-7
            store<kLanes>(D + (m + i) * kLanes, __builtin_shufflevector(u[i], u[i + 4], 0, 1, 2, 3, 8, 9, 10, 11));
            store<kLanes>(D + (m + i + 4) * kLanes,
                          __builtin_shufflevector(u[i], u[i + 4], 4, 5, 6, 7, 12, 13, 14, 15));
        }
    }
    for (; m < starts; ++m)
        for (std::size_t c = 0; c < K_; ++c) D[m * K_ + c] = from[c][m];
}

// Every pulse's cost row into its kept row. Tmax is cut to the farthest
// reach, which leaves every range as it is.
template <int V, std::size_t K>
void CandidateChains::forwardRows() {
    const std::int64_t Tmax = std::min<std::int64_t>(Tmax_, far_), width = Tmax - Tmin_ + 1;
    const std::int32_t* D = D_.data();
    const PulseWindow& w0 = windows_[0];
    for (std::size_t b = 0, at = cost_rows::kMargin; b < windows_.size(); ++b) {
        backOffset_[b] = at;
        at += static_cast<std::size_t>(cost_rows::rowLength(windows_[b].length(), std::max<std::int64_t>(width, 1)));
    }
    if (width <= 0) { // no range holds anything
        if (!w0.empty()) std::copy_n(D + w0.lo * K, w0.size() * K, pulseRow(0));
        for (std::size_t b = 1; b < windows_.size(); ++b)
            for (std::int64_t m = windows_[b].lo; m <= windows_[b].hi; ++m) unlinkedRow(b, m);
        return;
    }
    if (!w0.empty()) cost_rows::firstRow<K>(D + w0.lo * K, w0.length(), width, pulseRow(0));
    for (std::size_t b = 1; b < windows_.size(); ++b) {
        const PulseWindow& w = windows_[b];
        if (w.empty()) continue;
        cost_rows::nextRow<V, K>(pulseRow(b - 1), windows_[b - 1], w, D + w.lo * static_cast<std::int64_t>(K), Tmax,
                                 width, kNoPredecessor, minima_, pulseRow(b));
    }
}

// Pulses first..last - 1 from the cost row of pulse first - 1 in cost_,
// keeping the cost row before each later segment when there are segments.
void CandidateChains::forward(std::size_t first, std::size_t last) {
    const std::size_t S = segment_, M = windows_.size();
    for (std::size_t b = first; b < last; ++b) {
        if (b == 0) {
            firstPulse();
        } else {
            std::swap(prevCost_, cost_);
            laterPulse(b, Tmin_, Tmax_);
        }
        if (S < M && (b + 1) % S == 0 && b + 1 < M)
            std::copy_n(cost_.begin(), windows_[b].size() * K_, entries_.begin() + ((b + 1) / S) * widest_ * K_);
    }
}

void CandidateChains::firstPulse() {
    const PulseWindow& w = windows_[0];
    for (std::int64_t m = w.lo; m <= w.hi; ++m) {
        const std::size_t row = static_cast<std::size_t>(m - w.lo) * K_;
        std::copy_n(D_.begin() + m * K_, K_, cost_.begin() + row);
        std::fill_n(pulseRow(0) + row, K_, -1);
    }
}

// Prefix minima (left to right, the earlier of equals kept) and suffix minima
// (right to left, likewise) of pulse b - 1's row within blocks of `width`.
void CandidateChains::blockMinima(std::size_t b, std::int64_t width) {
    const PulseWindow& prev = windows_[b - 1];
    const std::int64_t n = prev.length();
    const std::int32_t* row = prevCost_.data();
    std::int32_t* preVal = preVal_.data();
    std::int32_t* prePos = prePos_.data();
    std::int32_t* sufVal = sufVal_.data();
    std::int32_t* sufPos = sufPos_.data();
    const std::size_t K = K_;
    for (std::int64_t first = 0; first < n; first += width) {
        const std::int64_t last = std::min(first + width, n) - 1;
        startRow(row, first, prev.lo + first, preVal, prePos);
        for (std::int64_t i = first + 1; i <= last; ++i) {
            const std::size_t at = static_cast<std::size_t>(i) * K, before = at - K;
            extendMinima<false>(row + at, static_cast<std::int32_t>(i + prev.lo), preVal + before, prePos + before, K,
                                preVal + at, prePos + at);
        }
        startRow(row, last, prev.lo + last, sufVal, sufPos);
        for (std::int64_t i = last - 1; i >= first; --i) {
            const std::size_t at = static_cast<std::size_t>(i) * K, after = at + K;
            extendMinima<true>(row + at, static_cast<std::int32_t>(i + prev.lo), sufVal + after, sufPos + after, K,
                               sufVal + at, sufPos + at);
        }
    }
}

void CandidateChains::laterPulse(std::size_t b, std::int64_t Tmin, std::int64_t Tmax) {
    const PulseWindow& prev = windows_[b - 1];
    const PulseWindow& w = windows_[b];
    const std::int64_t n = prev.length(), width = Tmax - Tmin + 1;
    if (width <= 0 || n == 0) {
        for (std::int64_t m = w.lo; m <= w.hi; ++m) unlinkedRow(b, m);
        return;
    }
    blockMinima(b, width);
    // The predecessor range [lo, hi] relative to the previous window; both ends only grow.
    BlockCursor lo(width, 0), hi(width, 0);
    for (std::int64_t m = w.lo; m <= w.hi; ++m) {
        const std::int64_t first = std::max<std::int64_t>(m - Tmax - prev.lo, 0);
        const std::int64_t last = std::min<std::int64_t>(m - Tmin - prev.lo, n - 1);
        if (first > last) {
            unlinkedRow(b, m);
            continue;
        }
        lo.advanceTo(first);
        hi.advanceTo(last);
        const auto L = static_cast<std::size_t>(first) * K_, H = static_cast<std::size_t>(last) * K_;
        const std::int32_t *value, *position;
        if (lo.block != hi.block) {
            pickLeast(sufVal_.data() + L, sufPos_.data() + L, preVal_.data() + H, prePos_.data() + H, K_, least_.data(),
                      leastPos_.data());
            value = least_.data();
            position = leastPos_.data();
        } else if (lo.offset == 0) {
            value = preVal_.data() + H;
            position = prePos_.data() + H;
        } else { // cut by the end of the previous window, which ends this block
            value = sufVal_.data() + L;
            position = sufPos_.data() + L;
        }
        const std::size_t row = static_cast<std::size_t>(m - w.lo) * K_;
        linkRow(value, position, D_.data() + m * K_, K_, cost_.data() + row, pulseRow(b) + row);
    }
}

// A start of pulse b with nothing in its predecessor range.
void CandidateChains::unlinkedRow(std::size_t b, std::int64_t m) {
    const std::size_t row = static_cast<std::size_t>(m - windows_[b].lo) * K_;
    const std::int32_t* D = D_.data() + m * K_;
    const bool rows = whole();
    std::int32_t* cost = rows ? pulseRow(b) : cost_.data();
    for (std::size_t c = 0; c < K_; ++c) {
        cost[row + c] = wrapAdd(kNoPredecessor, D[c]);
        if (!rows) pulseRow(b)[row + c] = -1;
    }
}

// The lowest start of the last window with the least cost below kEndLimit, per candidate.
template <std::size_t K>
void CandidateChains::findEnds() {
    using Lanes = cost_rows::Vec<K>;
    const PulseWindow& w = windows_.back();
    Lanes least = cost_rows::splat<K>(kEndLimit), at = cost_rows::splat<K>(-1);
    Lanes start = cost_rows::splat<K>(static_cast<std::int32_t>(w.lo));
    const Lanes one = cost_rows::splat<K>(1);
    const std::int32_t* cost = whole() ? pulseRow(windows_.size() - 1) : cost_.data();
    for (std::int64_t m = w.lo; m <= w.hi; ++m, cost += K, start += one) {
        const Lanes v = cost_rows::load<K>(cost);
        const auto take = v < least;
        least = take ? v : least;
        at = take ? start : at;
    }
    for (std::size_t c = 0; c < K; ++c) {
        endCost_[c] = least[c];
        end_[c] = at[c];
    }
}

bool CandidateChains::endCost(std::size_t c, std::int32_t& cost) const {
    if (windows_.empty() || end_[c] < 0) return false;
    cost = endCost_[c];
    return true;
}

// With segments: every candidate's trace at once, the last segment from the
// links the search kept, each earlier one recomputed from its entry row.
void CandidateChains::traceEverySegment() {
    const std::size_t M = windows_.size(), S = segment_;
    std::vector<std::int64_t> at(end_);
    std::fill(traceBroken_.begin(), traceBroken_.end(), 0);
    const std::size_t lastSegment = (M - 1) / S;
    for (std::size_t g = lastSegment + 1; g-- > 0;) {
        const std::size_t first = g * S, last = std::min(M, first + S);
        if (g != lastSegment) {
            if (first > 0)
                std::copy_n(entries_.begin() + g * widest_ * K_, windows_[first - 1].size() * K_, cost_.begin());
            forward(first, last);
        }
        for (std::size_t c = 0; c < K_; ++c) {
            if (at[c] < 0 || traceBroken_[c]) continue;
            for (std::size_t k = last; k-- > first;) {
                starts_[k * K_ + c] = static_cast<std::int32_t>(at[c]);
                if (k == 0) break;
                at[c] = pulseRow(k)[static_cast<std::size_t>(at[c] - windows_[k].lo) * K_ + c];
                if (at[c] < 0) {
                    // The pulse before holds -1: the trace breaks there.
                    starts_[(k - 1) * K_ + c] = -1;
                    traceBroken_[c] = 1;
                    break;
                }
            }
        }
    }
    traced_ = true;
}

// Candidate c's chain from the kept rows: each predecessor is the earliest
// least cost of its range, linked only below kNoPredecessor, as the forward
// pass took it. That least cost is the start's own cost less its fit cost,
// so the scan stops at the first entry that holds it.
bool CandidateChains::traceRows(std::size_t c, const FitTable& fits, Chain& chain) {
    const std::size_t M = windows_.size();
    chain.resize(M);
    chain.distance = endCost_[c];
    const std::int32_t* D = D_.data() + c;
    std::int64_t cur = end_[c];
    for (std::size_t k = M; k-- > 0;) {
        chain.positions[k] = static_cast<std::int16_t>(cur);
        chain.pulsesList[k] = fits.etalonNumber[cur];
        chain.cutFrom[k] = fits.cutFrom[cur];
        chain.cutTo[k] = fits.cutTo[cur];
        if (k == 0) break;
        const PulseWindow& prev = windows_[k - 1];
        const std::int64_t first = std::max(cur - Tmax_, prev.lo), last = std::min(cur - Tmin_, prev.hi);
        const std::size_t own = static_cast<std::size_t>(cur - windows_[k].lo) * K_ + c;
        const std::int32_t least = wrapSub(pulseRow(k)[own], D[static_cast<std::size_t>(cur) * K_]);
        if (least >= kNoPredecessor) return false;
        if (first > last) return false;
        const auto count = static_cast<std::size_t>(last - first + 1);
        const std::size_t p =
            firstEqualEntry(pulseRow(k - 1) + static_cast<std::size_t>(first - prev.lo) * K_, K_, c, count, least);
        if (p == count) return false;
        cur = first + static_cast<std::int64_t>(p);
    }
    return true;
}

bool CandidateChains::trace(std::size_t c, const FitTable& fits, Chain& chain) {
    if (windows_.empty() || end_[c] < 0) return false;
    if (whole()) return traceRows(c, fits, chain);
    const std::size_t M = windows_.size();
    chain.resize(M);
    chain.distance = endCost_[c];
    const bool segments = segment_ < M;
    if (segments && !traced_) traceEverySegment();
    std::int64_t cur = end_[c];
    for (std::size_t k = M; k-- > 0;) {
        if (segments) cur = starts_[k * K_ + c];
        chain.positions[k] = static_cast<std::int16_t>(cur);
        chain.pulsesList[k] = fits.etalonNumber[cur];
        chain.cutFrom[k] = fits.cutFrom[cur];
        chain.cutTo[k] = fits.cutTo[cur];
        if (k == 0) break;
        if (segments) {
            if (starts_[(k - 1) * K_ + c] < 0) return false;
            continue;
        }
        cur = pulseRow(k)[static_cast<std::size_t>(cur - windows_[k].lo) * K_ + c];
        if (cur < 0) return false;
    }
    return true;
}

} // namespace halvern
