#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/pulse_header.h"
#include "platform/api/message_box.h"

namespace halvern {

// One synthetic series and everything known about it. Per-pulse arrays hold
// wReservedImpulses entries, indexed by pulse in time order; the pure and the
// noisy series hold dwReservedSize samples. Positions are sample indices
// (-1 = not found), etalon numbers are 1-based (0 = none).
struct SeriesHeader {
    std::uint32_t dwReservedSize = 0;
    std::uint32_t dwSeriesSize = 0;
    std::uint16_t wTmin = 0;
    std::uint16_t wTmax = 0;
    std::vector<std::int16_t> lpPureData;
    std::vector<std::int16_t> lpNoisyData;
    std::uint16_t wImpulseSize = 0;
    std::uint16_t wImpulseQuantity = 0;
    std::uint16_t wMaxPulses = 0;
    std::uint16_t wMinPulses = 0;
    std::uint16_t wNoiseLevel = 0;
    std::uint16_t wAmplitude = 0;
    std::vector<std::int16_t> lpPositions;
    std::vector<std::int16_t> lpFoundPositions;
    std::vector<std::int16_t> lpWindowFrom;
    std::vector<std::int16_t> lpWindowTo;
    const PulseHeader* lpFirstPulse = nullptr; // alphabet entry of pulse 0's etalon
    std::vector<std::int16_t> lpEtalonNumbers;
    std::vector<std::int16_t> lpFoundEtalons;
    std::uint16_t wReservedList = 0;
    std::uint16_t wPulsesQuantity = 0;
    std::uint16_t wReservedImpulses = 0;
    std::vector<const PulseHeader*> lpPulsesList; // entry n-1: alphabet entry of etalon n
    std::uint16_t wFoundQuantity = 0;
    std::int16_t wDefFirst = 0;
    std::int16_t wDefLast = 0;
    std::vector<std::int16_t> lpCutFrom;
    std::vector<std::int16_t> lpCutTo;
    std::vector<std::int16_t> lpFoundCutFrom;
    std::vector<std::int16_t> lpFoundCutTo;
    std::vector<std::int16_t> lpSubset;
    std::uint16_t wSubsetSize = 0;
    std::uint16_t wSubsetMode = 0;
    std::uint16_t wSubsetPosition = 0;
    std::uint16_t wTupleGroups = 0;
    std::vector<std::int16_t> lpGroupFirst;
    std::vector<std::int16_t> lpGroupLast;
    std::uint16_t wReservedSubsets = 0;
    std::uint16_t wSubsetsQuantity = 0;
    std::uint16_t wReservedSubsetSize = 0;
    std::uint16_t wRecognizedSubset = 0;
    std::vector<std::int16_t> selectedSubsetSize;              // wReservedSubsets row lengths
    std::vector<std::vector<std::int16_t>> selectedSubsetList; // wReservedSubsets rows of wReservedSubsetSize

    bool operator==(const SeriesHeader&) const = default;
};

// Makes the record (none given) or regrows it for count alphabet entries,
// etalon length L, distance bounds Tmin..Tmax and series length N, and sets
// its bounds and an empty pointer list. Returns false after a reported
// refusal or lack of memory, the record then exactly as it was.
bool getCutOffSeriesHeader(platform::MessageSink& w, std::uint16_t count, std::uint16_t L, std::uint16_t Tmin,
                           std::uint16_t Tmax, std::uint32_t N, std::unique_ptr<SeriesHeader>& record);

// Releases the record; accepts none.
void freeSeriesHeader(std::unique_ptr<SeriesHeader>& record);

// Makes the low 16 bits of the first count entries of list (at most
// wMaxPulses) the record's current subset with its employment mode and
// 1-based start position. Does nothing without a record.
bool addSelectedSubsetToSeriesHeader(platform::MessageSink& w, std::span<const std::int32_t> list, std::uint16_t count,
                                     std::uint16_t mode, std::uint16_t position, SeriesHeader* record);

// Stores the first n rows of the reserve of subsets (sizes[i] entries of
// rows[i]) in the record, growing its blocks to rowsCap rows of lenCap, and
// makes row `which` (1-based; the last row when outside 1..n) current as
// addSelectedSubsetToSeriesHeader does. Returns false for n <= 0, for a
// reserve that does not fit its stated capacities and after a lack of memory.
bool addSomeSelectedSubsetToSeriesHeader(platform::MessageSink& w, std::span<const std::int32_t> sizes,
                                         std::span<const std::vector<std::int32_t>> rows, std::int32_t n,
                                         std::int32_t rowsCap, std::int32_t lenCap, std::int32_t which,
                                         std::uint16_t mode, std::uint16_t position, SeriesHeader* record);

} // namespace halvern
