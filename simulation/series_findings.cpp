#include "simulation/series_findings.h"

#include <algorithm>
#include <array>

namespace halvern {

namespace {

using Entries = std::vector<std::int16_t>;

// The four found arrays, then the two group arrays, of a record or of findings.
template <class Record, class Vector = std::conditional_t<std::is_const_v<Record>, const Entries, Entries>>
std::array<Vector*, 6> arrays(Record& r) {
    return {&r.lpFoundPositions, &r.lpFoundEtalons, &r.lpFoundCutFrom,
            &r.lpFoundCutTo,     &r.lpGroupFirst,   &r.lpGroupLast};
}

void takePrefix(const Entries& from, std::size_t count, Entries& to) {
    to.assign(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(std::min(count, from.size())));
}

void takeCounts(const SeriesHeader& series, SeriesFindings& out) {
    out.wFoundQuantity = series.wFoundQuantity;
    out.wTupleGroups = series.wTupleGroups;
    out.wRecognizedSubset = series.wRecognizedSubset;
}

} // namespace

void takeRepeatFindings(const SeriesHeader& series, std::uint16_t M, SeriesFindings& out) {
    takeCounts(series, out);
    const auto source = arrays(series);
    const auto target = arrays(out);
    const std::size_t pulses = std::max(M, series.wFoundQuantity);
    for (std::size_t a = 0; a < source.size(); ++a)
        takePrefix(*source[a], a < 4 ? pulses : series.wTupleGroups, *target[a]);
}

void reserveFindings(const SeriesHeader& series, SeriesFindings& out) {
    const auto source = arrays(series);
    const auto target = arrays(out);
    for (std::size_t a = 0; a < source.size(); ++a) target[a]->reserve(source[a]->size());
}

void takeAllFindings(const SeriesHeader& series, SeriesFindings& out) {
    takeCounts(series, out);
    const auto source = arrays(series);
    const auto target = arrays(out);
    for (std::size_t a = 0; a < source.size(); ++a) *target[a] = *source[a];
}

void mergeFindings(const SeriesFindings& repeat, SeriesFindings& merged) {
    merged.wFoundQuantity = repeat.wFoundQuantity;
    merged.wTupleGroups = repeat.wTupleGroups;
    merged.wRecognizedSubset = repeat.wRecognizedSubset;
    const auto source = arrays(repeat);
    const auto target = arrays(merged);
    for (std::size_t a = 0; a < source.size(); ++a) {
        const Entries& from = *source[a];
        Entries& to = *target[a];
        if (to.size() < from.size()) to.resize(from.size());
        std::copy(from.begin(), from.end(), to.begin());
    }
}

void putFindings(const SeriesFindings& findings, std::size_t from, SeriesHeader& series) {
    series.wFoundQuantity = findings.wFoundQuantity;
    series.wTupleGroups = findings.wTupleGroups;
    series.wRecognizedSubset = findings.wRecognizedSubset;
    const auto source = arrays(findings);
    const auto target = arrays(series);
    for (std::size_t a = 0; a < source.size(); ++a) {
        const std::size_t first = a < 4 ? from : 0;
        const std::size_t end = std::min(source[a]->size(), target[a]->size());
        for (std::size_t k = first; k < end; ++k) (*target[a])[k] = (*source[a])[k];
    }
}

} // namespace halvern
