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

// Each way between a record and findings, or between two findings: the
// three counts are copied, and each array a is passed by copy(a, from, to).
template <class From, class To, class Copy>
void transfer(const From& from, To& to, Copy&& copy) {
    to.wFoundQuantity = from.wFoundQuantity;
    to.wTupleGroups = from.wTupleGroups;
    to.wRecognizedSubset = from.wRecognizedSubset;
    const auto source = arrays(from);
    const auto target = arrays(to);
    for (std::size_t a = 0; a < source.size(); ++a) copy(a, *source[a], *target[a]);
}

// The first four arrays hold an entry per pulse, the last two per group.
bool perPulse(std::size_t a) { return a < 4; }

} // namespace

void takeRepeatFindings(const SeriesHeader& series, std::uint16_t M, SeriesFindings& out) {
    const std::size_t pulses = std::max(M, series.wFoundQuantity);
    transfer(series, out, [&](std::size_t a, const Entries& from, Entries& to) {
        takePrefix(from, perPulse(a) ? pulses : series.wTupleGroups, to);
    });
}

void reserveFindings(const SeriesHeader& series, SeriesFindings& out) {
    const auto source = arrays(series);
    const auto target = arrays(out);
    for (std::size_t a = 0; a < source.size(); ++a) target[a]->reserve(source[a]->size());
}

void takeAllFindings(const SeriesHeader& series, SeriesFindings& out) {
    transfer(series, out, [](std::size_t, const Entries& from, Entries& to) { to = from; });
}

void mergeFindings(const SeriesFindings& repeat, SeriesFindings& merged) {
    transfer(repeat, merged, [](std::size_t, const Entries& from, Entries& to) {
        if (to.size() < from.size()) to.resize(from.size());
        std::copy(from.begin(), from.end(), to.begin());
    });
}

void putFindings(const SeriesFindings& findings, std::size_t from, SeriesHeader& series) {
    transfer(findings, series, [&](std::size_t a, const Entries& source, Entries& target) {
        const std::size_t first = perPulse(a) ? from : 0;
        const std::size_t end = std::min(source.size(), target.size());
        for (std::size_t k = first; k < end; ++k) target[k] = source[k];
    });
}

} // namespace halvern
