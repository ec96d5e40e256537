#include "processing/searches/candidate_chains.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "processing/kernels/branch_free.h"
#include "processing/kernels/kernel_path.h"
#include "processing/kernels/wrapping.h"
#include "processing/searches/known_chain.h"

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

std::size_t length(const PulseWindow& w) { return w.empty() ? 0 : static_cast<std::size_t>(w.hi - w.lo + 1); }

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

// Eight lanes of costs in one vector register.
using EightLanes = std::int32_t __attribute__((vector_size(32)));

// Running minima of a start-major row of K lanes from entry `from` to entry
// `to` (either way round): out[i] is the least of the row's entries from
// `from` to i, lane by lane. Eight lanes keep the running minimum in a register.
void runningMinima(const std::int32_t* __restrict row, std::size_t K, std::int64_t from, std::int64_t to,
                   std::int32_t* __restrict out) {
    const std::int64_t step = to >= from ? 1 : -1, k = static_cast<std::int64_t>(K);
    if (K == 8) {
        EightLanes least, v;
        std::memcpy(&least, row + from * k, sizeof least);
        std::memcpy(out + from * k, &least, sizeof least);
        for (std::int64_t i = from + step; i != to + step; i += step) {
            std::memcpy(&v, row + i * k, sizeof v);
            least = v < least ? v : least;
            std::memcpy(out + i * k, &least, sizeof least);
        }
        return;
    }
    std::copy_n(row + from * k, K, out + from * k);
    for (std::int64_t i = from + step; i != to + step; i += step) {
        const std::int32_t* r = row + i * k;
        const std::int32_t* before = out + (i - step) * k;
        std::int32_t* o = out + i * k;
        for (std::size_t c = 0; c < K; ++c) o[c] = std::min(r[c], before[c]);
    }
}

// cost = W + D over `count` entries, W the range minimum when it is below
// kNoPredecessor and kNoPredecessor otherwise; the minimum is the smaller of
// a and b (the same pointer when one block holds the range).
void linkValues(const std::int32_t* __restrict a, const std::int32_t* __restrict b, const std::int32_t* __restrict D,
                std::size_t count, std::int32_t* __restrict cost) {
    for (std::size_t i = 0; i < count; ++i) cost[i] = wrapAdd(std::min(std::min(a[i], b[i]), kNoPredecessor), D[i]);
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
    K_ = 0;
    reservedK_ = K;
    windows_.assign(windows.begin(), windows.end());
    std::size_t widest = 0, all = 0;
    for (const PulseWindow& w : windows) {
        widest = std::max(widest, length(w));
        all += length(w);
    }
    const std::size_t M = std::max<std::size_t>(windows.size(), 1);
    widest_ = widest;
    segment_ = all * K > wholeLimit ? static_cast<std::size_t>(std::ceil(std::sqrt(double(M)))) : M;
    const bool allRows = segment_ >= M;
    const std::size_t backRows = allRows ? all : segment_ * widest;
    const std::size_t entryRows = allRows ? 0 : ((M + segment_ - 1) / segment_) * widest;
    // One block for every table: a call that allocates and frees many blocks
    // of this size can make the heap hand its top back and fault it in anew on
    // the next call, which costs more than the search.
    arena_.resize((starts + 6 * widest + backRows + entryRows + 2) * K);
    std::size_t used = 0;
    auto carve = [&](std::size_t n) {
        const std::span<std::int32_t> part(arena_.data() + used, n);
        used += n;
        return part;
    };
    D_ = carve(starts * K);
    for (auto* row : {&prevCost_, &cost_, &preVal_, &prePos_, &sufVal_, &sufPos_}) *row = carve(widest * K);
    least_ = carve(K);
    leastPos_ = carve(K);
    back_ = carve(backRows * K);
    entries_ = carve(entryRows * K);
    backOffset_.resize(windows.size());
    for (std::size_t b = 0, at = 0; b < windows.size(); ++b) {
        backOffset_[b] = allRows ? at : (b % segment_) * widest * K;
        at += length(windows[b]) * K;
    }
    endCost_.resize(K);
    end_.resize(K);
    if (!allRows) {
        starts_.resize(windows.size() * K);
        traceBroken_.resize(K);
    }
}

std::int32_t* CandidateChains::backRow(std::size_t b) { return back_.data() + backOffset_[b]; }

void CandidateChains::search(std::uint16_t Tmin, std::uint16_t Tmax, std::span<const FitTable> fits) {
    if (kernelPath() == KernelPath::Wide)
        searchWide(Tmin, Tmax, fits);
    else
        searchPlain(Tmin, Tmax, fits);
}

