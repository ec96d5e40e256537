/*
 * Derives the energies that normalise and bound the statistics curves from the etalon samples in
 * the series record. Samples are cut to the pulse size L. Sums of squares give an etalon's energy,
 * and crossCorrelation scanned over the shifts -L..L gives the range of two etalons' correlation.
 * referenceEnergies fills the record from the first pulse's etalon. It then takes either the first
 * two required etalons or, for a tuple series under tuple recognition, every pair of members drawn
 * from two different stored tuples.
 */
#include "display/statistics/statistics_energies.h"

#include <algorithm>
#include <vector>

#include "display/results/results_records.h"
#include "state/codes.h"

namespace halvern {
namespace {

// The first L samples of an etalon, or as many as it holds.
std::span<const std::int16_t> samplesOf(const PulseHeader& etalon, int L) {
    // A negative L counts as 0 and gives an empty span.
    const auto held = static_cast<std::size_t>(std::min<long long>(etalonSamples(etalon), std::max(L, 0)));
    return std::span<const std::int16_t>(etalon.lpData).first(held);
}

std::int32_t energyOf(std::span<const std::int16_t> f) {
    std::uint32_t sum = 0;
    // Each square fits an int (at most 32768 squared); the sum is kept unsigned so that wrapping
    // past 32 bits is defined.
    for (std::int16_t v : f) sum += static_cast<std::uint32_t>(v * v);
    return static_cast<std::int32_t>(sum);
}

// The least and the largest correlation over the shifts -L..L.
struct CorrelationRange {
    std::int32_t least = 0, largest = 0;
};

CorrelationRange correlationRange(std::span<const std::int16_t> a, std::span<const std::int16_t> b, int L) {
    // Both ends start at shift -L, so the loop needs only the shifts after it; at L 0 only shift 0
    // is taken.
    CorrelationRange r{crossCorrelation(a, b, L, -L), crossCorrelation(a, b, L, -L)};
    for (int s = -L + 1; s <= L; ++s) {
        const std::int32_t c = crossCorrelation(a, b, L, s);
        r.least = std::min(r.least, c);
        r.largest = std::max(r.largest, c);
    }
    return r;
}

// Etalon `number` when the series record lists it among its wPulsesQuantity
// entries, else the stand-in.
std::span<const std::int16_t> listedOr(const SeriesHeader& series, long long number, int L,
                                       std::span<const std::int16_t> standIn) {
    if (number < 1 || number > series.wPulsesQuantity) return standIn;
    const PulseHeader* etalon = etalonOfNumber(series, number);
    return etalon ? samplesOf(*etalon, L) : standIn;
}

// The members of the stored tuples that the series record lists.
std::vector<std::vector<std::span<const std::int16_t>>> storedTupleMembers(const SeriesHeader& series, int L) {
    const long long nT =
        heldEntries(series.wSubsetsQuantity, {series.selectedSubsetSize.size(), series.selectedSubsetList.size()});
    std::vector<std::vector<std::span<const std::int16_t>>> rows;
    for (long long r = 0; r < nT; ++r) {
        const std::vector<std::int16_t>& row = series.selectedSubsetList[r];
        const long long length = heldEntries(series.selectedSubsetSize[r], {row.size()});
        std::vector<std::span<const std::int16_t>> members;
        for (long long m = 0; m < length; ++m) {
            // Out-of-range members and numbers with no etalon are dropped, so a row may end up
            // shorter or empty.
            if (row[m] < 1 || row[m] > series.wPulsesQuantity) continue;
            if (const PulseHeader* etalon = etalonOfNumber(series, row[m])) members.push_back(samplesOf(*etalon, L));
        }
        rows.push_back(std::move(members));
    }
    return rows;
}

void takeTupleForm(ReferenceEnergies& e, const SeriesHeader& series, int L) {
    const auto rows = storedTupleMembers(series, L);
    // etEnergy, Rmin and Rmax start at 0, so etEnergy and Rmax never go below 0 and Rmin never
    // above it; minSq keeps the first pulse's value.
    e.etEnergy = 0;
    e.Rmin = 0;
    e.Rmax = 0;
    for (const auto& row : rows)
        for (auto member : row) e.etEnergy = std::max(e.etEnergy, energyOf(member));
    // Only members of two different tuples are compared (r2 > r1); members of one tuple are never
    // paired.
    for (std::size_t r1 = 0; r1 < rows.size(); ++r1)
        for (std::size_t r2 = r1 + 1; r2 < rows.size(); ++r2)
            for (auto a : rows[r1])
                for (auto b : rows[r2]) {
                    const CorrelationRange c = correlationRange(a, b, L);
                    e.Rmin = std::min(e.Rmin, c.least);
                    e.Rmax = std::max(e.Rmax, c.largest);
                }
}

} // namespace

std::int32_t crossCorrelation(std::span<const std::int16_t> a, std::span<const std::int16_t> b, int L, int s) {
    // The bounds keep a[i + s] and b[i] inside both arrays and both indices below L. For L 4 and s
    // 1 the sum runs over i 0..2, a1 b0 + a2 b1 + a3 b2; for s -2 over i 2..3, a0 b2 + a1 b3.
    const long long from = std::max(0, -s);
    const long long to = std::min<long long>(
        {static_cast<long long>(L) - s, L, static_cast<long long>(b.size()), static_cast<long long>(a.size()) - s});
    std::uint32_t sum = 0;
    for (long long i = from; i < to; ++i) sum += static_cast<std::uint32_t>(a[i + s] * b[i]);
    return static_cast<std::int32_t>(sum);
}

std::optional<ReferenceEnergies> referenceEnergies(const SeriesHeader& series, const RestoreErrorHeader& errors,
                                                   std::span<const std::uint16_t> required) {
    if (series.lpFirstPulse == nullptr) return std::nullopt;
    const int L = series.wImpulseSize;
    const std::span<const std::int16_t> f = samplesOf(*series.lpFirstPulse, L);
    ReferenceEnergies e;
    e.etEnergy = energyOf(f);
    if (!f.empty()) {
        // minSq is the least v * v over the reference samples; with no samples it stays 0.
        e.minSq = f[0] * f[0];
        for (std::int16_t v : f) e.minSq = std::min(e.minSq, v * v);
    }
    if (isTupleType(errors.wSeriesType) && errors.wProcessingMode == kModeTupleRecognition) {
        takeTupleForm(e, series, L);
        return e;
    }
    // With no required etalon, first is 0 and listedOr gives the reference itself, so the
    // reference is correlated with itself.
    const long long first = required.empty() ? 0 : required[0];
    const long long second = required.size() > 1 ? required[1] : first;
    const CorrelationRange c = correlationRange(listedOr(series, first, L, f), listedOr(series, second, L, f), L);
    // Only the lower end is kept here, and Rmax stays 0.
    e.Rmin = std::min(0, c.least);
    return e;
}

} // namespace halvern
