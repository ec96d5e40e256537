/*
 * Validates a simulation request before anything is allocated and turns the first problem found
 * into one message. refusalOf runs the checks in a fixed order. Each check returns an empty string
 * to accept, or the text to show. checkSimulationInputs shows that text in one box and answers
 * false. hasSimulationTuples and reportMissingTuples are a separate test of whether the series
 * record holds the tuples that the chosen type and mode need.
 */
#include "simulation/simulation_checks.h"

#include <algorithm>
#include <string>

#include "model/series_codes.h"
#include "simulation/memory_texts.h"

namespace halvern {

namespace {

using Refusal = std::string; // empty: accepted

std::string number(long long value) { return std::to_string(value); }

Refusal checkRecord(const RestoreErrorHeader& r) {
    // The counts are compared with the axes before any table is read, so the loops below, and the
    // simulation, may index every cell in use.
    if (r.wVariousPulses > r.wPulseValues.size() || r.wNoiseLevels > r.lpNoiseLevels.size())
        return "The error record holds fewer pulse values or noise levels than it counts!";
    for (std::size_t t = 0; t < kErrorTables; ++t) {
        const ErrorTable& table = errorTable(r, t);
        if (table.size() < r.wNoiseLevels) return "The error record is not laid out for its noise levels!";
        for (std::size_t i = 0; i < r.wNoiseLevels; ++i)
            if (table[i].size() < r.wVariousPulses) return "The error record is not laid out for its pulse values!";
    }
    // Only the low 16 bits of repeats are tested. 65536 has them all zero and is refused like 0,
    // while 65537 passes.
    if ((static_cast<std::uint32_t>(r.repeats) & 0xFFFF) == 0) return "The number of repeats is 0!";
    return {};
}

Refusal checkPulseValues(const RestoreErrorHeader& r, const SeriesHeader& s) {
    for (std::size_t j = 0; j < r.wVariousPulses; ++j) {
        const std::int32_t M = r.wPulseValues[j];
        // M also indexes lpPositions, so it may not exceed that array's size. With wMinPulses 2
        // and wMaxPulses 5, the values 1 and 6 are both refused.
        if (M < 1 || M < s.wMinPulses || M > s.wMaxPulses || static_cast<std::size_t>(M) > s.lpPositions.size())
            return "Pulse value " + number(M) + " is outside the pulse counts " + number(s.wMinPulses) + ".." +
                   number(s.wMaxPulses) + " of the series!";
    }
    return {};
}

bool isEtalon(std::int64_t number, std::uint16_t count) { return number >= 1 && number <= count; }

Refusal checkRequired(const SimulationInputs& in) {
    // The spans are checked against count and n here because the driver later takes
    // etalons.first(count) and required.first(n).
    if (in.count > in.etalons.size()) return "The alphabet holds fewer etalons than its count!";
    if (in.n == 0) return "The list of required etalons is empty!";
    if (in.n > in.required.size()) return "The list of required etalons is shorter than its count!";
    for (std::size_t k = 0; k < in.n; ++k)
        if (!isEtalon(in.required[k], in.count))
            return "Required etalon " + number(in.required[k]) + " is not in the alphabet!";
    return {};
}

template <class Entries>
Refusal checkTupleEtalons(const Entries& tuple, std::size_t size, std::uint16_t count) {
    for (std::size_t k = 0; k < size; ++k)
        if (!isEtalon(tuple[k], count)) return "Etalon " + number(tuple[k]) + " of a tuple is not in the alphabet!";
    return {};
}

Refusal checkStoredTuples(const SeriesHeader& s, std::uint16_t count) {
    if (s.wSubsetsQuantity == 0) return "There is no stored tuple to recognise!";
    if (s.wSubsetsQuantity > s.selectedSubsetSize.size() || s.wSubsetsQuantity > s.selectedSubsetList.size())
        return "The series record holds fewer stored tuples than it counts!";
    for (std::size_t t = 0; t < s.wSubsetsQuantity; ++t) {
        const std::int32_t size = s.selectedSubsetSize[t];
        // A negative stored size is refused before it is cast, since as size_t it would pass every
        // bound below.
        if (size < 0 || static_cast<std::size_t>(size) > s.selectedSubsetList[t].size() ||
            static_cast<std::size_t>(size) > s.lpSubset.size())
            return "Stored tuple " + number(static_cast<long long>(t) + 1) + " does not fit the series record!";
        if (Refusal refusal = checkTupleEtalons(s.selectedSubsetList[t], size, count); !refusal.empty()) return refusal;
    }
    return {};
}

// The series is tested before its first use, but the record is dereferenced with no test, so
// callers must pass one. The first refusal in this order is the one shown.
Refusal refusalOf(const SimulationInputs& in) {
    if (!in.series) return "There is no series record to simulate with!";
    const SeriesHeader& s = *in.series;
    if (Refusal refusal = checkRecord(*in.record); !refusal.empty()) return refusal;
    if (Refusal refusal = checkPulseValues(*in.record, s); !refusal.empty()) return refusal;
    if (Refusal refusal = checkRequired(in); !refusal.empty()) return refusal;
    // Only the first wSubsetSize entries of the current tuple are checked, clipped to what
    // lpSubset actually holds.
    if (in.processingMode == kModeTupleDetection)
        return checkTupleEtalons(s.lpSubset, std::min<std::size_t>(s.wSubsetSize, s.lpSubset.size()), in.count);
    if (in.processingMode == kModeTupleRecognition) return checkStoredTuples(s, in.count);
    return {};
}

} // namespace

bool hasSimulationTuples(const SeriesHeader* series, std::uint16_t seriesType, std::uint16_t processingMode) {
    // A type that is not a tuple type needs no tuples, so it passes even with no series record.
    if (!isTupleType(seriesType)) return true;
    if (!series || series->wSubsetSize == 0) return false;
    // Recognition also needs at least one stored tuple. Any other tuple mode is satisfied by the
    // current tuple alone.
    return processingMode != kModeTupleRecognition || series->wSubsetsQuantity > 0;
}

void reportMissingTuples(platform::MessageSink& w) {
    w.messageBox("Error: selected Subset is absence!", kSubsetCopyCaption, platform::MbOk);
}

bool checkSimulationInputs(platform::MessageSink& w, const SimulationInputs& in) {
    const Refusal refusal = refusalOf(in);
    if (refusal.empty()) return true;
    w.messageBox(refusal, kSimulationCaption, platform::MbOk);
    return false;
}

} // namespace halvern
