#include "processing/searches/candidate_chains.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "processing/kernels/kernel_path.h"
#include "processing/kernels/wrapping.h"
#include "processing/searches/first_entries.h"
#include "processing/searches/known_chain.h"

#pragma GCC diagnostic ignored "-Wpsabi" // see cost_rows.h

namespace halvern {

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
    // Each row is followed by the largest value as far as the next pulse's
    // blocks read, at most far_ entries, and a margin; rows lie after a margin.
    const auto margin = static_cast<std::size_t>(cost_rows::kMargin);
    const std::size_t reach = static_cast<std::size_t>(std::max<std::int64_t>(far_, 0)) + 2 * margin;
    const std::size_t kept = margin + all + windows.size() * reach;
    segment_ = kept * K_ > wholeLimit ? static_cast<std::size_t>(std::ceil(std::sqrt(double(M)))) : M;
    const bool allRows = segment_ >= M;
    // With segments, pulse b's row takes slot b % segment_ of rows as long
    // as the longest window's, and segment g > 0 keeps the row before it.
    slot_ = allRows ? 0 : widest + reach;
    const std::size_t backRows = allRows ? kept : margin + segment_ * slot_;
    const std::size_t entryRows = allRows ? 0 : margin + ((M + segment_ - 1) / segment_) * slot_;
    // One block for every table: a call that allocates and frees many blocks
    // of this size can make the heap hand its top back and fault it in anew on
    // the next call, which costs more than the search.
    arena_.resize((starts + backRows + entryRows) * K_ + kLineSlack);
    D_ = std::span(lineStart(arena_), starts * K_);
    back_ = std::span(D_.data() + D_.size(), backRows * K_);
    entries_ = std::span(back_.data() + back_.size(), entryRows * K_);
    // Whole, the rows are laid out by each search for its bounds.
    backOffset_.resize(windows.size());
    for (std::size_t b = 0; b < windows.size(); ++b) backOffset_[b] = allRows ? 0 : margin + (b % segment_) * slot_;
    minima_.reserveUpTo(windows, K_, far_);
    endCost_.resize(K_);
    end_.resize(K_);
    if (!allRows) starts_.resize(windows.size() * K_);
}

