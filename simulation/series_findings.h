#pragma once

#include <cstdint>
#include <vector>

#include "model/series_header.h"

namespace halvern {

// The part of a series record that only processing writes, or that
// synthesis resets for the pulses it places: the found placement, the tuple
// groups and the recognised tuple.
struct SeriesFindings {
    std::uint16_t wFoundQuantity = 0;
    std::uint16_t wTupleGroups = 0;
    std::uint16_t wRecognizedSubset = 0;
    std::vector<std::int16_t> lpFoundPositions, lpFoundEtalons, lpFoundCutFrom, lpFoundCutTo;
    std::vector<std::int16_t> lpGroupFirst, lpGroupLast;
};

// What a repeat leaves in the findings of its record: a programme writes the
// found fields of at most max(M, found count) pulses, synthesis resets those
// of its M pulses, and the groups are the first wTupleGroups. Takes that
// much, and the counts.
void takeRepeatFindings(const SeriesHeader& series, std::uint16_t M, SeriesFindings& out);

// Gives each array of the findings room for as many entries as the
// record's, so that taking findings later never allocates.
void reserveFindings(const SeriesHeader& series, SeriesFindings& out);

// Takes every entry of the record's findings.
void takeAllFindings(const SeriesHeader& series, SeriesFindings& out);

// Lays a repeat's findings over those of the repeats before it.
void mergeFindings(const SeriesFindings& repeat, SeriesFindings& merged);

// Writes the findings into the record: the counts, every group entry and the
// found entries of pulses `from` and on (the pulses before `from` keep what
// the record holds).
void putFindings(const SeriesFindings& findings, std::size_t from, SeriesHeader& series);

} // namespace halvern
