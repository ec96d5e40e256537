/*
 * Computes two figures for the results view. One is the distance of the true pulses from the
 * observed noisy series. The other is the squared error of rebuilding the pure series from chain
 * 0. ChainZero gathers chain 0's four parallel rows so that the restoring walk can take its pulses
 * in stored order, and samplesOf turns an etalon into its sample span. Both sums wrap at 32 bits
 * and are returned as signed values.
 */
#include "display/results/results_figures.h"

#include <algorithm>
#include <span>
#include <vector>

#include "display/results/results_records.h"

namespace halvern {
namespace {

// 32-bit products and sums that wrap as the hardware's do.
std::uint32_t wrappedProduct(long long a, long long b) {
    // For example, -2 times 3 is 4294967294 * 3, which wraps to 4294967290, that is -6 as int32.
    return static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b);
}

// A missing etalon gives an empty span. That pulse then contributes no samples in either figure.
std::span<const std::int16_t> samplesOf(const PulseHeader* etalon) {
    if (etalon == nullptr) return {};
    return {etalon->lpData.data(), static_cast<std::size_t>(etalonSamples(*etalon))};
}

// One pulse of chain 0 while the walk rebuilds it.
struct WalkedPulse {
    long long start = 0;
    std::span<const std::int16_t> samples;
    long long cutFrom = 0;
    // With cutTo -1 the default pulse keeps no sample.
    long long cutTo = -1;
    // The count of the pulse's samples the walk has already passed.
    long long j = 0;
};

// Chain 0 as the walk reads it: rows it does not hold end it early.
class ChainZero {
public:
    ChainZero(const ChainsHeader& chains, const SeriesHeader& series) : series_(series) {
        // If any row is empty, count_ stays 0 and the walk never starts.
        if (chains.positions.empty() || chains.pulsesList.empty() || chains.cutFrom.empty() || chains.cutTo.empty())
            return;
        positions_ = &chains.positions[0];
        etalons_ = &chains.pulsesList[0];
        from_ = &chains.cutFrom[0];
        to_ = &chains.cutTo[0];
        count_ = heldEntries(chains.wSeekingPulsesQuantity,
                             {positions_->size(), etalons_->size(), from_->size(), to_->size()});
    }

    long long count() const { return count_; }
    WalkedPulse pulse(long long k) const {
        // Indexes without checking, so the caller must keep k below count().
        return WalkedPulse{(*positions_)[k], samplesOf(etalonOfNumber(series_, (*etalons_)[k])), (*from_)[k], (*to_)[k],
                           0};
    }

private:
    const SeriesHeader& series_;
    const std::vector<std::int16_t>* positions_ = nullptr;
    const std::vector<std::int16_t>* etalons_ = nullptr;
    const std::vector<std::int16_t>* from_ = nullptr;
    const std::vector<std::int16_t>* to_ = nullptr;
    long long count_ = 0;
};

} // namespace

std::int32_t getOriginalDistance(const SeriesHeader& series) {
    const long long pulses = heldEntries(series.wImpulseQuantity, {series.lpPositions.size()});
    const auto& x = series.lpNoisyData;
    std::uint32_t sum = 0;
    for (long long k = 0; k < pulses; ++k) {
        const long long start = series.lpPositions[k];
        const auto s = samplesOf(etalonOfNumber(series, entryOr<std::int16_t>(series.lpEtalonNumbers, k)));
        const long long from = std::max(0LL, static_cast<long long>(entryOr<std::int16_t>(series.lpCutFrom, k)));
        // For an empty span, to becomes -1 and the inner loop does nothing.
        const long long to = std::min(static_cast<long long>(s.size()) - 1,
                                      static_cast<long long>(entryOr<std::int16_t>(series.lpCutTo, k)));
        for (long long j = from; j <= to; ++j) {
            const long long i = start + j;
            if (i < 0 || static_cast<std::size_t>(i) >= x.size()) continue;
            // s*(s-2x) equals (s-x)^2 - x^2, so the sum is the squared distance from the pulses
            // minus the energy of x under their kept samples.
            sum += wrappedProduct(s[j], s[j] - 2LL * x[i]);
        }
    }
    return static_cast<std::int32_t>(sum);
}

std::int32_t getChainRestoringError(const ChainsHeader& chains, const SeriesHeader& series) {
    const ChainZero chain(chains, series);
    const long long L = series.wImpulseSize;
    const long long n = std::min<long long>(series.dwSeriesSize, static_cast<long long>(series.lpPureData.size()));
    long long k = 0;
    bool walking = chain.count() > 0; // a pulse of chain 0 is current
    WalkedPulse p = walking ? chain.pulse(0) : WalkedPulse{};
    std::uint32_t sum = 0;
    for (long long i = 0; i < n; ++i) {
        long long r = 0;
        // Before the current pulse's start, r stays 0.
        if (walking && i >= p.start) {
            if (i < p.start + L) {
                // A sample counts only inside the cut range and the etalon's span; any other
                // sample in the window rebuilds as 0.
                if (p.cutFrom <= p.j && p.j <= p.cutTo && p.j < static_cast<long long>(p.samples.size()))
                    r = p.samples[p.j];
                ++p.j;
            }
            // For example, start 10 with L 4 covers i = 10 to 13; at i = 13 the walk takes up the
            // next pulse.
            if (i == p.start + L - 1) {
                walking = ++k < chain.count();
                if (walking) p = chain.pulse(k);
            }
        }
        const long long d = series.lpPureData[i] - r;
        sum += wrappedProduct(d, d);
    }
    return static_cast<std::int32_t>(sum);
}

} // namespace halvern