void CandidateChains::search(std::uint16_t Tmin, std::uint16_t Tmax, std::span<const FitTable> fits,
                             cost_rows::Width widest) {
    width_ = std::min(widest, cost_rows::widestWidth());
    switch (width_) {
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
    forwardAt<V>(0, windows_.size(), nullptr);
    if (K_ == kNarrowLanes)
        findEnds<kNarrowLanes>();
    else
        findEnds<kLanes>();
}

template <int V>
void CandidateChains::forwardAt(std::size_t first, std::size_t last, const std::int32_t* before) {
    if (K_ == kNarrowLanes)
        forwardRows<V, kNarrowLanes>(first, last, before);
    else
        forwardRows<V, kLanes>(first, last, before);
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
    if (K_ == kLanes) {
        cost_rows::interleave8(from, starts, D);
        return;
    }
    std::size_t m = 0;
    using Narrow = cost_rows::Vec<kNarrowLanes>;
    for (; m + kNarrowLanes <= starts; m += kNarrowLanes) {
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
    for (; m < starts; ++m)
        for (std::size_t c = 0; c < K_; ++c) D[m * K_ + c] = from[c][m];
}

// Tmax is cut to the farthest reach, which leaves every range as it is.
template <int V, std::size_t K>
void CandidateChains::forwardRows(std::size_t first, std::size_t last, const std::int32_t* before) {
    const std::int64_t Tmax = std::min<std::int64_t>(Tmax_, far_), width = Tmax - Tmin_ + 1;
    const std::int32_t* D = D_.data();
    const std::size_t S = segment_, M = windows_.size();
    if (whole())
        for (std::size_t b = 0, at = cost_rows::kMargin; b < M; ++b) {
            backOffset_[b] = at;
            at +=
                static_cast<std::size_t>(cost_rows::rowLength(windows_[b].length(), std::max<std::int64_t>(width, 1)));
        }
    for (std::size_t b = first; b < last; ++b) {
        const PulseWindow& w = windows_[b];
        std::int32_t* out = pulseRow(b);
        const std::int64_t n = w.length();
        if (n == 0) {
            // no range reads it; only a row kept before a segment is copied
        } else if (b == 0) {
            if (width > 0)
                cost_rows::firstRow<K>(D + w.lo * static_cast<std::int64_t>(K), n, width, out);
            else
                std::copy_n(D + w.lo * static_cast<std::int64_t>(K), n * static_cast<std::int64_t>(K), out);
        } else if (width <= 0) { // no range holds anything
            for (std::int64_t e = 0; e < n * static_cast<std::int64_t>(K); ++e)
                out[e] = wrapAdd(kNoPredecessor, D[w.lo * static_cast<std::int64_t>(K) + e]);
        } else {
            const std::int32_t* prev = b == first ? before : pulseRow(b - 1);
            cost_rows::nextRow<V, K>(prev, windows_[b - 1], w, D + w.lo * static_cast<std::int64_t>(K), Tmax, width,
                                     kNoPredecessor, minima_, out);
        }
        if (S < M && (b + 1) % S == 0 && b + 1 < M)
            std::copy_n(out - cost_rows::kMargin * K, slot_ * K, entryRow((b + 1) / S) - cost_rows::kMargin * K);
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
    const std::int32_t* cost = pulseRow(windows_.size() - 1);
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

// The predecessor of candidate c's start `cur` of pulse k: the earliest
// least cost of its range, linked only below kNoPredecessor, as the forward
// pass took it. That least cost is the start's own cost less its fit cost,
// so the scan stops at the first entry that holds it.
std::int64_t CandidateChains::predecessor(std::size_t k, std::int64_t cur, std::size_t c, const std::int32_t* row,
                                          const std::int32_t* previous) const {
    const PulseWindow& prev = windows_[k - 1];
    const std::int64_t first = std::max(cur - Tmax_, prev.lo), last = std::min(cur - Tmin_, prev.hi);
    const std::size_t own = static_cast<std::size_t>(cur - windows_[k].lo) * K_ + c;
    const std::int32_t least = wrapSub(row[own], D_[static_cast<std::size_t>(cur) * K_ + c]);
    if (least >= kNoPredecessor || first > last) return -1;
    const auto count = static_cast<std::size_t>(last - first + 1);
    const std::size_t p =
        firstEqualEntry(previous + static_cast<std::size_t>(first - prev.lo) * K_, K_, c, count, least);
    return p == count ? -1 : first + static_cast<std::int64_t>(p);
}

// Candidate c's chain from the kept rows.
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
        cur = predecessor(k, cur, c, pulseRow(k), pulseRow(k - 1));
        if (cur < 0) return false;
    }
    return true;
}

// With segments: every candidate's trace at once, the last segment from the
// rows the search kept, each earlier one recomputed from the row before it.
template <int V>
void CandidateChains::traceSegmentsAt() {
    const std::size_t M = windows_.size(), S = segment_;
    std::int64_t at[kLanes];
    std::copy_n(end_.begin(), K_, at);
    const std::size_t lastSegment = (M - 1) / S;
    for (std::size_t g = lastSegment + 1; g-- > 0;) {
        const std::size_t first = g * S, last = std::min(M, first + S);
        const std::int32_t* before = g > 0 ? entryRow(g) : nullptr;
        if (g != lastSegment) forwardAt<V>(first, last, before);
        for (std::size_t c = 0; c < K_; ++c) {
            for (std::size_t k = last; at[c] >= 0 && k-- > first;) {
                starts_[k * K_ + c] = static_cast<std::int32_t>(at[c]);
                if (k == 0) break;
                at[c] = predecessor(k, at[c], c, pulseRow(k), k == first ? before : pulseRow(k - 1));
                // The pulse before holds -1: the trace breaks there.
                if (at[c] < 0) starts_[(k - 1) * K_ + c] = -1;
            }
        }
    }
    traced_ = true;
}

HALVERN_PLAIN_KERNEL void CandidateChains::traceSegmentsPlain() { traceSegmentsAt<4>(); }

HALVERN_WIDE_KERNEL void CandidateChains::traceSegmentsWide() { traceSegmentsAt<8>(); }

HALVERN_WIDEST_KERNEL void CandidateChains::traceSegmentsWidest() { traceSegmentsAt<16>(); }

// At the registers of the search.
void CandidateChains::traceSegments() {
    switch (width_) {
    case cost_rows::Width::Plain: traceSegmentsPlain(); break;
    case cost_rows::Width::Wide: traceSegmentsWide(); break;
    case cost_rows::Width::Widest: traceSegmentsWidest(); break;
    }
}

bool CandidateChains::trace(std::size_t c, const FitTable& fits, Chain& chain) {
    if (windows_.empty() || end_[c] < 0) return false;
    if (whole()) return traceRows(c, fits, chain);
    const std::size_t M = windows_.size();
    if (!traced_) traceSegments();
    chain.resize(M);
    chain.distance = endCost_[c];
    for (std::size_t k = M; k-- > 0;) {
        const std::int64_t cur = starts_[k * K_ + c];
        chain.positions[k] = static_cast<std::int16_t>(cur);
        chain.pulsesList[k] = fits.etalonNumber[cur];
        chain.cutFrom[k] = fits.cutFrom[cur];
        chain.cutTo[k] = fits.cutTo[cur];
        if (k > 0 && starts_[(k - 1) * K_ + c] < 0) return false;
    }
    return true;
}

} // namespace halvern