HALVERN_WIDE_KERNEL void CandidateChains::searchWide(std::uint16_t Tmin, std::uint16_t Tmax,
                                                     std::span<const FitTable> fits) {
    searchAll(Tmin, Tmax, fits);
}

HALVERN_PLAIN_KERNEL void CandidateChains::searchPlain(std::uint16_t Tmin, std::uint16_t Tmax,
                                                       std::span<const FitTable> fits) {
    searchAll(Tmin, Tmax, fits);
}

void CandidateChains::searchAll(std::uint16_t Tmin, std::uint16_t Tmax, std::span<const FitTable> fits) {
    // A short batch fills all eight lanes when there is room for them: the
    // loops over lanes keep their fixed width, and lanes never mix.
    K_ = !fits.empty() && fits.size() < 8 && reservedK_ >= 8 ? 8 : fits.size();
    const std::size_t starts = fits.empty() ? 0 : fits[0].starts();
    for (std::size_t c = 0; c < K_; ++c) {
        const FitTable& lane = fits[std::min(c, fits.size() - 1)];
        for (std::size_t m = 0; m < starts; ++m) D_[m * K_ + c] = lane.cost[m];
    }
    Tmin_ = Tmin;
    Tmax_ = Tmax;
    traced_ = false;
    if (windows_.empty()) return;
    if (whole())
        forwardRows();
    else
        forward(0, windows_.size());
    findEnds();
}

// Every pulse's cost row into its kept row.
void CandidateChains::forwardRows() {
    const PulseWindow& w = windows_[0];
    if (!w.empty()) std::copy_n(D_.begin() + w.lo * K_, length(w) * K_, keptRow(0));
    for (std::size_t b = 1; b < windows_.size(); ++b) laterPulseRow(b);
}

// Pulse b's cost row from pulse b - 1's, values only. Ranges that lie whole
// inside the previous window come in one run of starts, each the smaller of
// a block suffix and the next block's prefix (a block's suffix and prefix
// are both its minimum when the range is that block), so that run is one
// flat loop; ranges cut at either end of the previous window are taken one
// start at a time.
void CandidateChains::laterPulseRow(std::size_t b) {
    const PulseWindow& prev = windows_[b - 1];
    const PulseWindow& w = windows_[b];
    const std::int64_t n = static_cast<std::int64_t>(length(prev)), width = std::int64_t{Tmax_} - Tmin_ + 1;
    const std::size_t K = K_;
    std::int32_t* out = keptRow(b);
    const auto link = [&](std::int64_t m, const std::int32_t* a, const std::int32_t* h, std::size_t count) {
        linkValues(a, h, D_.data() + m * K, count * K, out + static_cast<std::size_t>(m - w.lo) * K);
    };
    if (width <= 0 || n == 0) {
        for (std::int64_t m = w.lo; m <= w.hi; ++m) unlinkedRow(b, m);
        return;
    }
    const std::int32_t* row = keptRow(b - 1);
    std::int32_t* pre = preVal_.data();
    std::int32_t* suf = sufVal_.data();
    for (std::int64_t first = 0; first < n; first += width) {
        const std::int64_t last = std::min(first + width, n) - 1;
        runningMinima(row, K, first, last, pre);
        runningMinima(row, K, last, first, suf);
    }
    const auto at = [&](std::int32_t* minima, std::int64_t i) { return minima + static_cast<std::size_t>(i) * K; };
    for (std::int64_t m = w.lo; m <= w.hi;) {
        const std::int64_t f = m - Tmax_ - prev.lo, l = m - Tmin_ - prev.lo; // the range, relative to prev.lo
        if (std::max<std::int64_t>(f, 0) > std::min(l, n - 1)) {
            unlinkedRow(b, m++);
        } else if (f < 0 && l <= n - 1) { // cut at the previous window's start: heads of block 0
            const std::int64_t end = std::min({w.hi, prev.lo + Tmax_ - 1, prev.lo + n - 1 + Tmin_});
            link(m, at(pre, l), at(pre, l), static_cast<std::size_t>(end - m + 1));
            m = end + 1;
        } else if (f < 0) { // cut at both ends: the whole previous window
            link(m++, at(pre, n - 1), at(pre, n - 1), 1);
        } else if (l > n - 1) { // cut at its end
            const bool oneBlock = f / width == (n - 1) / width;
            link(m++, at(suf, f), oneBlock ? at(suf, f) : at(pre, n - 1), 1);
        } else {
            const std::int64_t end = std::min<std::int64_t>(w.hi, n - 1 + Tmin_ + prev.lo);
            link(m, at(suf, f), at(pre, f + width - 1), static_cast<std::size_t>(end - m + 1));
            m = end + 1;
        }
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
            std::copy_n(cost_.begin(), length(windows_[b]) * K_, entries_.begin() + ((b + 1) / S) * widest_ * K_);
    }
}

void CandidateChains::firstPulse() {
    const PulseWindow& w = windows_[0];
    for (std::int64_t m = w.lo; m <= w.hi; ++m) {
        const std::size_t row = static_cast<std::size_t>(m - w.lo) * K_;
        std::copy_n(D_.begin() + m * K_, K_, cost_.begin() + row);
        std::fill_n(backRow(0) + row, K_, -1);
    }
}

// Prefix minima (left to right, the earlier of equals kept) and suffix minima
// (right to left, likewise) of pulse b - 1's row within blocks of `width`.
void CandidateChains::blockMinima(std::size_t b, std::int64_t width) {
    const PulseWindow& prev = windows_[b - 1];
    const std::int64_t n = static_cast<std::int64_t>(length(prev));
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
    const std::int64_t n = static_cast<std::int64_t>(length(prev)), width = Tmax - Tmin + 1;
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
        linkRow(value, position, D_.data() + m * K_, K_, cost_.data() + row, backRow(b) + row);
    }
}

// A start of pulse b with nothing in its predecessor range.
void CandidateChains::unlinkedRow(std::size_t b, std::int64_t m) {
    const std::size_t row = static_cast<std::size_t>(m - windows_[b].lo) * K_;
    const std::int32_t* D = D_.data() + m * K_;
    const bool rows = whole();
    std::int32_t* cost = rows ? keptRow(b) : cost_.data();
    for (std::size_t c = 0; c < K_; ++c) {
        cost[row + c] = wrapAdd(kNoPredecessor, D[c]);
        if (!rows) backRow(b)[row + c] = -1;
    }
}

// The lowest start of the last window with the least cost below kEndLimit, per candidate.
void CandidateChains::findEnds() {
    const PulseWindow& w = windows_.back();
    std::fill(endCost_.begin(), endCost_.end(), kEndLimit);
    std::fill(end_.begin(), end_.end(), -1);
    const std::int32_t* row = whole() ? keptRow(windows_.size() - 1) : cost_.data();
    for (std::int64_t m = w.lo; m <= w.hi; ++m) {
        const std::int32_t* cost = row + static_cast<std::size_t>(m - w.lo) * K_;
        for (std::size_t c = 0; c < K_; ++c) {
            const bool take = cost[c] < endCost_[c];
            endCost_[c] = take ? cost[c] : endCost_[c];
            end_[c] = take ? m : end_[c];
        }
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
                std::copy_n(entries_.begin() + g * widest_ * K_, length(windows_[first - 1]) * K_, cost_.begin());
            forward(first, last);
        }
        for (std::size_t c = 0; c < K_; ++c) {
            if (at[c] < 0 || traceBroken_[c]) continue;
            for (std::size_t k = last; k-- > first;) {
                starts_[k * K_ + c] = static_cast<std::int32_t>(at[c]);
                if (k == 0) break;
                at[c] = backRow(k)[static_cast<std::size_t>(at[c] - windows_[k].lo) * K_ + c];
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
// pass took it.
bool CandidateChains::traceRows(std::size_t c, const FitTable& fits, Chain& chain) {
    const std::size_t M = windows_.size();
    chain.resize(M);
    chain.distance = endCost_[c];
    std::int64_t cur = end_[c];
    for (std::size_t k = M; k-- > 0;) {
        chain.positions[k] = static_cast<std::int16_t>(cur);
        chain.pulsesList[k] = fits.etalonNumber[cur];
        chain.cutFrom[k] = fits.cutFrom[cur];
        chain.cutTo[k] = fits.cutTo[cur];
        if (k == 0) break;
        const PulseWindow& prev = windows_[k - 1];
        const std::int64_t first = std::max(cur - Tmax_, prev.lo), last = std::min(cur - Tmin_, prev.hi);
        const std::int32_t* row = keptRow(k - 1);
        std::int32_t least = kNoPredecessor;
        std::int64_t at = -1;
        for (std::int64_t p = first; p <= last; ++p) {
            const std::int32_t v = row[static_cast<std::size_t>(p - prev.lo) * K_ + c];
            if (v < least) least = v, at = p;
        }
        if (at < 0) return false;
        cur = at;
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
        cur = backRow(k)[static_cast<std::size_t>(cur - windows_[k].lo) * K_ + c];
        if (cur < 0) return false;
    }
    return true;
}

} // namespace halvern
